// The scenario runner reports each failed expectation with its line and
// what it found, and stops at a line it cannot run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/support/demo_data.h"
#include "tools/script/scenario.h"
#include "tools/script/scenario_table.h"

namespace {

quorvane::ScenarioOutcome play(const std::string& text, std::string& output,
                               std::vector<std::pair<std::string, std::string>> settings = {}) {
    std::istringstream script(text);
    std::ostringstream out;
    quorvane::ScenarioSetup setup;
    setup.settings = {{"QUORVANE_SEED", "3"}};
    setup.settings.insert(setup.settings.end(), settings.begin(), settings.end());
    quorvane::ScenarioOutcome outcome = quorvane::runScenario(script, "t.qvs", setup, out);
    output = out.str();
    return outcome;
}

TEST(ScenarioRunner, ReportsFailedExpectationsWithTheirLines) {
    std::string out;
    auto outcome = play("# boot\nexpect room Rm60500\nexpect room Rm1000\n\nexpect flag 221 clear  # set at start\n"
                        "expect mode 0\nexpect box nothing\n",
                        out);
    EXPECT_FALSE(outcome.scriptError);
    EXPECT_EQ(outcome.failures, 3);
    EXPECT_NE(out.find("t.qvs:3: expected room Rm1000, found room Rm60500"), std::string::npos) << out;
    EXPECT_NE(out.find("t.qvs:5: expected flag 221 clear, found set"), std::string::npos) << out;
    EXPECT_NE(out.find("t.qvs:7: expected box \"nothing\", found no box"), std::string::npos) << out;
}

// A flag is named by its number or by its name in the story's flag list.
TEST(ScenarioRunner, TakesAFlagByNameOrNumber) {
    std::string out;
    auto outcome = play("flag SEQUENCE_GOAL set\nexpect flag 411 set\nflag 411 clear\n"
                        "expect flag FLAG_SEQUENCE_GOAL set\n",
                        out);
    EXPECT_FALSE(outcome.scriptError) << out;
    EXPECT_EQ(outcome.failures, 1) << out;
    EXPECT_NE(out.find("t.qvs:4: expected flag 411 set, found clear"), std::string::npos) << out;
}

// An answer no box or dialog took fails the run, so a right click that
// opened no system dialog is named rather than left for a later one.
TEST(ScenarioRunner, AnswersNeverAskedForFail) {
    std::string out;
    auto outcome = play("answer restore\nanswer saved.sgm\nanswer ok\nexpect room Rm60500\n", out);
    EXPECT_FALSE(outcome.scriptError) << out;
    EXPECT_EQ(outcome.failures, 1) << out;
    EXPECT_NE(out.find("t.qvs:4: expected every answer taken, found 1 box answer(s), 1 system dialog answer(s), "
                       "1 file name(s) never asked for"),
              std::string::npos)
        << out;
}

TEST(ScenarioRunner, StopsAtALineItCannotRun) {
    const char* bad[] = {
        "frobnicate 1\n", "ticks many\n", "flag 800 set\n", "flag NO_SUCH_FLAG set\n", "room RmNowhere\n",
        "key NOSUCHKEY\n", "ticks 1\nseed 4\n", "screen 100 100\n", "expect weather fine\n",
        "expect sound loud\n", "choose 0\n",
        "word Henderson.health 7\n", "word turns -1\n",   // outside the word's range
        "keep area a 1 2 3\n", "keep area a 0 0 0 5\n", "keep area a 500 0 20 20\n", "keep area a 0 0 10 10 x\n",
        "keep area a 0 0 10 10\nexpect area a maybe\n", "expect area never same\n",
        "data no-such-data-folder\n",   // the game never starts without its data
    };
    for (const char* text : bad) {
        std::string out;
        auto outcome = play(std::string(text) + "expect room Nowhere\n", out);
        EXPECT_TRUE(outcome.scriptError) << text;
        EXPECT_EQ(outcome.failures, 0) << text;   // nothing after the bad line ran
        EXPECT_NE(out.find("error: "), std::string::npos) << text;
    }
}

// Every area's commands and expectations reach the runner, and a name two
// areas both take is caught instead of one silently winning.
TEST(ScenarioRunner, AreasRegisterTheirCommandsOnce) {
    quorvane::ScenarioTable table;
    quorvane::registerScenarioAreas(table);
    EXPECT_TRUE(table.clashes().empty());
    for (const char* name : {"ticks", "click", "answer", "choose"}) EXPECT_NE(table.command(name), nullptr) << name;
    for (const char* name : {"room", "box", "movie", "item", "cursor", "sound"})
        EXPECT_NE(table.expectation(name), nullptr) << name;

    table.addCommand("ticks", [](quorvane::ScenarioRun&, const std::string&) { return true; });
    table.addExpectation("sound", [](quorvane::Harness&, const std::string&, std::string&, std::string&) {
        return true;
    });
    EXPECT_EQ(table.clashes(), (std::vector<std::string>{"command ticks", "expect sound"}));
}

// A remembered game compared later names every part that changed, and only
// those: a flag with a word, an item, a mail, the room. Each change is
// remembered afresh before the next, so each line shows one change.
TEST(ScenarioRunner, RememberedGameNamesEachDifference) {
    DemoDataFolder demo;
    demo.write("script");
    const std::vector<std::pair<std::string, std::string>> data = {
        {"QUORVANE_DATA", demo.path().string()}, {"QUORVANE_SAVE_DIR", demo.saves().string()}};
    std::string out;
    auto outcome = play("ticks 2\n"
                        "remember start\n"
                        "ticks 20\n"
                        "expect remembered start\n"                  // 4: nothing changed
                        "flag 9 set\nword MapRegion 5\n"
                        "expect remembered start\n"                  // 7
                        "remember start\nhold 3\n"
                        "expect remembered start\n"                  // 10
                        "remember start\nmail text \"Hello: Vavurode, Dodazi J.\" 98002\n"
                        "expect remembered start\n"                  // 13
                        "remember start\nroom Rm26000\nticks 2\n"
                        "expect remembered start\n",                 // 17
                        out, data);
    demo.remove();
    EXPECT_FALSE(outcome.scriptError) << out;
    EXPECT_EQ(outcome.failures, 4) << out;
    const char* differences[] = {
        "t.qvs:7: expected the game as remembered in start, found flag 9 set (remembered clear); "
        "word MapRegion 5 (remembered 0)\n",
        "t.qvs:10: expected the game as remembered in start, found item 3 held (remembered absent)\n",
        "t.qvs:13: expected the game as remembered in start, found inbox 1 \"Hello: Vavurode, Dodazi J.\" due "
        "(remembered none); inbox mails 1 (remembered 0)\n",
        "t.qvs:17: expected the game as remembered in start, found room Rm26000 (remembered Rm60500)\n",
    };
    for (const char* line : differences) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;

    // A name never remembered, or remembered by an earlier run, stops the script.
    outcome = play("expect remembered start\nexpect room Nowhere\n", out);
    EXPECT_TRUE(outcome.scriptError) << out;
    EXPECT_EQ(outcome.failures, 0) << out;
    EXPECT_NE(out.find("t.qvs:1: error: nothing remembered as 'start'"), std::string::npos) << out;
}

// A script's own files are written where the game then reads them: a save
// the runner writes under a relative script folder restores from the menu
// (the game reads a relative name from a file dialog in its save folder).
TEST(ScenarioRunner, SaveWrittenUnderARelativeFolderRestores) {
    namespace fs = std::filesystem;
    DemoDataFolder demo;
    demo.write("script-relative");
    const fs::path mine = fs::temp_directory_path() / ("quorvane-script-rel-" + std::to_string(::getpid()));
    fs::create_directories(mine);
    std::istringstream script("ticks 2\nsgm room t.sgm Rm26000\nclick RestoreBt60500\nticks 4\nexpect room Rm26000\n");
    std::ostringstream out;
    quorvane::ScenarioSetup setup;
    setup.baseFolder = fs::relative(mine).string();
    setup.settings = {{"QUORVANE_DATA", demo.path().string()}, {"QUORVANE_SAVE_DIR", demo.saves().string()}};
    auto outcome = quorvane::runScenario(script, "t.qvs", setup, out);
    demo.remove();
    fs::remove_all(mine);
    ASSERT_FALSE(fs::path(setup.baseFolder).is_absolute());
    EXPECT_FALSE(outcome.scriptError) << out.str();
    EXPECT_EQ(outcome.failures, 0) << out.str();
}

// A run given a save folder of its own starts with it empty, so no run
// depends on what an earlier one saved there (a leftover autosave).
TEST(ScenarioRunner, FreshSaveFolderStartsEmpty) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("quorvane-script-saves-" + std::to_string(::getpid()));
    fs::create_directories(folder / "old");
    std::ofstream(folder / "Chopper.sgm") << "left by an earlier run";
    std::istringstream script("expect room Rm60500\n");
    std::ostringstream out;
    quorvane::ScenarioSetup setup;
    setup.freshSaveFolder = folder.string();
    auto outcome = quorvane::runScenario(script, "t.qvs", setup, out);
    EXPECT_FALSE(outcome.scriptError) << out.str();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    fs::remove_all(folder);

