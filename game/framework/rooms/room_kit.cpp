/*
 * Turns the rows of a RoomTable into game objects. KitExit, KitFeature and KitView wrap a base
 * class, keep a reference to their row, and answer highlights and clicks from its fields;
 * close-ups become a KitInset holding KitInsetFeatures. KitRoom::init runs a list of entry steps
 * (the table's own, or one of two standard lists), and build adds rows in the table's order. Room
 * changes go through the room registry, falling back to a StandInRoom. Every object holds its row
 * by reference, so tables must outlive the objects built from them.
 */
#include "game/framework/rooms/room_kit.h"

#include <algorithm>

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_objects.h"

namespace {

bool lists(const KitVerbs& verbs, int verb) {
    // Verb 0 never matches. The list ends at its first 0, and an ANY_VERB entry matches any other
    // verb.
    if (verb == 0) return false;
    for (int16_t v : verbs) {
        if (v == 0) break;
        if (v == verb || v == ANY_VERB) return true;
    }
    return false;
}

// A row answers to the verb the click carries, or, while an item is in
// hand, to that item's verb (the click itself still carries verb 1).
bool answers(const KitVerbs& verbs, int verb) {
    // Example: with the lock pick in hand, a click carries verb 1 and heldItemVerb 8, so a row
    // listing 8 answers.
    return lists(verbs, verb) || (verb == VERB_NORMAL && lists(verbs, heldItemVerb));
}

void addVerbs(Feature& feature, const KitVerbs& verbs) {
    for (int16_t v : verbs) {
        if (v == 0) break;
        feature.addVerb(v);
    }
}

void showNormalCursor() {
    if (normalCursor) normalCursor->showNormalImage();
}

// A lit exit or door: its direction cursor becomes the game cursor and
// plays, unless it is to stand still.
void lightWith(Feature& feature, KitCursor which, bool still = false) {
    Cursor* cursor = kitCursor(which);
    // With no direction cursor (Normal, or not created yet) or no game object, the plain Feature
    // highlight runs, bypassing any override in Base.
    if (!cursor || !gameObject) {
        feature.Feature::highlight();
        return;
    }
    gameObject->setGameCursor(cursor);
    if (!still) feature.animateCursor();
}

template <class Base>
class KitExit : public Base {
public:
    explicit KitExit(const ExitRow& row) : row_(row) {
        this->name = row.name;
        // Exits are given only the plain verb.
        this->addVerb(VERB_NORMAL);
        this->setRect(row.rect.x, row.rect.y, row.rect.w, row.rect.h);
    }
    void highlight() override {
        if (!isClosed()) lightWith(*this, row_.cursor, row_.still);
    }
    // The gun does not leave; an item in hand still clicks with verb 1.
    int actOnVerb(int verb) override {
        // Returning 0 passes other verbs to what lies below.
        if (verb != VERB_NORMAL) return 0;
        if (isClosed()) return 1;
        // `answer` replaces both act and the room switch.
        if (row_.answer) return row_.answer();
        if (row_.act) row_.act();
        // `leadsTo` is asked at the click; a null destination skips the switch, but the click is
        // still taken.
        if (const char* to = row_.leadsTo ? row_.leadsTo() : row_.to) kitSwitchRoom(to);
        return 1;
    }

private:
    bool isClosed() const { return row_.closed && row_.closed(); }
    const ExitRow& row_;
};

template <class Base>
class KitFeature : public Base {
public:
    explicit KitFeature(const FeatureRow& row) : row_(row) {
        this->name = row.name;
        addVerbs(*this, row.verbs);
        this->setRect(row.rect.x, row.rect.y, row.rect.w, row.rect.h);
    }
    void highlight() override {
        if (!isLive()) return;
        // `ownCursor` takes priority over `cursor`; a null result leaves the cursor as it is.
        if (row_.ownCursor) {
            if (Cursor* own = row_.ownCursor(); own && gameObject) gameObject->setGameCursor(own);
        } else if (row_.cursor == KitCursor::Normal) {
            Base::highlight();
        } else {
            lightWith(*this, row_.cursor, row_.still);
        }
    }
    int actOnVerb(int verb) override {
        // A feature that is not live, or that does not answer the verb, passes the click on.
        if (!isLive() || !answers(row_.verbs, verb)) return 0;
        if (row_.answer) return row_.answer(*this, verb);
        // Without an answer, act, close-up and room switch all run, in that order, for whichever
        // fields are set.
        if (row_.act) row_.act(*this, verb);
        if (row_.closeUp) kitOpenCloseUp(*row_.closeUp);
        if (row_.to) kitSwitchRoom(row_.to);
        return 1;
    }

private:
    bool isLive() const { return !row_.live || row_.live(); }
    const FeatureRow& row_;
};

template <class Base>
class KitView : public Base {
public:
    explicit KitView(const ViewRow& row) : row_(row) {
        this->name = row.name;
        addVerbs(*this, row.verbs);
    }
    void highlight() override {
        if (!row_.quiet) Base::highlight();
    }
    int actOnVerb(int verb) override {
        // An empty verb list lets act take every click; without an act the view takes none.
        // Example: verbs {} with an act takes a gun click.
        if (!row_.act || (row_.verbs[0] != 0 && !answers(row_.verbs, verb))) return 0;
        row_.act(*this, verb);
        return 1;
    }

private:
    const ViewRow& row_;
};

class KitInsetFeature : public InsetFeature {
public:
    explicit KitInsetFeature(const InsetFeatureRow& row) : row_(row) {
        name = row.name;
        setRect(row.rect.x, row.rect.y, row.rect.w, row.rect.h);
    }
    // A close-up's features act on any click.
    int actOnVerb(int verb) override {
        // Any verb reaches act; there is no verb list.
        if (!row_.act) return 0;
        row_.act(*this, verb);
        return 1;
    }

private:
    const InsetFeatureRow& row_;
};

class KitInset : public Inset {
public:
    KitInset(const CloseUpTable& table, Object* whoToCue) : table_(table) {
        name = table.name;
        initWithCaller(table.view, table.rect.x, table.rect.y, table.rect.w, table.rect.h, whoToCue);
        // Features are made only after initWithCaller has set the close-up up.
        for (const InsetFeatureRow& row : table.features) new KitInsetFeature(row);
        showNormalCursor();
        if (table.opened) table.opened(table.code);
    }
    int actOnVerb(int verb) override {
        // onClick takes a plain click first, then takesPlainClick swallows it; anything else goes
        // to Inset.
        if (verb == VERB_NORMAL && table_.onClick) {
            table_.onClick(*this);
            return 1;
        }
        return table_.takesPlainClick && verb == VERB_NORMAL ? 1 : Inset::actOnVerb(verb);
    }
    void dispose() override {
        // `closing_` keeps `closed` from being told twice when dispose runs more than once.
        if (!closing_ && table_.closed) {
            closing_ = true;
            table_.closed();
        }
        // Read first: the close may delete the close-up at once.
        void (*back)() = closedByEdge ? table_.leftByEdge : nullptr;
        closedByEdge = false;
        Inset::dispose();
        // Runs after the close-up is gone, so it may open the one this close-up came from.
        if (back) back();
    }

private:
    const CloseUpTable& table_;
    bool closing_ = false;
};

// The stand-in's one way out.
constexpr ExitRow kStandInExit{.name = "SouthExit", .base = ExitBase::South, .to = "Rm1000"};

// A room that has no table: its picture, a south exit to Rm1000, and the input handed straight
// back.
class StandInRoom : public Room {
public:
    explicit StandInRoom(const std::string& roomName) { name = roomName; }
    void init() override {
        // Example: "Rm36600" draws picture 36600; a name with no number gives -1, the same as
        // PICTURE_BLACK.
        drawPic(std::max(roomNumberOf(name), PICTURE_BLACK));
        Room::init();
        // The exit is added after Room::init, as in the standard step order.
        kitAddExit(kStandInExit);
        if (interfaceBar) interfaceBar->roomEntered();
        if (gameObject) gameObject->unblockInput();
    }
};

} // namespace

