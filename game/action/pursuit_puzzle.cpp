// The pursuit puzzle's host: the board on screen, the turn clock, the
// briefing, map switches, scans and every ending.
#include <algorithm>

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "dvelt/sound/winsndh.h"
#include "game/action/pursuit_objects.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/game/main_game.h"
#include "game/framework/objects/random.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"

namespace action {

// Set to a fresh list by init before the agents are made, because each agent joins this list
// rather than the host; the destructor nulls it before disposing and destroying the list.
HostList* pursuitAgents = nullptr;

namespace {

// Locked in init only when resGet finds them; the destructor unlocks them only when viewsLocked_
// is set.
constexpr int kLockedViews[] = {608, 609, 610, 611, 612, 613, 614, 616, 617, 618};
constexpr int kBackdropX = 0, kBackdropY = 55;
constexpr int kScanButtonX = 470, kScanButtonY = 89;
constexpr int kBreachMarkerLoop = 4;
constexpr int kMarkerPriority = 599;
// Played in the order 516, 515, then 517, which is the walk-up line heard only on the first visit.
constexpr int kBriefingFirst = 516, kBriefingSecond = 515, kBriefingWalkUp = 517;
// One turn lasts this long; each expiry cues the host, and the host attaches a fresh turn clock
// for the next turn.
constexpr int kTurnSeconds = 60;
constexpr int kEffectVolume = 100;

struct MapButtonRow { int x, y, loop, cel; };
// Indexed by map number: map 0's button is lowest (y 247) and map 2's highest (y 171), and each
// button's loop is its map number plus one.
constexpr MapButtonRow kMapButtons[PURSUIT_MAPS] = {{470, 247, 1, 0}, {470, 209, 2, 0}, {470, 171, 3, 1}};

// Where the agents stand once the briefing is over.
struct Place { int x, y; };
// Indexed by agent type; briefingPlaces puts the agents here whether or not the walk-up has
// finished.
constexpr Place kPlaced[AGENT_TYPES] = {{115, 225}, {95, 225}, {105, 235}, {105, 215}};

// Null when the script's client is not a BadmanPuzzle, and then each briefing step returns early.
BadmanPuzzle* puzzleOf(StepScript& s) { return dynamic_cast<BadmanPuzzle*>(s.client.get()); }

// True only for a left-button release while the controls are on, bit 0 of the view's flags is
// clear and the event lies inside the view.
bool leftUpInside(View& view, EventRecord* event) {
    return event && eventType == EVENT_LEFT_UP && screenControlsOn() && !(view.flags & 1u) && view.containsEvent(event);
}

// ---------------------------------------------------------------- briefing

void briefingOpens(StepScript& s) {
    BadmanPuzzle* p = puzzleOf(s);
    if (!p) return;
    // The briefing lines may be skipped; briefingPlaces turns this off again before play starts.
    p->speech->skippable = 1;
    // The script is the line's speaker, so it is cued when the line ends.
    p->playLine(kBriefingFirst, &s);
    if (PursuitAgent* h = p->agent(HENDERSON)) h->blink();
}

void briefingGoesOn(StepScript& s) {
    if (BadmanPuzzle* p = puzzleOf(s)) p->playLine(kBriefingSecond, &s);
}

void briefingWalkUp(StepScript& s) {
    BadmanPuzzle* p = puzzleOf(s);
    // On later visits FLAG_PURSUIT_SEEN is already set by briefingEnds, so the step cues itself
    // and the walk-up never plays.
    if (!p || (storyFlags && storyFlags->test(FLAG_PURSUIT_SEEN))) {
        s.cue();
        return;
    }
    p->playLine(kBriefingWalkUp, &s);
    if (PursuitAgent* h = p->agent(HENDERSON)) h->attachScript(makeWalkUpScript());
}

void briefingPlaces(StepScript& s) {
    BadmanPuzzle* p = puzzleOf(s);
    if (!p) return;
    PursuitAgent* h = p->agent(HENDERSON);
    // Only when Henderson still carries a script, such as the walk-up: every agent's mover is
    // dropped so none keeps walking, each is set on its kPlaced spot, and then Henderson's script
    // is removed.
    if (h && h->script) {
        for (int t = 0; t < AGENT_TYPES; ++t)
            if (PursuitAgent* a = p->agent(t)) {
                a->attachMover(nullptr);
                a->setPosition(kPlaced[t].x, kPlaced[t].y);
            }
        h->attachScript(nullptr);
    }
    p->speech->skippable = 0;
}

void briefingEnds(StepScript& s) {
    BadmanPuzzle* p = puzzleOf(s);
    if (!p) return;
    // Undoes init's setup: input was blocked and the cursor set to the wait cursor. The seen flag
    // makes later visits skip the walk-up, and the turn clock starts only now.
    p->words.briefing = 0;
    if (gameObject) gameObject->unblockInput();
    curUseSpriteCursor();
    if (gameMusic) {
        gameMusic->loops = 0;
        gameMusic->playNumber(SONG_PURSUIT);
    }
    if (storyFlags) storyFlags->set(FLAG_PURSUIT_SEEN);
    p->attachScript(makeTurnScript());
}

// The briefingPlaces step runs and then holds for 15 ticks before briefingEnds starts play.
constexpr Step kSpeechSteps[] = {
    step::call(briefingOpens),
    step::wait(15),
    step::call(briefingGoesOn),
    step::wait(15),
    step::call(briefingWalkUp),
    step::waitSeconds(2),
    {.run = briefingPlaces, .end = StepEnd::Ticks, .count = 15},
    step::call(briefingEnds),
};

// ---------------------------------------------------------------- turns

void turnEnds(StepScript& s) {
    // The host's cue decides whether another turn follows, the arrest begins or the puzzle closes.
    if (BadmanPuzzle* p = puzzleOf(s)) p->cue();
}

constexpr Step kTurnSteps[] = {
    step::waitSeconds(kTurnSeconds),
    step::call(turnEnds),
};

// Time is up: the arrest begins (its row says so).
void timeUpSays(StepScript& s) {
    BadmanPuzzle* p = puzzleOf(s);
    if (!p) return;
    // Setting over makes the host's onEvent and every node ignore clicks for the rest of the
    // puzzle.
    p->words.over = 1;
    // Any line still playing is cut first; the time-up line then plays with this script as its
    // speaker.
    p->stopLine();
    p->words.speaking = 1;
    p->playLine(LINE_TIME_UP, &s);
}

void timeUpCloses(StepScript& s) {
    BadmanPuzzle* p = puzzleOf(s);
    if (!p) return;
    // The agents go before the time-up rule is applied to the story flags and the host closes.
    p->disposeAgents();
    if (storyFlags) timeUp(p->words, *storyFlags);
    p->close();
}

constexpr Step kCopSteps[] = {
    step::ending(step::call(timeUpSays)),
    step::call(timeUpCloses),
};

} // namespace

constexpr ScriptTable kSpeechScript{"speechscript", kSpeechSteps};
constexpr ScriptTable kTurnScript{"badscript", kTurnSteps};
constexpr ScriptTable kCopScript{"copscript", kCopSteps};

Script* makeTurnScript() { return new StepScript(kTurnScript); }

// Nobody waits for the effect; it is logged only when sndPlay does not return -1.
void playEffect(int number) {
    if (sndPlay(number, kEffectVolume, 64, 64, nullptr) != -1) soundLogStart(number);
}

// Null when no puzzle is current or the current one is another kind.
BadmanPuzzle* currentBadman() { return dynamic_cast<BadmanPuzzle*>(currentPuzzle); }

// ---------------------------------------------------------------- BadmanPuzzle

BadmanPuzzle::BadmanPuzzle() {
    name = "badman";
    // The constructor sets the puzzle up itself on the pursuit picture.
    init(PICTURE_PURSUIT);
}

BadmanPuzzle::~BadmanPuzzle() {
    if (pursuitAgents) {
        // The global is cleared before the list is disposed, so nothing reached during disposal
        // finds the dying list through it.
        HostList* list = pursuitAgents;
        pursuitAgents = nullptr;
        if (!list->isEmpty()) list->dispose();
        objDestroy(list);
    }
    // The sound's client link is cleared before the sound goes, so it refers back to nothing.
    if (speech) speech->client = nullptr;
    objClear(speech);
    if (viewsLocked_)
        for (int v : kLockedViews) resUnlock(v, RES_VIEW);
}

void BadmanPuzzle::init(int picture) {
    if (gameMusic) gameMusic->stop();
    IntrPuzz::init(picture);
    if (normalCursor) normalCursor->cel = 1;
    curUseSystemCursor(CUR_WAIT);
    if (gameObject) gameObject->blockInput();
    for (int v : kLockedViews)
        if (resGet(v, RES_VIEW)) resLock(v, RES_VIEW);
    viewsLocked_ = true;
    currentScreen = nullptr;
    inputMode = MODE_TOOL_SCREEN;
    // The words are reset before drawBackdrop, which reads words.currentMap to pick the picture.
    resetPursuit(words);
    for (auto& slot : selected) slot = nullptr;
    markers.clear();
    // Must exist before makePursuitAgents, because the agents join this list.
    pursuitAgents = new HostList;
    for (int m = 0; m < PURSUIT_MAPS; ++m) new MapButton(m);
    scanButton = new ScanButton;
    for (int m = 0; m < PURSUIT_MAPS; ++m) maps[static_cast<size_t>(m)] = new PursuitMap(m);
    makePursuitAgents(*this);
    // Made before the briefing script, whose first step sets its skippable flag and plays through
    // it.
    speech = new Sound;
    drawBackdrop();
    attachScript(new StepScript(kSpeechScript));
}

void BadmanPuzzle::drawBackdrop() {
    // The old backdrop is disposed before the new one is stamped with the picture of the map now
    // on show.
    if (ScreenView* old = backdrop.get()) old->dispose();
    auto* view = new ScreenView;
    view->name = "backgrnd";
    view->initView(kBackdropX, kBackdropY, boardMaps[static_cast<size_t>(words.currentMap)].picture, 0, 0);
    view->makeOpaque();
    view->stamp();
    backdrop = view;
}

void BadmanPuzzle::doit() {
    ObjectRun run(this);
    if (closed() || closing_) return;
    // The ending waits while a line is still playing. More than AGENT_TYPES - 1 agents down means
    // all four are down.
    if (words.agentsDown > AGENT_TYPES - 1 && !(speech && speech->isPlaying())) {
        beginEnding(this);
        disposeAgents();
        close();
        return;
    }
    IntrPuzz::doit();
    if (closed() || closing_ || isDoomed()) return;
    // The agents run after the host's own update, and only when that update left the host open and
    // not doomed.
    if (HostList* agentsList = pursuitAgents) {
        ObjectRun runAgents(agentsList);
        agentsList->doit();
    }
}

int BadmanPuzzle::onEvent(EventRecord* event) {
    ObjectRun run(this);
    if (words.over || closed() || closing_) return 0;
    int taken = 0;
    if (HostList* agentsList = pursuitAgents) {
        ObjectRun runAgents(agentsList);
        // The agents see each event first; the host's members get it only when no agent takes it.
        taken = agentsList->onEvent(event);
    }
    if (!taken && !closed() && !closing_) taken = IntrPuzz::onEvent(event);
    // Once refreshCount passes 2, it and mapSwitched are cleared together.
    if (words.refreshCount > 2) {
        words.refreshCount = 0;
        words.mapSwitched = 0;
    }
    return taken;
}

void BadmanPuzzle::cue() {
    // Nothing happens without story flags, because endTurn needs them.
    if (closed() || closing_ || !storyFlags) return;
    ObjectRun run(this);
    const TurnOutcome t = endTurn(words, *storyFlags);
    switch (t.kind) {
    case TurnEnd::Close:
        disposeAgents();
        close();
        return;
    case TurnEnd::TimeUp:
        attachScript(new StepScript(kCopScript));
        return;
    case TurnEnd::Next:
        // A negative speaker means the turn ends without a line.
        if (t.speaker >= 0)
            if (PursuitAgent* who = agent(t.speaker)) who->speak(t.line);
        attachScript(makeTurnScript());
        return;
    }
}

void BadmanPuzzle::close() {
    if (closing_ || closed()) return;
    // Set first, so a second close, or a cue or doit reached during closing, returns at once.
    closing_ = true;
    ObjectRun run(this);
    disposeAgents();
    if (speech) {
        // The client is cleared before stopping, so cutting the line cues no speaker.
        speech->client = nullptr;
        speech->stop();
    }
    if (gameMusic) {
        gameMusic->stop();
        gameMusic->loops = 1;
    }
    attachScript(nullptr);
    // Only the references are dropped here; the markers themselves are not disposed.
    markers.clear();
    IntrPuzz::close();
}

void BadmanPuzzle::disposeAgents() {
    if (HostList* list = pursuitAgents; list && !list->isEmpty()) {
        ObjectRun runList(list);
        list->dispose();
    }
}

void BadmanPuzzle::stopLine() {
    if (speech && speech->isPlaying()) speech->stop();
}

void BadmanPuzzle::playLine(int line, Object* speaker) {
    // A line still playing ends first: its speaker hears the end of it.
    stopLine();
    playSoundThenCue(speech, line, speaker, SoundFrom::Stream);
}

void BadmanPuzzle::showMap(int map) {
    // switchMap refuses when the map is already on show, and then no sound plays and nothing is
    // redrawn.
    if (closing_ || !switchMap(words, map)) return;
    playEffect(SOUND_MAP);
    drawBackdrop();
    // Breach markers are painted after the backdrop, which would otherwise stamp over them.
    if (PursuitMap* shown = dynamic_cast<PursuitMap*>(maps[static_cast<size_t>(map)].get()))
        for (int room = 0; room <= SIDE_ROOM_WEST; ++room)
            if (PursuitNode* node = shown->nodes[static_cast<size_t>(room)].get()) node->drawBreaches();
    std::vector<ObjectRef<ScanMarker>> playing;
    // The list is swapped out first, so markers is already empty while the old markers are
    // disposed.
    playing.swap(markers);
    for (auto& marker : playing)
        if (ScanMarker* m = marker.get()) m->dispose();
}

void BadmanPuzzle::paintBreachMarker(int x, int y) {
    auto* marker = new ScreenView;
    marker->name = "breach";
    marker->initView(x, y, VIEW_PURSUIT_BUTTONS, kBreachMarkerLoop, 0);
    marker->stamp();
    // The stamp leaves the marker in the picture after the view itself is gone.
    marker->dispose();
}

void BadmanPuzzle::scanOnce() {
    if (closing_) return;
    const ScanResult r = scan(words, gameRandom);
    // When the scan does not happen, no sound plays, no marker appears and no line is spoken.
    if (!r.done) return;
    playEffect(SOUND_SCAN);
    for (const ScanMark& mark : r.markers) markers.emplace_back(new ScanMarker(mark));
    if (r.speaker >= 0)
        if (PursuitAgent* who = agent(r.speaker)) who->speak(r.line);
}

void BadmanPuzzle::markerEnded(ScanMarker* marker) {
    // The words hear of the marker's end before this marker and any dead references are removed
    // from the list.
    scanMarkerEnded(words);
    markers.erase(std::remove_if(markers.begin(), markers.end(),
                                 [marker](const ObjectRef<ScanMarker>& m) { return !m.get() || m.get() == marker; }),
                  markers.end());
    marker->dispose();
}

PursuitAgent* BadmanPuzzle::firstSelected() const {
    // Returns the first live selection in agent-type order, or null.
    for (const auto& slot : selected)
        if (PursuitAgent* a = slot.get()) return a;
    return nullptr;
}

int BadmanPuzzle::markerCount() const {
    int n = 0;
    for (const auto& m : markers)
        if (m.get()) ++n;
    return n;
}

// ---------------------------------------------------------------- board objects

PursuitNode::PursuitNode(int mapNumber, int roomNumber) : map(mapNumber), room(roomNumber) {
    name = "PursuitNode";
    // Every map shares the same room rectangles; only the group comes from the map's own table.
    const BoardRect& r = boardRooms[static_cast<size_t>(room)].rect;
    centreX = r.centreX();
    centreY = r.centreY();
    group = boardMaps[static_cast<size_t>(map)].group[static_cast<size_t>(room)];
    setRect(r.x, r.y, r.w, r.h);
}

int PursuitNode::onEvent(EventRecord* event) {
    BadmanPuzzle* p = currentBadman();
    if (!p || !event || eventType != EVENT_LEFT_UP || !screenControlsOn() || p->words.over) return 0;
    // Nodes of all three maps exist at once, so only those of the map on show respond.
    if (map != p->words.currentMap || !containsPoint(event->x, event->y)) return 0;
    order();
    // Returns 0 even after ordering, so the click is never reported as taken.
    return 0;
}

void PursuitNode::drawBreaches() {
    BadmanPuzzle* p = currentBadman();
    if (!p) return;
    const BoardRect& r = boardRooms[static_cast<size_t>(room)].rect;
    // Each breach marker sits on the midpoint of its side of the room's edge. For a rect of x 10,
    // y 20, w 30, h 40: north at (25,20), east at (39,40), south at (25,59), west at (10,40).
    for (int side = 0; side < SIDES; ++side) {
        // A null cell means the room has no door on that side.
        const int32_t* cell = doorCell(p->words, map, room, side);
        if (!cell || *cell != DOOR_BREACH) continue;
        switch (side) {
        case NORTH: p->paintBreachMarker(r.centreX(), r.y); break;
        case EAST: p->paintBreachMarker(r.right(), r.centreY()); break;
        case SOUTH: p->paintBreachMarker(r.centreX(), r.bottom()); break;
        default: p->paintBreachMarker(r.x, r.centreY()); break;
        }
    }
}

PursuitMap::PursuitMap(int mapNumber) : number(mapNumber) {
    name = "PursuitMap";
    // Kept in the host (never on display as its screen), so it goes with it.
    if (currentPuzzle) currentPuzzle->add(this);
    // There are 22 nodes per map, so 66 across the three maps.
    for (int room = 0; room < PURSUIT_ROOMS; ++room) nodes[static_cast<size_t>(room)] = new PursuitNode(number, room);
}

void PursuitMap::dispose() {
    // The map's nodes are disposed before the map itself.
    for (auto& node : nodes)
        if (PursuitNode* n = node.get()) n->dispose();
    Object::dispose();
}

MapButton::MapButton(int mapNumber) : map(mapNumber) {
    name = "MapButton";
    const MapButtonRow& row = kMapButtons[map];
    initView(row.x, row.y, VIEW_PURSUIT_BUTTONS, row.loop, row.cel);
}

int MapButton::onEvent(EventRecord* event) {
    if (!leftUpInside(*this, event)) return 0;
    if (BadmanPuzzle* p = currentBadman()) p->showMap(map);
    // The click counts as taken even when no puzzle is current.
    return 1;
}

ScanButton::ScanButton() {
    name = "ScanButton";
    initView(kScanButtonX, kScanButtonY, VIEW_PURSUIT_BUTTONS, 0, 0);
}

int ScanButton::onEvent(EventRecord* event) {
    if (!leftUpInside(*this, event)) return 0;
    if (BadmanPuzzle* p = currentBadman()) p->scanOnce();
    return 1;
}

ScanMarker::ScanMarker(const ScanMark& mark) : room(mark.room) {
    name = "ScanMarker";
    initView(mark.x, mark.y, VIEW_SCAN_MARKERS, mark.loop, 0);
    // Priority rises with the marker's loop.
    setPriority(kMarkerPriority + mark.loop);
    // The cycler plays the loop once and then cues the marker.
    attachCycler(new EndLoop(this, this));
}

void ScanMarker::cue() {
    // A marker already doomed does nothing more; without a puzzle it only disposes itself.
    if (isDoomed()) return;
    if (BadmanPuzzle* p = currentBadman()) p->markerEnded(this);
    else dispose();
}

}  // namespace action
