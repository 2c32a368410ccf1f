// The scenario runner's report forms:
//
//   entry N              picks entry N of the shown choice list, counted
//                        from 0 as the answers are (waits up to 600 ticks
//                        for the list to show)
//   send                 waits until the form takes Send (typed, no list
//                        shown, controls on), clicks it, then runs until
//                        the form is gone and the controls are on, or
//                        the report closed the host (at most 600 ticks
//                        each)
//   thirdmiss            puts a report button in the chrome whose report
//                        (the plain form) ends the game with reason 4, as
//                        a third wrong tool report does
//   expect answers A B ...   the first words of reportAnswers, in order
//   expect form N|none       the form now open
#include <sstream>
#include <string>

#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/reports.h"
#include "tools/harness/form_drive.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

constexpr int kWaitTicks = 600;

// Stands in for a tool's report button: its report always misses for the
// third time, which closes the host and ends the game.
class ThirdMissReportButton : public ReportButton {
public:
    ThirdMissReportButton() { name = "ThirdMissReportButton"; }
    void action() override { new EmailSend(FORM_NOTHING_DUE, this); }
    void cue() override { gameOver(GAME_OVER_FIRED); }
};

bool entry(ScenarioRun& run, const std::string& args) {
    long index = 0;
    if (!scenarioInt(args, index) || index < 0) return run.error("entry needs an entry number from 0");
    Harness* game = run.game();
    if (!game) return false;
    switch (formPickEntry(*game, static_cast<int>(index), kWaitTicks)) {
    case FormStep::NotOffered: run.failed("entry " + std::to_string(index) + " offered", "not offered"); break;
    case FormStep::NoList: run.failed("entry " + std::to_string(index) + " offered", "no choice list shown"); break;
    default: break;
    }
    return true;
}

bool send(ScenarioRun& run, const std::string& args) {
    if (!args.empty()) return run.error("send takes no arguments");
    Harness* game = run.game();
    if (!game) return false;
    switch (formSend(*game, kWaitTicks)) {
    case FormStep::NoForm: run.failed("a report form to send", "none"); break;
    case FormStep::StillOpen: run.failed("the form sent and the controls on", "the form still open"); break;
    case FormStep::ControlsOff: run.failed("the form sent and the controls on", "controls off"); break;
    default: break;
    }
    return true;
}

bool thirdMiss(ScenarioRun& run, const std::string& args) {
    if (!args.empty()) return run.error("thirdmiss takes no arguments");
    if (!run.game()) return false;
    if (!currentPuzzle || !reportButton) {
        run.failed("the browser's report button", "none");
        return true;
    }
    reportButton->dispose();
    reportButton = new ThirdMissReportButton;
    return true;
}

bool expectAnswers(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string word;
    wanted = found = "answers";
    int n = 0;
    while (in >> word) {
        long value = 0;
        if (!scenarioInt(word, value) || n >= REPORT_LISTS) {
            found = "expect answers needs up to five numbers";
            return false;
        }
        wanted += " " + word;
        found += " " + std::to_string(reportAnswers[n++]);
    }
    if (n == 0) {
        found = "expect answers needs up to five numbers";
        return false;
    }
    return true;
}

bool expectForm(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    long n = 0;
    if (args != "none" && !scenarioInt(args, n)) {
        found = "expect form needs a form number or none";
        return false;
    }
    wanted = "form " + args;
    found = emailSend ? "form " + std::to_string(emailSend->form) : "form none";
    return true;
}

} // namespace

void registerReportScenario(ScenarioTable& table) {
    table.addCommand("entry", entry);
    table.addCommand("send", send);
    table.addCommand("thirdmiss", thirdMiss);
    table.addExpectation("answers", expectAnswers);
    table.addExpectation("form", expectForm);
}

} // namespace quorvane
