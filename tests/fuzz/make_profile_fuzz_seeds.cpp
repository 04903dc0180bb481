// Writes the profile fuzzer's starting corpus: profiles as the program
// writes them, from the smallest to the largest, and as a person writes
// them, with comments (after the numbers too), blank lines, tabs, Windows
// line ends, an editor's byte-order mark and every form a number takes, so
// that the fuzzer starts from each path through the reader.
//
// Usage: make_profile_fuzz_seeds FOLDER
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "profile/profile.h"
#include "profile/profile_edit.h"
#include "profile/profile_file.h"

namespace {

struct TextSeed {
    const char* name;
    std::string_view text;
};

constexpr std::array<TextSeed, 5> TEXT_SEEDS = {{
    {"by-hand.txt",
     "vase-profile 1\n# a tall vase, base first\n\n0 -5\n  5\t-5\n4.5 -4  \n\n# the neck\n0.2 "
     "2\n0.5 5\n"},
    {"windows.txt", "vase-profile 1\r\n# rim last\r\n0 -1\r\n\r\n1 1\r\n"},
    {"editor-marked.txt",
     "\xEF\xBB\xBFvase-profile 1\r\n0 -5  # the base\r\n4.5 -4\t# the foot\r\n0.5 5#\r\n"},
    {"number-forms.txt",
     "vase-profile 1\n.5 -0\n1e2 -2.5E+1\n5. 1000\n-0 -1000\n1e-400 7.0000001\n"},
    {"no-last-line-end.txt", "vase-profile 1\n0 0\n1 1"},
}};

bool writeSeed(const std::string& path, std::string_view text)
{
    std::ofstream file(path, std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(file);
}

bool writeProfile(const std::string& path, const Profile& profile)
{
    std::array<char, PROFILE_TEXT_MAX_BYTES> text = {};
    const int length = formatProfileText(profile, text);
    return length > 0 &&
           writeSeed(path, std::string_view(text.data(), static_cast<std::size_t>(length)));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool written = std::ranges::all_of(TEXT_SEEDS, [&folder](const TextSeed& seed) {
        return writeSeed(folder + "/" + seed.name, seed.text);
    });
    Profile profile = defaultProfile();
    written = written && writeProfile(folder + "/vase.txt", profile);
    while (elevateProfileDegree(profile)) {
    }
    written = written && writeProfile(folder + "/thirty-points.txt", profile);
    profile = defaultProfile();
    while (removeProfilePoint(profile, 1)) {
    }
    written = written && writeProfile(folder + "/two-points.txt", profile);
    return written ? 0 : 1;
}
