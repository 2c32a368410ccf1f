/*
 * Builds the views test room "RmTestViews" and registers the scenario expectations "cursor",
 * "text" and "sprite". The desk, the south exit, the north exit's highlight, the end-of-loop prop
 * and the cue order each set a story flag. The north exit also lights a printed label, which the
 * room's doit puts back once the pointer leaves the exit. The expectations only read state: the
 * headless display's system cursor, the sprite cursor and its picture, the text sprites, and the
 * views drawn in the cast, the tool host and its popup.
 */
#include "tools/script/view_rooms.h"

#include <sstream>
#include <vector>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/wintext.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/appshell.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/views/print.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/views/view.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace {

// Resource numbers of the room's picture and of the view both props use.
constexpr int kPicture = 7100;
constexpr int kPropView = 7101;

// Uses storyFlags without a check, so it must exist when the desk is clicked.
class Desk : public Feature {
public:
    int actOnVerb(int verb) override {
        if (verb != VERB_NORMAL) return 0;
        storyFlags->set(TEST_FLAG_DESK_USED);
        return 1;
    }
};

class NorthToInput : public NorthExit {
public:
    int actOnVerb(int verb) override {
        if (verb != VERB_NORMAL) return 0;
        gameObject->switchRoom(buildRoomNamed("RmTestInput"));
        return 1;
    }
    // Lights the exit as a feature, sets flag 764 and lights the label; the label is null until
    // the room's init gives it one.
    void highlight() override {
        Feature::highlight();
        storyFlags->set(TEST_FLAG_EXIT_LIT);
        if (label) label->highlight(1);
    }
    // Borrowed: the room makes the label and disposes it in its destructor.
    Print* label = nullptr;
};

class SouthFlag : public SouthExit {
public:
    int actOnVerb(int verb) override {
        if (verb != VERB_NORMAL) return 0;
        storyFlags->set(TEST_FLAG_SOUTH_TAKEN);
        return 1;
    }
};

class ViewsRoom : public Room {
public:
    ViewsRoom() { name = "RmTestViews"; }
    ~ViewsRoom() override {
        if (label) label->dispose();
    }

    void init() override {
        Room::init();
        drawPic(kPicture);
        auto* desk = new Desk;
        desk->setRect(TEST_VIEWS_DESK.x, TEST_VIEWS_DESK.y, TEST_VIEWS_DESK.width, TEST_VIEWS_DESK.height);
        desk->addVerb(VERB_NORMAL);
        // Kept in a field so doit can compare the current hotspot with its record.
        north = new NorthToInput;
        north->setRect(TEST_VIEWS_NORTH.x, TEST_VIEWS_NORTH.y, TEST_VIEWS_NORTH.width, TEST_VIEWS_NORTH.height);
        north->addVerb(VERB_NORMAL);
        auto* south = new SouthFlag;
        south->setRect(TEST_VIEWS_SOUTH.x, TEST_VIEWS_SOUTH.y, TEST_VIEWS_SOUTH.width, TEST_VIEWS_SOUTH.height);
        south->addVerb(VERB_NORMAL);

        label = new Print;
        label->x = 200;
        label->y = 10;
        label->draw("Exit north");
        north->label = label;

        prop = new Prop;
        prop->view = kPropView;
        prop->init(TEST_VIEWS_PROP_X, TEST_VIEWS_PROP_Y);
        // The EndLoop cycler is given the room, whose cue sets flag 762 when the prop ends its
        // loop.
        prop->attachCycler(new EndLoop(prop, this));
        auto* spinner = new Prop;
        spinner->view = kPropView;
        spinner->loop = 1;
        spinner->cycleSpeed = 4;
        spinner->init(TEST_VIEWS_SPINNER_X, TEST_VIEWS_SPINNER_Y);
        spinner->attachCycler(new Forward(spinner));
        // Input is unblocked only after everything a click can reach is in place.
        gameObject->unblockInput();
    }

