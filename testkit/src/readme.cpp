/*
 * Reads README.md from the source tree and gives the body rows of the table under a named
 * second-level heading, each flattened to one line of plain text.
 */
#include "testkit/readme.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace readme {

std::string text()
{
    std::ifstream file(std::filesystem::path(VASE_SOURCE_DIR) / "README.md");
    std::ostringstream whole;
    whole << file.rdbuf();
    return whole.str();
}

std::string plain(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '`') {
            continue;
        }
        // Only spaces and newlines count as blank, so a tab is kept; runs of blanks become one
        // space, none leading or trailing: "a  `b`\n" gives "a b".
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

std::vector<std::string> tableRows(const std::string& heading)
{
    std::istringstream lines(text());
    std::vector<std::string> rows;
    std::string line;
    bool inSection = false;
    int tableLines = 0;
    while (std::getline(lines, line)) {
        if (line.starts_with("## ")) {
            // Any later second-level heading ends the section.
            inSection = line == "## " + heading;
            continue;
        }
        // The heading row comes first; the rule row starts with "|-".
        if (inSection && line.starts_with("| ") && ++tableLines > 1) {
            // "| a | b |" without the outer bars.
            rows.push_back(plain(line.substr(2, line.size() - 4)));
        }
    }
    return rows;
}

}  // namespace readme
