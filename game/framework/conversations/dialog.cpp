/*
 * Runs branching conversations in which each Dialog is a screen of choices and each DItem is one
 * choice, shown as text or as a picture. Conversation::start shows the first Dialog and routes
 * events to the current one. Picking a choice marks it used, turns the controls off and plays the
 * next Dialog's frame range of the conversation movie. That Dialog is cued when the movie ends,
 * becomes current and shows its unused choices. When a choice has no next Dialog, or a shown
 * Dialog has no unused choices left, normal input returns and the caller is cued. The first text
 * group read is locked in dialogMessageGroup until the conversation ends.
 */
#include "game/framework/conversations/dialog.h"

#include "dvelt/gfx/advmsg.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/playarea.h"
#include "dvelt/gfx/wintext.h"
#include "game/framework/game/game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/views/print.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"

// Dialogs built or linked while this is set are adopted by it and destroyed with it.
Conversation* currentConversation = nullptr;
// Zero means no group is locked. Otherwise it holds the first group a text choice was read from.
int32_t dialogMessageGroup = 0;

namespace {

// The conversation font: choices are measured in it to centre them.
constexpr int kFontFace = 2;
// Also the vertical step between stacked text choices.
constexpr int kFontHeight = 18;

void controlsOn(int on) {
    if (currentUser) currentUser->setControls(on);
}

void cueObject(Object* target) {
    if (!target) return;
    ObjectRun run(target);
    target->cue();
}

// Calling it twice does no harm, because the group is zeroed after its unlock.
void releaseMessageGroup() {
    if (dialogMessageGroup == 0) return;
    resUnlock(dialogMessageGroup, RES_TEXT);
    dialogMessageGroup = 0;
}

} // namespace

// ---- Conversation -----------------------------------------------------------------------

Conversation::Conversation() = default;

// Swapping the list out first means the loop never walks dialogs_ while Dialogs are being
// destroyed.
Conversation::~Conversation() {
    if (currentConversation == this) currentConversation = nullptr;
    // Its Dialogs go with it, at once (their items and pictures with them).
    // The input mode is left alone: the conversation is over by now, or its
    // owner is in the middle of something else.
    std::vector<ObjectRef<Dialog>> owned;
    owned.swap(dialogs_);
    for (auto& ref : owned) objDestroy(ref.get());
    // The group is no longer in use once the conversation has gone.
    releaseMessageGroup();
}

// Duplicates are skipped so that each Dialog is destroyed only once. The back-link is still set on
// every call.
void Conversation::adopt(Dialog* dialog) {
    if (!dialog) return;
    dialog->conversation = this;
    for (auto& ref : dialogs_)
        if (ref.get() == dialog) return;
    dialogs_.emplace_back(dialog);
}

// The caller is kept so that it can be cued when the conversation runs out of choices.
void Conversation::start(Object* newCaller) {
    ObjectRun run(this);
    current = first.get();
    caller = newCaller;
    inputMode = MODE_CONVERSATION;
    if (Dialog* d = first.get()) {
        ObjectRun runDialog(d);
        d->show();
    }
}

// Always reports the event as handled, even when there is no current Dialog.
int Conversation::onEvent(EventRecord* event) {
    ObjectRun run(this);
    if (Dialog* d = current.get()) {
        ObjectRun runDialog(d);
        d->onEvent(event);
    }
    return 1;
}

// Clearing the global stops later Dialogs from being adopted by a disposed conversation.
void Conversation::dispose() {
    if (currentConversation == this) currentConversation = nullptr;
    Object::dispose();
}

// ---- Dialog -----------------------------------------------------------------------------

Dialog::Dialog() {
    name = "Dialog";
    if (currentConversation) currentConversation->adopt(this);
}

Dialog::~Dialog() = default;

// startY is where show() begins stacking the choices each time.
void Dialog::reset(int newX, int newY) {
    name = "Dialog";
    x = newX;
    startY = currentY = newY;
}

// playSegment plays the first and last frames of the Dialog a choice leads to.
void Dialog::setFrames(int newFirst, int newLast, int alternateFirst, int alternateLast) {
    firstFrame = newFirst;
    lastFrame = newLast;
    altFirstFrame = alternateFirst;
    altLastFrame = alternateLast;
}

// Adopting here also covers a Dialog built before the conversation became current.
void Dialog::addItem(DItem* item) {
    add(item);
    if (item) item->parent = this;
    if (currentConversation) currentConversation->adopt(this);
}

void Dialog::addLinkedItem(DItem* item, Dialog* nextDialog) {
    addItem(item);
    if (nextDialog && currentConversation) currentConversation->adopt(nextDialog);
    if (item) item->next = nextDialog;
}

