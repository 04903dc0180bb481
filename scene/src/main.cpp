// The program: its command line, its picture, its window, then GLUT's event loop.
#include <GL/freeglut.h>

#include <cstdio>

#include "picture/picture_loader.h"
#include "scene/controls.h"
#include "scene/frame_output.h"
#include "scene/vase_scene.h"
#include "scene/vase_window.h"
#include "shell/command_line.h"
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

// --output: no window and no glutInit, which would need a display.
int writeFrameFile(int argc, char** argv)
{
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.action != COMMAND_RUN) {
        return runEarlyCommand(command.action, programControls());
    }
    FrameOutput output = {};
    const int status = checkFrameOutput(command.output, command.size, command.keys, output);
    if (status != 0) {
        return status;
    }
    if (command.picture != nullptr && !loadPicture(command.picture)) {
        return EXIT_BAD_PICTURE;
    }
    return writeFrameOutput(output, command.picture != nullptr ? &pictureTexels : nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandAction early = earlyCommandAction(argc, argv);
    if (early != COMMAND_RUN) {
        return runEarlyCommand(early, programControls());
    }
    if (frameOutputRequested(argc, argv)) {
        return writeFrameFile(argc, argv);
    }
    glutInit(&argc, argv);
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.action != COMMAND_RUN) {
        return runEarlyCommand(command.action, programControls());
    }
    if (command.picture != nullptr && !loadPicture(command.picture)) {
        return EXIT_BAD_PICTURE;
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(VASE_WINDOW.width, VASE_WINDOW.height);
    glutInitWindowPosition(VASE_WINDOW.x, VASE_WINDOW.y);
    glutCreateWindow(VASE_TITLE);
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
