// The README says what --help and the manual page say about the exit
// statuses and the texture file, in the same words: all three come from
// one table, and this check keeps the README on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "shell/program_texts.h"

namespace {

std::string readme()
{
    std::ifstream file(std::string(VASE_SOURCE_DIR) + "/README.md");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Markdown's code marks out, runs of blanks and line breaks as one space.
std::string plain(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '`') {
            continue;
        }
        const bool blank = c == ' ' || c == '\n';
        if (!blank) {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// The rows of the table under "## Exit status", as "status | meaning".
std::vector<std::string> readmeExitRows()
{
    std::istringstream text(readme());
    std::vector<std::string> rows;
    std::string line;
    bool inSection = false;
    int tableLines = 0;
    while (std::getline(text, line)) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Exit status";
            continue;
        }
        if (inSection && line.rfind("| ", 0) == 0 && ++tableLines > 1) {
            // "| 0 | meaning |" without the outer bars.
            rows.push_back(plain(line.substr(2, line.size() - 4)));
        }
    }
    return rows;
}

TEST(ProgramTexts, ReadmeListsEveryExitStatusInTheSameWords)
{
    std::vector<std::string> table;
    table.reserve(EXIT_STATUSES.size());
    std::transform(
        EXIT_STATUSES.begin(), EXIT_STATUSES.end(), std::back_inserter(table),
        [](const ExitStatusRow& row) { return std::to_string(row.status) + " | " + row.meaning; });
    EXPECT_EQ(readmeExitRows(), table);
}

TEST(ProgramTexts, ReadmeHasTheTextureFileParagraph)
{
    std::string paragraph;
    for (const char* sentence : TEXTURE_FILE_PARAGRAPH) {
        paragraph += std::string(sentence) + " ";
    }
    EXPECT_NE(plain(readme()).find(plain(paragraph)), std::string::npos)
        << "README.md does not say, in these words: " << paragraph;
}

}  // namespace
