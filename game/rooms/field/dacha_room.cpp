// The dacha. One movie played as a conversation whose screens do more than
// show their choices when the segment leading to them ends: the opening
// screen plays its own segment and then a stretch with a second icon, timed
// screens play a stretch and take a road of their own when it runs out,
// pass-through screens play straight on. They do it by cueing hidden
// choices: choices on no screen, only ever cued.
#include "game/rooms/field/dacha_room.h"

#include <array>
#include <vector>

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "game/rooms/field/dacha_logic.h"

int32_t dachaFailed = 0;

namespace {

// Plays a range of the scene's movie, left open for the next, with `client`
// cued at its end.
void playRange(Object* client, int first, int last) {
    if (!gameMovie) return;
    gameMovie->setRange(first, last);
    gameMovie->play(DACHA_MOVIE, client, 0, MOVIE_DOUBLE_KEEP_OPEN, 0);
}

void cueItem(DItem* item) {
    if (!item) return;
    ObjectRun run(item);
    item->cue();
}

// ---------------------------------------------------------------- choices

// A choice whose road ends the scene whatever comes after it (dachaRoadEnds:
// into the failure, or into the best ending) is the decision that ends the
// game: the ending begins at the click, with the scene's script (the talk's
// caller) its runner, so nothing between the click and the game over can
// act, and the screen that ends the talk cannot hand the controls back.
class DachaChoiceItem : public DItem {
public:
    explicit DachaChoiceItem(int nextScreen) : roadEnds_(dachaRoadEnds(nextScreen)) {}

protected:
    void decide() {
        if (roadEnds_) beginEnding(parent.get());
    }

private:
    bool roadEnds_;
};

class DachaTextChoice : public DachaChoiceItem {
public:
    explicit DachaTextChoice(int nextScreen) : DachaChoiceItem(nextScreen) {}
    void select() override {
        ObjectRun run(this);
        decide();
        DItem::select();
    }
};

// An icon is taken at once: its screen goes, the movie holds its frame and
// the segment of the icon's screen plays. It is never used up.
void takeIcon(DItem& icon) {
    ObjectRun run(&icon);
    if (Dialog* on = icon.parent.get()) on->hide();
    if (currentUser) currentUser->setControls(0);
    if (gameMovie) gameMovie->pause(0);
    icon.cue();
}

class DachaIconChoice : public DachaChoiceItem {
public:
    explicit DachaIconChoice(int nextScreen) : DachaChoiceItem(nextScreen) { name = "DachaIconChoice"; }
    void select() override {
        ObjectRun run(this);
        decide();
        takeIcon(*this);
    }
};

// The first click only swaps the picture (and the place it answers on); the
// second takes it like any icon.
class DachaTwoClickChoice : public DItem {
public:
    explicit DachaTwoClickChoice(int secondLoop) : secondLoop_(secondLoop) { name = "DachaTwoClickChoice"; }

    void select() override {
        ObjectRun run(this);
        if (++clicks_ >= 2) {
            takeIcon(*this);
            return;
        }
        if (View* old = view.get()) {
            view = nullptr;
            old->dispose();
        }
        auto* swapped = new View;
        swapped->setView(DACHA_ICON_VIEW);
        swapped->setLoop(secondLoop_);
        swapped->x = DACHA_TWO_CLICK_X;
        swapped->y = DACHA_ICON_Y;
        swapped->draw();
        view = swapped;   // the choice owns it: hiding the screen disposes it
        setRect(swapped->top, swapped->left, swapped->bottom, swapped->right);
    }

private:
    int secondLoop_;
    int clicks_ = 0;
};

// ---------------------------------------------------------------- screens

class DachaDialog : public Dialog {
public:
    explicit DachaDialog(const DachaScreen& screen) : screen_(screen) { name = "DachaDialog"; }

    void cue() override {
        ObjectRun run(this);
        const int was = stage++;
        switch (screen_.kind) {
        case DachaKind::Opening: opening(was); break;
        case DachaKind::Failure:
            dachaFailed = 1;
            Dialog::cue();
            break;
        case DachaKind::PassThrough: cueItem(hidden.get()); break;
        case DachaKind::Timed:
            if (was == 0) showAndWait();
            else toHiddenRoad();
            break;
        case DachaKind::TimedOnce:
            if (was == 0) showAndWait();
            else if (was == 1) toHiddenRoad();
            break;
        case DachaKind::Flag:
            flagSet(FLAG_BEST_ENDING);
            Dialog::cue();
            break;
        case DachaKind::Dialog:
        case DachaKind::Plain: Dialog::cue(); break;
        }
    }

