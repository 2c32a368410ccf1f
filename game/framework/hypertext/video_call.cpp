/*
 * Runs Blake's video call. BlakeTeletalkScript plays the opening frames, builds nine
 * TeletalkDialogs and their choices from fixed tables, runs the conversation, shows the hung-up
 * frame and ends the call. The global blakeHangUp holds the Dialogs and the conversation for
 * teardown. A Dialog that comes up with unused choices attaches a BlakeTeletalkHangUpScript, which
 * waits, plays an urging segment, then hangs up; picking a choice cancels it. A and B choices mark
 * their paired lines used in every Dialog.
 */
#include "game/framework/hypertext/video_call.h"

#include <array>

#include "dvelt/gfx/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/phone_keypad.h"

ObjectRef<BlakeHangUpObject> blakeHangUp;

namespace {

constexpr int kNoDialog = -1;

// The call's Dialogs: the segment that leads to each (B0 follows the
// opening frames 0-19, played by the call script itself).
struct CallDialog {
    int first, last;
};
constexpr std::array<CallDialog, 9> kDialogs = {{
    {0, 19}, {30, 95}, {134, 236}, {240, 383}, {390, 642}, {240, 383}, {390, 642}, {645, 704}, {705, 846},
}};

enum class ItemKind { Plain, A, B };
struct CallChoice {
    int on;     // the Dialog it is offered on
    int line;   // its text in the call's message group
    ItemKind kind;
    int next;
};
constexpr CallChoice kChoices[] = {
    {0, 0, ItemKind::Plain, 1}, {1, 1, ItemKind::Plain, 2}, {2, 2, ItemKind::A, 4}, {2, 4, ItemKind::B, 3},
    {3, 3, ItemKind::A, 6},     {4, 5, ItemKind::B, 5},     {5, 6, ItemKind::Plain, 7},
    {6, 6, ItemKind::Plain, 7}, {7, 7, ItemKind::Plain, 8},
};

// The client is cleared first, so the stop reaches no client.
void stopMovieQuietly() {
    if (!gameMovie) return;
    gameMovie->client = nullptr;
    gameMovie->stop();
}

// The call's frames at the movie's own size, kept open between segments;
// `restore` is the play's last argument.
void playCallFrames(int first, int last, Object* client, int restore = 0) {
    // Without a movie the client is cued at once, so the state machines still advance.
    if (!gameMovie) {
        if (client) client->cue();
        return;
    }
    gameMovie->setRange(first, last);
    gameMovie->play(BLAKE_CALL_MOVIE, client, 0, MOVIE_OWN_SIZE_KEEP_OPEN, restore);
}

// Each Dialog is also recorded in hangUp so that endCall can dispose it. A null hangUp still
// builds the conversation, but leaves nothing to tear it down.
Conversation* buildCall(BlakeHangUpObject* hangUp) {
    auto* talk = new Conversation;
    currentConversation = talk;
    talk->windowed = 1;
    talk->movie = BLAKE_CALL_MOVIE;
    std::array<Dialog*, kDialogs.size()> dialogs{};
    for (size_t i = 0; i < kDialogs.size(); ++i) {
        auto* d = new TeletalkDialog;
        d->setFrames(kDialogs[i].first, kDialogs[i].last, 0, 0);
        dialogs[i] = d;
        if (hangUp) hangUp->dialogs.emplace_back(d);
    }
    for (const CallChoice& c : kChoices) {
        TeletalkItem* item = nullptr;
        switch (c.kind) {
        case ItemKind::Plain: item = new TeletalkItem(c.line); break;
        case ItemKind::A: item = new TeletalkItemA(c.line); break;
        case ItemKind::B: item = new TeletalkItemB(c.line); break;
        }
        Dialog* next = c.next == kNoDialog ? nullptr : dialogs[static_cast<size_t>(c.next)];
        item->attachText(BLAKE_CALL_MESSAGES, c.line, next);
        dialogs[static_cast<size_t>(c.on)]->addLinkedItem(item, next);
    }
    talk->first = dialogs[0];
    if (hangUp) hangUp->conversation = talk;
    return talk;
}

} // namespace

// ---------------------------------------------------------------- hang-up object

BlakeHangUpObject::BlakeHangUpObject() { name = "Blake's hang up obj"; }

BlakeHangUpObject::~BlakeHangUpObject() = default;

void BlakeHangUpObject::endCall() {
    ObjectRun run(this);
    // The list is swapped out before disposing, so markUsed, which walks it, sees it empty in the
    // meantime.
    std::vector<ObjectRef<Dialog>> owned;
    owned.swap(dialogs);
    for (ObjectRef<Dialog>& ref : owned)
        if (Dialog* d = ref.get()) d->dispose();
    if (Conversation* talk = conversation.get()) {
        conversation = nullptr;
        talk->dispose();
    }
    armed = 0;
    if (blakeHangUp.get() == this) blakeHangUp = nullptr;
    dispose();
}

// ---------------------------------------------------------------- the call script

BlakeTeletalkScript::BlakeTeletalkScript() { name = "BlakeTeletalkScript"; }

