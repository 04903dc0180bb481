// The profile fuzzer's files replayed through the profile reader in every
// unit-test build, the sanitizer build included, under the fuzzer's own
// checks: each file of the regression corpus (texts that guard an edge of
// the reader, or once broke it) keeps every promise; each seed, all valid,
// reads as a profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_corpus.h"
#include "profile/profile_file.h"
#include "profile_fuzz_checks.h"
#include "testkit/build_tree.h"
#include "testkit/test_files.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> profileText(const fs::path& path)
{
    const std::string text = test_files::readText(path);
    return {text.begin(), text.end()};
}

class ProfileRegressionCorpus : public testing::TestWithParam<fs::path> {};

// Replaying an empty folder would pass over nothing.
TEST(ProfileRegressionCorpusFolder, HoldsFiles)
{
    for (const char* folder : {PROFILE_FUZZ_CORPUS_DIR, build_tree::PROFILE_FUZZ_SEEDS}) {
        EXPECT_FALSE(fuzz_corpus::filesIn(folder).empty()) << folder;
    }
}

TEST_P(ProfileRegressionCorpus, KeepsEveryPromise)
{
    const char* const broken = profile_fuzz::brokenPromise(profileText(GetParam()));
    EXPECT_EQ(broken, nullptr) << broken;
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileRegressionCorpus,
                         testing::ValuesIn(fuzz_corpus::filesIn(PROFILE_FUZZ_CORPUS_DIR)),
                         fuzz_corpus::caseName);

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
                         testing::ValuesIn(fuzz_corpus::filesIn(build_tree::PROFILE_FUZZ_SEEDS)),
                         fuzz_corpus::caseName);

}  // namespace