    void doit() override {
        Room::doit();
        // The label goes back to its colour once the pointer leaves the exit.
        if (label && lit && (!north || currentHotspot != north->record)) {
            label->highlight(0);
            lit = false;
        }
        if (north && currentHotspot && currentHotspot == north->record) lit = true;
        doitTick = gameClock;
    }

    // Flag 762 is set on every cue, flag 763 only when doit ran this same tick and the prop is on
    // its last cel: with 6 cels in loop 0 that is cel 5. doitTick starts at the largest uint32, so
    // a cue before the first doit does not match a small gameClock.
    void cue() override {
        storyFlags->set(TEST_FLAG_PROP_CUED);
        // Cycles cue at the end of the tick: the room's own step of this tick
        // has run, and the prop shows its last cel.
        if (doitTick == gameClock && prop && prop->cel == prop->celCount(0) - 1)
            storyFlags->set(TEST_FLAG_CUE_ORDER);
    }

    NorthToInput* north = nullptr;
    Print* label = nullptr;
    bool lit = false;
    Prop* prop = nullptr;
    uint32_t doitTick = 0xFFFFFFFFu;
};

// Everything after the first word, without the quotes around it.
std::string quoted(const std::string& arg, std::string& rest) {
    // Returns the text between the opening quote and the next quote and puts what follows into
    // rest: "Exit north" 5 gives Exit north and rest " 5". Without an opening or a closing quote
    // it returns empty and leaves rest untouched.
    if (arg.empty() || arg[0] != '"') return {};
    const size_t end = arg.find('"', 1);
    if (end == std::string::npos) return {};
    rest = arg.substr(end + 1);
    return arg.substr(1, end - 1);
}

std::string cursorName(quorvane::Harness& harness) {
    // The system cursor wins when it is wait or arrow; any other kind falls through to the sprite
    // cursor.
    switch (harness.headless().display().systemCursor()) {
    case platform::SystemCursor::Wait: return "wait";
    case platform::SystemCursor::Arrow: return "arrow";
    default: break;
    }
    // With the system cursor hidden the sprite is all the player has: hidden,
    // he sees no pointer at all.
    if (!curState.sprite || !curState.shown || (curState.sprite->flags & SPR_HIDDEN)) return "none";
    Cursor* cursor = gameObject ? gameObject->gameCursor : nullptr;
    std::string name = cursor ? cursor->name : "sprite";
    // Pointer in play-area coordinates: an app pointer at 150,90 with origin 50,40 gives 100,50,
    // which the sprite's x and y must equal or the mismatch is added to the name.
    const int x = appPointerX() - appPlayAreaOriginX(), y = appPointerY() - appPlayAreaOriginY();
    if (curState.sprite->x != x || curState.sprite->y != y)
        name += " drawn at " + std::to_string(curState.sprite->x) + "," + std::to_string(curState.sprite->y) +
                ", the pointer at " + std::to_string(x) + "," + std::to_string(y);
    return name;
}

// The picture the sprite cursor shows: the arrow "plain" or "lit", any other
// as view, loop and cel. The sprite's own frame is compared too, so a
// picture the game remembered but never drew is seen.
std::string cursorPicture() {
    const CursorPicture& shown = cursorPictureShown;
    std::string picture;
    // Cels 0 and 1 of loop 0 of the arrow view read as plain and lit; any other cel, loop or view
    // is named by its numbers.
    if (shown.view == VIEW_ARROW_CURSOR && shown.loop == 0 && (shown.cel == 0 || shown.cel == 1))
        picture = shown.cel == 1 ? "lit" : "plain";
    else
        picture = "view " + std::to_string(shown.view) + " loop " + std::to_string(shown.loop) + " cel " +
                  std::to_string(shown.cel);
    // The cursor's view is held while it is shown: reading it loads nothing.
    const auto* set = shown.view && shown.view == curState.view
                          ? static_cast<AnimationSet*>(resGet(shown.view, RES_VIEW))
                          : nullptr;
    // With no sprite, no loaded set, or a frame other than the sprite's image, the note is added,
    // so "lit" alone means the sprite really shows the lit cel.
    if (!curState.sprite || !set || atsFrame(set, shown.loop, shown.cel) != curState.sprite->image)
        picture += " (the sprite shows another frame)";
    return picture;
}

} // namespace

