/*
 * Shared setup and helpers for the mail page tests. SetUp boots the demo, switches to RmTestPages
 * and opens the browser home. Each test then reaches the page through openPage, which fires the
 * comlink button and ticks until the page is idle. The free helpers read global state (storyFlags,
 * mailLines, the host's object lists, currentUser) rather than anything the fixture owns, so they
 * see whatever the last tick left. Clicks go through the harness h as a move, a click and one
 * tick, and settle and until tick until the page, or a caller's condition, is ready.
 */
#pragma once
// The mail page on the demo data through the headless harness, opened from the
// browser in the page test room: the fixture and helpers its tests share.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dvelt/shell/playarea.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/views/print.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/email_page.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/mail_followups.h"
#include "game/framework/hypertext/mail_page.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/teleconference.h"
#include "tests/support/demo_game_test.h"
#include "tests/support/golden.h"
#include "tools/harness/harness.h"
#include "tools/script/page_scenario.h"

namespace mail_page_tests {

// False when storyFlags is null as well as when the flag is clear, so a test asserting a clear
// flag also passes with no flag store.
inline bool flagSet(int n) { return storyFlags && storyFlags->test(n); }

// Subjects in list order, skipping elements that are not MailItems; a null list gives an empty
// vector.
inline std::vector<std::string> subjects(List* list) {
    std::vector<std::string> out;
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
        if (auto* m = dynamic_cast<MailItem*>(n->element())) out.push_back(m->subject);
    return out;
}

inline std::vector<MailLine*> lines() {
    std::vector<MailLine*> out;
    for (Node* n = mailLines ? mailLines->firstNode() : nullptr; n; n = n->next)
        if (auto* line = dynamic_cast<MailLine*>(n->element())) out.push_back(line);
    return out;
}

// Label text of each drawn line in list order; a line without a label shows as "?" so the count
// still matches lines().
inline std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (MailLine* line : lines()) out.push_back(line->label ? line->label->text : "?");
    return out;
}

// First live match by name: doomed objects are passed over, so one that is being disposed is not
// found again.
inline Object* hostObjectNamed(List* list, const std::string& objectName) {
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
        if (Object* e = n->element(); e && e->name == objectName && !e->isDoomed()) return e;
    return nullptr;
}

inline bool controls() { return currentUser && currentUser->controls; }

class MailPageTest : public DemoGameTest {
protected:
    // Each bootstrap step is asserted or ticked before the next, so the browser home is up
    // (currentPuzzle set) before any test body runs.
    void SetUp() override {
        ASSERT_TRUE(bootDemo());
        registerPageTestRooms();
        gameObject->switchRoom(buildRoomNamed("RmTestPages"));
        h.ticks(2);
        openBrowserHome();
        h.ticks(1);
        ASSERT_NE(currentPuzzle, nullptr);
    }
    // Puts the global mailbox mode back to 0 after every test, since tests switch to the archive
    // and it outlives the fixture.
    void TearDown() override { mailBoxMode = 0; }

    // The page as the mail button opens it, once it is idle.
    void openPage() {
        // The button is fired directly, inside an ObjectRun scope that ends before settle() starts
        // ticking.
        auto* button = dynamic_cast<ComlinkButton*>(comlinkButton.get());
        ASSERT_NE(button, nullptr);
        {
            ObjectRun run(button);
            button->action();
        }
        ASSERT_NE(vlinksPage.get(), nullptr);
        settle();
    }

    // Idle means the page exists, it has no script running and the user holds the controls.
    bool idle() const { return vlinksPage && !vlinksPage->script && controls(); }

    // Ticks one at a time until idle, up to limit ticks. The ASSERT only leaves this helper on
    // failure; the calling test goes on after the failure is recorded.
    void settle(int limit = 20000) {
        for (int i = 0; i < limit && !idle(); ++i) h.ticks(1);
        ASSERT_TRUE(idle()) << "the page is still busy";
    }

    // The pointer is moved onto the spot before the click, and one tick lets the click be handled.
    void clickAt(int x, int y) {
        h.move(x, y);
        h.click(x, y);
        h.ticks(1);
    }

    void clickView(View* view) {
        ASSERT_NE(view, nullptr);
        // Clicks the centre by integer halving: left 10, right 21 gives x 15.
        clickAt((view->left + view->right) / 2, (view->top + view->bottom) / 2);
    }

    // Clicks the first drawn line whose label text equals subject exactly. A subject that is not
    // on the current page fails the test.
    void clickLine(const std::string& subject) {
        for (MailLine* line : lines())
            if (line->label && line->label->text == subject) {
                clickAt((line->left + line->right) / 2, (line->top + line->bottom) / 2);
                return;
            }
        FAIL() << "no line " << subject;
    }

    // Ticks until `done` holds (or the limit).
    bool until(const std::function<bool()>& done, int limit = 20000) {
        // The condition is checked before each tick, so one that already holds costs no tick; a
        // final check follows the last tick.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            h.ticks(1);
        }
        return done();
    }

    // Only its address matters: the reading tests compare currentPuzzle->client against it.
    Object cueTarget;   // what a video mail may hand to the host to cue once it closes
};

}  // namespace mail_page_tests