// Normal always gives null; a direction whose cursor is not created yet also gives null.
Cursor* kitCursor(KitCursor which) {
    switch (which) {
    case KitCursor::Normal: return nullptr;
    case KitCursor::South: return SouthCursor;
    case KitCursor::North: return northCursor;
    case KitCursor::North2: return northCursor2;
    case KitCursor::East: return eastCursor;
    case KitCursor::West: return westCursor;
    case KitCursor::NorthEast: return NortheastCursor;
    case KitCursor::NorthWest: return NorthwestCursor;
    case KitCursor::SouthEast: return SoutheastCursor;
    case KitCursor::SouthWest: return SouthwestCursor;
    }
    return nullptr;
}

Feature* kitAddExit(const ExitRow& row) {
    // SouthExit waits for the pointer to rest; every other exit uses ExitFeature.
    if (row.base == ExitBase::South) return new KitExit<SouthExit>(row);
    return new KitExit<ExitFeature>(row);
}

Feature* kitAddFeature(const FeatureRow& row) {
    if (row.label) return new KitFeature<TextFeature>(row);
    return new KitFeature<Feature>(row);
}

View* kitAddView(const ViewRow& row) {
    View* view = nullptr;
    Prop* prop = nullptr;
    // Both Forward and ByScript make a Prop, but only Forward gets a cycler here. ByScript props
    // are left for their script.
    if (row.cycle != Cycling::None) {
        prop = new KitView<Prop>(row);
        prop->cycleSpeed = row.cycleSpeed;
        view = prop;
    } else {
        view = new KitView<View>(row);
    }
    view->setView(row.view);
    view->loop = row.loop;
    view->cel = row.cel;
    // init follows view, loop and cel; opacity and priority are applied after it.
    view->init(row.x, row.y);
    if (row.opaque) view->makeOpaque();
    if (row.priority >= 0) view->setPriority(row.priority);
    if (prop && row.cycle == Cycling::Forward) prop->attachCycler(new Forward(prop));
    showNormalCursor();
    return view;
}

