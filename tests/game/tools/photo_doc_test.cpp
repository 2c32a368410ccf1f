// The photo doctoring tool on the demo data through the tool harness:
// objects taken from the palette and placed, dragged, resized, deleted and
// cleared by the pointer; tabs; the limit; the layout kept between visits;
// printing, the judging of the composition, the story mails, and the
// printed photo in the inventory's close-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dvelt/shell/appshell.h"
#include "dvelt/shell/playarea.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invent.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/game/main_game.h"
#include "game/framework/interface/printed_photo.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/story/story_state.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/photo_doc.h"
#include "tests/support/golden.h"
#include "tests/support/tool_harness.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/field_demo.h"
#include "tools/mkdata/pursuit_demo.h"
#include "tools/mkdata/shoot_demo.h"

namespace {

using quorvane::MailRecord;
using quorvane::ToolHarness;

struct Point {
    int x, y;
};

Point pointer() { return {appPointerX() - appPlayAreaOriginX(), appPointerY() - appPlayAreaOriginY()}; }

Point slotCentre(int tab, int slot) {
    const PaletteSlotRow& s = kPaletteTabs[tab].slots[slot];
    return {s.x + s.width / 2, s.y + s.height / 2};
}

class PhotoDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto part : {quorvane::mkdata::addShootDemo, quorvane::mkdata::addFieldDemo,
                          quorvane::mkdata::addPursuitDemo})
            t.leaveOutDemoPart(part);
    }
    void start(std::vector<int> flags = {}) { ASSERT_TRUE(t.start(flags)); }
    void open() {
        ASSERT_TRUE(t.openTool(PHOTO_TOOL_NUMBER));
        ASSERT_NE(tool(), nullptr);
    }
    PhotoDoctoringTool* tool() { return photoDoctoringTool.get(); }
    std::vector<TargetObject*> placed() {
        std::vector<TargetObject*> objects;
        if (tool() && tool()->targetList)
            for (Node* n = tool()->targetList->firstNode(); n; n = n->next)
                objects.push_back(dynamic_cast<TargetObject*>(n->element()));
        return objects;
    }
    void hover(Point p) { t.hover(p.x, p.y); }
    void press(Point p) {
        t.hover(p.x, p.y);
        t.press(p.x, p.y);
        t.ticks(1);
    }
    void release(Point p) {
        t.release(p.x, p.y);
        t.ticks(1);
    }
    // Takes a palette object and lets it go at a point of the photo.
    TargetObject* place(int tab, int slot, Point at) {
        press(slotCentre(tab, slot));
        hover(at);
        release(at);
        return tool() ? tool()->selectedObject.get() : nullptr;
    }
    // An object laid on the photo as the tool places it, at a given scale.
    TargetObject* lay(int view, int loop, int cel, int x, int y, int scaleX = 512, int scaleY = 512) {
        auto* target = new TargetObject(x, y, view, loop, cel);
        target->scaleX = scaleX;
        target->scaleY = scaleY;
        target->applyScale();
        return target;
    }
    std::vector<std::string> subjects() {
        std::vector<std::string> s;
        for (const MailRecord& m : t.inbox()) s.push_back(m.subject);
        return s;
    }
    void print() {
        ASSERT_TRUE(t.click("PhotoPrintButton"));
        ASSERT_TRUE(t.settle());
    }

    ToolHarness t;
};

