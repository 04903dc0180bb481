// vase --output FILE [--size WxH] [--keys KEYS] [PICTURE]: the first frame,
// after the keys, drawn without a window and written as a PNG file.
#pragma once

#include "scene/vase_state.h"
#include "shell/command_line.h"

// Draws the record's frame as the window's first one would look at
// --size after --keys, and writes the file. Returns the exit status: 0, or 1
// after one line on standard error.
int writeFrameOutput(const CommandLine& command, VaseState& state);