// A text choice is centred and stacked downward. For example, a 200-wide choice at currentY 300
// gets the rectangle 300–318 and moves currentY to 318. Dialog::x is overwritten for each item.
bool Dialog::layOut(DItem* item) {
    if (item->print) {
        Print* p = item->print;
        txtSetFont(kFontFace, kFontHeight, TXT_BOLD);
        int w = txtWidth(p->text.c_str());
        x = (APP_PLAY_WIDTH - w) / 2;
        p->x = x;
        p->y = currentY;
        p->redraw();
        currentY += kFontHeight;
        item->textWidth = w;
        item->setRect(currentY - kFontHeight, x, currentY, x + w);
        return true;
    }
    // A picture choice shown again needs its View back: hiding disposed it.
    View* v = item->view.get();
    // hide() disposes picture Views, so a picture is rebuilt here from its stored view, loop, cel
    // and position.
    if (!v && item->hasPicture_) v = item->makeView();
    if (v) {
        v->init(v->x, v->y);
        item->setRect(v->top, v->left, v->bottom, v->right);
        return true;
    }
    errInfo("Error: No Print or View attached, hide disposes of myView");
    return false;
}

// The items are gathered into refs first, and any item whose ref no longer resolves is skipped.
void Dialog::show() {
    ObjectRun run(this);
    currentY = startY;
    bool anyShown = false;
    std::vector<ObjectRef<DItem>> items;
    for (Node* n = firstNode(); n; n = n->next)
        if (auto* item = dynamic_cast<DItem*>(n->element())) items.emplace_back(item);
    for (auto& ref : items) {
        DItem* item = ref.get();
        if (!item || item->used) continue;
        item->parent = this;
        if (layOut(item)) anyShown = true;
    }
    // Controls return whether or not any choice is left.
    controlsOn(1);
    if (anyShown) return;

    // Every choice has been used: the conversation is over. A conversation
    // of picture choices only never held a message group, and ends the same.
    inputMode = MODE_NORMAL;
    if (Conversation* c = conversation.get()) cueObject(c->caller.get());
    releaseMessageGroup();
}

// Text is only erased and kept for the next show, while picture Views are disposed.
void Dialog::hide() {
    for (Node* n = firstNode(); n; n = n->next) {
        auto* item = dynamic_cast<DItem*>(n->element());
        if (!item) continue;
        if (item->print) item->print->erase();
        if (View* v = item->view.get()) {
            item->view = nullptr;
            v->dispose();
        }
    }
}

// Only unused choices that are actually on screen count, in list order. conversationChoice numbers
// its choices from this list.
std::vector<DItem*> Dialog::shownItems() {
    std::vector<DItem*> shown;
    for (Node* n = firstNode(); n; n = n->next) {
        auto* item = dynamic_cast<DItem*>(n->element());
        if (!item || item->used) continue;
        if ((item->print && item->print->shown()) || (item->view.get() && item->view->drawn()))
            shown.push_back(item);
    }
    return shown;
}

// The early return stops a Dialog that is already current from being laid out twice.
void Dialog::cue() {
    ObjectRun run(this);
    Conversation* c = conversation.get();
    if (!c || c->current.get() == this) return;
    c->current = this;
    show();
}

// The items are disposed through refs before the list lets go of them. Input goes back to normal
// because the Dialog cannot continue.
void Dialog::dispose() {
    ObjectRun run(this);
    std::vector<ObjectRef<DItem>> items;
    for (Node* n = firstNode(); n; n = n->next)
        if (auto* item = dynamic_cast<DItem*>(n->element())) items.emplace_back(item);
    for (auto& ref : items)
        if (DItem* item = ref.get()) item->dispose();
    releaseAll();
    inputMode = MODE_NORMAL;
    objDestroy(this);
}

// ---- DItem ------------------------------------------------------------------------------

DItem::DItem() { name = "DItem"; }

DItem::~DItem() {
    objDestroy(print);
    print = nullptr;
    View* v = view.get();
    view = nullptr;
    objDestroy(v);
}

// A choice is either text or a picture, never both. A missing line gives empty text. Only the
// first group used while no group is held gets locked.
void DItem::attachText(int group, int line, Dialog* nextDialog) {
    if (hasPicture_) {
        errInfo("View already attached");
        return;
    }
    const char* text = msgGet(group, line, nullptr);
    if (!print) print = new Print;
    print->text = text ? text : "";
    print->hasText = true;
    if (dialogMessageGroup == 0) {
        dialogMessageGroup = group;
        resLock(group, RES_TEXT);
    }
    next = nextDialog;
    if (nextDialog && currentConversation) currentConversation->adopt(nextDialog);
}

// The picture's numbers are kept so that makeView can rebuild the View after hide().
void DItem::attachView(int viewNumber, int loop, int cel, int atX, int atY, Dialog* nextDialog) {
    if (print) {
        errInfo("Print already attached");
        return;
    }
    hasPicture_ = true;
    pictureView_ = viewNumber;
    pictureLoop_ = loop;
    pictureCel_ = cel;
    pictureX_ = atX;
    pictureY_ = atY;
    if (!view.get()) makeView();
    next = nextDialog;
    if (nextDialog && currentConversation) currentConversation->adopt(nextDialog);
}

