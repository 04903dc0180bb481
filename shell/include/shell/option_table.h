// Every argument the program understands, one row each: the parser reads
// the spellings, --help and the manual page print the rows.
#pragma once

#include <array>
#include <span>

enum OptionKind : int {
    OPTION_PICTURE = 0,  // the picture itself: a row of the help, no option
    OPTION_HELP,
    OPTION_VERSION,
    OPTION_OUTPUT,
    OPTION_SIZE,
    OPTION_KEYS,
    OPTION_PROFILE,
    OPTION_EXPORT,
    OPTION_STEPS,
    OPTION_HEIGHT,
    OPTION_TURN,
    OPTION_TURNTABLE,
    OPTION_FRAMES,
    OPTION_RATE,
    OPTION_WRAP,
    OPTION_TOLERANCE,
    OPTION_FLAT_BASE,
    OPTION_WALL,
    OPTION_FLOOR,
    OPTION_DE_CASTELJAU,
    OPTION_END,       // "--": what follows is the picture
    OPTION_GLUT,      // handed on to glutInit, with its value if it has one
    OPTION_GEOMETRY,  // a window option the program reads itself
};

struct OptionRow {
    OptionKind kind;
    const char* spelling;  // as typed; for the picture, its name in the help
    const char* alias;     // another spelling, or nullptr
    const char* value;     // the name of the value that follows, or nullptr
    const char* meaning;
};

inline constexpr const char* PROGRAM_SYNOPSIS =
    "vase [GLUT options] [--help] [--version] [--profile FILE] [--wrap N] "
    "[--height MM] [--tolerance MM] [--flat-base MM] [--wall MM [--floor MM]] "
    "[--output FILE.png [--size WxH] [--keys KEYS] [--turn DEGREES]] "
    "[--turntable FILE.webp|.gif [--frames N] [--fps F] [--size WxH] [--keys KEYS]] "
    "[--export FILE.glb|.obj|.stl [--steps UxV] [--keys KEYS]] [--de-casteljau T] [PICTURE]";

// The program's own options, and the picture.
std::span<const OptionRow> programOptions();
// GLUT's options: the program checks them and hands them on to glutInit.
std::span<const OptionRow> glutOptions();

// The row whose spelling or alias `argument` is, in either table, or nullptr.
// The picture's row is never found: its spelling is a name, not an option.
const OptionRow* findOption(const char* argument);

// A row as the help shows it, e.g. "-h, --help" or "--size WxH".
using OptionLabel = std::array<char, 64>;
void optionLabel(const OptionRow& row, OptionLabel& label);
