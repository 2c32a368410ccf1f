// The scenario runner's mail page: sending mail at once, clicking a line of
// the list, what the list shows, and reading a mail through the page.
//
//   mail video "SUBJECT" MOVIE           a video mail, due at once
//   mail text "SUBJECT" PAGE             a text mail
//   mail voice "SUBJECT" SOUND PICTURE   a voice mail
//   click mail "SUBJECT"                 clicks the subject's line on the page
//   expect maillist "SUBJECT" ...|none   the lines shown, in order
//   read mail "SUBJECT"                  opens the page, clicks the line,
//                                        lets the reading end, disconnects
//   browser                              opens the browser on its home page
//   word / expect word pcTools.0 ... pcTools.9   the computer's program words
//   expect mailtext PAGE|none            the mail text shown on the page
#include <sstream>
#include <string>
#include <vector>

#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/print.h"
#include "game/framework/objects/script.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/email_page.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/mail_page.h"
#include "game/framework/hypertext/pc_tools.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

// The quoted subject at the start of `text`; the rest after it.
bool quoted(const std::string& text, std::string& subject, std::string& rest) {
    const size_t open = text.find_first_not_of(" \t");
    if (open == std::string::npos || text[open] != '"') return false;
    const size_t close = text.find('"', open + 1);
    if (close == std::string::npos) return false;
    subject = text.substr(open + 1, close - open - 1);
    rest = text.substr(close + 1);
    return true;
}

bool mailCommand(ScenarioRun& run, const std::string& args) {
    std::istringstream in(args);
    std::string kind;
    in >> kind;
    std::string tail;
    std::getline(in, tail);
    std::string subject, rest;
    if ((kind != "video" && kind != "text" && kind != "voice") || !quoted(tail, subject, rest))
        return run.error("mail needs video, text or voice and a quoted subject");
    std::istringstream values(rest);
    std::string first, second, extra;
    values >> first >> second;
    if (values >> extra) return run.error("mail has too many values");
    if (!run.game()) return false;
    long number = 0, picture = 0;
    if (kind == "video") {
        if (first.empty() || !second.empty()) return run.error("mail video needs a movie");
        VideoMail::send(subject, first);
    } else if (kind == "text") {
        if (!scenarioInt(first, number) || !second.empty()) return run.error("mail text needs a page number");
        TextMail::send(subject, static_cast<int32_t>(number));
    } else {
        if (!scenarioInt(first, number) || !scenarioInt(second, picture))
            return run.error("mail voice needs a sound and a picture");
        VoiceMail::send(subject, static_cast<int32_t>(number), static_cast<int32_t>(picture));
    }
    return true;
}

std::vector<MailLine*> shownLines() {
    std::vector<MailLine*> lines;
    if (!mailLines) return lines;
    for (Node* n = mailLines->firstNode(); n; n = n->next)
        if (auto* line = dynamic_cast<MailLine*>(n->element()); line && line->label && line->label->shown())
            lines.push_back(line);
    return lines;
}

MailLine* lineOf(const std::string& subject) {
    for (MailLine* line : shownLines())
        if (line->label->text == subject) return line;
    return nullptr;
}

bool clickMail(ScenarioRun& run, const std::string& args) {
    std::string subject, rest;
    if (!quoted(args, subject, rest) || rest.find_first_not_of(" \t") != std::string::npos)
        return run.error("click mail needs a quoted subject");
    Harness* game = run.game();
    if (!game) return false;
    MailLine* line = lineOf(subject);
    if (!line) {
        run.failed("mail line \"" + subject + "\"", vlinksPage ? "no such line" : "no mail page");
        return true;
    }
    const int x = (line->left + line->right) / 2, y = (line->top + line->bottom) / 2;
    game->move(x, y);
    game->click(x, y);
    return true;
}

