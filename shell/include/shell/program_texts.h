// The texts that describe the program, written once: --help, the manual
// page and the README's check all read them from here.
#pragma once

#include <array>

#include "base/constant_text.h"
#include "base/texture_size.h"
#include "picture/raw_texture.h"
#include "profile/profile_file.h"

// The program's exit statuses: 0 when the run ended as asked, 1 when a file, a display or a value
// could not be used, 2 when the command line itself could not be read. answerCommand's value error
// ends in the middle one and its usage error in the last.
inline constexpr int EXIT_QUIT = 0;
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_USAGE = 2;

// One row of the exit-status table that --help and the manual page print: a status and the
// sentence saying when the program ends with it.
struct ExitStatusRow {
    int status;
    const char* meaning;
};

// The rows follow the statuses in order, one for each constant above. Each meaning names every
// case that leads to its status, so a new check or a new way to fail needs its words added here,
// or the printed help disagrees with the program. Under EXIT_USAGE, the --de-casteljau case is the
// one whose line is printed without the usage line after it.
inline constexpr std::array<ExitStatusRow, 3> EXIT_STATUSES = {{
    {EXIT_QUIT, "the program was quit with Escape or the menu, or printed its help or version"},
    {EXIT_FAILED,
     "the picture or the profile file given could not be used, no display could be opened for "
     "the window, the --output file could not be drawn or written, the --export file could not "
     "be written or its --steps, --height, --tolerance, --flat-base, --wall or --floor is out of "
     "range or cannot be made of the vase, the --turntable file could not be drawn or written, "
     "a file to write would replace the "
     "picture or the profile file read or an OBJ's material or texture the program did not "
     "write, binary output would go to a terminal, or the help or the version could not be "
     "written; one line on standard error says why"},
    {EXIT_USAGE,
     "usage error: an unknown option, an option without its value, more than one picture, "
     "an --output name that is empty or does not end in .png, an --export name that ends "
     "in none of .glb, .obj and .stl, a --turntable name that ends in neither .webp nor .gif, "
     "a --turntable's count, rate or size or a --turn out of range or badly formed, --steps "
     "with --tolerance, or --floor without --wall; "
     "one line says what was wrong, then the usage line follows; or a --de-casteljau T that "
     "is no number from 0 to 1, in one line alone"},
}};

// The default texture's file and where it is looked for, as sentences of
// one paragraph.
inline constexpr auto TEXTURE_FILE_READ =
    ConstantText<160>{}
        .add("Without a picture, the texture is read from ")
        .add(RAW_TEXTURE_FILE)
        .add(" in the working directory: ")
        .add(TEXTURE_SIZE)
        .add(" × ")
        .add(TEXTURE_SIZE)
        .add(" pixels of red, green and blue bytes, no header.");
// The fallbacks are named in the order textureFileToRead tries them: first beside the executable,
// then ../share/vase/ from its folder.
inline constexpr auto TEXTURE_FILE_COPIES =
    ConstantText<352>{}
        .add(
            "When the working directory has no such regular file, the program reads the one "
            "beside its executable (build/")
        .add(RAW_TEXTURE_FILE)
        .add(
            " for build/vase, wherever it is started from), and after that the copy installed "
            "with it, ../share/vase/")
        .add(RAW_TEXTURE_FILE)
        .add(" from the folder of its executable (/usr/share/vase/ for the package).");
// The paragraph's sentences are pointers into the ConstantText variables above, which as inline
// constexpr objects exist for the whole run. The last sentence says what is drawn when no file
// supplies the texels.
inline constexpr std::array<const char*, 3> TEXTURE_FILE_PARAGRAPH = {{
    TEXTURE_FILE_READ.text(),
    TEXTURE_FILE_COPIES.text(),
    "Without any of these files, or with a short one, the vase is drawn black where the file "
    "supplied no texels.",
}};

// The profile file, read with --profile and written with w and Ctrl+S, as
// sentences of one paragraph.
inline constexpr auto PROFILE_FILE_LINES =
    ConstantText<192>{}
        .add("A profile file holds the line ")
        .add(PROFILE_FILE_FIRST_LINE)
        .add(
            ", then one point a line from the centre of the base to the rim: its radius and its "
            "height as decimal numbers, RADIUS HEIGHT.");
// Every limit is spliced in from the profile reader's own constants, so these words follow
// PROFILE_MIN_POINTS, PROFILE_MAX_POINTS, PROFILE_MAX_MAGNITUDE and PROFILE_FILE_MAX_KIB whenever
// they change.
inline constexpr auto PROFILE_FILE_LIMITS =
    ConstantText<320>{}
        .add(
            "Blank lines, lines starting with #, a # comment after a point's two numbers, a UTF-8 "
            "byte-order mark at the very start and Windows line ends are accepted; it holds ")
        .add(PROFILE_MIN_POINTS)
        .add(" to ")
        .add(PROFILE_MAX_POINTS)
        .add(" points, each number finite and within ")
        .addWhole(PROFILE_MAX_MAGNITUDE)
        .add(" of 0, no radius below 0, and at most ")
        .add(PROFILE_FILE_MAX_KIB)
        .add(" KiB.");
inline constexpr std::array<const char*, 3> PROFILE_FILE_PARAGRAPH = {{
    PROFILE_FILE_LINES.text(),
    PROFILE_FILE_LIMITS.text(),
    "Saved with w or Ctrl+S, as vase-profile-001.txt, vase-profile-002.txt and so on, its "
    "numbers read back as the very same, and the vase draws the very frame it was saved from.",
}};
