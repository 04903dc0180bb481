/*
 * Lists the command-line cases the end-to-end tests run against the vase program. Each gives the
 * arguments, what to lay in the test's folder under the last argument's name, the exit status and
 * the exact first stderr line. Byte makers build the bad inputs: pictures made by the converter
 * and then cut, spoiled or given a new size, or profile text. layArgumentFile creates the file
 * before the run. expectedStderr turns a case into the whole stderr expected, adding the usage
 * line for status 2.
 */
#include "argument_cases.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/option_table.h"
#include "testkit/test_files.h"

namespace {

using test_files::convert;
using test_files::readFile;
using test_files::writeFile;

// A small picture of each format, made in `folder`.
Bytes smallPicture(const std::string& folder, const std::string& name)
{
    // The made- prefix keeps the converter's output apart from the path the case itself lays,
    // which has the same name; the name's ending chooses PNG or JPEG.
    const std::string path = folder + "/made-" + name;
    // "40x30!" forces exactly 40 by 30 pixels whatever the source's shape, and the ZeroSidePng and
    // HugeSideJpeg messages rely on that height of 30. -strip leaves metadata out of the made
    // file.
    EXPECT_TRUE(convert(std::string(ARROW_AND_F) + "-resize 40x30! -strip " + path));
    // EXPECT_TRUE records a failed conversion but goes on, and readFile then returns whatever the
    // path holds, possibly nothing.
    return readFile(path);
}

Bytes firstHalf(const Bytes& bytes)
{
    // Integer halving: a 101-byte file keeps its first 50 bytes, so the decoder meets the end in
    // the middle of the picture's data.
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)};
}

// The JPEG with its frame header's width replaced.
Bytes jpegWithWidth(Bytes jpeg, unsigned width)
{
    // Searches for the baseline frame marker FF C0 after the two-byte start marker. That segment
    // holds two length bytes, one precision byte, two height bytes, then two width bytes at at + 7
    // and at + 8. The bound keeps both width bytes inside the buffer.
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            // Big-endian width: 20000 is 0x4E20, so 0x4E goes to at + 7 and 0x20 to at + 8.
            jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8U);
            jpeg[at + 8] = static_cast<std::uint8_t>(width & 0xFFU);
            // Only the first frame header found is changed. A JPEG with no FF C0 marker, such as a
            // progressive one, comes back unchanged.
            break;
        }
    }
    // The buffer is taken by value, so the caller's bytes are left as they were.
    return jpeg;
}

// An empty file, as used by the Empty, ProfileEmpty and DashNameAfterEndOfOptions cases.
Bytes noBytes(const std::string& /*folder*/) { return {}; }

// The text's bytes exactly as written, with no terminating zero.
Bytes textBytes(const std::string& text) { return {text.begin(), text.end()}; }

// A profile file's first line and the vase's first two points.
constexpr const char* PROFILE_START = "vase-profile 1\n0 -5\n5 -5\n";

// One byte over 64 KiB, all of it comments but the first line.
Bytes largeProfile(const std::string& /*folder*/)
{
    // The header and first two points count toward the size like any other byte.
    std::string text = PROFILE_START;
    // Comment lines are appended until the text passes 64 KiB, then it is cut to 65537 bytes,
    // which may end in the middle of a comment; the expected message is the refusal of the size.
    while (text.size() <= std::size_t{64} * 1024) {
        text += "# a long comment line to make the file large\n";
    }
    return textBytes(text.substr(0, (std::size_t{64} * 1024) + 1));
}

// Thirty-one points, the last on line 32.
Bytes thirtyOnePoints(const std::string& /*folder*/)
{
    std::string text = "vase-profile 1\n";
    for (int i = 0; i < 31; ++i) {
        // Each point is on a line of its own, so line n + 1 holds the point at height n - 1.
        text += "1 " + std::to_string(i) + "\n";
    }
    return textBytes(text);
}

