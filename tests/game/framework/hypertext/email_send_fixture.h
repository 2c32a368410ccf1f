/*
 * Shared fixture and helpers for the report-form tests. The free helpers read the open form
 * through the globals `emailSend`, `choiceLines` and `popupChildren`, and the fixture drives the
 * demo game with ticks, pointer moves and clicks. `start` brings up the browser home page, and
 * `untilIdle` runs ticks until the form waits. `pick`, `clickView` and `sendForm` then answer the
 * form or close it. `CueCounter` stands in for a report button and records what was open when it
 * was cued.
 */
#pragma once
// The report form on the demo data through the headless harness: the fixture
// and helpers the form's tests and the report buttons' tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dvelt/gfx/advback.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/hyper_objects.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/email_page.h"
#include "game/framework/hypertext/mail_page.h"
#include "game/framework/hypertext/reports.h"
#include "game/framework/hypertext/typewriter.h"
#include "game/framework/rooms/game_over.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/game/framework/toolhost/toolhost_fixture.h"   // NumberedScreen
#include "tests/support/demo_game_test.h"
#include "tests/support/golden.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/page_demo.h"
#include "tools/mkdata/report_demo.h"
#include "tools/script/page_scenario.h"

namespace email_send_tests {

// Counts the object is cued; stands in for a report button.
class CueCounter : public Object {
public:
    // Both flags default to true, so a false value can only come from a cue that ran after the
    // form and its popup routing were gone.
    void cue() override {
        ++cues;
        formOpenWhenCued = emailSend.get() != nullptr;
        popupWhenCued = currentPuzzle && currentPuzzle->routing == ROUTE_POPUP;
    }
    int cues = 0;
    bool formOpenWhenCued = true;
    bool popupWhenCued = true;
};

// Gathers the text of each `HyperPrint` run in the form's file in list order; the result is empty
// when no form or no file exists.
inline std::vector<std::string> formTexts() {
    std::vector<std::string> texts;
    EmailSend* form = emailSend.get();
    List* runs = form && form->file ? form->file->runs : nullptr;
    for (Node* n = runs ? runs->firstNode() : nullptr; n; n = n->next)
        if (auto* run = dynamic_cast<HyperPrint*>(n->element())) texts.push_back(run->text);
    return texts;
}

inline bool formShows(const std::string& text) {
    for (const std::string& t : formTexts())
        if (t == text) return true;
    return false;
}

// Each line is inserted at the front, so the result reverses the order in which `choiceLines`
// holds them.
inline std::vector<ChoiceLine*> shownLines() {
    std::vector<ChoiceLine*> lines;
    List* list = choiceLines.get();
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
        if (auto* line = dynamic_cast<ChoiceLine*>(n->element())) lines.insert(lines.begin(), line);
    return lines;   // in the order offered
}

// Counts by name, because one frame is made of several popup children, for example 5 pieces named
// `ChoiceFrame`.
inline int popupNamed(const std::string& objectName) {
    int count = 0;
    List* children = popupChildren.get();
    for (Node* n = children ? children->firstNode() : nullptr; n; n = n->next)
        if (Object* e = n->element(); e && e->name == objectName) ++count;
    return count;
}

// Returns the first matching View child of the popup, or nullptr, which `clickView` then rejects.
inline View* formButton(const std::string& objectName) {
    List* children = popupChildren.get();
    for (Node* n = children ? children->firstNode() : nullptr; n; n = n->next)
        if (auto* v = dynamic_cast<View*>(n->element()); v && v->name == objectName) return v;
    return nullptr;
}

// False when there is no current user.
inline bool controlsOn() { return currentUser && currentUser->controls; }

class EmailSendTest : public DemoGameTest {
protected:
    // Steps run in order: boot, register the test rooms so `RmTestPages` can be built, settle 2
    // ticks, set the flags, then open the browser and end with a puzzle present.
    void start(std::vector<int> flags = {}) {
        ASSERT_TRUE(bootDemo());
        registerPageTestRooms();
        gameObject->switchRoom(buildRoomNamed("RmTestPages"));
        h.ticks(2);
        for (int f : flags) storyFlags->set(f);
        openBrowserHome();
        h.ticks(1);
        ASSERT_NE(currentPuzzle, nullptr);
    }

    // Runs until the form waits for an answer (or is done typing).
    void untilIdle() {
        // Stops once the form is gone, or once controls are on, typing has stopped, and either
        // choices show or the reader is done; it fails after 1500 ticks.
        for (int t = 0; t < 1500; ++t) {
            EmailSend* form = emailSend.get();
            if (!form || (controlsOn() && !form->typing() &&
                          (form->showsChoices() || (form->file && form->file->reader.done()))))
                return;
            h.ticks(1);
        }
        FAIL() << "the form never waited";
    }

    void clickView(View* view) {
        ASSERT_NE(view, nullptr);
        // Clicks the view's centre; for example, x 128 with width 40 gives 148.
        h.click(view->x + view->width / 2, view->y + view->height / 2);
    }

    void pick(int index) {
        for (ChoiceLine* line : shownLines())
            if (line->index == index) {
                // The pointer is moved and a tick run before the click, and a further tick lets
                // the pick take effect.
                h.move(line->left + 2, line->top + 2);
                h.ticks(1);
                h.click(line->left + 2, line->top + 2);
                h.ticks(1);
                return;
            }
        FAIL() << "entry " << index << " is not shown";
    }

    // Sends the open form and runs until it is gone.
    void sendForm() {
        untilIdle();
        clickView(formButton("SendButton"));
        // Waits up to 600 ticks while the form still exists or controls are off, so a closing
        // sound can finish.
        for (int t = 0; t < 600 && (emailSend || !controlsOn()); ++t) h.ticks(1);
        ASSERT_EQ(emailSend.get(), nullptr);
    }
};

} // namespace email_send_tests
