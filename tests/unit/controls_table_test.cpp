// The table of controls against what the program answers and against the
// README's table, so that none of them can drift from the others.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "scene/controls.h"
#include "scene/vase_scene.h"
#include "testkit/readme.h"
#include "testkit/temp_folder.h"
#include "vase_fixture.h"
#include "view/view_state.h"

namespace {

constexpr int KEY_ESCAPE = 27;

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
    const std::vector<std::string> documented = readme::tableRows("Controls");
    ASSERT_FALSE(documented.empty()) << "no controls table found in README.md";
    EXPECT_EQ(documented, table);
}

// The README's table of the keys --keys refuses is the rows that refuse
// them, in their words and order; each of those rows binds one key, which
// its input names in the refusal's message.
TEST(ControlsTable, ReadmeListsEveryKeyThatKeysRefusesFromItsRow)
{
    std::vector<std::string> refused;
    for (int i = 0; i < controlCount(programControls()); ++i) {
        const ControlBinding& row = controlAt(programControls(), i);
        if (row.offscreenRefusal != nullptr) {
            EXPECT_EQ(std::string(row.keys).size(), 1U) << row.input;
            refused.push_back(std::string(row.input) + " | " + row.offscreenRefusal);
        }
    }
    EXPECT_EQ(refused.size(), 6U) << "t, Escape, h, g, G and T";
    EXPECT_EQ(readme::tableRows("A picture file without a display"), refused);
}

// The character keys the rows of a table name, and those of them that more
// than one row names: the keyboard would answer such a key with the first
// row alone.
struct NamedKeys {
    std::set<int> once;
    std::set<int> twice;
};

NamedKeys namedKeys(ControlTable table)
{
    NamedKeys named;
    for (int i = 0; i < controlCount(table); ++i) {
        for (const char* key = controlAt(table, i).keys; *key != '\0'; ++key) {
            const int code = static_cast<unsigned char>(*key);
            if (!named.once.insert(code).second) {
                named.twice.insert(code);
            }
        }
    }
    return named;
}

// A table with `q` in two rows, as when a row of the view's and one of the
// scene's bind it: the check that no key is in two rows finds it there.
TEST(ControlsTable, AKeyInTwoRowsIsFound)
{
    constexpr std::array<ControlBinding, 3> ROWS = {{
        {"x y z", "turn", "xyz", CONTROL_GROUP_KEYS, nullptr, nullptr, {}, {}},
        {"q", "finer", "q", CONTROL_GROUP_KEYS, nullptr, nullptr, {}, {}},
        {"q Q", "mesh", "qQ", CONTROL_GROUP_KEYS, nullptr, nullptr, {}, {}},
    }};
    const NamedKeys named = namedKeys(ROWS);
    EXPECT_EQ(named.twice, std::set<int>{'q'});
    EXPECT_EQ(named.once, (std::set<int>{'x', 'y', 'z', 'q', 'Q'}));
}

// Every character key the keyboard callback answers with a redisplay has a
// row that names it, and every key a row names is answered. Escape ends the
// process and is left to the end-to-end tests. The keys that save the
// profile or export the vase save them in a folder of the test's own. Each
// key meets a program just started, in one context: what a key answers is
// the record's to say, whatever an earlier key left in the context.
class ControlsTableKeys : public VaseFixture {};

TEST_F(ControlsTableKeys, NamesExactlyTheKeysTheProgramAnswers)
{
    const TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    const NamedKeys named = namedKeys(programControls());
    EXPECT_EQ(named.twice, std::set<int>{}) << "keys named in two rows";
    EXPECT_EQ(named.once.count(KEY_ESCAPE), 1U);

    std::set<int> answered;
    for (int key = 0; key < 256; ++key) {
        if (key == KEY_ESCAPE) {
            continue;
        }
        restart();
        sceneKeyboard(static_cast<unsigned char>(key));
        if (redisplayRequests() != 0) {
            answered.insert(key);
        }
    }
    std::filesystem::current_path(previous);
    answered.insert(KEY_ESCAPE);
    EXPECT_EQ(answered, named.once);
}

}  // namespace
