// The program: its command line and its picture, checked before GLUT opens
// the display, then its window and GLUT's event loop.
#include <GL/freeglut.h>

#include "display_check.h"
#include "frame_output.h"
#include "picture/picture_loader.h"
#include "profile/profile.h"
#include "scene/controls.h"
#include "scene/export_output.h"
#include "scene/vase_scene.h"
#include "scene/vase_window.h"
#include "shell/command_line.h"
#include "shell/picture_argument.h"
#include "shell/profile_argument.h"
#include "shell/program_texts.h"
#include "view/view_control.h"
#include "window_identity.h"

namespace {

// The user's picture, decoded before any window opens.
PictureTexels pictureTexels = {};

// The profile the vase starts with: --profile's file, read and checked
// before any window opens, or the vase's own.
bool startWithProfile(const CommandLine& command)
{
    Profile profile = defaultProfile();
    if (command.profile != nullptr && !loadProfileArgument(command.profile, profile)) {
        return false;
    }
    sceneStartWithProfile(profile);
    return true;
}

// --output: one frame into a file, with no window and no glutInit, which
// would need a display.
int writeFrameFile(const CommandLine& command)
{
    FrameOutput output = {};
    const int status = checkFrameOutput(command.output, command.size, command.keys, output);
    if (status != EXIT_QUIT) {
        return status;
    }
    if (!startWithProfile(command)) {
        return EXIT_FAILED;
    }
    if (command.picture != nullptr && !loadPictureArgument(command.picture, pictureTexels)) {
        return EXIT_FAILED;
    }
    const CommandInputs inputs = commandInputs(command);
    output.inputs = inputs;
    return writeFrameOutput(output, command.picture != nullptr ? &pictureTexels : nullptr);
}

// --export: the mesh into a file, with no window and no GL at all.
int writeExportFile(const CommandLine& command)
{
    ExportOutput output = {};
    const int status = checkExportOutput(command, output);
    if (status != EXIT_QUIT) {
        return status;
    }
    if (!startWithProfile(command)) {
        return EXIT_FAILED;
    }
    if (command.picture != nullptr && !loadPictureArgument(command.picture, pictureTexels)) {
        return EXIT_FAILED;
    }
    const CommandInputs inputs = commandInputs(command);
    output.file.inputs = inputs;
    return writeExportOutput(output, command.picture != nullptr ? &pictureTexels : nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine command = parseCommandLine(argc, argv);
    if (command.action != COMMAND_RUN) {
        return answerCommand(command, programControls());
    }
    if (command.output != nullptr) {
        return writeFrameFile(command);
    }
    if (command.mesh != nullptr) {
        return writeExportFile(command);
    }
    if (!startWithProfile(command)) {
        return EXIT_FAILED;
    }
    if (command.picture != nullptr && !loadPictureArgument(command.picture, pictureTexels)) {
        return EXIT_FAILED;
    }
    Display* const server = openDisplayOrSay(command.display);
    if (server == nullptr) {
        return EXIT_FAILED;
    }
    // GLUT sees its own options only: parseCommandLine gathered them at the
    // front of argv, without -geometry, which is placed here.
    glutInit(&command.glutArgc, argv);
    XCloseDisplay(server);
    const WindowPlacement window = placeWindow(
        command.geometry, VASE_WINDOW, glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    glutInitWindowSize(window.width, window.height);
    glutInitWindowPosition(window.x, window.y);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(VASE_TITLE);
    introduceWindowToDesktop();
    if (!startVase(command.picture != nullptr ? &pictureTexels : nullptr)) {
        return EXIT_FAILED;
    }
    glutReshapeFunc(sceneReshape);
    glutKeyboardFunc(sceneKeyboard);
    glutSpecialFunc(sceneSpecialCallback);
    glutMotionFunc(sceneMotionCallback);
    glutPassiveMotionFunc(scenePassiveMotionCallback);
    glutMouseFunc(sceneMouseCallback);
    // Also keeps the wheel's buttons from reaching the mouse callback.
    glutMouseWheelFunc(viewMouseWheelCallback);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
