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

#include "game/framework/game.h"
#include "game/framework/game_over.h"
#include "game/framework/intrpuzz.h"
#include "game/framework/list.h"
#include "game/framework/user.h"
#include "game/hypertext/email_send.h"
#include "game/hypertext/reports.h"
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

bool controlsOn() { return currentUser && currentUser->controls; }

ChoiceLine* shownEntry(long index) {
    EmailSend* form = emailSend.get();
    List* lines = choiceLines.get();
    if (!form || !form->showsChoices() || !lines) return nullptr;
    for (Node* n = lines->firstNode(); n; n = n->next)
        if (auto* line = dynamic_cast<ChoiceLine*>(n->element()); line && line->index == index) return line;
    return nullptr;
}

bool entry(ScenarioRun& run, const std::string& args) {
    long index = 0;
    if (!scenarioInt(args, index) || index < 0) return run.error("entry needs an entry number from 0");
    Harness* game = run.game();
    if (!game) return false;
    for (int t = 0; t < kWaitTicks && emailSend && !(emailSend->showsChoices() && controlsOn()); ++t) game->ticks(1);
    ChoiceLine* line = shownEntry(index);
    if (!line) {
        run.failed("entry " + std::to_string(index) + " offered",
                   emailSend && emailSend->showsChoices() ? "not offered" : "no choice list shown");
        return true;
    }
    const int x = (line->left + line->right) / 2, y = (line->top + line->bottom) / 2;
    game->move(x, y);
    game->ticks(1);
    game->click(x, y);
    game->ticks(1);
    return true;
}

View* sendButton() {
    List* children = popupChildren.get();
    for (Node* n = children ? children->firstNode() : nullptr; n; n = n->next)
        if (auto* v = dynamic_cast<View*>(n->element()); v && v->name == "SendButton") return v;
    return nullptr;
}

bool send(ScenarioRun& run, const std::string& args) {
    if (!args.empty()) return run.error("send takes no arguments");
    Harness* game = run.game();
    if (!game) return false;
    // Send is ignored while the form types or waits for an answer.
    for (int t = 0; t < kWaitTicks && emailSend && (emailSend->typing() || emailSend->showsChoices() || !controlsOn());
         ++t)
        game->ticks(1);
    View* button = emailSend ? sendButton() : nullptr;
    if (!button) {
        run.failed("a report form to send", "none");
        return true;
    }
    game->click(button->x + button->width / 2, button->y + button->height / 2);
    // A report that ends the game closes the host: the controls are then
    // the next room's.
    int t = 0;
    for (; t < kWaitTicks && (emailSend || (currentPuzzle && !controlsOn())); ++t) game->ticks(1);
    if (t == kWaitTicks) run.failed("the form sent and the controls on", emailSend ? "the form still open" : "controls off");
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
