// vase --turntable: the frames of one turn drawn without a window, each
// handed to the animation's encoder as soon as it is read back, so that one
// frame's bytes are all the program holds of them.
#include "scene/frame_output.h"
#include "shell/animation_file.h"

namespace {

bool drawTurn(const CommandLine& command, VaseState& state)
{
    const FrameBytes frame = takeFrameBytes(command);
    if (frame.rgb == nullptr) {
        return false;
    }
    AnimationFile animation = {};
    const CommandInputs inputs = commandInputs(command);
    if (!openOutputFile(command.turntable, animation.file, {.inputs = inputs, .mark = nullptr}) ||
        !startAnimation(animation, {.width = command.width,
                                    .height = command.height,
                                    .frames = command.frames,
                                    .rate = command.rate,
                                    .format = command.animationFormat})) {
        return false;
    }
    for (int at = 0; at < command.frames; ++at) {
        turnForFrame(state, 0.0F, at, command.frames);
        drawAndRead(command, state, frame);
        if (!drewWithoutError(command)) {
            abandonAnimation(animation);
            return false;
        }
        addAnimationFrame(animation, {frame.rgb.get(), frame.bytes});
    }
    return finishAnimation(animation);
}

}  // namespace

int writeTurntableOutput(const CommandLine& command, VaseState& state)
{
    return runOffscreen(command, state, drawTurn);
}