TEST_F(PhotoDocTest, AnObjectIsTakenPlacedDraggedResizedAndDeletedByThePointer) {
    start();
    open();
    EXPECT_EQ(t.pcTool(PC_PHOTO_DOCTORING), 1);
    EXPECT_TRUE(reportButton->flags & 1u);

    // A press on a slot carries its object as the cursor (verb 5).
    press(slotCentre(0, 0));
    ASSERT_NE(objectCursor.get(), nullptr);
    EXPECT_EQ(gameObject->gameCursor, objectCursor.get());
    EXPECT_EQ(currentUser->verb, OBJECT_CURSOR_KIND);
    // The object carried is as large as its slot's right minus left and
    // bottom minus top (the slot's edges are inclusive: 76 wide, 75 apart).
    EXPECT_EQ(objectCursor->objectWidth, 75);
    EXPECT_EQ(objectCursor->objectHeight, 28);
    // Carried past the photo's reach, the pointer is pulled back: the
    // object's last column on the clamp's last (497).
    hover({495, 200});
    EXPECT_EQ(pointer().x, 497 - 75);
    hover({200, 400});
    EXPECT_EQ(pointer().y, 345 - 28);
    TargetObject* object = place(0, 0, {300, 150});
    (void)object;
    // The release placed it (the slot press above was already carrying).
    ASSERT_EQ(placed().size(), 1u);
    object = placed()[0];
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->x, 300);
    EXPECT_EQ(object->y, 150);
    EXPECT_EQ(object->view, 701);
    EXPECT_FLOAT_EQ(object->unitScaleX, 6.0f);   // 512 div 76
    EXPECT_EQ(objectCursor.get(), nullptr);
    EXPECT_EQ(gameObject->gameCursor, normalCursor);
    EXPECT_EQ(tool()->selectedObject.get(), object);
    ASSERT_NE(boxCorner.get(), nullptr);
    EXPECT_EQ(boxCorner->x, 300 + 76 - 3);
    EXPECT_EQ(boxCorner->y, 150 + 29 - 3);

    // Dragged against the right edge: held there, the pointer with it.
    press({310, 160});
    hover({600 - 100, 170});
    hover({510, 170});
    EXPECT_EQ(object->x, 503 - 76);
    EXPECT_EQ(pointer().x, 503 - 76 + 10);
    hover({400, 200});
    release({400, 200});
    EXPECT_EQ(object->x, 390);
    EXPECT_EQ(object->y, 190);
    EXPECT_EQ(object->dragging, 0);
    ASSERT_NE(boxCorner.get(), nullptr);

    // The handle resizes: below 7 pixels the box holds at 7 and the pointer
    // moves; a 76-pixel box gives scale 456.
    const Point corner = {boxCorner->left + 2, boxCorner->top + 2};
    press(corner);
    EXPECT_EQ(resizing, 1);
    hover({392, 250});
    EXPECT_EQ(tool()->photoArea->boxWidth, 7);
    EXPECT_EQ(pointer().x, 397);
    hover({390 + 74, 190 + 27});
    release({390 + 74, 190 + 27});
    EXPECT_EQ(resizing, 0);
    EXPECT_EQ(object->scaleX, 456);
    EXPECT_EQ(object->scaleY, 17 * 29);

    // Delete takes the selected object; clear takes the rest.
    ASSERT_TRUE(t.click("deletebutton"));
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(tool()->selectedObject.get(), nullptr);
    place(0, 1, {300, 150});
    place(0, 2, {350, 200});
    EXPECT_EQ(placed().size(), 2u);
    ASSERT_TRUE(t.click("clearbutton"));
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(boxCorner.get(), nullptr);
}

TEST_F(PhotoDocTest, TabsTheLimitAndTheLayoutKeptWhileTheHostIsOpen) {
    start();
    open();
    place(0, 1, {300, 150});
    // Tab 3: its six slots replace the twelve; the object stays.
    t.click(kPaletteTabs[2].x + 10, kPaletteTabs[2].y + 10);
    int slots = 0;
    for (Node* n = currentPuzzle->firstNode(); n; n = n->next)
        if (auto* slot = dynamic_cast<PaletteSlot*>(n->element())) {
            ++slots;
            EXPECT_EQ(slot->slot.view, 703);
        }
    EXPECT_EQ(slots, 6);
    EXPECT_EQ(palettePicture->view, 703);
    EXPECT_EQ(placed().size(), 1u);
    place(2, 0, {400, 200});
    placed()[0]->scaleX = 300;
    placed()[0]->applyScale();

    // Another screen and back: the same objects, order and scales.
    std::vector<std::vector<int>> before;
    for (TargetObject* o : placed()) before.push_back({o->x, o->y, o->view, o->loop, o->cel, o->scaleX, o->scaleY});
    ASSERT_TRUE(t.openTool(0));
    open();
    for (int round = 0; round < 2; ++round) {
        std::vector<std::vector<int>> after;
        for (TargetObject* o : placed()) after.push_back({o->x, o->y, o->view, o->loop, o->cel, o->scaleX, o->scaleY});
        EXPECT_EQ(after, before);
        ASSERT_TRUE(t.openTool(0));
        open();
    }

    // Twenty-five placed: the next is refused with a box, nothing carried.
    while (placed().size() < MAX_PLACED_OBJECTS) lay(701, 1, 0, 300, 100);
    t.game().headless().dialogs().clear();
    press(slotCentre(0, 0));
    EXPECT_EQ(objectCursor.get(), nullptr);
    const auto& boxes = t.game().headless().dialogs().boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Photo Doctoring Tool");
    EXPECT_EQ(boxes[0].text, "Unable to add objects to the target image.");

    // A new host starts with an empty photo.
    t.host()->close();
    t.ticks(1);
    open();
    EXPECT_TRUE(placed().empty());
}

