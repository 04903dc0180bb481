// The program: its command line, its picture, its window, then GLUT's event loop.
#include <GL/freeglut.h>

#include <cstdio>

#include "picture/picture_loader.h"
#include "scene/controls.h"
#include "scene/vase_scene.h"
#include "scene/vase_window.h"
#include "shell/command_line.h"
#include "view/view_control.h"
#include "window_identity.h"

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
        return runEarlyCommand(early, programControls());
    }
    // Before glutInit, so that GLUT's -geometry overrides them.
    glutInitWindowSize(VASE_WINDOW.width, VASE_WINDOW.height);
    glutInitWindowPosition(VASE_WINDOW.x, VASE_WINDOW.y);
    glutInit(&argc, argv);
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.action != COMMAND_RUN) {
        return runEarlyCommand(command.action, programControls());
    }
    if (command.picture != nullptr && !loadPicture(command.picture)) {
        return EXIT_BAD_PICTURE;
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(VASE_TITLE);
    introduceWindowToDesktop();
    startVase(command.picture != nullptr ? &pictureTexels : nullptr);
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
