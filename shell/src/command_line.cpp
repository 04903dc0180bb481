// The program's own arguments, read around glutInit.
#include "shell/command_line.h"

#include <cstring>

#include "shell/command_help.h"
#include "shell/vase_version.h"

namespace {

constexpr int EXIT_USAGE = 2;

bool isOption(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

bool isEndOfOptions(const char* argument) { return std::strcmp(argument, "--") == 0; }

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

CommandLine parseCommandLine(int argc, char** argv)
{
    CommandLine command = {.action = COMMAND_RUN, .picture = nullptr};
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        if (!optionsEnded && isEndOfOptions(argv[i])) {
            optionsEnded = true;
        } else if ((!optionsEnded && isOption(argv[i])) || command.picture != nullptr) {
            return {.action = COMMAND_USAGE_ERROR, .picture = nullptr};
        } else {
            command.picture = argv[i];
        }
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
