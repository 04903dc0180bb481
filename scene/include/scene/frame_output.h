// vase --output FILE [--size WxH] [--keys KEYS] [--turn DEGREES] [PICTURE]:
// the first frame, after the keys, drawn without a window and written as a
// PNG file; and vase --turntable, the frames of one turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "scene/vase_state.h"
#include "shell/command_line.h"

// Draws the record's frame as the window's first one would look at
// --size after --keys, turned by --turn, and writes the file. Returns the
// exit status: 0, or 1 after one line on standard error.
int writeFrameOutput(const CommandLine& command, VaseState& state);

// vase --turntable FILE [--frames N] [--fps F] [--size WxH] [--keys KEYS]
// [PICTURE]: frame k is the --output frame turned by 360k/N degrees, each
// handed to the animation's encoder as it is drawn. Returns the exit status.
int writeTurntableOutput(const CommandLine& command, VaseState& state);

// What both do with the offscreen context current, after the start-up, the
// first reshape at --size and --keys; true when the file is written.
using OffscreenWork = bool (*)(const CommandLine& command, VaseState& state);
// Opens the context at --size, starts the view as the window does and does
// the work. Returns the exit status.
int runOffscreen(const CommandLine& command, VaseState& state, OffscreenWork work);

// No GL error so far, or one line.
bool drewWithoutError(const CommandLine& output);
// Room for one frame's RGB bytes at --size; none after one line.
struct FrameBytes {
    std::unique_ptr<std::uint8_t[]> rgb;
    std::size_t bytes;
};
FrameBytes takeFrameBytes(const CommandLine& output);
// The record's frame drawn and read back, the bottom row first.
void drawAndRead(const CommandLine& output, const VaseState& state, const FrameBytes& frame);
