// The whole command line, read by the program before GLUT sees any of it:
// its own options, GLUT's options with their values, "--" and at most one
// picture. Whatever is wrong with it is known before a display is opened,
// so that every answer is the same with a display or without one.
#pragma once

#include <array>
#include <cstdio>

#include "base/output_file.h"
#include "mesh/mesh_files.h"
#include "shell/animation_file.h"
#include "shell/control_list.h"
#include "shell/window_geometry.h"

enum CommandAction : int {
    COMMAND_RUN = 0,
    COMMAND_HELP = 1,
    COMMAND_VERSION = 2,
    COMMAND_USAGE_ERROR = 3,
    COMMAND_VALUE_ERROR = 4,  // a value out of range or badly formed: status 1
};

enum UsageProblem : int {
    USAGE_FINE = 0,
    USAGE_UNKNOWN_OPTION,       // `argument`
    USAGE_MISSING_VALUE,        // `argument` ends the line without its value
    USAGE_TWO_PICTURES,         // `argument` and `other`
    USAGE_REPEATED_OPTION,      // `argument` a second time
    USAGE_NEEDS_OPTION,         // `argument` without any of the options `other` names
    USAGE_DIRECT_INDIRECT,      // -direct and -indirect together
    USAGE_GLUT_WITHOUT_WINDOW,  // `argument`, a GLUT option, with `other`, which opens none
    USAGE_OUTPUT_EMPTY,         // --output ""
    USAGE_OUTPUT_ENDING,        // `argument`, --output's name, does not end in .png
    USAGE_EXCLUSIVE,            // `argument` and `other`, which cannot run together
    USAGE_EXPORT_ENDING,        // `argument`, --export's name, ends in none of the formats
    USAGE_TURNTABLE_ENDING,     // `argument`, --turntable's name, ends in neither .webp nor .gif
    USAGE_BAD_GEOMETRY,         // `argument`, -geometry's value, is no size and place
    USAGE_KEY_UNKNOWN,          // `argument` starts a --keys character no row binds
    USAGE_KEY_REFUSED,          // `argument`, a row's input, `other` why --keys refuses it
    USAGE_BAD_FRAMES,           // `argument`, --frames's value, is no count in range
    USAGE_BAD_RATE,             // `argument`, --fps's value, is no rate in range
    USAGE_BAD_TURN,             // `argument`, --turn's value, is no angle in range
    USAGE_BAD_WRAP,             // `argument`, --wrap's value, is not 1, 2 or 4
};

// An option's value that is well placed but cannot be used.
enum ValueProblem : int {
    VALUE_FINE = 0,
    VALUE_SIZE,             // --size's `text`
    VALUE_STEPS,            // --steps's `text`
    VALUE_HEIGHT,           // --height's `text`
    VALUE_TOLERANCE,        // --tolerance's `text`
    VALUE_FLAT_BASE,        // --flat-base's `text`
    VALUE_WALL,             // --wall's `text`
    VALUE_FLOOR,            // --floor's `text`
    VALUE_CURVE_PARAMETER,  // --de-casteljau's `text`, not a number from 0 to 1: status 2
};

struct ValueError {
    ValueProblem problem;
    const char* text;
};

struct UsageError {
    UsageProblem problem;
    const char* argument;
    const char* other;
};

struct CommandLine {
    CommandAction action;
    const char* picture;  // nullptr: the raw texture file, as without arguments
    const char* output;   // --output's file, or nullptr
    // --size's sides, or the window's without it.
    int width;
    int height;
    // --keys's characters, each bound by a row that --keys does not refuse;
    // "" without it.
    const char* keys;
    const char* profile;    // --profile's file, or nullptr
    const char* mesh;       // --export's file, or nullptr
    MeshFormat meshFormat;  // as --export's name ends
    // --steps's counts around and along, when stepsGiven; otherwise the
    // window's, after the keys.
    bool stepsGiven;
    int uSteps;
    int vSteps;
    // The size and shape of the piece to print, which --export writes and
    // the window's figures and its g and G keys take: --height's height or
    // the default, --tolerance's or the default, and --flat-base's cut,
    // --wall's and --floor's thicknesses (0 without them; the floor is the
    // wall's unless given).
    MeshPrintOptions print;
    // --turn's degrees about the vase's own axis, before the frame; 0 without it.
    double turn;
    const char* turntable;            // --turntable's file, or nullptr
    AnimationFormat animationFormat;  // as --turntable's name ends
    int frames;                       // --frames's, or the default
    double rate;                      // --fps's, or the default
    int wrap;                         // --wrap's turns of the picture around the vase; 0 without it
    // --de-casteljau's parameter, when curveGiven: the construction is
    // printed in place of any frame.
    bool curveGiven;
    double curveT;
    const char* display;  // -display's value as given (the last one), or nullptr
    // -geometry's parts (the last one's); never handed to glutInit.
    WindowGeometry geometry;
    // The command line glutInit is given: argv[0], then GLUT's options and
    // their values in their order, moved to the front of argv and ended by
    // nullptr. Nothing after "--" is among them.
    int glutArgc;
    UsageError error;  // the first problem found, for COMMAND_USAGE_ERROR
    ValueError value;  // for COMMAND_VALUE_ERROR
};

// Reads the whole command line, each value into its field, --keys checked
// against the table of controls. --help, -h and --version anywhere before
// "--" win over any problem, as they always did; then the problems of the
// line, then a value out of range, then a key --keys cannot type. Moves
// GLUT's arguments to the front of argv (see glutArgc); the strings
// themselves stay where they are.
CommandLine parseCommandLine(int argc, char** argv, ControlTable controls);

// The files the run reads (the picture, the --profile file), which nothing
// it writes may replace.
using CommandInputs = std::array<RunInput, 2>;
CommandInputs commandInputs(const CommandLine& command);

// Answers what ends the program before it starts: the help, the version, a
// usage error (status 2) or a value error (status 1). Returns the exit
// status, 1 when the help or version could not be written.
int answerCommand(const CommandLine& command, ControlTable controls);

// Writes the problem's line, "vase: unknown option '--foo'" for example.
void sayUsageError(const UsageError& error);
// Writes the value's problem, "vase: --steps 2x10: give AROUNDxALONG, each
// 3 to 1000 steps" for example.
void sayValueError(const ValueError& error);

void printUsage(std::FILE* out);