BlakeTeletalkScript::~BlakeTeletalkScript() {
    // Cut short: Blake must not urge or hang up over whatever comes next.
    if (BlakeHangUpObject* hangUp = blakeHangUp.get()) {
        blakeHangUp = nullptr;
        hangUp->armed = 0;
        hangUp->attachScript(nullptr);
        hangUp->dispose();
    }
}

// State 0 blocks input, plays frames 0 to 19 and creates blakeHangUp. State 1 unblocks input and
// starts the conversation with this script as its caller. State 2 shows the hung-up frame. State 3
// tears down, sets the done flag and sends the follow-up mail.
void BlakeTeletalkScript::enterState(int) {
    switch (state) {
    case 0: {
        if (gameObject) gameObject->blockInput();
        curUseSystemCursor(CUR_ARROW);
        playCallFrames(0, 19, this, 1);
        blakeHangUp = new BlakeHangUpObject;
        break;
    }
    case 1: {
        if (gameObject) gameObject->unblockInput();
        curUseSystemCursor(CUR_ARROW);
        Conversation* talk = buildCall(blakeHangUp.get());
        talk->start(this);
        break;
    }
    case 2:
        if (gameObject) gameObject->blockInput();
        playCallFrames(BLAKE_HUNG_UP_FRAME, BLAKE_HUNG_UP_FRAME, this);
        break;
    case 3:
        if (gameObject) gameObject->unblockInput();
        if (BlakeHangUpObject* hangUp = blakeHangUp.get()) hangUp->endCall();
        dispose();
        if (storyFlags) storyFlags->set(FLAG_BLAKE_CALL_DONE);
        stopMovieQuietly();
        // The follow-up mail goes out with no read flag and no delay.
        VideoMail::sendLater(BLAKE_CALL_MAIL, BLAKE_CALL_MAIL_MOVIE, 0, 0);
        break;
    default: break;
    }
}

Script* makeBlakeTeletalkScript() { return new BlakeTeletalkScript; }

// ---------------------------------------------------------------- Dialogs and choices

void TeletalkDialog::cue() {
    ObjectRun run(this);
    // A Dialog with any unused choice arms a fresh hang-up timer before it shows. One without
    // choices, such as Dialog 8, arms none.
    bool choicesLeft = false;
    for (Node* n = firstNode(); n; n = n->next)
        if (auto* item = dynamic_cast<DItem*>(n->element()); item && !item->used) choicesLeft = true;
    if (choicesLeft)
        if (BlakeHangUpObject* hangUp = blakeHangUp.get()) hangUp->attachScript(new BlakeTeletalkHangUpScript);
    Dialog::cue();
}

void TeletalkItem::select() {
    ObjectRun run(this);
    if (BlakeHangUpObject* hangUp = blakeHangUp.get()) {
        // An urge in progress is cut off by interrupting the movie. Detaching the script drops any
        // pending wait before the base select plays on.
        if (hangUp->armed) {
            if (gameMovie) gameMovie->interrupt(0, 0);
            hangUp->armed = 0;
        }
        hangUp->attachScript(nullptr);
    }
    DItem::select();
}

// Marks every TeletalkItem carrying either line, in all the call's Dialogs, so the choice is gone
// wherever it is offered. Without blakeHangUp nothing is marked.
void TeletalkItem::markUsed(int a, int b) {
    BlakeHangUpObject* hangUp = blakeHangUp.get();
    if (!hangUp) return;
    for (ObjectRef<Dialog>& ref : hangUp->dialogs) {
        Dialog* d = ref.get();
        if (!d) continue;
        for (Node* n = d->firstNode(); n; n = n->next)
            if (auto* item = dynamic_cast<TeletalkItem*>(n->element()); item && (item->line == a || item->line == b))
                item->used = 1;
    }
}

void TeletalkItemA::select() {
    markUsed(2, 3);
    TeletalkItem::select();
}

void TeletalkItemB::select() {
    markUsed(4, 5);
    TeletalkItem::select();
}

// ---------------------------------------------------------------- the hang-up timer

BlakeTeletalkHangUpScript::BlakeTeletalkHangUpScript() { name = "BlakeTeletalkHangUpScript"; }

// State 0 waits BLAKE_URGE_SECONDS. State 1 arms the hang-up object, so a choice can interrupt the
// urge, and plays it. State 2 disarms and waits BLAKE_HANG_UP_SECONDS. State 3 shows the hung-up
// frame. State 4 ends the call and clears FLAG_BLAKE_CALLED instead of setting the done flag.
void BlakeTeletalkHangUpScript::enterState(int) {
    auto* hangUp = dynamic_cast<BlakeHangUpObject*>(client.get());
    switch (state) {
    case 0: seconds = BLAKE_URGE_SECONDS; break;
    case 1:
        if (hangUp) hangUp->armed = 1;
        playCallFrames(BLAKE_URGE_FIRST, BLAKE_URGE_LAST, this);
        break;
    case 2:
        if (hangUp) hangUp->armed = 0;
        seconds = BLAKE_HANG_UP_SECONDS;
        break;
    case 3: playCallFrames(BLAKE_HUNG_UP_FRAME, BLAKE_HUNG_UP_FRAME, this); break;
    case 4:
        if (hangUp) hangUp->endCall();
        if (storyFlags) storyFlags->clear(FLAG_BLAKE_CALLED);
        stopMovieQuietly();
        dispose();
        break;
    default: break;
    }
}
