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

// Both the check of --output's name and its error message use this ending.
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

// The message for a wrong --export name reads these three rows by index 0 to 2, so rows added here
// must be added there too.
constexpr std::array<ExportEnding, 3> EXPORT_ENDINGS = {{
    {".glb", MESH_FORMAT_GLB},
    {".obj", MESH_FORMAT_OBJ},
    {".stl", MESH_FORMAT_STL},
}};

// The state of the one pass over argv. The GLUT options found are moved down into argv itself as
// the pass goes, so argv is changed in place.
struct Reading {
    int argc;
    char** argv;
    int next;  // the index of the next argument to read
    bool optionsEnded;
    // Set once -direct is seen, and -indirect for the next field; both together are a usage error.
    bool direct;
    bool indirect;
    // Set by both GLUT options and -geometry, and only the first is kept, for the message when no
    // window is opened.
    const char* firstGlutOption;  // nullptr while there is none
    // The values as given, read into the command line once the whole line is.
    const char* size;
    const char* keys;
    const char* steps;
    const char* height;
    const char* turn;
    const char* frames;
    const char* rate;
    const char* wrap;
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
    // Digits past `most` are still consumed but no longer added, so the count stops at most * 10 +
    // 9 at the highest, which the caller's range check rejects. With most 100, "99999" leaves 999.
    // True only when at least one digit was read and the character after them is `end`; `text` is
    // left pointing at that character.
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
    // Steps over the 'x' that the first readCount stopped at.
    ++text;
    return readCount(text, '\0', most, second);
}

bool isFrameSide(int side) { return side >= 1 && side <= FRAME_OUTPUT_MAX_SIDE; }

// A plain decimal number: no spaces, no infinity, a sign only where `signs`
// allows one.
bool readDecimal(const char* text, bool signs, double& value)
{
    // The sign is skipped only to test the first digit; strtod reads the sign itself.
    const bool sign = signs && (*text == '-' || *text == '+');
    const char first = text[sign ? 1 : 0];
    // Requiring a digit or '.' first turns away leading spaces, "inf", "nan" and, where signs are
    // not allowed, any sign, which strtod alone would accept.
    if ((first < '0' || first > '9') && first != '.') {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text, &end);
    // The whole text must be read, so "2mm" fails; a lone "." reads nothing and fails too.
    // isfinite turns away an overflow such as "1e999", since strtod gives HUGE_VAL for it.
    return *end == '\0' && std::isfinite(value);
}

// Millimetres: no sign, within the range the mesh's own check allows.
bool readMillimetres(const char* text, bool (*inRange)(double), double& value)
{
    return readDecimal(text, false, value) && inRange(value);
}

// One of the lengths the piece to print takes, when given.
struct Length {
    // The text as given, or nullptr when the option is absent, in which case the loop in
    // readValues leaves *value as it was.
    const char* text;
    bool (*inRange)(double);
    ValueProblem problem;
    double* value;
};

