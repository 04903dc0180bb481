// Vase par revolution avec texture: start-up, then GLUT's event loop.
#include <GL/freeglut.h>

#include <cstdio>

#include "scene/command_line.h"
#include "scene/picture_loader.h"
#include "scene/vase_scene.h"
#include "view/view_control.h"

namespace {

constexpr int EXIT_BAD_PICTURE = 1;

// The user's picture, decoded before any window opens.
PictureTexels pictureTexels = {};

// Loads the named picture, or says in one line what is wrong with it.
bool loadPicture(const char* path)
{
    PictureMessage message = {};
    if (loadPictureFile(path, pictureTexels, message)) {
        return true;
    }
    std::fprintf(stderr, "vase: %s: %s\n", path, message.data());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandAction early = earlyCommandAction(argc, argv);
    if (early != COMMAND_RUN) {
        return runEarlyCommand(early);
    }
    glutInit(&argc, argv);
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.action != COMMAND_RUN) {
        return runEarlyCommand(command.action);
    }
    if (command.picture != nullptr && !loadPicture(command.picture)) {
        return EXIT_BAD_PICTURE;
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("Vase par revolution avec texture");
    if (command.picture != nullptr) {
        initSceneWithTexels(pictureTexels);
    } else {
        initScene();
    }
    viewCreateQuitMenu();
    viewSetVolume(-7.0F, 7.0F, -7.0F, 7.0F, -500.0F, 500.0F);
    viewSetPanFactor(1.0F);
    glutReshapeFunc(viewReshape);
    glutKeyboardFunc(sceneKeyboard);
    glutSpecialFunc(sceneSpecialCallback);
    glutMotionFunc(viewMotionCallback);
    glutMouseFunc(viewMouseCallback);
    // Also keeps the wheel's buttons from reaching the mouse callback.
    glutMouseWheelFunc(viewMouseWheelCallback);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