    int stage = 0;
    ObjectRef<DItem> hidden;   // where it goes on its own
    ObjectRef<DItem> later;    // the opening's second icon, added once its segment has ended

private:
    void showAndWait() {
        Dialog::cue();
        playRange(this, altFirstFrame, altLastFrame);
    }
    // Run out without a click: a road that ends the scene (into the failure,
    // or S9's into the closing screen) is the ending beginning, with the
    // scene's script (the talk's caller) its runner.
    void toHiddenRoad() {
        if (screen_.hiddenTo && dachaRoadEnds(screen_.hiddenTo)) beginEnding(this);
        hide();
        cueItem(hidden.get());
    }
    void opening(int was) {
        if (was == 0) {
            playRange(this, firstFrame, lastFrame);
        } else if (was == 1) {
            if (DItem* icon = later.get()) addItem(icon);
            showAllButFirst();
            playRange(this, altFirstFrame, altLastFrame);
        } else if (was == 2) {
            toHiddenRoad();
        }
    }
    // The first icon has been up since the start and keeps its place: only
    // the choices after it are laid out.
    void showAllButFirst() {
        Node* head = firstNode();
        ObjectRef<Object> first(head ? head->element() : nullptr);
        if (first.get()) release(first.get());
        show();
        if (first.get()) addToFront(first.get());
    }

    const DachaScreen& screen_;
};

// The scene's conversation. Its screens go with it (their choices with them,
// a choice two screens share once); it also owns what no screen holds: the
// hidden choices, and the opening's second icon until it is added.
class DachaTalk : public Conversation {
public:
    DachaTalk() { movie = DACHA_MOVIE; }
    ~DachaTalk() override {
        for (ObjectRef<DItem>& ref : loose_) {
            DItem* item = ref.get();
            if (item && !onAScreen(item)) objDestroy(item);
        }
    }

    Dialog* screen(int n) const { return n >= 1 && n <= DACHA_SCREENS ? screens_[n - 1].get() : nullptr; }
    void build();

private:
    bool onAScreen(DItem* item) const {
        for (const ObjectRef<Dialog>& d : screens_)
            if (Dialog* dialog = d.get(); dialog && dialog->contains(item)) return true;
        return false;
    }
    DItem* makeChoice(const DachaChoice& c);