// A lone "-" is not an option, so it is taken as a picture name.
bool isOption(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

void noteProblem(CommandLine& command, UsageProblem problem, const char* argument,
                 const char* other = nullptr)
{
    // Only the first problem is kept, so the message names the earliest slip; later calls change
    // nothing.
    if (command.error.problem == USAGE_FINE) {
        command.error = {.problem = problem, .argument = argument, .other = other};
    }
}

void notePicture(CommandLine& command, const char* argument)
{
    // A second picture records both names; any third is ignored, as the first problem stands.
    if (command.picture != nullptr) {
        noteProblem(command, USAGE_TWO_PICTURES, command.picture, argument);
    } else {
        command.picture = argument;
    }
}

// The value of an option that takes one; twice the same option is a slip.
void noteValue(CommandLine& command, const char*& field, const char* option, const char* value)
{
    // The first value stays in the field; a repeat only notes the problem.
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
    // -geometry is never handed to keepForGlut: each value is read into command.geometry instead.
    noteWindowOption(reading, option);
    if (!readWindowGeometry(value, command.geometry)) {
        noteProblem(command, USAGE_BAD_GEOMETRY, value);
    }
}

// Earlier slots only: the argument at `next` and after are still to be read.
void keepForGlut(CommandLine& command, Reading& reading, char* argument)
{
    // glutArgc starts at 1 and each kept argument has already been read, so the write index never
    // passes the read index and nothing still unread is overwritten.
    reading.argv[command.glutArgc++] = argument;
}

void readGlutOption(CommandLine& command, Reading& reading, char* option, char* value)
{
    reading.direct = reading.direct || std::strcmp(option, "-direct") == 0;
    reading.indirect = reading.indirect || std::strcmp(option, "-indirect") == 0;
    if (std::strcmp(option, "-display") == 0) {
        // The display is kept as well as being handed to GLUT.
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
    // The empty name has a problem of its own, checked first so that stat is never called on it.
    if (*name == '\0') {
        noteProblem(command, USAGE_OUTPUT_EMPTY, name);
        return;
    }
    struct stat status = {};
    // stat fails for a name that is not there yet, so only an existing device, FIFO or other
    // non-regular file escapes the ending check.
    const bool special = stat(name, &status) == 0 && !S_ISREG(status.st_mode);
    if (std::strcmp(name, "-") != 0 && !hasFileEnding(name, PNG_ENDING) && !special) {
        noteProblem(command, USAGE_OUTPUT_ENDING, name);
    }
}

void checkTurntableName(CommandLine& command, const char* name)
{
    if (!animationFormatOf(name, command.animationFormat)) {
        noteProblem(command, USAGE_TURNTABLE_ENDING, name);
    }
}

void checkExportName(CommandLine& command, const char* name)
{
    // The first row whose ending matches gives the format; with no match the format keeps its
    // default.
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
    // An option with a value takes the next argument whatever it is, even one that starts with
    // '-'.
    if (row->value != nullptr) {
        // At the end of argv the value is missing and the option is dropped without being looked
        // at further.
        if (reading.next >= reading.argc) {
            noteProblem(command, USAGE_MISSING_VALUE, argument);
            return;
        }
        value = reading.argv[reading.next++];
    }
    // The first of --help and --version wins: once the action is no longer COMMAND_RUN, neither
    // changes it again.
    const bool answered = command.action != COMMAND_RUN;
    switch (row->kind) {
    case OPTION_HELP: command.action = answered ? command.action : COMMAND_HELP; break;
    case OPTION_VERSION: command.action = answered ? command.action : COMMAND_VERSION; break;
    case OPTION_OUTPUT:
        // The name is checked only the first time, so a repeated --output reports the repetition,
        // not its ending.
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
    case OPTION_TURN: noteValue(command, reading.turn, argument, value); break;
    case OPTION_TURNTABLE:
        if (command.turntable == nullptr) {
            checkTurntableName(command, value);
        }
        noteValue(command, command.turntable, argument, value);
        break;
    case OPTION_FRAMES: noteValue(command, reading.frames, argument, value); break;
    case OPTION_RATE: noteValue(command, reading.rate, argument, value); break;
    case OPTION_WRAP: noteValue(command, reading.wrap, argument, value); break;
    case OPTION_TOLERANCE: noteValue(command, reading.tolerance, argument, value); break;
    case OPTION_FLAT_BASE: noteValue(command, reading.flatBase, argument, value); break;
    case OPTION_WALL: noteValue(command, reading.wall, argument, value); break;
    case OPTION_FLOOR: noteValue(command, reading.floor, argument, value); break;
    case OPTION_DE_CASTELJAU: noteValue(command, reading.curve, argument, value); break;
    // After the end of the options every argument, even one starting with '-', is taken as a
    // picture.
    case OPTION_END: reading.optionsEnded = true; break;
    case OPTION_GLUT: readGlutOption(command, reading, argument, value); break;
    case OPTION_GEOMETRY: readGeometry(command, reading, argument, value); break;
    // A picture never reaches readOption, so this row has nothing to do here.
    case OPTION_PICTURE: break;
    }
}

// An option and the options it needs, one of which must be given.
struct OptionNeed {
    const char* option;
    // Whether the option was given, whether what it needs was, and the words for the message.
    bool given;
    bool met;
    const char* needed;
};

// The options that each write a file; a run writes one.
struct WrittenFile {
    // cppcheck-suppress unusedStructMember ; read through the file found
    const char* option;
    const char* name;
};

// Problems that only the whole line shows.
void checkCombinations(CommandLine& command, const Reading& reading)
{
    // --size and --keys both need a rendered frame, from --output or --turntable.
    const bool frame = command.output != nullptr || command.turntable != nullptr;
    const std::array<OptionNeed, 7> needs = {{
        {"--size", reading.size != nullptr, frame, "'--output' or '--turntable'"},
        {"--keys", reading.keys != nullptr, frame || command.mesh != nullptr,
         "'--output', '--export' or '--turntable'"},
        {"--steps", reading.steps != nullptr, command.mesh != nullptr, "'--export'"},
        {"--floor", reading.floor != nullptr, reading.wall != nullptr, "'--wall'"},
        {"--turn", reading.turn != nullptr, command.output != nullptr, "'--output'"},
        {"--frames", reading.frames != nullptr, command.turntable != nullptr, "'--turntable'"},
        {"--fps", reading.rate != nullptr, command.turntable != nullptr, "'--turntable'"},
    }};
    for (const OptionNeed& need : needs) {
        if (need.given && !need.met) {
            noteProblem(command, USAGE_NEEDS_OPTION, need.option, need.needed);
        }
    }
    // Both set how finely the mesh is cut, so only one may be given.
    if (reading.steps != nullptr && reading.tolerance != nullptr) {
        noteProblem(command, USAGE_EXCLUSIVE, "--steps", "--tolerance");
    }
    // The order decides which two names a message holds when several files are asked for, and
    // which one the later checks name.
    const std::array<WrittenFile, 3> written = {{{"--turntable", command.turntable},
                                                 {"--export", command.mesh},
                                                 {"--output", command.output}}};
    const auto* const first =
        std::ranges::find_if(written, [](const WrittenFile& file) { return file.name != nullptr; });
    if (first != written.end()) {
        // Searching only after the first file found means a second one is a clash, whichever two
        // they are.
        const auto* const second = std::find_if(
            first + 1, written.end(), [](const WrittenFile& file) { return file.name != nullptr; });
        if (second != written.end()) {
            noteProblem(command, USAGE_EXCLUSIVE, first->option, second->option);
        }
        // The construction is printed in place of any file drawn or written.
        if (reading.curve != nullptr) {
            noteProblem(command, USAGE_EXCLUSIVE, "--de-casteljau", first->option);
        }
        // These draw or write without a window: GLUT is never started to take them.
        if (reading.firstGlutOption != nullptr) {
            noteProblem(command, USAGE_GLUT_WITHOUT_WINDOW, reading.firstGlutOption, first->option);
        }
    }
    // Checked apart from the others, as these two need no file to be written.
    if (reading.direct && reading.indirect) {
        noteProblem(command, USAGE_DIRECT_INDIRECT, "-direct", "-indirect");
    }
}

// The turntable's numbers, the turn and the wrap, each a usage error when it
// cannot be used.
bool readFrames(const char* text, int& frames)
{
    // readCount may leave a count above `most` or at 0, so the range is checked again here.
    return readCount(text, '\0', ANIMATION_MAX_FRAMES, frames) && frames >= 1 &&
           frames <= ANIMATION_MAX_FRAMES;
}

bool readRate(const char* text, double& rate)
{
    return readDecimal(text, false, rate) && rate >= ANIMATION_MIN_RATE &&
           rate <= ANIMATION_MAX_RATE;
}

bool readWrap(const char* text, int& wrap)
{
    // The wrap must be one of TEXTURE_WRAPS; readCount only bounds the digits read.
    return readCount(text, '\0', TEXTURE_WRAPS.back(), wrap) &&
           std::ranges::find(TEXTURE_WRAPS, wrap) != TEXTURE_WRAPS.end();
}

bool readTurn(const char* text, double& turn)
{
    // The turn alone may take a sign, for either way round.
    return readDecimal(text, true, turn) && std::abs(turn) <= TURN_MAX_DEGREES;
}

void readTurnValues(CommandLine& command, const Reading& reading)
{
    // These four are usage errors, not value errors, and each one is read only when its option was
    // given.
    if (reading.frames != nullptr && !readFrames(reading.frames, command.frames)) {
        noteProblem(command, USAGE_BAD_FRAMES, reading.frames);
    }
    if (reading.rate != nullptr && !readRate(reading.rate, command.rate)) {
        noteProblem(command, USAGE_BAD_RATE, reading.rate);
    }
    if (reading.wrap != nullptr && !readWrap(reading.wrap, command.wrap)) {
        noteProblem(command, USAGE_BAD_WRAP, reading.wrap);
    }
    if (reading.turn != nullptr && !readTurn(reading.turn, command.turn)) {
        noteProblem(command, USAGE_BAD_TURN, reading.turn);
    }
}

// The values of a line without problems, each read once into its field.
void readValues(CommandLine& command, const Reading& reading)
{
    // Keeps only the first value problem, as noteProblem does for usage problems.
    const auto note = [&command](ValueProblem problem, const char* text) {
        if (command.value.problem == VALUE_FINE) {
            command.value = {.problem = problem, .text = text};
        }
    };
    // Both sides of --size must be from 1 to FRAME_OUTPUT_MAX_SIDE; the default window size stays
    // when none is given.
    if (reading.size != nullptr &&
        !(readPair(reading.size, FRAME_OUTPUT_MAX_SIDE, command.width, command.height) &&
          isFrameSide(command.width) && isFrameSide(command.height))) {
        note(VALUE_SIZE, reading.size);
    }
    // Noted whether or not the steps read well, so later code can tell given steps from the zero
    // defaults.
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
    // Each length given is read straight into its field in command.print; one out of range notes
    // its own problem and the loop goes on.
    for (const Length& length : lengths) {
        if (length.text != nullptr &&
            !readMillimetres(length.text, length.inRange, *length.value)) {
            note(length.problem, length.text);
        }
    }
    // The floor is as thick as the wall unless said otherwise.
    if (reading.floor == nullptr) {
        // This comes after the loop, so it copies the wall as read, or the default wall when none
        // was given.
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
    // Keys are read one byte at a time, and the first bad one stops the check with a pointer into
    // the text, so the message can name the whole character from there.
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
    // command.keys stays "" unless every key passed.
    command.keys = keys;
}

// The character at `key`, whole: all the bytes of a well-formed UTF-8
// character, or the one byte that starts none (the message escapes it).
using KeyName = std::array<char, 5>;
// Five bytes: a UTF-8 character is at most four, and the zeroed array ends the name.
KeyName nameKey(const char* key)
{
    KeyName name = {};
    // A length below 1 is taken as one byte, so a byte that starts no character is still shown.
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
    // fflush sends what is still buffered, and ferror catches a failure from an earlier write.
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return EXIT_QUIT;
    }
    // errno was reset in answerCommand before anything was written, so a nonzero value names this
    // failure; otherwise the message says only that standard output failed.
    const int cause = errno;
    sayProblem({"cannot write the ", what, ": ",
                cause != 0 ? std::strerror(cause) : "standard output failed"});
    return EXIT_FAILED;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv, ControlTable controls)
{
    // glutArgc is 1 to keep argv[0] for GLUT, or 0 when argv holds nothing at all.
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
                           .turn = 0.0,
                           .turntable = nullptr,
                           .animationFormat = ANIMATION_WEBP,
                           .frames = ANIMATION_DEFAULT_FRAMES,
                           .rate = ANIMATION_DEFAULT_RATE,
                           .wrap = 0,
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
                       .turn = nullptr,
                       .frames = nullptr,
                       .rate = nullptr,
                       .wrap = nullptr,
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
    // Run even after a problem in the pass, since noteProblem keeps only the first one anyway.
    checkCombinations(command, reading);
    if (argc > 0) {
        // Ends the shortened list for GLUT with a null, as argv[argc] is; the slots after it keep
        // whatever they held.
        argv[command.glutArgc] = nullptr;
    }
    if (command.error.problem == USAGE_FINE) {
        // Only a line without usage problems has its values read, the turntable's first, as they
        // too are usage errors.
        readTurnValues(command, reading);
    }
    if (command.error.problem == USAGE_FINE) {
        readValues(command, reading);
    }
    if (command.error.problem == USAGE_FINE && command.value.problem == VALUE_FINE &&
        reading.keys != nullptr) {
        // Runs last, and only when every value read well; its problems are usage errors.
        checkKeys(command, reading.keys, controls);
    }
    // --help and --version win over any error; a usage error wins over a value error.
    if (command.action == COMMAND_RUN && command.error.problem != USAGE_FINE) {
        command.action = COMMAND_USAGE_ERROR;
    } else if (command.action == COMMAND_RUN && command.value.problem != VALUE_FINE) {
        command.action = COMMAND_VALUE_ERROR;
    }
    return command;
}

CommandInputs commandInputs(const CommandLine& command)
{
    // Both entries are listed even when the option was not given, with a null path.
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
    case USAGE_NEEDS_OPTION: sayProblem({"option '", argument, "' needs ", other}); break;
    case USAGE_GLUT_WITHOUT_WINDOW:
        sayProblem({"option '", argument, "' is for the window; '", other, "' opens none"});
        break;
    case USAGE_DIRECT_INDIRECT:
    case USAGE_EXCLUSIVE:
        sayProblem({"options '", argument, "' and '", other, "' exclude each other"});
        break;
    case USAGE_OUTPUT_EMPTY: sayProblem({"option '--output' needs a file name, not ''"}); break;
    case USAGE_OUTPUT_ENDING:
        sayProblem({"--output '", argument, "': the name must end in ", PNG_ENDING,
                    ", or be - for standard output"});
        break;
    case USAGE_EXPORT_ENDING:
        // Reads EXPORT_ENDINGS by index, in the order the table is declared.
        sayProblem({"--export '", argument, "': the name must end in ", EXPORT_ENDINGS[0].ending,
                    ", ", EXPORT_ENDINGS[1].ending, " or ", EXPORT_ENDINGS[2].ending});
        break;
    case USAGE_TURNTABLE_ENDING:
        sayProblem({"--turntable '", argument, "': the name must end in ",
                    ANIMATION_ENDINGS[0].ending, " or ", ANIMATION_ENDINGS[1].ending});
        break;
    case USAGE_BAD_FRAMES:
        sayProblem({"--frames ", argument, ": give a count of frames, 1 to ",
                    messageNumber(ANIMATION_MAX_FRAMES).data()});
        break;
    case USAGE_BAD_RATE:
        sayProblem({"--fps ", argument, ": give frames per second, a number from ",
                    messageNumber(ANIMATION_MIN_RATE).data(), " to ",
                    messageNumber(ANIMATION_MAX_RATE).data()});
        break;
    case USAGE_BAD_WRAP:
        sayProblem(
            {"--wrap ", argument, ": give the turns of the picture around the vase, 1, 2 or 4"});
        break;
    case USAGE_BAD_TURN:
        sayProblem({"--turn ", argument, ": give degrees, a number from -",
                    messageNumber(TURN_MAX_DEGREES).data(), " to ",
                    messageNumber(TURN_MAX_DEGREES).data()});
        break;
    case USAGE_BAD_GEOMETRY: sayBadGeometry(argument); break;
    case USAGE_KEY_UNKNOWN:
        // `argument` points into the --keys text at the bad key, which nameKey turns into the
        // whole character.
        sayProblem({"--keys: no control for the key '", nameKey(argument).data(), "'"});
        break;
    // `argument` is the row's input and `other` its reason for refusal, taken from the table of
    // controls.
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
    // Cleared so that finishOutput can tell whether writing the help or version set errno.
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
        // The turntable's every number is checked alike, its size too.
        if (command.turntable != nullptr) {
            printUsage(stderr);
            return EXIT_USAGE;
        }
        // T is the construction's whole question: a wrong one is a usage slip.
        return command.value.problem == VALUE_CURVE_PARAMETER ? EXIT_USAGE : EXIT_FAILED;
    case COMMAND_RUN: break;
    }
    return EXIT_QUIT;
}
