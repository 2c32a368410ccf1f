// Video conversations on the real engine and game: choices laid out and
// highlighted, a click plays the segment to the next Dialog, used choices
// are not offered again, and the conversation ends (also when its choices
// are all pictures) with its caller cued. Destroying a conversation while a
// segment plays leaves nothing behind to cue.
#include <gtest/gtest.h>

#include "dvelt/movie/sfx.h"
#include "dvelt/gfx/wintext.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/game/game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/views/print.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "tests/game/framework/movie/movie_fixture.h"

namespace {

// Number of the fake movie that the conversation opens as "14.avi"; its 120 frames cover every
// segment the Dialogs below set, the last of which ends at frame 54.
constexpr int kTalkMovie = 14;

class DialogTest : public MovieGameTest {
protected:
    void SetUp() override {
        MovieGameTest::SetUp();
        platform::FakeMovieSpec spec;
        spec.frameCount = 120;
        addMovie(kTalkMovie, spec);
    }
    void TearDown() override {
        // A test that disposes the conversation itself sets talk to nullptr so it is not disposed
        // twice here; the tick after it lets the disposal finish before the base fixture shuts
        // down.
        if (talk) talk->dispose();
        h.ticks(1);
        MovieGameTest::TearDown();
    }

    // d0: "Ask about the embassy" -> d1, a picture -> d2, "Say goodbye" (ends).
    // d1 (frames 10-19): "Ask about the courier" -> d0.
    // d2 (frames 30-39): "Offer money" -> d0.
    void build() {
        // build() makes the conversation directly, so it must be made the current one by hand.
        talk = new Conversation;
        currentConversation = talk;
        talk->movie = "14.avi";
        d0 = new Dialog;
        d1 = new Dialog;
        d2 = new Dialog;
        // The frame ranges are the segments played on the way into d1 and d2; d0 has none because
        // it is only ever returned to or shown first.
        d1->setFrames(10, 19, 0, 0);
        d2->setFrames(30, 39, 0, 0);
        ask = new DItem;
        ask->attachText(kChoiceTexts, 0, d1);
        d0->addItem(ask);
        picture = new DItem;
        // A picture choice gets no line of text: its rectangle comes from the view placed at 100,
        // 300.
        picture->attachView(kChoiceView, 0, 0, 100, 300, d2);
        d0->addItem(picture);
        bye = new DItem;
        // A nullptr next makes "Say goodbye" the choice that ends the conversation.
        bye->attachText(kChoiceTexts, 2, nullptr);
        d0->addItem(bye);
        courier = new DItem;
        courier->attachText(kChoiceTexts, 1, nullptr);
        // The linked items lead back to d0, which is what the click test relies on to check that
        // used choices drop out.
        d1->addLinkedItem(courier, d0);
        money = new DItem;
        money->attachText(kChoiceTexts, 4, nullptr);
        d2->addLinkedItem(money, d0);
        talk->first = d0;
    }

    // The centre is clicked because a point on the rectangle's edge counts as outside.
    void clickItem(DItem* item) { h.click((item->left + item->right) / 2, (item->top + item->bottom) / 2); }
    // Plays the segment that a choice started to its end.
    void finishSegment() {
        // The 2000-tick bound turns a segment that never ends into a failure rather than a hang;
        // the extra tick lets the next Dialog be shown.
        int run = ticksUntilMovieEnds();
        ASSERT_LT(run, 2000);
        h.ticks(1);
    }

