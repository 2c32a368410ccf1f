// Printing the doctored photo: the status bar while it prints, the story
// mails, the printed photo the game keeps, and the judging of the
// composition.
#include <vector>

#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/invent.h"
#include "game/framework/interface/printed_photo.h"
#include "game/framework/story/story_state.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/tools/photo_doc.h"

namespace {

// Does nothing when no story flags exist; clearFlag below keeps the same rule.
void setFlag(int n) {
    if (storyFlags) storyFlags->set(n);
}
void clearFlag(int n) {
    if (storyFlags) storyFlags->clear(n);
}
// False when there is no current room.
bool inRoomNamed(const char* roomName) { return currentRoom && currentRoom->name == roomName; }

constexpr int ITEM_PRINTED_PHOTO = 29;
constexpr const char* kYingBagged = "Ying is bagged: Rezoza, Vavezi M.";

// Rectangles of the judging, in play-area coordinates.
struct Zone {
    // Fields run top, left, bottom, right, so the tables below list the top edge first: kFrame
    // spans x 268 to 503 and y 255 to 348.
    int top, left, bottom, right;
};
constexpr Zone kFrame = {255, 268, 348, 503};
constexpr Zone kZones[] = {
    {238, 270, 277, 379}, {256, 380, 280, 421}, {291, 342, 305, 385}, {257, 481, 268, 502}, {329, 270, 347, 287},
    {322, 407, 331, 503}, {306, 479, 349, 503}, {317, 447, 340, 481}, {328, 419, 338, 445},
};

// Strict on every side, so a point on an edge is outside. For example, (270, 250) lies on the left
// edge of the first zone and is not inside it.
bool strictlyInside(const Zone& z, int x, int y) { return z.left < x && x < z.right && z.top < y && y < z.bottom; }
// Inclusive at both ends, unlike strictlyInside.
bool between(int v, int low, int high) { return low <= v && v <= high; }

// The status bar over its backdrop; cued by its own end loop.
class StatusBar : public ScreenProp {
public:
    // Takes the player's controls away until the end loop cues the bar. The backdrop sits at
    // priority 800, just under the bar's 805.
    StatusBar() {
        name = "statusbar";
        auto* back = new ScreenView;
        back->name = "statusback";
        back->initView(150, 150, VIEW_STATUS_BAR, 0, 0);
        back->makeOpaque();
        back->setPriority(800);
        backdrop = back;
        initView(172, 180, VIEW_STATUS_BAR, 1, 0);
        interval = 12;
        setPriority(805);
        if (currentUser) currentUser->setControls(0);
        attachCycler(new EndLoop(this, this));
    }
    // A bar that goes before its end (the host closed mid-print) still
    // gives the controls back.
    ~StatusBar() override {
        if (!ended_ && currentUser) currentUser->setControls(1);
    }
    // ended_ is set before dispose, so the destructor does not hand the controls back a second
    // time.
    void cue() override {
        ObjectRun run(this);
        ended_ = true;
        if (ScreenView* back = backdrop.get()) back->dispose();
        dispose();
        if (currentUser) currentUser->setControls(1);
    }

    ObjectRef<ScreenView> backdrop;

private:
    bool ended_ = false;
};

struct Verdict {
    bool rule1 = false, rule2 = false, rule3 = false;
    int count = 0;
};

} // namespace

// Both corners must be strictly inside the frame. A left edge of exactly 268 fails, because 268 <
// 268 is false.
bool photoInsideFrame(int left, int top, int right, int bottom) {
    return kFrame.left < left && left < kFrame.right && kFrame.left < right && right < kFrame.right &&
           kFrame.top < top && top < kFrame.bottom && kFrame.top < bottom && bottom < kFrame.bottom;
}

// Tests only the top-left and bottom-right corners against each zone; an object spanning a zone
// with both corners outside it passes.
bool photoTouchesZone(int left, int top, int right, int bottom) {
    for (const Zone& z : kZones)
        if (strictlyInside(z, left, top) || strictlyInside(z, right, bottom)) return true;
    return false;
}

