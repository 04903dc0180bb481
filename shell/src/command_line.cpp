// The command line in one pass, from the table of options.
#include "shell/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/message.h"
#include "base/output_file.h"
#include "shell/command_help.h"
#include "shell/option_table.h"
#include "shell/program_texts.h"
#include "shell/vase_version.h"

namespace {

constexpr const char* PNG_ENDING = ".png";
constexpr std::array<const char*, 3> EXPORT_ENDINGS = {".glb", ".obj", ".stl"};

struct Reading {
    int argc;
    char** argv;
    int next;  // the index of the next argument to read
    bool optionsEnded;
    bool direct;
    bool indirect;
    const char* firstGlutOption;  // nullptr while there is none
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

// --export's name says the format; nothing else does.
void checkExportName(CommandLine& command, const char* name)
{
    if (std::ranges::none_of(EXPORT_ENDINGS,
                             [name](const char* ending) { return hasFileEnding(name, ending); })) {
        noteProblem(command, USAGE_EXPORT_ENDING, name);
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
    case OPTION_SIZE: noteValue(command, command.size, argument, value); break;
    case OPTION_KEYS: noteValue(command, command.keys, argument, value); break;
    case OPTION_PROFILE: noteValue(command, command.profile, argument, value); break;
    case OPTION_EXPORT:
        if (command.mesh == nullptr) {
            checkExportName(command, value);
        }
        noteValue(command, command.mesh, argument, value);
        break;
    case OPTION_STEPS: noteValue(command, command.steps, argument, value); break;
    case OPTION_HEIGHT: noteValue(command, command.height, argument, value); break;
    case OPTION_TOLERANCE: noteValue(command, command.tolerance, argument, value); break;
    case OPTION_FLAT_BASE: noteValue(command, command.flatBase, argument, value); break;
    case OPTION_WALL: noteValue(command, command.wall, argument, value); break;
    case OPTION_FLOOR: noteValue(command, command.floor, argument, value); break;
    case OPTION_END: reading.optionsEnded = true; break;
    case OPTION_GLUT: readGlutOption(command, reading, argument, value); break;
    case OPTION_GEOMETRY: readGeometry(command, reading, argument, value); break;
    case OPTION_PICTURE: break;
    }
}

// Problems that only the whole line shows.
void checkCombinations(CommandLine& command, const Reading& reading)
{
    if (command.output == nullptr && command.size != nullptr) {
        noteProblem(command, USAGE_NEEDS_OUTPUT, "--size");
    }
    if (command.output == nullptr && command.mesh == nullptr && command.keys != nullptr) {
        noteProblem(command, USAGE_KEYS_ALONE, "--keys");
    }
    if (command.mesh == nullptr && command.steps != nullptr) {
        noteProblem(command, USAGE_NEEDS_EXPORT, "--steps");
    }
    for (const auto& [option, value] :
         {std::pair{"--height", command.height}, std::pair{"--tolerance", command.tolerance},
          std::pair{"--flat-base", command.flatBase}, std::pair{"--wall", command.wall},
          std::pair{"--floor", command.floor}}) {
        if (command.mesh == nullptr && value != nullptr) {
            noteProblem(command, USAGE_NEEDS_EXPORT, option);
        }
    }
    if (command.wall == nullptr && command.floor != nullptr) {
        noteProblem(command, USAGE_NEEDS_WALL, "--floor");
    }
    if (command.steps != nullptr && command.tolerance != nullptr) {
        noteProblem(command, USAGE_STEPS_TOLERANCE, "--steps", "--tolerance");
    }
    if (command.mesh != nullptr && command.output != nullptr) {
        noteProblem(command, USAGE_EXPORT_OUTPUT, "--export", "--output");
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

void sayBadGeometry(const char* value)
{
    std::array<char, 16> limit = {};
    std::snprintf(limit.data(), limit.size(), "%d", WINDOW_GEOMETRY_LIMIT);
    sayProblem({"-geometry '", value, "': give WIDTHxHEIGHT, +X+Y or both, each side 1 to ",
                limit.data(), " pixels"});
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

CommandLine parseCommandLine(int argc, char** argv)
{
    CommandLine command = {.action = COMMAND_RUN,
                           .picture = nullptr,
                           .output = nullptr,
                           .size = nullptr,
                           .keys = nullptr,
                           .profile = nullptr,
                           .mesh = nullptr,
                           .steps = nullptr,
                           .height = nullptr,
                           .tolerance = nullptr,
                           .flatBase = nullptr,
                           .wall = nullptr,
                           .floor = nullptr,
                           .display = nullptr,
                           .geometry = NO_WINDOW_GEOMETRY,
                           .glutArgc = argc > 0 ? 1 : 0,
                           .error = {.problem = USAGE_FINE, .argument = nullptr, .other = nullptr}};
    Reading reading = {.argc = argc,
                       .argv = argv,
                       .next = 1,
                       .optionsEnded = false,
                       .direct = false,
                       .indirect = false,
                       .firstGlutOption = nullptr};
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
    if (command.action == COMMAND_RUN && command.error.problem != USAGE_FINE) {
        command.action = COMMAND_USAGE_ERROR;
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
    case USAGE_EXPORT_OUTPUT:
        sayProblem({"options '", argument, "' and '", other, "' exclude each other"});
        break;
    case USAGE_GLUT_WITH_EXPORT:
        sayProblem({"option '", argument, "' is for the window; '--export' opens none"});
        break;
    case USAGE_EXPORT_ENDING:
        sayProblem({"--export '", argument, "': the name must end in ", EXPORT_ENDINGS[0], ", ",
                    EXPORT_ENDINGS[1], " or ", EXPORT_ENDINGS[2]});
        break;
    case USAGE_BAD_GEOMETRY: sayBadGeometry(argument); break;
    case USAGE_FINE: break;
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
    case COMMAND_RUN: break;
    }
    return EXIT_QUIT;
}