    // A folder that cannot be made stops the run before the game starts.
    const fs::path file = fs::temp_directory_path() / ("quorvane-script-file-" + std::to_string(::getpid()));
    std::ofstream(file) << "not a folder";
    setup.freshSaveFolder = (file / "saves").string();
    std::istringstream again("expect room Nowhere\n");
    outcome = quorvane::runScenario(again, "t.qvs", setup, out);
    EXPECT_TRUE(outcome.scriptError);
    EXPECT_EQ(outcome.failures, 0);
    fs::remove(file);
}

// A kept area compares pixel for pixel with what the same rectangle shows
// later, and a script's kept areas are gone when the next script runs.
TEST(ScenarioRunner, KeptAreasCompareWithTheScreenForOneScript) {
    DemoDataFolder demo;
    demo.write("script-areas");
    std::string out;
    auto outcome = play("room RmTestBar\nticks 2\nmove 250 100\nticks 2\n"
                        "keep area bar 0 380 512 100\nticks 5\nexpect area bar same\nexpect area bar changed\n"
                        "move 250 470\nticks 50\nexpect area bar changed\nexpect area bar same\n",
                        out, {{"QUORVANE_DATA", demo.path().string()}});
    EXPECT_FALSE(outcome.scriptError) << out;
    EXPECT_EQ(outcome.failures, 2) << out;
    EXPECT_NE(out.find("t.qvs:8: expected area bar changed, found area bar same"), std::string::npos) << out;
    EXPECT_NE(out.find("t.qvs:12: expected area bar same, found area bar changed ("), std::string::npos) << out;

    outcome = play("expect area bar same\n", out, {{"QUORVANE_DATA", demo.path().string()}});
    EXPECT_TRUE(outcome.scriptError);
    EXPECT_NE(out.find("no area was kept as 'bar'"), std::string::npos) << out;
    demo.remove();
}

TEST(ScenarioRunner, KeyNames) {
    EXPECT_EQ(quorvane::scenarioKeyCode("ESC"), 27);
    EXPECT_EQ(quorvane::scenarioKeyCode("space"), 32);
    EXPECT_EQ(quorvane::scenarioKeyCode("ENTER"), 13);
    EXPECT_EQ(quorvane::scenarioKeyCode("F1"), 112);
    EXPECT_EQ(quorvane::scenarioKeyCode("a"), 'A');
    EXPECT_EQ(quorvane::scenarioKeyCode("65"), 65);
    EXPECT_EQ(quorvane::scenarioKeyCode("F13"), -1);
    EXPECT_EQ(quorvane::scenarioKeyCode("0x20"), -1);
}

} // namespace