// Only TargetObjects are counted. Each rule is met once any single object matches it. Rule 1, for
// example, needs view 701, loop 3, cel 0 or 1, the box inset by 5 inside the frame, the box inset
// by 10 touching no zone, scaleX 351 to 649 and scaleY 416 to 599.
void judgePhoto(const List& placed) {
    Verdict v;
    for (Node* n = placed.firstNode(); n; n = n->next) {
        auto* t = dynamic_cast<TargetObject*>(n->element());
        if (!t) continue;
        ++v.count;
        const int x = t->x, y = t->y, r = t->right, b = t->bottom;
        if (t->view == 701 && t->loop == 3 && (t->cel == 0 || t->cel == 1) &&
            photoInsideFrame(x + 5, y + 5, r - 5, b - 5) && !photoTouchesZone(x + 10, y + 10, r - 10, b - 10) &&
            350 < t->scaleX && t->scaleX < 650 && 415 < t->scaleY && t->scaleY < 600)
            v.rule1 = true;
        if (t->view == 702 && t->loop == 3 && (t->cel == 0 || t->cel == 1) && photoInsideFrame(x, y, r, b) &&
            !photoTouchesZone(x, y, r, b) && 198 < t->scaleX && t->scaleX < 430 && 265 < t->scaleY && t->scaleY < 443)
            v.rule2 = true;
        // Both raw edges must fall in the inclusive ranges, so the object must be at most 64 wide
        // and 74 high after scaling.
        if (t->view == 703 && t->loop == 1 && t->cel >= 1 && t->cel <= 3 && between(x, 341, 404) &&
            between(r, 341, 404) && between(y, 171, 244) && between(b, 171, 244) && t->scaleX > 244 &&
            t->scaleY > 210)
            v.rule3 = true;
    }
    // Exactly three objects are required. Three matching objects plus any fourth give a count of 4
    // and the bad verdict.
    if (v.count == 3 && v.rule1 && v.rule2 && v.rule3) {
        TextMail::sendLater("Good job on the photo: DeRodoz, Zide", 98051, 0, 2);
        setFlag(FLAG_PHOTO_PRINTED_GOOD);
    } else {
        TextMail::sendLater("That photo won't fly: DeRodoz, Zide", 98052, 0, 2);
        clearFlag(FLAG_PHOTO_PRINTED_GOOD);
    }
}

void PhotoPrintButton::action() {
    ObjectRun run(this);
    new StatusBar;
    // The bagged mail goes once, and only after the report. If Ying is taken, it is sent now, with
    // the story flag set only in Rm24100. Otherwise it is sent later with the flag, except in
    // Rm35100, where nothing is sent and a later print can still send it.
    if (!flagOn(FLAG_YING_BAGGED_SENT) && flagOn(FLAG_YING_REPORTED)) {
        if (flagOn(FLAG_YING_TAKEN)) {
            VideoMail::send(kYingBagged, "1641.avi");
            setFlag(FLAG_YING_BAGGED_SENT);
            if (inRoomNamed("Rm24100")) setFlag(FLAG_YING_STORY);
        } else if (!inRoomNamed("Rm35100")) {
            VideoMail::sendLater(kYingBagged, "164.avi", 0, 0);
            setFlag(FLAG_YING_BAGGED_SENT);
            setFlag(FLAG_YING_STORY);
        }
    }
    // Flag 205 set by hand leaves no photo: the print makes one.
    if (!printedPhoto) replacePrintedPhoto(new PrintedPhoto);
    // The flag keeps the item from being added twice on reprints.
    if (!flagOn(FLAG_PRINTED_PHOTO)) {
        if (invent) invent->add(ITEM_PRINTED_PHOTO);
        setFlag(FLAG_PRINTED_PHOTO);
    }
    PhotoDoctoringTool* tool = photoDoctoringTool.get();
    // Positions are stored relative to the photo corner, in targetList order, so newest first.
    std::vector<PhotoElement> layout;
    if (tool && tool->targetList)
        for (Node* n = tool->targetList->firstNode(); n; n = n->next)
            if (auto* t = dynamic_cast<TargetObject*>(n->element()))
                layout.push_back({t->x - PHOTO_CORNER_X, t->y - PHOTO_CORNER_Y, t->view, t->loop, t->cel, t->scaleX,
                                  t->scaleY});
    printedPhoto->setPieces(layout);
    // Without the tool or its list, the photo gets an empty layout and no verdict mail is sent.
    if (tool && tool->targetList) judgePhoto(*tool->targetList);
}
