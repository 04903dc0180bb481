// The table of controls against what the program answers and against the
// README's table, so that none of them can drift from the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scene/controls.h"
#include "scene/vase_scene.h"
#include "shell/controls_overlay.h"
#include "testkit/glut_seam.h"
#include "view/view_state.h"

namespace {

constexpr unsigned char KEY_ESCAPE = 27;

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The rows of the README's table under "## Controls", as "input | effect"
// with the Markdown code marks taken out.
std::vector<std::string> readmeControlRows()
{
    std::ifstream readme(std::filesystem::path(VASE_SOURCE_DIR) / "README.md");
    std::vector<std::string> rows;
    std::string line;
    bool inSection = false;
    int tableLines = 0;
    while (std::getline(readme, line)) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Controls";
            continue;
        }
        if (!inSection || line.rfind("| ", 0) != 0) {
            continue;
        }
        if (++tableLines <= 1) {
            continue;  // the heading row; the rule row starts with "|-"
        }
        std::string plain;
        for (const char c : line) {
            if (c != '`') {
                plain += c;
            }
        }
        const auto middle = plain.find(" | ");
        const std::string input = trimmed(plain.substr(1, middle - 1));
        const std::string effect = trimmed(plain.substr(middle + 3, plain.size() - middle - 5));
        std::string row = input;
        row += " | ";
        row += effect;
        rows.push_back(row);
    }
    return rows;
}

TEST(ControlsTable, ReadmeListsEveryRowInTheSameWordsAndOrder)
{
    std::vector<std::string> table;
    table.reserve(static_cast<std::size_t>(controlCount(programControls())));
    for (int i = 0; i < controlCount(programControls()); ++i) {
        std::string row = controlAt(programControls(), i).input;
        row += " | ";
        row += controlAt(programControls(), i).effect;
        table.push_back(row);
    }
    const std::vector<std::string> readme = readmeControlRows();
    ASSERT_FALSE(readme.empty()) << "no controls table found in README.md";
    EXPECT_EQ(readme, table);
}

// Every character key the keyboard callback answers with a redisplay has a
// row that names it, and every key a row names is answered. Escape ends the
// process and is left to the end-to-end tests.
TEST(ControlsTable, NamesExactlyTheKeysTheProgramAnswers)
{
    std::set<int> named;
    for (int i = 0; i < controlCount(programControls()); ++i) {
        for (const char* key = controlAt(programControls(), i).keys; *key != '\0'; ++key) {
            EXPECT_TRUE(named.insert(static_cast<unsigned char>(*key)).second)
                << "key " << static_cast<int>(static_cast<unsigned char>(*key))
                << " is named in two rows";
        }
    }
    EXPECT_EQ(named.count(KEY_ESCAPE), 1U);

    std::set<int> answered;
    for (int key = 0; key < 256; ++key) {
        if (key == KEY_ESCAPE) {
            continue;
        }
        glut_seam::reset();
        viewResetState();
        sceneResetState();
        hideControlsOverlay();
        sceneKeyboard(static_cast<unsigned char>(key), 0, 0);
        if (glut_seam::redisplayRequests() != 0) {
            answered.insert(key);
        }
    }
    sceneResetState();
    hideControlsOverlay();
    answered.insert(KEY_ESCAPE);
    EXPECT_EQ(answered, named);
}

}  // namespace