Inset* kitOpenCloseUp(const CloseUpTable& table, Object* caller) { return new KitInset(table, caller); }

Feature* kitAddInsetFeature(const InsetFeatureRow& row) { return new KitInsetFeature(row); }

void KitHeldView::hold() {
    // Loads, then locks; release unlocks only while `held_` is set.
    resGet(view_, RES_VIEW);
    resLock(view_, RES_VIEW);
    held_ = true;
}

void KitHeldView::release() {
    if (!held_) return;
    resUnlock(view_, RES_VIEW);
    held_ = false;
}

void kitPlayAlert(int sound) {
    // The same sound already playing is left alone; any other request takes over the alert sound.
    if (!alertSound || (alertSound->number == sound && alertSound->isPlaying())) return;
    alertSound->number = sound;
    alertSound->play();
}

void kitRelight() {
    if (currentHotspot && gameObject) gameObject->restoreCursor();
}

void kitSwitchRoom(const char* roomName) {
    // With no game, no name, or a refused change, nothing is built.
    if (!gameObject || !roomName || roomChangeRefused()) return;
    Room* next = buildRoomNamed(roomName);
    gameObject->switchRoom(next ? next : makeStandInRoom(roomName));
}

Room* makeStandInRoom(const std::string& roomName) { return new StandInRoom(roomName); }

