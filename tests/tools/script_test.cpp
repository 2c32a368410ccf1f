// The scenario runner reports each failed expectation with its line and
// what it found, and stops at a line it cannot run.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/script/scenario.h"
#include "tools/script/scenario_table.h"

namespace {

quorvane::ScenarioOutcome play(const std::string& text, std::string& output) {
    std::istringstream script(text);
    std::ostringstream out;
    quorvane::ScenarioSetup setup;
    setup.settings = {{"QUORVANE_SEED", "3"}};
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

TEST(ScenarioRunner, StopsAtALineItCannotRun) {
    const char* bad[] = {
        "frobnicate 1\n", "ticks many\n", "flag 800 set\n", "room RmNowhere\n",
        "key NOSUCHKEY\n", "ticks 1\nseed 4\n", "screen 100 100\n", "expect weather fine\n",
        "expect sound loud\n", "choose 0\n",
        "word Henderson.health 7\n", "word turns -1\n",   // outside the word's range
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