void registerViewTestRooms() {
    registerRoom("RmTestViews", []() -> Room* { return new ViewsRoom; }, false);
}

namespace {

bool expectCursor(quorvane::Harness& harness, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string name, picture, extra;
    in >> name >> picture >> extra;
    // A name is required; the second word may only be lit or plain, and a third word is rejected.
    if (name.empty() || !(picture.empty() || picture == "lit" || picture == "plain") || !extra.empty()) {
        found = "expect cursor needs a name (wait, arrow, none or the cursor's name), then may give lit or plain";
        return false;
    }
    wanted = "cursor " + name;
    found = "cursor ";
    found += cursorName(harness);
    if (picture.empty()) return true;
    wanted += " " + picture;
    found += ' ';
    found += cursorPicture();
    return true;
}

bool expectText(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::string rest;
    const std::string text = quoted(args, rest);
    long colour = -1;
    std::istringstream in(rest);
    // An empty or unquoted text, or a colour that is not a number, is rejected.
    if (text.empty() || (!(in >> colour) && !in.eof())) {
        found = "expect text needs a quoted text and may give a colour";
        return false;
    }
    wanted = "text \"" + text + "\"" + (colour >= 0 ? " in " + std::to_string(colour) : "");
    found = "texts:";
    for (int slot = 0; slot < kTextSlots; ++slot) {
        Sprite* s = txtSprite(slot);
        if (!s || !s->text) continue;
        const std::string shown = s->text->text;
        const bool colourMatches = colour < 0 || s->text->colour == static_cast<uint32_t>(colour);
        // The first slot that matches makes found equal wanted; otherwise found lists every shown
        // text with its colour, e.g. texts: "Exit north" in 12.
        if (shown == text && colourMatches) {
            found = wanted;
            return true;
        }
        found += " \"" + shown + "\" in " + std::to_string(s->text->colour);
    }
    return true;
}

bool expectSprite(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    int view = 0, loop = 0, cel = 0;
    if (!(in >> view >> loop >> cel)) {
        found = "expect sprite needs VIEW LOOP CEL";
        return false;
    }
    wanted = "view " + std::to_string(view) + " loop " + std::to_string(loop) + " cel " + std::to_string(cel);
    found = "no drawn view " + std::to_string(view);
    // The room's cast, then the tool host's screen, kept objects and popup panel.
    std::vector<View*> views;
    for (List* list : {static_cast<List*>(cast), static_cast<List*>(currentPuzzle), static_cast<List*>(puzzleObjects),
                       popupChildren.get()})
        for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
            if (auto* v = dynamic_cast<View*>(n->element())) views.push_back(v);
    for (View* v : views) {
        if (!v || v->view != view || !v->drawn()) continue;
        // The sprite must show the frame the view says.
        const Bitmap* frame = atsFrame(v->viewData, v->loop, v->cel);
        const std::string shown = "view " + std::to_string(v->view) + " loop " + std::to_string(v->loop) +
                                  " cel " + std::to_string(v->cel) +
                                  (frame == v->sprite->image ? "" : " (sprite shows another frame)");
        // The first match returns; otherwise found keeps the last mismatch, e.g. wanting cel 3 of
        // view 7101 while the prop shows cel 2 leaves "view 7101 loop 0 cel 2", and with no drawn
        // view of that number it stays "no drawn view 7101".
        if (shown == wanted) {
            found = shown;
            return true;
        }
        found = shown;
    }
    return true;
}

} // namespace

namespace quorvane {

void registerViewsScenario(ScenarioTable& table) {
    registerViewTestRooms();
    table.addExpectation("cursor", expectCursor);
    table.addExpectation("text", expectText);
    table.addExpectation("sprite", expectSprite);
}

} // namespace quorvane