    Conversation* talk = nullptr;
    Dialog *d0 = nullptr, *d1 = nullptr, *d2 = nullptr;
    DItem *ask = nullptr, *picture = nullptr, *bye = nullptr, *courier = nullptr, *money = nullptr;
    CueCounter caller;
};

// Each line is centred in 512 pixels, so a 200-pixel line would start at 156; lines run 18 pixels
// high from 420, and the picture between ask and bye takes no line.
TEST_F(DialogTest, ChoicesStackFromTheBottomCentredAndAPictureTakesItsViewsRectangle) {
    build();
    talk->start(&caller);
    h.ticks(1);
    EXPECT_EQ(inputMode, MODE_CONVERSATION);
    EXPECT_EQ(talk->current.get(), d0);
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(dialogMessageGroup, kChoiceTexts);

    txtSetFont(2, 18, TXT_BOLD);
    const int w = txtWidth("Ask about the embassy");
    EXPECT_EQ(ask->textWidth, w);
    EXPECT_EQ(ask->left, (512 - w) / 2);
    EXPECT_EQ(ask->print->x, (512 - w) / 2);
    EXPECT_EQ(ask->top, 420);
    EXPECT_EQ(ask->bottom, 438);
    EXPECT_EQ(ask->right, ask->left + w);
    EXPECT_TRUE(ask->print->shown());
    EXPECT_EQ(bye->top, 438) << "a picture takes no line of its own";
    EXPECT_EQ(bye->bottom, 456);
    ASSERT_NE(picture->view.get(), nullptr);
    EXPECT_TRUE(picture->view->drawn());
    EXPECT_EQ(picture->left, picture->view->left);
    EXPECT_EQ(picture->top, picture->view->top);
    EXPECT_EQ(picture->right, picture->view->right);
    EXPECT_EQ(picture->bottom, picture->view->bottom);
    EXPECT_EQ(h.pixel(110, 310), 0x7C00) << "the picture choice is on screen";
    EXPECT_EQ(d0->shownItems().size(), 3u);
    // Choices are counted from 1 in the order they were added: the picture is second, and with
    // three choices there is no fourth.
    EXPECT_EQ(conversationChoice(2), picture);
    EXPECT_EQ(conversationChoice(4), nullptr);
}

TEST_F(DialogTest, PointingHighlightsOnTheNextTickAndLeavingTakesItAway) {
    build();
    talk->start(&caller);
    h.ticks(1);
    const int cx = (ask->left + ask->right) / 2, cy = (ask->top + ask->bottom) / 2;
    EXPECT_EQ(ask->highlighted, 0);
    h.move(cx, cy);
    h.ticks(1);
    EXPECT_EQ(ask->highlighted, 1);
    h.move(cx, ask->top);   // on the edge: outside (the test is strict)
    h.ticks(1);
    EXPECT_EQ(ask->highlighted, 0);
    EXPECT_EQ(talk->current.get(), d0);
}

TEST_F(DialogTest, AClickPlaysTheSegmentToTheNextDialogAndUsedChoicesAreNotOfferedAgain) {
    build();
    talk->start(&caller);
    h.ticks(1);
    // Selecting needs no highlight first: the click alone marks the choice used and takes the
    // controls away.
    clickItem(ask);   // not highlighted first: still selects
    EXPECT_EQ(ask->used, 1);
    EXPECT_EQ(currentUser->controls, 0);
    EXPECT_FALSE(ask->print->shown()) << "the Dialog is hidden while the segment plays";
    EXPECT_EQ(picture->view.get(), nullptr);
    EXPECT_EQ(gameMovie->playing, 1);
    EXPECT_EQ(gameMovie->client.get(), d1);
    EXPECT_EQ(sfxState().mode, 0) << "double size";
    finishSegment();
    // Frame 20 is one past the segment's last frame, 19.
    EXPECT_EQ(gameMovie->currentFrame(), 20) << "frames 10-19 of the file";
    EXPECT_EQ(sfxIsMovieOpen(), 1) << "open between segments";
    EXPECT_EQ(talk->current.get(), d1);
    EXPECT_TRUE(courier->print->shown());
    EXPECT_EQ(currentUser->controls, 1);

    clickItem(courier);   // back to d0, without the used choice
    finishSegment();
    EXPECT_EQ(talk->current.get(), d0);
    EXPECT_FALSE(ask->print->shown());
    // Only bye and the picture are left, and bye moves up to the first line at 420.
    EXPECT_EQ(d0->shownItems().size(), 2u);
    EXPECT_EQ(bye->top, 420) << "the choices left close up";

    clickItem(picture);   // shown again after a hide: its picture came back
    finishSegment();
    EXPECT_EQ(talk->current.get(), d2);
    clickItem(money);
    finishSegment();
    // With ask and the picture used, bye is the only choice; clicking it ends the conversation at
    // once, with no segment to play.
    ASSERT_EQ(d0->shownItems().size(), 1u);
    clickItem(bye);
    EXPECT_EQ(caller.cues, 1);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_FALSE(bye->print->shown());
    EXPECT_EQ(dialogMessageGroup, kChoiceTexts) << "held until the conversation goes";
    talk->dispose();
    talk = nullptr;
    h.ticks(1);
    EXPECT_EQ(dialogMessageGroup, 0);
    EXPECT_EQ(currentConversation, nullptr);
    // The final cue count shows that disposing the conversation does not cue the caller a second
    // time.
    EXPECT_EQ(gameMovie->stop(), 1) << "the room closes the movie; its client has gone";
    EXPECT_EQ(caller.cues, 1);
}

TEST_F(DialogTest, ADialogWithEveryChoiceUsedEndsTheConversationWhenShown) {
    build();
    // Marking every choice of d0 used before start means d0 has nothing to show, so start cues the
    // caller straight away, without a tick.
    ask->used = picture->used = bye->used = 1;
    talk->start(&caller);
    EXPECT_EQ(caller.cues, 1);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_EQ(dialogMessageGroup, 0) << "the group goes back when the choices run out";
}

// No choice here has text, so the message group is never set; it must still be 0 at the end, and
// no error may stop the harness.
TEST_F(DialogTest, AConversationOfPicturesOnlyEndsNormallyWhenItsChoicesRunOut) {
    talk = new Conversation;
    currentConversation = talk;
    talk->movie = "14.avi";
    auto* first = new Dialog;
    auto* after = new Dialog;
    after->setFrames(50, 54, 0, 0);
    auto* left = new DItem;
    left->attachView(kChoiceView, 0, 0, 60, 300, after);
    first->addItem(left);
    auto* right = new DItem;
    right->attachView(kChoiceView, 0, 1, 300, 300, after);
    first->addItem(right);
    auto* back = new DItem;
    back->attachView(kChoiceView, 0, 0, 200, 300, first);
    after->addItem(back);
    talk->first = first;
    EXPECT_EQ(dialogMessageGroup, 0);

    talk->start(&caller);
    h.ticks(1);
    clickItem(left);
    finishSegment();
    clickItem(back);
    finishSegment();
    // Only right is left on first, since left was used; after's only choice, back, was used too,
    // so choosing right ends the conversation.
    EXPECT_EQ(first->shownItems().size(), 1u);
    clickItem(right);
    finishSegment();
    EXPECT_EQ(caller.cues, 1) << "'after' has nothing left: the conversation is over";
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_TRUE(h.running()) << "no fatal error";
    EXPECT_EQ(dialogMessageGroup, 0);
}

// A second attachment is refused with a box, whichever kind came first; an item with neither is
// reported only when its Dialog is shown, and it still counts among the shown items.
TEST_F(DialogTest, TextAndPictureExcludeEachOtherAndAChoiceWithNeitherIsReported) {
    build();
    DItem* both = new DItem;
    both->attachText(kChoiceTexts, 3, nullptr);
    both->attachView(kChoiceView, 0, 0, 10, 10, nullptr);
    EXPECT_EQ(both->view.get(), nullptr);
    DItem* other = new DItem;
    other->attachView(kChoiceView, 0, 0, 10, 10, nullptr);
    other->attachText(kChoiceTexts, 3, nullptr);
    EXPECT_EQ(other->print, nullptr);
    d2->addItem(both);
    d2->addItem(other);
    d2->addItem(new DItem);
    auto boxes = h.boxTexts();
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Print already attached"), boxes.end());
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "View already attached"), boxes.end());
    // d2 is made current and shown directly, without playing its segment.
    talk->current = d2;
    d2->show();
    boxes = h.boxTexts();
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Error: No Print or View attached, hide disposes of myView"),
              boxes.end());
    EXPECT_EQ(d2->shownItems().size(), 3u);
}

