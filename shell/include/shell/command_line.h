// The program's own command line: an optional picture for the texture, and
// the requests that print something and end (help, version). GLUT's own
// options are taken by glutInit before the rest is read.
#pragma once

#include <cstdio>

#include "shell/control_list.h"

enum CommandAction : int {
    COMMAND_RUN = 0,
    COMMAND_HELP = 1,
    COMMAND_VERSION = 2,
    COMMAND_USAGE_ERROR = 3,
};

struct CommandLine {
    CommandAction action;
    const char* picture;  // nullptr: the raw texture file, as without arguments
    // --output FILE, --size WxH, --keys KEYS: one frame drawn into a PNG file
    // without a window; nullptr when absent. --size and --keys need --output.
    const char* output;
    const char* size;
    const char* keys;
};

// Finds --help, -h or --version anywhere before "--". They are answered
// before glutInit, so that they work without a display.
CommandAction earlyCommandAction(int argc, char** argv);

// Finds --output, --size or --keys before "--": the frame is then drawn
// without a window (or the command line refused) and glutInit, which needs a
// display, is never called.
bool frameOutputRequested(int argc, char** argv);

// Reads what glutInit left: at most one picture and no options of our own.
CommandLine parseCommandLine(int argc, char** argv);

// Answers an early request or a usage error; returns the exit status.
int runEarlyCommand(CommandAction action, ControlTable controls);

void printUsage(std::FILE* out);