View* DItem::makeView() {
    auto* v = new View;
    v->view = pictureView_;
    v->loop = pictureLoop_;
    v->cel = pictureCel_;
    v->x = pictureX_;
    v->y = pictureY_;
    view = v;
    return v;
}

void DItem::setRect(int newTop, int newLeft, int newBottom, int newRight) {
    top = newTop;
    left = newLeft;
    bottom = newBottom;
    right = newRight;
}

// Edges do not count as hits. With left 100 and right 300, x 100 misses and x 101 hits. The first
// hover only highlights and returns 0. Leaving the rectangle removes the highlight.
int DItem::onEvent(EventRecord* event) {
    if (used || !currentUser || !currentUser->controls || !event) return 0;
    const int16_t ex = event->x, ey = event->y;
    if (left < ex && ex < right && top < ey && ey < bottom) {
        if (!highlighted && eventType == EVENT_NONE) {
            highlighted = 1;
            if (print && print->shown()) print->highlight(1);
            return 0;
        }
        if (eventType == EVENT_LEFT_UP && currentUser->controls) {
            ObjectRun run(this);
            select();
            return 1;
        }
        return 0;
    }
    if (highlighted) {
        highlighted = 0;
        if (print && print->shown()) print->highlight(0);
    }
    return 0;
}

// The range comes from the Dialog being led to, which is handed to the movie along with the
// conversation's file. inWindow picks playSmall over full play.
void DItem::playSegment(bool inWindow, int playMode) {
    Dialog* nextDialog = next.get();
    Conversation* c = nextDialog ? nextDialog->conversation.get() : nullptr;
    if (!nextDialog || !c || c->movie.empty() || !gameMovie) {
        errInfo("NO movie to play!!!");
        return;
    }
    gameMovie->setRange(nextDialog->firstFrame, nextDialog->lastFrame);
    if (inWindow) gameMovie->playSmall(c->movie.c_str(), nextDialog, playMode);
    else gameMovie->play(c->movie.c_str(), nextDialog, 0, playMode, 0);
}

// The conversation ref is held because cueing the caller may end the conversation. The caller is
// then cleared only if the conversation still exists.
void DItem::selectWith(bool inWindow) {
    ObjectRun run(this);
    controlsOn(0);
    used = 1;
    Dialog* parentDialog = parent.get();
    Conversation* c = parentDialog ? parentDialog->conversation.get() : currentConversation;
    ObjectRef<Conversation> conversationRef(c);
    if (!next.get()) {
        if (parentDialog) parentDialog->hide();
        inputMode = MODE_NORMAL;
        if (c) cueObject(c->caller.get());
        if (inWindow && conversationRef.get()) conversationRef->caller = nullptr;
        return;
    }
    Conversation* nextConversation = next->conversation.get();
    if (!nextConversation || nextConversation->movie.empty()) {
        errInfo("NO movie to play!!!");
        return;
    }
    // A windowed conversation plays at the movie's own size, and any other conversation plays
    // doubled. Both keep the movie open.
    int playMode = nextConversation->windowed ? MOVIE_OWN_SIZE_KEEP_OPEN : MOVIE_DOUBLE_KEEP_OPEN;
    ObjectRef<Dialog> parentRef(parentDialog);
    playSegment(inWindow, playMode);
    // The parent is hidden only after the play starts. A choice that leads back to its own Dialog
    // leaves that Dialog shown, since Dialog::cue would not show it again.
    if (Dialog* p = parentRef.get(); p && p != next.get()) p->hide();
}

void DItem::select() { selectWith(false); }
void DItem::selectInWindow() { selectWith(true); }

void DItem::cue() {
    ObjectRun run(this);
    playSegment(false, MOVIE_DOUBLE_KEEP_OPEN);
}

void DItem::cueInWindow() {
    ObjectRun run(this);
    playSegment(true, MOVIE_DOUBLE_KEEP_OPEN);
}

// Each pointer is cleared before its object is disposed, so the destructor does not act on them
// again.
void DItem::dispose() {
    if (print) {
        Print* p = print;
        print = nullptr;
        p->dispose();
    }
    if (View* v = view.get()) {
        view = nullptr;
        v->dispose();
    }
    Object::dispose();
}

// ---- helpers ----------------------------------------------------------------------------

DItem* conversationChoice(int n) {
    // Counts from 1 among the shown choices, so n 2 gives the second one. Out of range, or with no
    // current Dialog, it gives null.
    Conversation* c = currentConversation;
    Dialog* d = c ? c->current.get() : nullptr;
    if (!d || n < 1) return nullptr;
    std::vector<DItem*> shown = d->shownItems();
    return n <= static_cast<int>(shown.size()) ? shown[static_cast<size_t>(n) - 1] : nullptr;
}

// Both globals are simply cleared, and no resource is unlocked here.
void conversationReset() {
    currentConversation = nullptr;
    dialogMessageGroup = 0;
}
