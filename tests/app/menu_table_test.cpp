// The menu table against the accelerator table and the string table: every key
// named in a menu text is in "MyAccel" for that command, and every item has a help line.
#include <gtest/gtest.h>

#include <string>

#include "app/frame.h"
#include "app/help_text.h"
#include "app/menu_table.h"
#include "platform/files.h"
#include "ui/tour_guide.h"

namespace {

// "Ctrl+Shift+P" as the key and modifiers of an accelerator; false for a text it does not know.
bool ParseKeyName(const std::string& name, int* key, unsigned* mods) {
    std::string rest = name;
    *mods = 0;
    for (;;) {
        if (rest.rfind("Ctrl+", 0) == 0) *mods |= ModControl, rest = rest.substr(5);
        else if (rest.rfind("Shift+", 0) == 0) *mods |= ModShift, rest = rest.substr(6);
        else if (rest.rfind("Alt+", 0) == 0) *mods |= ModAlt, rest = rest.substr(4);
        else break;
    }
    if (rest == "Backspace") {
        *key = KeyBackspace;
        return true;
    }
    if (rest.size() == 1) {
        *key = rest[0];
        return true;
    }
    if (rest.size() >= 2 && rest[0] == 'F') {
        *key = KeyF1 + std::stoi(rest.substr(1)) - 1;
        return true;
    }
    return false;
}

void Walk(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out) {
    for (const MenuItem& i : items) {
        if (i.flags & MenuPopup) Walk(i.items, out);
        else if (!(i.flags & MenuSeparator)) out.push_back(&i);
    }
}

TEST(MenuTable, EveryKeyShownInAMenuIsAnAcceleratorOfThatItem) {
    const std::vector<MenuItem> table = FrameMenuTable();
    std::vector<const MenuItem*> items;
    Walk(table, items);
    int withKeys = 0;
    for (const MenuItem* item : items) {
        const std::string text = item->text;
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos) continue;
        int key = 0;
        unsigned mods = 0;
        ASSERT_TRUE(ParseKeyName(text.substr(tab + 1), &key, &mods)) << text;
        bool found = false;
        for (const Accelerator& a : FrameAccelerators())
            if (a.key == key && a.modifiers == mods) {
                EXPECT_EQ(a.command, item->command) << text;
                found = true;
            }
        EXPECT_TRUE(found) << text;
        ++withKeys;
    }
    EXPECT_GT(withKeys, 0);
}

TEST(MenuTable, NoKeyIsBoundTwice) {
    const auto& table = FrameAccelerators();
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            EXPECT_FALSE(table[i].key == table[j].key && table[i].modifiers == table[j].modifiers)
                << table[i].command << " and " << table[j].command;
}

TEST(MenuTable, EveryItemHasAHelpLineAndChartItemsAreGreyable) {
    std::vector<const MenuItem*> items;
    const std::vector<MenuItem> table = FrameMenuTable();
    Walk(table, items);
    for (const MenuItem* item : items) {
        EXPECT_FALSE(FrameMenuHelp(item->command, false).empty()) << item->text;
        // A command forwarded to the chart must be greyed while there is none.
        if (IsChartCommand(item->command)) {
            const auto& greyed = ChartDependentCommands();
            EXPECT_NE(std::find(greyed.begin(), greyed.end(), item->command), greyed.end()) << item->text;
        }
    }
}

// The commands added to the existing menus: each stands in its menu (the bar keeps its
// seven menus, the Window menu at its position), and has its help line, its tour-guide
// note, its entry in Help > Contents and in the README.
TEST(MenuTable, AddedCommandsKeepTheBarAndAreExplainedEverywhere) {
    const std::vector<MenuItem> bar = FrameMenuTable();
    ASSERT_EQ(bar.size(), 7u);
    EXPECT_STREQ(bar[WindowMenuPosition].text, "&Window");
    std::string readme;
    ASSERT_TRUE(ReadWholeFile(VEXLAR_SOURCE_DIR "/README.md", readme));
    const std::string contents = HelpContentsText();
    const struct {
        int command;
        int menu;          // its popup's position in the bar
        const char* name;  // as the texts name it
    } added[] = {
        {CmdUndoDrawing, 3, "Undo Drawing"},       {CmdRedoDrawing, 3, "Redo Drawing"},
        {CmdSaveChartPicture, 0, "Save Chart Picture"}, {CmdCopyChartPicture, 0, "Copy Chart Picture"},
        {CmdPrinterSetup, 0, "Printer Setup"},
    };
    for (const auto& a : added) {
        std::vector<const MenuItem*> items;
        Walk(bar[static_cast<std::size_t>(a.menu)].items, items);
        bool inMenu = false;
        for (const MenuItem* item : items) inMenu = inMenu || item->command == a.command;
        EXPECT_TRUE(inMenu) << a.name;
        EXPECT_FALSE(FrameMenuHelp(a.command, false).empty()) << a.name;
        const char* note = TourGuideNote(a.command);
        ASSERT_NE(note, nullptr) << a.name;
        EXPECT_NE(std::string(note).find(a.name), std::string::npos) << a.name;
        EXPECT_NE(contents.find(a.name), std::string::npos) << a.name;
        EXPECT_NE(readme.find(a.name), std::string::npos) << a.name;
    }
}

}  // namespace
