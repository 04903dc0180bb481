// What `vase --help` and the manual page say: the synopsis, the options and
// the controls, all from the program's tables.
#pragma once

#include <cstdio>
#include <span>

#include "shell/control_list.h"

struct OptionRow {
    const char* name;  // with its argument, e.g. "-display DISPLAY"
    const char* meaning;
};

inline constexpr const char* PROGRAM_SYNOPSIS =
    "vase [GLUT options] [--help] [--version] [PICTURE]";

// The program's own options.
std::span<const OptionRow> programOptions();
// The options glutInit takes off the command line before the program reads it.
std::span<const OptionRow> glutOptions();

// The whole help: usage, options, GLUT options, controls, texture file.
void printHelp(std::FILE* out, ControlTable controls);