// The conversation is disposed five ticks into the segment to d1, so the movie loses its client
// and its end cues nobody.
TEST_F(DialogTest, DestroyingTheConversationWhileASegmentPlaysLeavesNothingToCue) {
    build();
    talk->start(&caller);
    h.ticks(1);
    clickItem(ask);
    h.ticks(5);
    talk->dispose();
    talk = nullptr;
    h.ticks(1);
    EXPECT_EQ(gameMovie->client.get(), nullptr) << "its Dialogs went with it";
    ticksUntilMovieEnds();
    EXPECT_EQ(caller.cues, 0);
    gameMovie->stop();
}

// Cueing an item with only next set plays the segment to that Dialog just as a click would; d0 is
// hidden first, as a click would hide it.
TEST_F(DialogTest, CueWithoutAChoicePlaysTheSegmentAndShowsTheNextDialog) {
    build();
    talk->start(&caller);
    h.ticks(1);
    d0->hide();
    DItem starter;
    starter.next = d2;
    starter.cue();
    finishSegment();
    EXPECT_EQ(talk->current.get(), d2);
    EXPECT_TRUE(money->print->shown());
}

// In the window the segment plays at its own size at 84, 112, which the sound layer sees shifted
// by the platform's origin.
TEST_F(DialogTest, InWindowChoicesPlayAtOwnSizeInTheSmallWindowAndTheLastForgetsTheCaller) {
    build();
    talk->windowed = 1;
    talk->start(&caller);
    h.ticks(1);
    ask->selectInWindow();
    EXPECT_EQ(sfxState().mode, 1) << "own size";
    EXPECT_EQ(gameMovie->x, 84);
    EXPECT_EQ(gameMovie->y, 112);
    EXPECT_EQ(sfxState().x, 84 + h.originX());
    finishSegment();
    EXPECT_EQ(talk->current.get(), d1);
    EXPECT_EQ(sfxIsMovieOpen(), 1);
    // With next cleared, courier ends the conversation; the caller is cued once and then dropped,
    // so nothing can cue it again.
    courier->next = nullptr;   // make it the last choice
    courier->selectInWindow();
    EXPECT_EQ(caller.cues, 1);
    EXPECT_EQ(talk->caller.get(), nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    // The movie stays open between segments, so the test stops it itself.
    gameMovie->stop();
}

} // namespace
