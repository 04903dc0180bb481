// Running the program for the mesh tests, without a display, in a test's
// own folder that holds the build's default texture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "testkit/child_process.h"
#include "testkit/temp_folder.h"

// A test's working folder, inside a TempFolder that also takes what the
// program prints.
struct WorkFolder {
    WorkFolder();
    TempFolder temp;
    std::string path;  // temp/work
    [[nodiscard]] std::string file(const std::string& name) const { return path + "/" + name; }
};

// Runs `vase ARGUMENTS...` in the folder and returns what it did.
FinishedRun runVaseIn(const WorkFolder& folder, const std::vector<std::string>& arguments);
// Runs another program (a path, or a name looked up in PATH) the same way.
FinishedRun runToolIn(const WorkFolder& folder, const std::vector<std::string>& argv);

// Whether this build's suite hands the written files to the programs that
// read them (the glTF validator, admesh, Manifold, PrusaSlicer). They judge
// bytes, which the program writes alike in either build: the plain build's
// suite asks them; the sanitizer build's runs the program that writes the
// files under its sanitizers, and leaves the readers, which it does not
// instrument, to the plain run.
bool askReaders();

// Whether the run said, on standard error, the maker's line of figures
// about `name` ("vase.stl: 200.0 mm tall, ...") and nothing but that and
// its hint.
bool saysFigures(const FinishedRun& run, const std::string& name);

// Puts the build's VentPrairie.raw in `folder`.
void copyDefaultTexture(const std::string& folder);
// Writes a VentPrairie.raw in `folder` whose texels are all this colour.
void writePlainTexture(const std::string& folder, const std::array<unsigned char, 3>& colour);
// Profiles of our own as profile files, for --profile: a vase whose base
// leaves the axis (capped) and whose mouth closes on it (a point), and the
// same drawn from the rim down to the base, whose triangles all turn over.
inline constexpr const char* CAPPED_BASE_PROFILE =
    "vase-profile 1\n2 -4\n4 -3\n3 0\n1 2\n1.5 4\n0 4\n";
inline constexpr const char* DOWNWARD_PROFILE =
    "vase-profile 1\n0 4\n1.5 4\n1 2\n3 0\n4 -3\n2 -4\n";
// The points of such a file's text, in order.
std::vector<std::array<double, 2>> profileFilePoints(const std::string& text);
// Writes the text as shape.txt in the folder.
void writeProfile(const WorkFolder& folder, const std::string& text);

// Writes our own asymmetric picture (an arrow and an F) as picture.png,
// 256 x 256 so that the program takes it as it is.
bool writeArrowPicture(const std::string& folder);
