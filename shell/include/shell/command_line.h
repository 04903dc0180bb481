// The whole command line, read by the program before GLUT sees any of it:
// its own options, GLUT's options with their values, "--" and at most one
// picture. Whatever is wrong with it is known before a display is opened,
// so that every answer is the same with a display or without one.
#pragma once

#include <array>
#include <cstdio>

#include "base/output_file.h"
#include "shell/control_list.h"
#include "shell/window_geometry.h"

enum CommandAction : int {
    COMMAND_RUN = 0,
    COMMAND_HELP = 1,
    COMMAND_VERSION = 2,
    COMMAND_USAGE_ERROR = 3,
};

enum UsageProblem : int {
    USAGE_FINE = 0,
    USAGE_UNKNOWN_OPTION,    // `argument`
    USAGE_MISSING_VALUE,     // `argument` ends the line without its value
    USAGE_TWO_PICTURES,      // `argument` and `other`
    USAGE_REPEATED_OPTION,   // `argument` a second time
    USAGE_NEEDS_OUTPUT,      // `argument` (--size, --keys) without --output
    USAGE_DIRECT_INDIRECT,   // -direct and -indirect together
    USAGE_GLUT_WITH_OUTPUT,  // `argument`, a GLUT option, with --output
    USAGE_OUTPUT_EMPTY,      // --output ""
    USAGE_OUTPUT_ENDING,     // `argument`, --output's name, does not end in .png
    USAGE_NEEDS_EXPORT,      // `argument` (--steps, --height, ...) without --export
    USAGE_NEEDS_WALL,        // --floor without --wall
    USAGE_STEPS_TOLERANCE,   // --steps and --tolerance together
    USAGE_KEYS_ALONE,        // --keys with neither --output nor --export
    USAGE_EXPORT_OUTPUT,     // --export and --output together
    USAGE_GLUT_WITH_EXPORT,  // `argument`, a GLUT option, with --export
    USAGE_EXPORT_ENDING,     // `argument`, --export's name, ends in none of the formats
    USAGE_BAD_GEOMETRY,      // `argument`, -geometry's value, is no size and place
};

struct UsageError {
    UsageProblem problem;
    const char* argument;
    const char* other;
};

struct CommandLine {
    CommandAction action;
    const char* picture;    // nullptr: the raw texture file, as without arguments
    const char* output;     // --output's file, or nullptr
    const char* size;       // --size's value as given, or nullptr
    const char* keys;       // --keys's value as given, or nullptr
    const char* profile;    // --profile's file, or nullptr
    const char* mesh;       // --export's file, or nullptr
    const char* steps;      // --steps's value as given, or nullptr
    const char* height;     // --height's value as given, or nullptr
    const char* tolerance;  // --tolerance's value as given, or nullptr
    const char* flatBase;   // --flat-base's value as given, or nullptr
    const char* wall;       // --wall's value as given, or nullptr
    const char* floor;      // --floor's value as given, or nullptr
    const char* display;    // -display's value as given (the last one), or nullptr
    // -geometry's parts (the last one's); never handed to glutInit.
    WindowGeometry geometry;
    // The command line glutInit is given: argv[0], then GLUT's options and
    // their values in their order, moved to the front of argv and ended by
    // nullptr. Nothing after "--" is among them.
    int glutArgc;
    UsageError error;  // the first problem found, for COMMAND_USAGE_ERROR
};

// Reads the whole command line. --help, -h and --version anywhere before
// "--" win over any problem, as they always did. Moves GLUT's arguments to
// the front of argv (see glutArgc); the strings themselves stay where they are.
CommandLine parseCommandLine(int argc, char** argv);

// The files the run reads (the picture, the --profile file), which nothing
// it writes may replace.
using CommandInputs = std::array<RunInput, 2>;
CommandInputs commandInputs(const CommandLine& command);

// Answers what ends the program before it starts: the help, the version or
// a usage error. Returns the exit status, 1 when the help or version could
// not be written.
int answerCommand(const CommandLine& command, ControlTable controls);

// Writes the problem's line, "vase: unknown option '--foo'" for example.
void sayUsageError(const UsageError& error);

void printUsage(std::FILE* out);