int roomNumberOf(const std::string& roomName) {
    // The name must be "Rm" followed by at least one character, all of them digits. The guard
    // before each new digit allows at most 8 digits. Examples: "Rm36600" gives 36600, "Rm" gives
    // -1, "Rm12a" gives -1.
    if (roomName.size() < 3 || roomName.compare(0, 2, "Rm") != 0) return -1;
    int number = 0;
    for (size_t i = 2; i < roomName.size(); ++i) {
        char c = roomName[i];
        if (c < '0' || c > '9' || number > 9999999) return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// ---------------------------------------------------------------- KitRoom

KitRoom::KitRoom(const RoomTable& table) : table_(table) {
    name = table.name;
    showMode = 0;
}

KitRoom::~KitRoom() {
    // The movie is stopped only when this room is its client.
    if (gameMovie && gameMovie->client.get() == this) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    // kitEndConversation acts only while the live flag is set, or on the last talk for a table
    // without one.
    if (table_.conversation) kitEndConversation(*table_.conversation);
}

Script* KitRoom::makeEntryScript() { return table_.entry ? new StepScript(*table_.entry) : nullptr; }

void KitRoom::cue() {
    const MovieLoop& loop = table_.loop;
    if (!loop.file || !gameMovie) return;
    gameMovie->setRange(loop.first, loop.last);
    // The room is the movie's client, so the end of each pass cues the room again and the range
    // replays.
    gameMovie->play(loop.file, this, 0, MOVIE_DOUBLE_KEEP_OPEN, 0);
}

namespace {
constexpr EntryStep kStandardSteps[] = {KitStep::Picture,    KitStep::RoomInit,   KitStep::Build, KitStep::Ambience,
                                        KitStep::BarEntered, KitStep::ControlsOn, KitStep::Entry};
constexpr EntryStep kControlsOffSteps[] = {KitStep::Picture,  KitStep::RoomInit,   KitStep::Build,
                                           KitStep::Ambience, KitStep::BarEntered, KitStep::Entry};
} // namespace

void KitRoom::init() {
    // The table's own steps win; otherwise the standard list, less ControlsOn when the controls
    // stay off.
    if (!table_.steps.empty()) runSteps(table_.steps);
    else if (table_.controlsStayOff) runSteps(kControlsOffSteps);
    else runSteps(kStandardSteps);
}

void KitRoom::runSteps(std::span<const EntryStep> steps) {
    for (const EntryStep& step : steps)
        if (!runStep(step)) return;
}

bool KitRoom::runStep(const EntryStep& step) {
    switch (step.step) {
    case KitStep::Picture: showPicture(); break;
    case KitStep::RoomInit: Room::init(); break;
    case KitStep::Build: build(); break;
    case KitStep::Exits:
        for (const ExitRow& row : table_.exits) kitAddExit(row);
        break;
    case KitStep::Features:
        for (const FeatureRow& row : table_.features) kitAddFeature(row);
        break;
    case KitStep::Views:
        for (const ViewRow& row : table_.views) kitAddView(row);
        break;
    case KitStep::Ambience: startAmbience(); break;
    case KitStep::BarEntered:
        if (interfaceBar) interfaceBar->roomEntered();
        break;
    case KitStep::BarOn:
        if (interfaceBar) interfaceBar->enable();
        break;
    case KitStep::BarOff:
        if (interfaceBar) interfaceBar->disable();
        break;
    case KitStep::ControlsOn:
        if (gameObject) gameObject->unblockInput();
        break;
    case KitStep::WaitCursor: curUseSystemCursor(CUR_WAIT); break;
    case KitStep::Entry:
        if (Script* entry = makeEntryScript()) attachScript(entry);
        break;
    case KitStep::Scene:
        // With a scene, its script replaces the rest of the entry: false stops the later steps,
        // Entry and ControlsOn among them.
        if (const ScriptTable* scene = table_.scene ? table_.scene() : nullptr) {
            attachScript(new StepScript(*scene));
            return false;
        }
        break;
    case KitStep::Own:
        // Each EntryStep constructor sets only one of the two functions.
        if (step.own) step.own(*this);
        if (step.ownAlone) step.ownAlone();
        break;
    }
    return true;
}

void KitRoom::showPicture() {
    if (table_.picture != PICTURE_KEEP) drawPic(table_.picture);
}

void KitRoom::build() {
    // FeaturesFirst gives features, exits, views; ExitsFirst gives exits, features, views. Views
    // always come last.
    if (table_.order == KitOrder::FeaturesFirst)
        for (const FeatureRow& row : table_.features) kitAddFeature(row);
    for (const ExitRow& row : table_.exits) kitAddExit(row);
    if (table_.order == KitOrder::ExitsFirst)
        for (const FeatureRow& row : table_.features) kitAddFeature(row);
    for (const ViewRow& row : table_.views) kitAddView(row);
}

void KitRoom::startAmbience() {
    // NO_AMBIENCE leaves the current music as it is; any other number plays in ambienceMode.
    if (table_.ambience == STOP_AMBIENCE) stopRoomMusic();
    else if (table_.ambience != NO_AMBIENCE) playRoomMusic(table_.ambience, table_.ambienceMode);
}
