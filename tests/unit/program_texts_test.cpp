// The README says what --help and the manual page say about the exit
// statuses and the texture file, in the same words: all three come from
// one table, and this check keeps the README on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "shell/program_texts.h"
#include "testkit/readme.h"

namespace {

TEST(ProgramTexts, ReadmeListsEveryExitStatusInTheSameWords)
{
    std::vector<std::string> table;
    table.reserve(EXIT_STATUSES.size());
    std::ranges::transform(EXIT_STATUSES, std::back_inserter(table), [](const ExitStatusRow& row) {
        return std::to_string(row.status) + " | " + row.meaning;
    });
    EXPECT_EQ(readme::tableRows("Exit status"), table);
}

class ProgramParagraph : public ::testing::TestWithParam<std::span<const char* const>> {};

TEST_P(ProgramParagraph, IsInTheReadme)
{
    std::string paragraph;
    for (const char* sentence : GetParam()) {
        paragraph += std::string(sentence) + " ";
    }
    EXPECT_NE(readme::plain(readme::text()).find(readme::plain(paragraph)), std::string::npos)
        << "README.md does not say, in these words: " << paragraph;
}

INSTANTIATE_TEST_SUITE_P(Paragraphs, ProgramParagraph,
                         ::testing::Values(std::span<const char* const>(TEXTURE_FILE_PARAGRAPH),
                                           std::span<const char* const>(PROFILE_FILE_PARAGRAPH)),
                         [](const auto& info) {
                             return info.index == 0 ? std::string("TextureFile")
                                                    : std::string("ProfileFile");
                         });

}  // namespace