TEST_F(PhotoDocTest, TheHostClosingMidCarryOrMidResizeLeavesNothingBehind) {
    start();
    open();
    press(slotCentre(0, 0));
    ASSERT_NE(objectCursor.get(), nullptr);
    t.host()->close();
    t.ticks(1);
    EXPECT_EQ(objectCursor.get(), nullptr);
    EXPECT_EQ(gameObject->gameCursor, normalCursor);

    open();
    TargetObject* object = place(0, 0, {300, 150});
    ASSERT_NE(object, nullptr);
    press({boxCorner->left + 2, boxCorner->top + 2});
    ASSERT_EQ(resizing, 1);
    t.host()->close();
    t.ticks(1);
    EXPECT_EQ(resizing, 0);
    open();
    hover({300, 200});   // a stale resize would act on a deleted object
    EXPECT_TRUE(placed().empty());

    // Closed mid-print: the controls come back.
    ASSERT_TRUE(t.click("PhotoPrintButton"));
    EXPECT_FALSE(currentUser->controls);
    t.host()->close();
    t.ticks(1);
    EXPECT_TRUE(currentUser->controls);
}

struct Layout {
    int view, loop, cel, x, y, scaleX, scaleY;
};

TEST_F(PhotoDocTest, PrintingJudgesTheComposition) {
    start();
    open();
    const Layout rule1 = {701, 3, 0, 300, 300, 512, 512};
    const Layout rule2 = {702, 3, 0, 400, 290, 300, 300};
    const Layout rule3 = {703, 1, 1, 344, 171, 512, 400};   // right 404 and top 171: the range's edges
    const struct Case {
        const char* what;
        std::vector<Layout> objects;
        bool good;
    } cases[] = {
        {"the right three", {rule1, rule2, rule3}, true},
        {"a fourth object", {rule1, rule2, rule3, {701, 1, 0, 300, 100, 512, 512}}, false},
        {"rule 2 with its corner in zone 1", {rule1, {702, 3, 0, 300, 260, 300, 300}, rule3}, false},
        {"rule 1 at scale 350", {{701, 3, 0, 300, 300, 350, 512}, rule2, rule3}, false},
        {"rule 1 at scale 650", {{701, 3, 0, 300, 300, 650, 512}, rule2, rule3}, false},
        {"rule 3 past its range", {rule1, rule2, {703, 1, 1, 345, 171, 512, 400}}, false},
        {"two of one rule", {rule1, rule1, rule3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.setFlag(FLAG_PHOTO_PRINTED_GOOD, !c.good);
        ASSERT_TRUE(t.click("clearbutton"));
        for (const Layout& l : c.objects) lay(l.view, l.loop, l.cel, l.x, l.y, l.scaleX, l.scaleY);
        mailInbox->dispose();
        print();
        EXPECT_EQ(t.flag(FLAG_PHOTO_PRINTED_GOOD), c.good);
        const std::vector<MailRecord> inbox = t.inbox();
        ASSERT_EQ(inbox.size(), 1u);
        EXPECT_EQ(inbox[0].subject, c.good ? "Good job on the photo: DeRodoz, Zide" : "That photo won't fly: DeRodoz, Zide");
        EXPECT_EQ(inbox[0].page, c.good ? 98051 : 98052);
        EXPECT_GT(inbox[0].delay, 0);   // two seconds later
    }
    // The rule-3 object's right and bottom at the range's far edges pass too.
    const TargetObject* last = placed()[0];
    EXPECT_EQ(last->right, 404);
}

TEST_F(PhotoDocTest, TheFirstPrintMakesThePhotoAndTheItemAndTheStoryMailFollowsItsFlags) {
    start();
    open();
    lay(701, 3, 0, 300, 200);
    print();
    EXPECT_TRUE(t.flag(FLAG_PRINTED_PHOTO));
    EXPECT_TRUE(invent->has(29));
    ASSERT_NE(printedPhoto, nullptr);
    PrintedPhoto* first = printedPhoto;
    ASSERT_EQ(first->pieceCount, 1);
    EXPECT_EQ(first->pieces[0], (PhotoElement{40, 110, 701, 3, 0, 512, 512}));
    lay(702, 3, 1, 320, 210);
    print();
    EXPECT_EQ(printedPhoto, first);
    EXPECT_EQ(first->pieceCount, 2);
    EXPECT_EQ(first->pieces[0][2], 702);   // newest first

    // "Ying is bagged" by flags 234, 326, 270 and the room.
    struct Case {
        std::vector<int> flags;
        std::string room;
        std::string movie;   // empty: no mail
        bool story;          // flag 150
    } cases[] = {
        {{}, "", "", false},
        {{234, 326}, "", "1641.avi", false},
        {{234}, "", "164.avi", true},
        {{234, 270}, "", "", false},
        {{234}, "Rm35100", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie + " " + c.room);
        for (int f : {234, 326, 270, 150}) t.setFlag(f, false);
        for (int f : c.flags) t.setFlag(f);
        const std::string roomName = currentRoom->name;
        if (!c.room.empty()) currentRoom->name = c.room;
        mailInbox->dispose();
        print();
        currentRoom->name = roomName;
        bool sent = false;
        for (const MailRecord& m : t.inbox())
            if (m.subject == "Ying is bagged: Rezoza, Vavezi M.") {
                sent = true;
                EXPECT_EQ(m.movie, c.movie);
            }
        EXPECT_EQ(sent, !c.movie.empty());
        EXPECT_EQ(t.flag(270), !c.movie.empty() || (c.flags.size() == 2 && c.flags[1] == 270));
        EXPECT_EQ(t.flag(150), c.story);
    }
}

TEST_F(PhotoDocTest, ThePrintedPhotoOpensInTheCloseUp) {
    start();
    open();
    lay(701, 3, 0, 300, 200, 256, 512);
    print();
    t.host()->close();
    t.ticks(1);
    InvInset* gameCloseUp = invInset;
    showPrintedPhoto();
    auto* inset = dynamic_cast<PhotoInset*>(invInset);
    ASSERT_NE(inset, nullptr);
    ASSERT_NE(inset->picture, nullptr);
    EXPECT_EQ(inset->picture->view, VIEW_PRINTED_PHOTO);
    EXPECT_EQ(inset->picture->priority, 799);
    ASSERT_NE(printedPhoto->insetObjects, nullptr);
    ASSERT_EQ(printedPhoto->insetObjects->count(), 1);
    auto* piece = dynamic_cast<View*>(printedPhoto->insetObjects->at(0));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->x, 195);
    EXPECT_EQ(piece->y, 200);
    EXPECT_EQ(piece->priority, 800);
    EXPECT_EQ(piece->right - piece->left + 1, 81 / 2);
    inset->dispose();
    t.ticks(1);
    EXPECT_EQ(invInset, gameCloseUp);
    EXPECT_TRUE(printedPhoto->insetObjects->isEmpty());

    // A room change closes it as well: the bar goes, and the close-up with it.
    showPrintedPhoto();
    ASSERT_NE(dynamic_cast<PhotoInset*>(invInset), nullptr);
    gameObject->switchRoom(makeStandInRoom("Rm4321"));
    t.ticks(2);
    EXPECT_EQ(invInset, gameCloseUp);
    EXPECT_FALSE(gameCloseUp->isOpen());
    EXPECT_TRUE(printedPhoto->insetObjects->isEmpty());
    EXPECT_NE(inputMode, MODE_INVENTORY_CLOSEUP);

    // Flag 205 without a photo shows nothing; a print then makes one.
    replacePrintedPhoto(nullptr);
    showPrintedPhoto();
    EXPECT_EQ(invInset, gameCloseUp);
    open();
    print();
    EXPECT_NE(printedPhoto, nullptr);

    // The game ending while the photo shows frees the game's close-up too.
    t.host()->close();
    t.ticks(1);
    showPrintedPhoto();
    ASSERT_NE(dynamic_cast<PhotoInset*>(invInset), nullptr);
    ObjectRef<InvInset> kept(gameCloseUp);
    t.game().quit();
    EXPECT_EQ(kept.get(), nullptr);
}

// ---------------------------------------------------------------- pictures

TEST(PhotoDocGolden, TheToolWithASelectedObjectAndThePrintedPhoto) {
    const std::filesystem::path hashes = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "photo.txt";
    platform::HeadlessOptions options;
    options.fontFolder = QUORVANE_FONT_DIR;
    ToolHarness t(options);
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.openTool(PHOTO_TOOL_NUMBER));
    // An object placed by the pointer stays selected.
    const Point from = slotCentre(0, 0);
    t.hover(from.x, from.y);
    t.press(from.x, from.y);
    t.ticks(1);
    t.hover(300, 150);
    t.release(300, 150);
    t.ticks(1);
    ASSERT_NE(photoDoctoringTool->selectedObject.get(), nullptr);
    t.hover(500, 450);
    golden::expectHash(hashes, "photo-selected", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);

    ASSERT_TRUE(t.click("PhotoPrintButton"));
    ASSERT_TRUE(t.settle());
    t.host()->close();
    t.ticks(1);
    showPrintedPhoto();
    ASSERT_NE(dynamic_cast<PhotoInset*>(invInset), nullptr);
    t.ticks(2);
    golden::expectHash(hashes, "printed-photo", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    invInset->dispose();
    t.ticks(1);
}

} // namespace
