// The profile fuzzer's files replayed through the profile reader in every
// unit-test build, the sanitizer build included, under the fuzzer's own
// checks: each file of the regression corpus (texts that guard an edge of
// the reader, or once broke it) keeps every promise; each seed, all valid,
// reads as a profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "profile/profile_file.h"
#include "profile_fuzz_checks.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> profileFilesIn(const char* folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

std::vector<char> profileText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string profileCaseName(const testing::TestParamInfo<fs::path>& info)
{
    std::string name = info.param.filename().string();
    std::ranges::replace_if(
        name, [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

class ProfileRegressionCorpus : public testing::TestWithParam<fs::path> {};

TEST(ProfileRegressionCorpusFolder, HoldsFiles)
{
    EXPECT_FALSE(profileFilesIn(PROFILE_FUZZ_CORPUS_DIR).empty()) << PROFILE_FUZZ_CORPUS_DIR;
}

TEST_P(ProfileRegressionCorpus, KeepsEveryPromise)
{
    const char* const broken = profile_fuzz::brokenPromise(profileText(GetParam()));
    EXPECT_EQ(broken, nullptr) << broken;
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileRegressionCorpus,
                         testing::ValuesIn(profileFilesIn(PROFILE_FUZZ_CORPUS_DIR)),
                         profileCaseName);

class ProfileFuzzSeed : public testing::TestWithParam<fs::path> {};

TEST_P(ProfileFuzzSeed, ReadsAsAProfile)
{
    const std::vector<char> text = profileText(GetParam());
    Profile profile = {};
    ProfileProblem problem = {};
    EXPECT_TRUE(parseProfileText(text, profile, problem)) << problem.line << ": " << problem.reason;
    EXPECT_EQ(profile_fuzz::brokenPromise(text), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Texts, ProfileFuzzSeed,
                         testing::ValuesIn(profileFilesIn(PROFILE_FUZZ_SEED_DIR)), profileCaseName);

}  // namespace
