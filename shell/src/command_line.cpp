// The command line in one pass, from the table of options.
#include "shell/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/constant_text.h"
#include "base/message.h"
#include "base/output_file.h"
#include "mesh/vase_mesh.h"
#include "shell/command_defaults.h"
#include "shell/command_help.h"
#include "shell/de_casteljau_text.h"
#include "shell/option_table.h"
#include "shell/program_texts.h"
#include "shell/vase_version.h"

namespace {

constexpr const char* PNG_ENDING = ".png";

// What a length out of range should have been, after its option and value.
constexpr auto HEIGHT_RANGE = ConstantText<64>{}
                                  .add(": give millimetres, a number from ")
                                  .addWhole(MESH_MIN_HEIGHT_MM)
                                  .add(" to ")
                                  .addWhole(MESH_MAX_HEIGHT_MM);
constexpr auto TOLERANCE_RANGE = ConstantText<64>{}
                                     .add(": give millimetres, a number from ")
                                     .addDecimal(MESH_MIN_TOLERANCE_MM)
                                     .add(" up to ")
                                     .addDecimal(MESH_MAX_TOLERANCE_MM);
constexpr auto SHAPING_RANGE = ConstantText<64>{}
                                   .add(": give millimetres, a number above 0 up to ")
                                   .addWhole(MESH_MAX_SHAPING_MM);

// --export's name says the format; nothing else does.
struct ExportEnding {
    const char* ending;
    // cppcheck-suppress unusedStructMember ; read through the row found
    MeshFormat format;
};

constexpr std::array<ExportEnding, 3> EXPORT_ENDINGS = {{
    {".glb", MESH_FORMAT_GLB},
    {".obj", MESH_FORMAT_OBJ},
    {".stl", MESH_FORMAT_STL},
}};

struct Reading {
    int argc;
    char** argv;
    int next;  // the index of the next argument to read
    bool optionsEnded;
    bool direct;
    bool indirect;
    const char* firstGlutOption;  // nullptr while there is none
    // The values as given, read into the command line once the whole line is.
    const char* size;
    const char* keys;
    const char* steps;
    const char* height;
    const char* tolerance;
    const char* flatBase;
    const char* wall;
    const char* floor;
    const char* curve;
};

constexpr int DECIMAL = 10;

// Decimal digits up to `end`; stops counting past `most`, so that no digit
// string can overflow.
bool readCount(const char*& text, char end, int most, int& count)
{
    count = 0;
    const char* const start = text;
    while (*text >= '0' && *text <= '9') {
        if (count <= most) {
            count = count * DECIMAL + (*text - '0');
        }
        ++text;
    }
    return text != start && *text == end;
}

// "WxH" (--size) and "UxV" (--steps): two counts, each at most `most` when
// the text is well formed.
bool readPair(const char* text, int most, int& first, int& second)
{
    if (!readCount(text, 'x', most, first)) {
        return false;
    }
    ++text;
    return readCount(text, '\0', most, second);
}

bool isFrameSide(int side) { return side >= 1 && side <= FRAME_OUTPUT_MAX_SIDE; }

// A plain decimal number of millimetres: no sign, no spaces, no infinity,
// within the range the mesh's own check allows.
bool readMillimetres(const char* text, bool (*inRange)(double), double& value)
{
    if ((*text < '0' || *text > '9') && *text != '.') {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text, &end);
    return *end == '\0' && inRange(value);
}

// One of the lengths the piece to print takes, when given.
struct Length {
    const char* text;
    bool (*inRange)(double);
    ValueProblem problem;
    double* value;
};

bool isOption(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

void noteProblem(CommandLine& command, UsageProblem problem, const char* argument,
                 const char* other = nullptr)
{
    if (command.error.problem == USAGE_FINE) {
        command.error = {.problem = problem, .argument = argument, .other = other};
    }
}

void notePicture(CommandLine& command, const char* argument)
{
    if (command.picture != nullptr) {
        noteProblem(command, USAGE_TWO_PICTURES, command.picture, argument);
    } else {
        command.picture = argument;
    }
}

// The value of an option that takes one; twice the same option is a slip.
void noteValue(CommandLine& command, const char*& field, const char* option, const char* value)
{
    if (field != nullptr) {
        noteProblem(command, USAGE_REPEATED_OPTION, option);
    } else {
        field = value;
    }
}

void noteWindowOption(Reading& reading, const char* option)
{
    if (reading.firstGlutOption == nullptr) {
        reading.firstGlutOption = option;
    }
}

// GLUT would take a zero size or a negative place to the server, which ends
// the program with a protocol error: the program reads it and places the
// window itself. The last one counts, as with GLUT.
void readGeometry(CommandLine& command, Reading& reading, const char* option, const char* value)
{
    noteWindowOption(reading, option);
    if (!readWindowGeometry(value, command.geometry)) {
        noteProblem(command, USAGE_BAD_GEOMETRY, value);
    }
}

// Earlier slots only: the argument at `next` and after are still to be read.
void keepForGlut(CommandLine& command, Reading& reading, char* argument)
{
    reading.argv[command.glutArgc++] = argument;
}

void readGlutOption(CommandLine& command, Reading& reading, char* option, char* value)
{
    reading.direct = reading.direct || std::strcmp(option, "-direct") == 0;
    reading.indirect = reading.indirect || std::strcmp(option, "-indirect") == 0;
    if (std::strcmp(option, "-display") == 0) {
        command.display = value;
    }
    noteWindowOption(reading, option);
    keepForGlut(command, reading, option);
    if (value != nullptr) {
        keepForGlut(command, reading, value);
    }
}

// --output's name says what is written: a PNG file, or standard output for
// "-". A device or a FIFO already there is written into whatever its name.
void checkOutputName(CommandLine& command, const char* name)
{
    if (*name == '\0') {
        noteProblem(command, USAGE_OUTPUT_EMPTY, name);
        return;
    }
    struct stat status = {};
    const bool special = stat(name, &status) == 0 && !S_ISREG(status.st_mode);
    if (std::strcmp(name, "-") != 0 && !hasFileEnding(name, PNG_ENDING) && !special) {
        noteProblem(command, USAGE_OUTPUT_ENDING, name);
    }
}

void checkExportName(CommandLine& command, const char* name)
{
    const auto* const row = std::ranges::find_if(EXPORT_ENDINGS, [name](const ExportEnding& row) {
        return hasFileEnding(name, row.ending);
    });
    if (row == EXPORT_ENDINGS.end()) {
        noteProblem(command, USAGE_EXPORT_ENDING, name);
    } else {
        command.meshFormat = row->format;
    }
}

void readOption(CommandLine& command, Reading& reading, char* argument)
{
    const OptionRow* const row = findOption(argument);
    if (row == nullptr) {
        noteProblem(command, USAGE_UNKNOWN_OPTION, argument);
        return;
    }
    char* value = nullptr;
    if (row->value != nullptr) {
        if (reading.next >= reading.argc) {
            noteProblem(command, USAGE_MISSING_VALUE, argument);
            return;
        }
        value = reading.argv[reading.next++];
    }
    const bool answered = command.action != COMMAND_RUN;
    switch (row->kind) {
    case OPTION_HELP: command.action = answered ? command.action : COMMAND_HELP; break;
    case OPTION_VERSION: command.action = answered ? command.action : COMMAND_VERSION; break;
    case OPTION_OUTPUT:
        if (command.output == nullptr) {
            checkOutputName(command, value);
        }
        noteValue(command, command.output, argument, value);
        break;
    case OPTION_SIZE: noteValue(command, reading.size, argument, value); break;
    case OPTION_KEYS: noteValue(command, reading.keys, argument, value); break;
    case OPTION_PROFILE: noteValue(command, command.profile, argument, value); break;
    case OPTION_EXPORT:
        if (command.mesh == nullptr) {
            checkExportName(command, value);
        }
        noteValue(command, command.mesh, argument, value);
        break;
    case OPTION_STEPS: noteValue(command, reading.steps, argument, value); break;
    case OPTION_HEIGHT: noteValue(command, reading.height, argument, value); break;
    case OPTION_TOLERANCE: noteValue(command, reading.tolerance, argument, value); break;
    case OPTION_FLAT_BASE: noteValue(command, reading.flatBase, argument, value); break;
    case OPTION_WALL: noteValue(command, reading.wall, argument, value); break;
    case OPTION_FLOOR: noteValue(command, reading.floor, argument, value); break;
    case OPTION_DE_CASTELJAU: noteValue(command, reading.curve, argument, value); break;
    case OPTION_END: reading.optionsEnded = true; break;
    case OPTION_GLUT: readGlutOption(command, reading, argument, value); break;
    case OPTION_GEOMETRY: readGeometry(command, reading, argument, value); break;
    case OPTION_PICTURE: break;
    }
}

// Problems that only the whole line shows.
void checkCombinations(CommandLine& command, const Reading& reading)
{
    if (command.output == nullptr && reading.size != nullptr) {
        noteProblem(command, USAGE_NEEDS_OUTPUT, "--size");
    }
    if (command.output == nullptr && command.mesh == nullptr && reading.keys != nullptr) {
        noteProblem(command, USAGE_KEYS_ALONE, "--keys");
    }
    if (command.mesh == nullptr && reading.steps != nullptr) {
        noteProblem(command, USAGE_NEEDS_EXPORT, "--steps");
    }
    if (reading.wall == nullptr && reading.floor != nullptr) {
        noteProblem(command, USAGE_NEEDS_WALL, "--floor");
    }
    if (reading.steps != nullptr && reading.tolerance != nullptr) {
        noteProblem(command, USAGE_STEPS_TOLERANCE, "--steps", "--tolerance");
    }
    if (command.mesh != nullptr && command.output != nullptr) {
        noteProblem(command, USAGE_EXCLUSIVE_OPTIONS, "--export", "--output");
    }
    for (const char* const drawn : {command.output, command.mesh}) {
        if (reading.curve != nullptr && drawn != nullptr) {
            noteProblem(command, USAGE_EXCLUSIVE_OPTIONS, "--de-casteljau",
                        drawn == command.output ? "--output" : "--export");
        }
    }
    if (command.mesh != nullptr && reading.firstGlutOption != nullptr) {
        noteProblem(command, USAGE_GLUT_WITH_EXPORT, reading.firstGlutOption);
    }
    // --output draws without a window: GLUT is never started to take them.
    if (command.output != nullptr && reading.firstGlutOption != nullptr) {
        noteProblem(command, USAGE_GLUT_WITH_OUTPUT, reading.firstGlutOption);
    }
    if (reading.direct && reading.indirect) {
        noteProblem(command, USAGE_DIRECT_INDIRECT, "-direct", "-indirect");
    }
}

// The values of a line without problems, each read once into its field.
void readValues(CommandLine& command, const Reading& reading)
{
    const auto note = [&command](ValueProblem problem, const char* text) {
        if (command.value.problem == VALUE_FINE) {
            command.value = {.problem = problem, .text = text};
        }
    };
    if (reading.size != nullptr &&
        !(readPair(reading.size, FRAME_OUTPUT_MAX_SIDE, command.width, command.height) &&
          isFrameSide(command.width) && isFrameSide(command.height))) {
        note(VALUE_SIZE, reading.size);
    }
    command.stepsGiven = reading.steps != nullptr;
    if (command.stepsGiven &&
        !(readPair(reading.steps, MESH_MAX_STEPS, command.uSteps, command.vSteps) &&
          meshStepsInRange(command.uSteps) && meshStepsInRange(command.vSteps))) {
        note(VALUE_STEPS, reading.steps);
    }
    MeshShaping& shaping = command.print.shaping;
    const std::array<Length, 5> lengths = {{
        {reading.height, meshHeightInRange, VALUE_HEIGHT, &command.print.heightMm},
        {reading.tolerance, meshToleranceInRange, VALUE_TOLERANCE, &command.print.toleranceMm},
        {reading.flatBase, meshShapingInRange, VALUE_FLAT_BASE, &shaping.flatBaseMm},
        {reading.wall, meshShapingInRange, VALUE_WALL, &shaping.wallMm},
        {reading.floor, meshShapingInRange, VALUE_FLOOR, &shaping.floorMm},
    }};
    for (const Length& length : lengths) {
        if (length.text != nullptr &&
            !readMillimetres(length.text, length.inRange, *length.value)) {
            note(length.problem, length.text);
        }
    }
    // The floor is as thick as the wall unless said otherwise.
    if (reading.floor == nullptr) {
        shaping.floorMm = shaping.wallMm;
    }
    command.curveGiven = reading.curve != nullptr;
    if (command.curveGiven && !readCurveParameter(reading.curve, command.curveT)) {
        note(VALUE_CURVE_PARAMETER, reading.curve);
    }
}

// Each key --keys types must have its row, and one that --keys can type.
void checkKeys(CommandLine& command, const char* keys, ControlTable controls)
{
    for (const char* key = keys; *key != '\0'; ++key) {
        int which = 0;
        const ControlBinding* const row =
            findKeyRow(controls, static_cast<unsigned char>(*key), which);
        if (row == nullptr) {
            noteProblem(command, USAGE_KEY_UNKNOWN, key);
            return;
        }
        if (row->offscreenRefusal != nullptr) {
            noteProblem(command, USAGE_KEY_REFUSED, row->input, row->offscreenRefusal);
            return;
        }
    }
    command.keys = keys;
}

// The character at `key`, whole: all the bytes of a well-formed UTF-8
// character, or the one byte that starts none (the message escapes it).
using KeyName = std::array<char, 5>;
KeyName nameKey(const char* key)
{
    KeyName name = {};
    const int length = std::max(utf8CharacterLength(key), 1);
    std::copy_n(key, length, name.begin());
    return name;
}

void sayBadGeometry(const char* value)
{
    sayProblem({"-geometry '", value, "': give WIDTHxHEIGHT, +X+Y or both, each side 1 to ",
                messageNumber(WINDOW_GEOMETRY_LIMIT).data(), " pixels"});
}

// Ends the help or the version: what stdout could not take is a failure.
int finishOutput(const char* what)
{
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return EXIT_QUIT;
    }
    const int cause = errno;
    sayProblem({"cannot write the ", what, ": ",
                cause != 0 ? std::strerror(cause) : "standard output failed"});
    return EXIT_FAILED;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv, ControlTable controls)
{
    CommandLine command = {.action = COMMAND_RUN,
                           .picture = nullptr,
                           .output = nullptr,
                           .width = DEFAULT_WINDOW_WIDTH,
                           .height = DEFAULT_WINDOW_HEIGHT,
                           .keys = "",
                           .profile = nullptr,
                           .mesh = nullptr,
                           .meshFormat = MESH_FORMAT_GLB,
                           .stepsGiven = false,
                           .uSteps = 0,
                           .vSteps = 0,
                           .print = MESH_DEFAULT_PRINT,
                           .curveGiven = false,
                           .curveT = 0.0,
                           .display = nullptr,
                           .geometry = NO_WINDOW_GEOMETRY,
                           .glutArgc = argc > 0 ? 1 : 0,
                           .error = {.problem = USAGE_FINE, .argument = nullptr, .other = nullptr},
                           .value = {.problem = VALUE_FINE, .text = nullptr}};
    Reading reading = {.argc = argc,
                       .argv = argv,
                       .next = 1,
                       .optionsEnded = false,
                       .direct = false,
                       .indirect = false,
                       .firstGlutOption = nullptr,
                       .size = nullptr,
                       .keys = nullptr,
                       .steps = nullptr,
                       .height = nullptr,
                       .tolerance = nullptr,
                       .flatBase = nullptr,
                       .wall = nullptr,
                       .floor = nullptr,
                       .curve = nullptr};
    while (reading.next < argc) {
        char* const argument = argv[reading.next++];
        if (!reading.optionsEnded && isOption(argument)) {
            readOption(command, reading, argument);
        } else {
            notePicture(command, argument);
        }
    }
    checkCombinations(command, reading);
    if (argc > 0) {
        argv[command.glutArgc] = nullptr;
    }
    if (command.error.problem == USAGE_FINE) {
        readValues(command, reading);
    }
    if (command.error.problem == USAGE_FINE && command.value.problem == VALUE_FINE &&
        reading.keys != nullptr) {
        checkKeys(command, reading.keys, controls);
    }
    if (command.action == COMMAND_RUN && command.error.problem != USAGE_FINE) {
        command.action = COMMAND_USAGE_ERROR;
    } else if (command.action == COMMAND_RUN && command.value.problem != VALUE_FINE) {
        command.action = COMMAND_VALUE_ERROR;
    }
    return command;
}

CommandInputs commandInputs(const CommandLine& command)
{
    return {{{.path = command.picture, .role = "the picture it reads"},
             {.path = command.profile, .role = "the profile it reads"}}};
}

void sayUsageError(const UsageError& error)
{
    const char* const argument = error.argument;
    const char* const other = error.other;
    switch (error.problem) {
    case USAGE_UNKNOWN_OPTION: sayProblem({"unknown option '", argument, "'"}); break;
    case USAGE_MISSING_VALUE: sayProblem({"option '", argument, "' needs a value"}); break;
    case USAGE_TWO_PICTURES:
        sayProblem({"more than one picture: '", argument, "' and '", other, "'"});
        break;
    case USAGE_REPEATED_OPTION: sayProblem({"option '", argument, "' is given twice"}); break;
    case USAGE_NEEDS_OUTPUT: sayProblem({"option '", argument, "' needs '--output'"}); break;
    case USAGE_GLUT_WITH_OUTPUT:
        sayProblem({"option '", argument, "' is for the window; '--output' opens none"});
        break;
    case USAGE_DIRECT_INDIRECT:
        sayProblem({"options '", argument, "' and '", other, "' exclude each other"});
        break;
    case USAGE_OUTPUT_EMPTY: sayProblem({"option '--output' needs a file name, not ''"}); break;
    case USAGE_OUTPUT_ENDING:
        sayProblem({"--output '", argument, "': the name must end in ", PNG_ENDING,
                    ", or be - for standard output"});
        break;
    case USAGE_NEEDS_EXPORT: sayProblem({"option '", argument, "' needs '--export'"}); break;
    case USAGE_NEEDS_WALL: sayProblem({"option '", argument, "' needs '--wall'"}); break;
    case USAGE_STEPS_TOLERANCE:
        sayProblem({"options '", argument, "' and '", other, "' exclude each other"});
        break;
    case USAGE_KEYS_ALONE:
        sayProblem({"option '", argument, "' needs '--output' or '--export'"});
        break;
    case USAGE_EXCLUSIVE_OPTIONS:
        sayProblem({"options '", argument, "' and '", other, "' exclude each other"});
        break;
    case USAGE_GLUT_WITH_EXPORT:
        sayProblem({"option '", argument, "' is for the window; '--export' opens none"});
        break;
    case USAGE_EXPORT_ENDING:
        sayProblem({"--export '", argument, "': the name must end in ", EXPORT_ENDINGS[0].ending,
                    ", ", EXPORT_ENDINGS[1].ending, " or ", EXPORT_ENDINGS[2].ending});
        break;
    case USAGE_BAD_GEOMETRY: sayBadGeometry(argument); break;
    case USAGE_KEY_UNKNOWN:
        sayProblem({"--keys: no control for the key '", nameKey(argument).data(), "'"});
        break;
    case USAGE_KEY_REFUSED: sayProblem({"--keys: ", argument, " ", other}); break;
    case USAGE_FINE: break;
    }
}

void sayValueError(const ValueError& error)
{
    switch (error.problem) {
    case VALUE_SIZE:
        sayProblem({"--size ", error.text, ": give WIDTHxHEIGHT, each side 1 to ",
                    messageNumber(FRAME_OUTPUT_MAX_SIDE).data(), " pixels"});
        break;
    case VALUE_STEPS:
        sayProblem({"--steps ", error.text, ": give AROUNDxALONG, each ",
                    messageNumber(MESH_MIN_STEPS).data(), " to ",
                    messageNumber(MESH_MAX_STEPS).data(), " steps"});
        break;
    case VALUE_HEIGHT: sayProblem({"--height ", error.text, HEIGHT_RANGE.text()}); break;
    case VALUE_TOLERANCE: sayProblem({"--tolerance ", error.text, TOLERANCE_RANGE.text()}); break;
    case VALUE_FLAT_BASE: sayProblem({"--flat-base ", error.text, SHAPING_RANGE.text()}); break;
    case VALUE_WALL: sayProblem({"--wall ", error.text, SHAPING_RANGE.text()}); break;
    case VALUE_FLOOR: sayProblem({"--floor ", error.text, SHAPING_RANGE.text()}); break;
    case VALUE_CURVE_PARAMETER:
        sayProblem({"--de-casteljau ", error.text, ": give T, a number from 0 to 1"});
        break;
    case VALUE_FINE: break;
    }
}

void printUsage(std::FILE* out) { std::fprintf(out, "usage: %s\n", PROGRAM_SYNOPSIS); }

int answerCommand(const CommandLine& command, ControlTable controls)
{
    errno = 0;
    switch (command.action) {
    case COMMAND_HELP: printHelp(stdout, controls); return finishOutput("help");
    case COMMAND_VERSION: std::printf("vase %s\n", VASE_VERSION); return finishOutput("version");
    case COMMAND_USAGE_ERROR:
        sayUsageError(command.error);
        printUsage(stderr);
        return EXIT_USAGE;
    case COMMAND_VALUE_ERROR:
        sayValueError(command.value);
        // T is the construction's whole question: a wrong one is a usage slip.
        return command.value.problem == VALUE_CURVE_PARAMETER ? EXIT_USAGE : EXIT_FAILED;
    case COMMAND_RUN: break;
    }
    return EXIT_QUIT;
}