    std::array<ObjectRef<Dialog>, DACHA_SCREENS> screens_;
    std::vector<ObjectRef<DItem>> loose_;
};

DItem* DachaTalk::makeChoice(const DachaChoice& c) {
    Dialog* next = screen(c.next);
    switch (c.kind) {
    case DachaChoiceKind::Text: {
        auto* item = new DachaTextChoice(c.next);
        item->attachText(DACHA_TEXT, c.line, next);
        return item;
    }
    case DachaChoiceKind::Icon:
    case DachaChoiceKind::Later: {
        auto* item = new DachaIconChoice(c.next);
        item->attachView(DACHA_ICON_VIEW, c.loop, 0, c.x, DACHA_ICON_Y, next);
        return item;
    }
    case DachaChoiceKind::TwoClick: {
        auto* item = new DachaTwoClickChoice(DACHA_TWO_CLICK_LOOP);
        item->attachView(DACHA_ICON_VIEW, c.loop, 0, c.x, DACHA_ICON_Y, next);
        return item;
    }
    case DachaChoiceKind::None: break;
    }
    return nullptr;
}

// The choice object an earlier screen offers on this line.
DItem* sharedText(const std::array<std::array<DItem*, 4>, DACHA_SCREENS>& made, const DachaChoice& c) {
    const DachaScreen& earlier = dachaScreen(c.sameAs);
    for (size_t i = 0; i < earlier.choices.size(); ++i)
        if (earlier.choices[i].kind == DachaChoiceKind::Text && earlier.choices[i].line == c.line)
            return made[static_cast<size_t>(c.sameAs - 1)][i];
    return nullptr;
}

void DachaTalk::build() {
    currentConversation = this;
    for (int n = 1; n <= DACHA_SCREENS; ++n) {
        const DachaScreen& row = dachaScreen(n);
        Dialog* d = row.kind == DachaKind::Dialog ? new Dialog : new DachaDialog(row);   // joins this talk
        d->setFrames(row.first, row.last, row.altFirst, row.altLast);
        screens_[static_cast<size_t>(n - 1)] = d;
    }
    std::array<std::array<DItem*, 4>, DACHA_SCREENS> made{};
    for (int n = 1; n <= DACHA_SCREENS; ++n) {
        const DachaScreen& row = dachaScreen(n);
        Dialog* d = screen(n);
        auto* dacha = dynamic_cast<DachaDialog*>(d);
        for (size_t i = 0; i < row.choices.size(); ++i) {
            const DachaChoice& c = row.choices[i];
            DItem* item = c.sameAs ? sharedText(made, c) : makeChoice(c);
            made[static_cast<size_t>(n - 1)][i] = item;
            if (!item) continue;
            if (c.kind == DachaChoiceKind::Later) {
                loose_.emplace_back(item);
                if (dacha) dacha->later = item;
                continue;
            }
            d->addItem(item);
        }
        if (row.hiddenTo && dacha) {
            auto* hidden = new DItem;
            hidden->attachText(DACHA_TEXT, DACHA_HIDDEN_LINE, screen(row.hiddenTo));
            loose_.emplace_back(hidden);
            dacha->hidden = hidden;
        }
    }
    first = screen(1);
}

// ---------------------------------------------------------------- the scene

ObjectRef<DachaTalk> talk;
KitHeldView icons{DACHA_ICON_VIEW};
void holdIcons() { icons.hold(); }

// The conversation goes with every screen and choice it made.
void disposeTalk() {
    DachaTalk* t = talk.get();
    talk = nullptr;
    if (!t || t->isDoomed() || t->inDeathList()) return;
    t->dispose();
    if (inputMode == MODE_CONVERSATION) inputMode = MODE_NORMAL;
}

void startTalk(StepScript& s) {
    auto* t = new DachaTalk;
    talk = t;
    t->build();
    t->start(&s);
    if (Dialog* opening = t->screen(1)) {
        ObjectRun run(opening);
        opening->cue();
    }
}

// The conversation has ended.
void endTalk(StepScript&) {
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    disposeTalk();
    icons.release();
}

void leave(StepScript&) {
    if (interfaceBar) interfaceBar->enable();
    if (!dachaFailed) flagSet(FLAG_DACHA_SURVIVED);
    gameOver(dachaEndingReason(dachaFailed != 0));
}

constexpr Step kScript79000Steps[] = {
    step::range(DACHA_MOVIE, 0, 972, MOVIE_DOUBLE_KEEP_OPEN),
    step::call(startTalk),
    {.run = endTalk, .end = StepEnd::Ticks, .count = 2},
    step::call(leave),
};
constexpr ScriptTable kScript79000{"Script79000", kScript79000Steps};

class Rm79000 : public KitRoom {
public:
    Rm79000() : KitRoom(kRm79000Table) {}
    // Left mid-scene (a restore): the talk and the lock go too.
    ~Rm79000() override {
        disposeTalk();
        icons.release();
    }
};

void ambientStops() {
    if (ambientSound) ambientSound->stop();
}
void freshTry() { dachaFailed = 0; }
constexpr EntryStep kEntry79000[] = {KitStep::RoomInit,   ambientStops,        KitStep::WaitCursor,
                                     holdIcons,           KitStep::BarEntered, KitStep::ControlsOn,
                                     freshTry,            KitStep::Entry};

} // namespace

const RoomTable kRm79000Table{.name = "Rm79000", .entry = &kScript79000, .steps = kEntry79000};

Room* makeRm79000() { return new Rm79000; }

Conversation* dachaConversation() { return talk.get(); }

Dialog* dachaScreenDialog(int n) {
    DachaTalk* t = talk.get();
    return t ? t->screen(n) : nullptr;
}

DItem* dachaHiddenChoice(int n) {
    auto* screen = dynamic_cast<DachaDialog*>(dachaScreenDialog(n));
    return screen ? screen->hidden.get() : nullptr;
}
