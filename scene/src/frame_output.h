// vase --output FILE [--size WxH] [--keys KEYS] [PICTURE]: the first frame,
// after the keys, drawn without a window and written as a PNG file.
#pragma once

#include <span>

#include "picture/picture_loader.h"
#include "shell/command_defaults.h"
#include "base/output_file.h"

struct FrameOutput {
    const char* path;
    int width;
    int height;
    const char* keys;  // "" for none
    // The files the run reads, never written over; none until the caller
    // names them.
    std::span<const RunInput> inputs;
};

// Reads --size and checks --keys before anything is drawn. Returns 0, or the
// exit status after one line on standard error: 1 for a size out of range,
// 2 for a key the program does not answer or cannot answer without a window
// (a usage error: the usage line follows), the refusal its row of controls
// gives.
int checkFrameOutput(const char* path, const char* size, const char* keys, FrameOutput& output);

// Checks --keys alone, as above: 0, or 2 after one line.
int checkTypedKeys(const char* keys);

// Draws the frame as the window's first one would look at that size after
// those keys, and writes the file. Returns the exit status: 0, or 1 after
// one line on standard error.
int writeFrameOutput(const FrameOutput& output, const PictureTexels* picture);
