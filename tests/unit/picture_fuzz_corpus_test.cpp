// The fuzzer's files replayed through the picture decoder in every unit-test
// build, the sanitizer build included: each file of the regression corpus
// (inputs that once broke the loader or that guard an edge of it) must end
// in a picture or a refusal with a message and untouched texels; each of the
// fuzzer's seed pictures, all valid, must decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_corpus.h"
#include "picture/picture_loader.h"
#include "testkit/build_tree.h"
#include "testkit/test_files.h"

namespace {

namespace fs = std::filesystem;
using fuzz_corpus::caseName;
using fuzz_corpus::filesIn;

// A pattern no decoder writes by chance, to tell touched texels from untouched.
std::uint8_t canary(std::size_t index) { return static_cast<std::uint8_t>((index * 7U) + 3U); }

struct Outcome {
    bool decoded;
    bool messageEnds;  // a NUL within the message's array
    std::string message;
    bool texelsUntouched;
};

Outcome decodeFile(const fs::path& path)
{
    const std::vector<std::uint8_t> bytes = test_files::readFile(path);
    static PictureTexels texels;
    for (std::size_t i = 0; i < texels.size(); ++i) {
        texels[i] = canary(i);
    }
    PictureMessage message{};
    message.fill('#');
    const bool decoded = decodePicture(bytes.data(), bytes.size(), texels, message);
    bool untouched = true;
    for (std::size_t i = 0; i < texels.size() && untouched; ++i) {
        untouched = texels[i] == canary(i);
    }
    const auto* const end = std::ranges::find(message, '\0');
    return {decoded, end != message.cend(), std::string(message.cbegin(), end), untouched};
}

class RegressionCorpus : public testing::TestWithParam<fs::path> {};

// Replaying an empty folder would pass over nothing.
TEST(RegressionCorpusFolder, HoldsFiles)
{
    for (const char* folder : {FUZZ_CORPUS_DIR, build_tree::PICTURE_FUZZ_SEEDS}) {
        EXPECT_FALSE(filesIn(folder).empty()) << folder;
    }
}

TEST_P(RegressionCorpus, EndsInAPictureOrAClearRefusal)
{
    const Outcome outcome = decodeFile(GetParam());
    if (outcome.decoded) {
        SUCCEED() << "decoded";
        return;
    }
    EXPECT_TRUE(outcome.messageEnds);
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_TRUE(outcome.texelsUntouched)
        << "refused with \"" << outcome.message << "\" but changed the texels";
}

INSTANTIATE_TEST_SUITE_P(Files, RegressionCorpus, testing::ValuesIn(filesIn(FUZZ_CORPUS_DIR)),
                         caseName);

class FuzzSeed : public testing::TestWithParam<fs::path> {};

TEST_P(FuzzSeed, Decodes)
{
    const Outcome outcome = decodeFile(GetParam());
    EXPECT_TRUE(outcome.decoded) << outcome.message;
    EXPECT_FALSE(outcome.texelsUntouched);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FuzzSeed,
                         testing::ValuesIn(filesIn(build_tree::PICTURE_FUZZ_SEEDS)), caseName);

}  // namespace