// Each entry gives, in order: the test's name, the arguments, what to lay under the last argument,
// the byte maker for Lay::BYTES (null otherwise), the exit status and stderr's first line. Status
// 1 refuses a file or a value, and status 2 marks a usage error. Several cases share a message,
// with only the input differing: the Steps, Height and Geometry groups show that each bound and
// each malformed shape gets the same sentence.
const ArgumentCase CASES[] = {
    // Pictures that cannot be used: one line naming the file, status 1.
    {"Missing", {"missing.png"}, Lay::NOTHING, nullptr, 1, "vase: missing.png: no such file"},
    {"Unreadable", {"locked.png"}, Lay::UNREADABLE, nullptr, 1, "vase: locked.png: cannot be read"},
    {"Directory", {"folder.png"}, Lay::DIRECTORY, nullptr, 1, "vase: folder.png: is a directory"},
    {"Fifo", {"pipe.png"}, Lay::FIFO, nullptr, 1, "vase: pipe.png: not a regular file"},
    {"Empty", {"empty.png"}, Lay::BYTES, noBytes, 1, "vase: empty.png: empty file"},
    {"NotAPicture",
     {"notes.png"},
     Lay::BYTES,
     [](const std::string&) { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}; },
     1,
     "vase: notes.png: not a PNG or JPEG file (vase reads PNG and JPEG)"},
    {"TruncatedPng",
     {"cut.png"},
     Lay::BYTES,
     [](const std::string& folder) { return firstHalf(smallPicture(folder, "cut.png")); },
     1,
     "vase: cut.png: truncated or corrupt PNG"},
    {"TruncatedJpeg",
     {"cut.jpg"},
     Lay::BYTES,
     [](const std::string& folder) { return firstHalf(smallPicture(folder, "cut.jpg")); },
     1,
     "vase: cut.jpg: truncated or corrupt JPEG"},
    {"CorruptPng",
     {"bad.png"},
     Lay::BYTES,
     [](const std::string& folder) {
         // Twelve bytes of 0x5A overwrite the middle of the file, spoiling whatever chunk lies
         // there while the length stays the same.
         Bytes png = smallPicture(folder, "bad.png");
         std::fill_n(png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2), 12, 0x5A);
         return png;
     },
     1,
     "vase: bad.png: truncated or corrupt PNG"},
    {"ZeroSidePng",
     {"zero.png"},
     Lay::BYTES,
     [](const std::string& folder) {
         Bytes png = smallPicture(folder, "zero.png");
         // The PNG signature is 8 bytes and IHDR's length and type 4 each, so the width starts at
         // byte 16 and the height at 20; the 40x30 picture now reads as 0 x 30.
         std::fill_n(png.begin() + 16, 4, 0);  // IHDR's width
         return png;
     },
     1,
     "vase: zero.png: picture is 0 x 30 pixels; each side must be 1 to 16384"},
    {"HugeSideJpeg",
     {"huge.jpg"},
     Lay::BYTES,
     [](const std::string& folder) {
         // Only the width changes: 20000 by 30 is over the limit of 16384 the message names, while
         // the height stays within it.
         return jpegWithWidth(smallPicture(folder, "huge.jpg"), 20000);
     },
     1,
     "vase: huge.jpg: picture is 20000 x 30 pixels; each side must be 1 to 16384"},
    // The picture is checked before GLUT would open the display it is given.
    {"BadPictureAfterGlutOptions",
     {"-display", ":987", "-sync", "-geometry", "100x100+0+0", "missing.png"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: missing.png: no such file"},
    // After "--", a name that GLUT would take for its option is the picture.
    {"DashNameAfterEndOfOptions",
     {"--", "-iconic"},
     Lay::BYTES,
     noBytes,
     1,
     "vase: -iconic: empty file"},
    // Names that would split the line or drive the terminal come out escaped.
    {"NewlineInName",
     {"line\nbreak.png"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: line\\nbreak.png: no such file"},
    {"EscapeSequenceInName",
     {"\x1b[2J\x1b[31mred.png"},
     Lay::BYTES,
     noBytes,
     1,
     "vase: \\x1b[2J\\x1b[31mred.png: empty file"},
    // Usage errors: what was wrong, then the usage line, status 2.
    {"TwoArguments",
     {"one.png", "two.png"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: more than one picture: 'one.png' and 'two.png'"},
    {"UnknownOption", {"--shiny"}, Lay::NOTHING, nullptr, 2, "vase: unknown option '--shiny'"},
    {"UnknownOptionWithEscape",
     {"--\x1b]0;owned\x07"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: unknown option '--\\x1b]0;owned\\x07'"},
    {"DisplayWithoutValue",
     {"-display"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '-display' needs a value"},
    {"GeometryWithoutValue",
     {"missing.png", "-geometry"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '-geometry' needs a value"},
    {"OutputWithoutValue",
     {"--output"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '--output' needs a value"},
    {"SizeWithoutOutput",
     {"--size", "64x64"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '--size' needs '--output' or '--turntable'"},
    {"KeysWithoutOutput",
     {"--keys", "qa"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '--keys' needs '--output', '--export' or '--turntable'"},
    {"OutputTwice",
     {"--output", "a.png", "--output", "b.png"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '--output' is given twice"},
    {"DirectAndIndirect",
     {"-direct", "-indirect"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: options '-direct' and '-indirect' exclude each other"},
    // The mesh export's command line: its name's ending, its options, what
    // it cannot go with (usage errors); steps and a height out of range or
    // badly formed, as --size (status 1).
    {"ExportUnknownEnding",
     {"--export", "vase.ply"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --export 'vase.ply': the name must end in .glb, .obj or .stl"},
    {"ExportWithoutEnding",
     {"--export", "-"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --export '-': the name must end in .glb, .obj or .stl"},
    {"ExportWithOutput",
     {"--export", "vase.glb", "--output", "vase.png"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: options '--export' and '--output' exclude each other"},
    {"ExportWithGlutOption",
     {"-iconic", "--export", "vase.stl"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '-iconic' is for the window; '--export' opens none"},
    {"StepsWithoutExport",
     {"--steps", "10x10"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '--steps' needs '--export'"},
    {"StepsWithOutput",
     {"--output", "vase.png", "--steps", "10x10"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '--steps' needs '--export'"},
    {"StepsTooFew",
     {"--export", "vase.stl", "--steps", "2x10"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --steps 2x10: give AROUNDxALONG, each 3 to 1000 steps"},
    {"StepsTooMany",
     {"--export", "vase.stl", "--steps", "10x1001"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --steps 10x1001: give AROUNDxALONG, each 3 to 1000 steps"},
    {"StepsHugeNumber",
     {"--export", "vase.stl", "--steps", "99999999999999999999x10"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --steps 99999999999999999999x10: give AROUNDxALONG, each 3 to 1000 steps"},
    {"StepsOneNumber",
     {"--export", "vase.glb", "--steps", "20"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --steps 20: give AROUNDxALONG, each 3 to 1000 steps"},
    {"StepsSigned",
     {"--export", "vase.obj", "--steps", "+20x20"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --steps +20x20: give AROUNDxALONG, each 3 to 1000 steps"},
    {"HeightZero",
     {"--export", "vase.stl", "--height", "0"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --height 0: give millimetres, a number from 1 to 10000"},
    {"HeightBelowAMillimetre",
     {"--export", "vase.stl", "--height", "0.5"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --height 0.5: give millimetres, a number from 1 to 10000"},
    {"HeightNearZero",
     {"--export", "vase.stl", "--height", "1e-30"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --height 1e-30: give millimetres, a number from 1 to 10000"},
    {"HeightNegative",
     {"--export", "vase.stl", "--height", "-5"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --height -5: give millimetres, a number from 1 to 10000"},
    {"HeightBeyondLargest",
     {"--export", "vase.stl", "--height", "10000.5"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --height 10000.5: give millimetres, a number from 1 to 10000"},
    {"HeightInfinite",
     {"--export", "vase.stl", "--height", "inf"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --height inf: give millimetres, a number from 1 to 10000"},
    {"HeightNotANumber",
     {"--export", "vase.stl", "--height", "12mm"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: --height 12mm: give millimetres, a number from 1 to 10000"},
    // The turntable's command line: its name's ending, its numbers and its
    // size, and what it cannot go with, all usage errors (status 2).
    {"TurntableUnknownEnding",
     {"--turntable", "turn.mp4"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --turntable 'turn.mp4': the name must end in .webp or .gif"},
    {"TurntableWithOutput",
     {"--output", "a.png", "--turntable", "turn.webp"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: options '--turntable' and '--output' exclude each other"},
    {"TurntableWithGlutOption",
     {"-geometry", "64x64", "--turntable", "turn.gif"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '-geometry' is for the window; '--turntable' opens none"},
    {"FramesWithoutTurntable",
     {"--frames", "12"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '--frames' needs '--turntable'"},
    {"FramesZero",
     {"--turntable", "turn.webp", "--frames", "0"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --frames 0: give a count of frames, 1 to 3600"},
    {"RateTooLow",
     {"--turntable", "turn.gif", "--fps", "0.5"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --fps 0.5: give frames per second, a number from 1 to 100"},
    {"TurntableSizeZero",
     {"--turntable", "turn.gif", "--size", "0x64"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --size 0x64: give WIDTHxHEIGHT, each side 1 to 8192 pixels"},
    {"WrapThree",
     {"--wrap", "3"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --wrap 3: give the turns of the picture around the vase, 1, 2 or 4"},
    {"TurnWithoutOutput",
     {"--turn", "30"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '--turn' needs '--output'"},
    {"TurnNotANumber",
     {"--output", "a.png", "--turn", "thirty"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --turn thirty: give degrees, a number from -3600 to 3600"},
    // Profile files that cannot be used: one line naming the file, and the
    // line of it where that applies, status 1.
    {"ProfileMissing",
     {"--profile", "shape.txt"},
     Lay::NOTHING,
     nullptr,
     1,
     "vase: shape.txt: no such file"},
    {"ProfileUnreadable",
     {"--profile", "shape.txt"},
     Lay::UNREADABLE,
     nullptr,
     1,
     "vase: shape.txt: cannot be read"},
    {"ProfileDirectory",
     {"--profile", "shape.txt"},
     Lay::DIRECTORY,
     nullptr,
     1,
     "vase: shape.txt: is a directory"},
    {"ProfileFifo",
     {"--profile", "shape.txt"},
     Lay::FIFO,
     nullptr,
     1,
     "vase: shape.txt: not a regular file"},
    {"ProfileOver64KiB",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     largeProfile,
     1,
     "vase: shape.txt: larger than 64 KiB"},
    {"ProfileEmpty",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     noBytes,
     1,
     "vase: shape.txt:1: expected vase-profile 1 as the first line"},
    {"ProfileWrongFirstLine",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes("vase-profile 2\n0 -5\n5 -5\n"); },
     1,
     "vase: shape.txt:1: expected vase-profile 1 as the first line"},
    {"ProfileOneNumber",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes(std::string(PROFILE_START) + "4.5\n"); },
     1,
     "vase: shape.txt:4: expected two numbers, RADIUS HEIGHT"},
    {"ProfileNotANumber",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes(std::string(PROFILE_START) + "\n# x\nwide 2\n"); },
     1,
     "vase: shape.txt:6: expected two numbers, RADIUS HEIGHT"},
    {"ProfileNotFinite",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes(std::string(PROFILE_START) + "inf 2\r\n"); },
     1,
     "vase: shape.txt:4: a number is not finite"},
    {"ProfileTooLarge",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes(std::string(PROFILE_START) + "1 1000.5\n"); },
     1,
     "vase: shape.txt:4: a number's magnitude is over 1000"},
    {"ProfileNegativeRadius",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes(std::string(PROFILE_START) + "-0.5 1\n"); },
     1,
     "vase: shape.txt:4: the radius is negative"},
    {"ProfileOnePoint",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes("vase-profile 1\n# the base\n0 -5\n"); },
     1,
     "vase: shape.txt: fewer than 2 points"},
    {"ProfileThirtyOnePoints",
     {"--profile", "shape.txt"},
     Lay::BYTES,
     thirtyOnePoints,
     1,
     "vase: shape.txt:32: more than 30 points"},
    // With --output and a picture, the profile is refused all the same.
    {"ProfileForAFrameFile",
     {"--output", "out.png", "picture.png", "--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes(std::string(PROFILE_START) + "0.5 nan\n"); },
     1,
     "vase: shape.txt:4: a number is not finite"},
    {"ProfileWithoutValue",
     {"--profile"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: option '--profile' needs a value"},
    // A profile the export cannot make a solid of: nothing is written.
    {"ExportFlatProfile",
     {"--export", "vase.stl", "--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes("vase-profile 1\n0 1\n5 1\n2 1\n"); },
     1,
     "vase: cannot export vase.stl: the profile has no height to scale to the vase's height"},
    {"ExportProfileOnTheAxis",
     {"--export", "vase.glb", "--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes("vase-profile 1\n0 -1\n0 1\n"); },
     1,
     "vase: cannot export vase.glb: the profile lies on the axis: the vase has no surface"},
    // The export reads the profile as the window does, before anything is written.
    {"ExportWithBadProfile",
     {"--export", "vase.stl", "--profile", "shape.txt"},
     Lay::BYTES,
     [](const std::string&) { return textBytes("vase-profile 2\n0 -5\n5 -5\n"); },
     1,
     "vase: shape.txt:1: expected vase-profile 1 as the first line"},
    // A -geometry that is no window's size and place: GLUT used to hand it
    // to the server, which ended the program with a protocol error.
    {"GeometryWord",
     {"-geometry", "banana"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: -geometry 'banana': give WIDTHxHEIGHT, +X+Y or both, each side 1 to 32767 pixels"},
    {"GeometryZeroSize",
     {"-geometry", "0x0"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: -geometry '0x0': give WIDTHxHEIGHT, +X+Y or both, each side 1 to 32767 pixels"},
    {"GeometryZeroHeight",
     {"-geometry", "300x0+10+10"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: -geometry '300x0+10+10': give WIDTHxHEIGHT, +X+Y or both, each side 1 to 32767 "
     "pixels"},
    {"GeometryEmpty",
     {"-geometry", ""},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: -geometry '': give WIDTHxHEIGHT, +X+Y or both, each side 1 to 32767 pixels"},
    {"GeometryBeyondX",
     {"-geometry", "40000x300"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: -geometry '40000x300': give WIDTHxHEIGHT, +X+Y or both, each side 1 to 32767 "
     "pixels"},
    {"GeometryOverflowingInt",
     {"-geometry", "4294967597x300"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: -geometry '4294967597x300': give WIDTHxHEIGHT, +X+Y or both, each side 1 to 32767 "
     "pixels"},
    {"GeometryHalfAnOffset",
     {"-geometry", "+100+"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: -geometry '+100+': give WIDTHxHEIGHT, +X+Y or both, each side 1 to 32767 pixels"},
    {"GeometryWithEscape",
     {"-geometry", "1x1\x1b[2J"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: -geometry '1x1\\x1b[2J': give WIDTHxHEIGHT, +X+Y or both, each side 1 to 32767 "
     "pixels"},
    // --keys: a key no control answers is named whole, a refused one with
    // its reason; either is a usage error, before any file is written.
    {"KeysUnknown",
     {"--output", "out.png", "--keys", "yc"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: no control for the key 'c'"},
    {"KeysTwoByteCharacter",
     {"--output", "out.png", "--keys", "aé"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: no control for the key 'é'"},
    {"KeysThreeByteCharacter",
     {"--output", "out.png", "--keys", "€"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: no control for the key '€'"},
    {"KeysFourByteCharacter",
     {"--output", "out.png", "--keys", "q🏺"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: no control for the key '🏺'"},
    {"KeysLoneLeadByte",
     {"--output", "out.png", "--keys", "\xc3"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: no control for the key '\\xc3'"},
    {"KeysCutSequence",
     {"--output", "out.png", "--keys",
      "\xe2\x82"
      "a"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: no control for the key '\\xe2'"},
    {"KeysControlCharacter",
     {"--output", "out.png", "--keys", "a\x01"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: no control for the key '\\x01'"},
    {"KeysC1Control",
     {"--output", "out.png", "--keys",
      "\xc2\x9b"
      "2J"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: no control for the key '\\xc2\\x9b'"},
    {"KeysTurntable",
     {"--output", "out.png", "--keys", "yt"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: t turns the vase as time passes, which one frame does not show"},
    {"KeysEscape",
     {"--output", "out.png", "--keys", "y\x1b"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: Escape would quit before the frame is drawn"},
    {"KeysControlList",
     {"--output", "out.png", "--keys", "h"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: h draws the list of controls with GLUT's fonts, which need a window"},
    {"KeysExport",
     {"--output", "out.png", "--keys", "ag"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: g saves a file of its own, which --keys does not"},
    {"KeysTurntableFile",
     {"--turntable", "turn.webp", "--keys", "yT"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: T saves a file of its own, which --keys does not"},
    {"KeysFirstRefusedKeyIsTold",
     {"--output", "out.png", "--keys", "qthk"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: --keys: t turns the vase as time passes, which one frame does not show"},
    // The command line is judged whole before the picture is opened.
    {"UsageErrorBeforeBadPicture",
     {"missing.png", "--shiny"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: unknown option '--shiny'"},
    {"BadGeometryBeforeBadPicture",
     {"-geometry", "0x0", "missing.png"},
     Lay::NOTHING,
     nullptr,
     2,
     "vase: -geometry '0x0': give WIDTHxHEIGHT, +X+Y or both, each side 1 to 32767 pixels"},
};

}  // namespace

// Lets gtest print a parameter as its name in test output instead of as raw bytes.
void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

// A view over the static array; the array outlives every caller, so the span never dangles.
std::span<const ArgumentCase> argumentCases() { return CASES; }

// The whole of stderr expected for a case: its line and a newline, and for status 2 also the usage
// line built from PROGRAM_SYNOPSIS. A status 1 case expects the single line only.
std::string expectedStderr(const ArgumentCase& c)
{
    // The newline is added here, so no case's line carries its own.
    std::string text = std::string(c.line) + "\n";
    if (c.status == 2) {
        text += std::string("usage: ") + PROGRAM_SYNOPSIS + "\n";
    }
    return text;
}

bool layArgumentFile(const ArgumentCase& c, const std::string& folder)
{
    // The file always goes under the last argument's name: for {"--profile", "shape.txt"} that is
    // folder/shape.txt. With Lay::NOTHING the path is built but not used.
    const std::string path = folder + "/" + c.arguments.back();
    switch (c.lay) {
    case Lay::NOTHING: return true;
    // Success is judged by the file existing afterwards; writeFile's own result is not looked at.
    case Lay::BYTES: writeFile(path, c.bytes(folder)); return std::filesystem::exists(path);
    case Lay::UNREADABLE:
        // A real picture is written first, so the only thing wrong with it is its mode. chmod 0
        // then denies reading to every account but root, which is why such cases need the
        // unprivileged account.
        writeFile(path, smallPicture(folder, "locked.png"));
        return chmod(path.c_str(), 0) == 0;
    // create_directory returns false when something already exists at the path.
    case Lay::DIRECTORY: return std::filesystem::create_directory(path);
    // A FIFO named like a picture; opening it to read would wait for a writer, so the expected
    // message refuses it by its type.
    case Lay::FIFO: return mkfifo(path.c_str(), 0600) == 0;
    }
    // Reached only for a Lay value outside the ones listed.
    return false;
}
