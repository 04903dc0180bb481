// The program: its command line, its profile and its picture, all checked
// before any display is opened; then a frame into a file, a mesh into a
// file, or the window and GLUT's event loop. The one state record lives in
// this frame.
#include "glut_window.h"
#include "scene/controls.h"
#include "scene/export_output.h"
#include "scene/frame_output.h"
#include "shell/de_casteljau_text.h"
#include "shell/picture_argument.h"
#include "shell/profile_argument.h"
#include "shell/program_texts.h"

namespace {

// The profile: --profile's file, refused in one line, or the vase's own.
bool loadStartProfile(const CommandLine& command, Profile& start)
{
    start = defaultProfile();
    return command.profile == nullptr || loadProfileArgument(command.profile, start);
}

// The texture (the picture, or the raw file), refused in one line.
bool loadVaseInputs(const CommandLine& command, const Profile& start, VaseState& state)
{
    startVaseState(state, start, windowlessLayer());
    state.print = command.print;
    if (command.picture == nullptr) {
        loadSceneTexels(state, nullptr);
        state.scene.textureWrap =
            command.wrap != 0 ? TextureWrap{command.wrap, 0.0, false} : QUARTER_WRAP;
        return true;
    }
    PictureSides sides = {};
    PictureTexture picture = {};
    if (!loadPictureArgument(command.picture, picture, sides)) {
        return false;
    }
    takeSceneTexture(state, picture);
    // A picture of the user's is laid by length, and goes around as its
    // shape asks, centred at the front, unless --wrap says how often.
    state.scene.textureWrap =
        command.wrap != 0
            ? TextureWrap{command.wrap, 0.0, true}
            : pictureWrap(profilePoints(start), static_cast<double>(sides.width) / sides.height);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine command = parseCommandLine(argc, argv, programControls());
    if (command.action != COMMAND_RUN) {
        return answerCommand(command, programControls());
    }
    Profile start;
    if (!loadStartProfile(command, start)) {
        return EXIT_FAILED;
    }
    if (command.curveGiven) {
        return printDeCasteljau(stdout, start, command.curveT);
    }
    VaseState state;
    if (!loadVaseInputs(command, start, state)) {
        return EXIT_FAILED;
    }
    if (command.output != nullptr) {
        return writeFrameOutput(command, state);
    }
    if (command.turntable != nullptr) {
        return writeTurntableOutput(command, state);
    }
    if (command.mesh != nullptr) {
        return writeExportOutput(command, state);
    }
    return runVaseWindow(command, argv, state);
}