bool expectMailList(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::vector<std::string> want;
    std::string rest = args;
    if (rest == "none") {
        wanted = "no lines";
    } else {
        std::string subject;
        while (quoted(rest, subject, rest)) want.push_back(subject);
        if (want.empty() || rest.find_first_not_of(" \t") != std::string::npos) {
            found = "expect maillist needs quoted subjects or none";
            return false;
        }
        for (const std::string& s : want) wanted += (wanted.empty() ? "" : " ") + ("\"" + s + "\"");
    }
    for (MailLine* line : shownLines()) found += (found.empty() ? "" : " ") + ("\"" + line->label->text + "\"");
    if (found.empty()) found = "no lines";
    return true;
}

// The page is idle when no script runs on it and the controls are on.
bool pageSettled() {
    return vlinksPage && !vlinksPage->script && currentUser && currentUser->controls;
}

// Waits for the page to be idle; an attachment left on screen is closed
// with the video close button when `closeAttachment`.
bool settle(Harness& game, int limit, bool closeAttachment) {
    for (int i = 0; i < limit; ++i) {
        if (pageSettled()) return true;
        ScreenButton* close = videoCloseButton.get();
        if (closeAttachment && close && currentUser && currentUser->controls) {
            const int x = (close->left + close->right) / 2, y = (close->top + close->bottom) / 2;
            game.move(x, y);
            game.click(x, y);
        }
        game.ticks(1);
    }
    return pageSettled();
}

bool readMail(ScenarioRun& run, const std::string& args) {
    std::istringstream in(args);
    std::string what;
    in >> what;
    std::string tail, subject, rest;
    std::getline(in, tail);
    if (what != "mail" || !quoted(tail, subject, rest)) return run.error("read needs mail and a quoted subject");
    Harness* game = run.game();
    if (!game) return false;
    if (!currentPuzzle) openBrowserHome();
    if (!vlinksPage) {
        if (ComlinkButton* button = dynamic_cast<ComlinkButton*>(comlinkButton.get())) {
            ObjectRun running(button);
            button->action();
        } else {
            new VlinksPage;
        }
    }
    constexpr int kLimit = 20000;
    if (!settle(*game, kLimit, false)) {
        run.failed("the mail page idle", "still busy");
        return true;
    }
    MailLine* line = lineOf(subject);
    if (!line) {
        run.failed("mail line \"" + subject + "\"", "none");
        return true;
    }
    const int x = (line->left + line->right) / 2, y = (line->top + line->bottom) / 2;
    game->move(x, y);
    game->click(x, y);
    game->ticks(1);
    if (!settle(*game, kLimit, true)) {
        run.failed("the reading to end", "still busy");
        return true;
    }
    webDisconnect();
    return true;
}

bool browser(ScenarioRun& run, const std::string& args) {
    if (!args.empty()) return run.error("browser takes nothing");
    if (!run.game()) return false;
    if (!currentPuzzle) openBrowserHome();
    return true;
}

bool expectMailText(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    long page = 0;
    if (args != "none" && !scenarioInt(args, page)) {
        found = "expect mailtext needs a page number or none";
        return false;
    }
    wanted = "mail text " + args;
    found = "mail text " + (mailPageText ? std::to_string(mailPageText->number) : std::string("none"));
    return true;
}

template <int N>
constexpr ScenarioWord toolWord(const char* name) {
    return {name, [] { return static_cast<int>(pcTools[N]); },
            [](int value) { pcTools[N] = static_cast<int16_t>(value); }};
}

constexpr ScenarioWord kMailWords[] = {
    toolWord<0>("pcTools.0"), toolWord<1>("pcTools.1"), toolWord<2>("pcTools.2"), toolWord<3>("pcTools.3"),
    toolWord<4>("pcTools.4"), toolWord<5>("pcTools.5"), toolWord<6>("pcTools.6"), toolWord<7>("pcTools.7"),
    toolWord<8>("pcTools.8"), toolWord<9>("pcTools.9"),
};

} // namespace

void registerMailPageScenario(ScenarioTable& table) {
    table.addCommand("mail", mailCommand);
    table.addCommand("click mail", clickMail);
    table.addCommand("read", readMail);
    table.addCommand("browser", browser);
    table.addExpectation("maillist", expectMailList);
    table.addExpectation("mailtext", expectMailText);
    addScenarioWords(kMailWords);
}

} // namespace quorvane
