// The program's own arguments, read around glutInit.
#include "shell/command_line.h"

#include <cstring>

#include "shell/command_help.h"
#include "shell/vase_version.h"

namespace {

constexpr int EXIT_USAGE = 2;

bool isOption(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

bool isEndOfOptions(const char* argument) { return std::strcmp(argument, "--") == 0; }

constexpr CommandLine USAGE_ERROR = {.action = COMMAND_USAGE_ERROR,
                                     .picture = nullptr,
                                     .output = nullptr,
                                     .size = nullptr,
                                     .keys = nullptr};

// The field an option with a value fills, or nullptr for no such option.
const char** optionValue(CommandLine& command, const char* argument)
{
    if (std::strcmp(argument, "--output") == 0) {
        return &command.output;
    }
    if (std::strcmp(argument, "--size") == 0) {
        return &command.size;
    }
    if (std::strcmp(argument, "--keys") == 0) {
        return &command.keys;
    }
    return nullptr;
}

}  // namespace

CommandAction earlyCommandAction(int argc, char** argv)
{
    for (int i = 1; i < argc && !isEndOfOptions(argv[i]); ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return COMMAND_HELP;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            return COMMAND_VERSION;
        }
    }
    return COMMAND_RUN;
}

bool frameOutputRequested(int argc, char** argv)
{
    for (int i = 1; i < argc && !isEndOfOptions(argv[i]); ++i) {
        if (std::strcmp(argv[i], "--output") == 0 || std::strcmp(argv[i], "--size") == 0 ||
            std::strcmp(argv[i], "--keys") == 0) {
            return true;
        }
    }
    return false;
}

CommandLine parseCommandLine(int argc, char** argv)
{
    CommandLine command = {.action = COMMAND_RUN,
                           .picture = nullptr,
                           .output = nullptr,
                           .size = nullptr,
                           .keys = nullptr};
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char** const value = optionsEnded ? nullptr : optionValue(command, argv[i]);
        if (!optionsEnded && isEndOfOptions(argv[i])) {
            optionsEnded = true;
        } else if (value != nullptr) {
            if (*value != nullptr || i + 1 >= argc) {
                return USAGE_ERROR;
            }
            *value = argv[++i];
        } else if ((!optionsEnded && isOption(argv[i])) || command.picture != nullptr) {
            return USAGE_ERROR;
        } else {
            command.picture = argv[i];
        }
    }
    if (command.output == nullptr && (command.size != nullptr || command.keys != nullptr)) {
        return USAGE_ERROR;
    }
    return command;
}

void printUsage(std::FILE* out) { std::fprintf(out, "usage: %s\n", PROGRAM_SYNOPSIS); }

int runEarlyCommand(CommandAction action, ControlTable controls)
{
    switch (action) {
    case COMMAND_HELP: printHelp(stdout, controls); return 0;
    case COMMAND_VERSION: std::printf("vase %s\n", VASE_VERSION); return 0;
    case COMMAND_USAGE_ERROR: printUsage(stderr); return EXIT_USAGE;
    case COMMAND_RUN: break;
    }
    return 0;
}
