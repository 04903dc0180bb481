// The README says what --help and the manual page say about the exit
// statuses and the texture file, in the same words: all three come from
// one table, and this check keeps the README on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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

TEST(ProgramTexts, ReadmeHasTheTextureFileParagraph)
{
    std::string paragraph;
    for (const char* sentence : TEXTURE_FILE_PARAGRAPH) {
        paragraph += std::string(sentence) + " ";
    }
    EXPECT_NE(readme::plain(readme::text()).find(readme::plain(paragraph)), std::string::npos)
        << "README.md does not say, in these words: " << paragraph;
}

}  // namespace
