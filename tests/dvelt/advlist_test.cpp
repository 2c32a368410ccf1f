/*
 * Tests the pointer list, covering sorted and unsorted insertion, removal, free routines and the
 * fatal 33rd insertion, and the rectangle helpers, whose edges are inclusive. The list tests run
 * against a headless platform, so the engine's memory and errors can work.
 */
#include "dvelt/shell/advlist.h"

#include <gtest/gtest.h>

#include <vector>

#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/headless/headless_platform.h"
#include "tests/dvelt/echo_dialogs.h"

namespace {

// Installs the headless platform and resets the engine's memory for each test, then removes the
// platform afterwards.
struct PointerVectors : ::testing::Test {
    platform::HeadlessPlatform hp;
    void SetUp() override {
        engSetPlatform(&hp.platform());
        memInit();
    }
    void TearDown() override { engSetPlatform(nullptr); }
};

// Nonzero when the element already in the list is larger than the one being inserted, so an insert
// goes before the first larger element.
int byValue(void* element, void* item) { return *static_cast<int*>(element) > *static_cast<int*>(item); }
// A comparator that never reports a larger element, so every insert is appended at the end.
int never(void*, void*) { return 0; }

std::vector<int> values(const PtrList* list) {
    std::vector<int> out;
    for (int i = 0; i < list->count; ++i) out.push_back(*static_cast<int*>(list->items[i]));
    return out;
}

// A global, so that recordFree can stay a plain function usable as a free routine.
std::vector<void*> freed;
void recordFree(void* element) { freed.push_back(element); }

} // namespace

TEST_F(PointerVectors, InsertSortedAppendWithoutOrderAndRemoveClosesTheGap) {
    int a = 5, b = 1, c = 9, d = 5;
    PtrList* list = lstNew();
    EXPECT_EQ(list->capacity, 32);
    // Inserting 5, 1, 9, 5 yields 1, 5, 5, 9; the second 5 goes after the first because an equal
    // element is not larger.
    for (int* p : {&a, &b, &c, &d}) lstInsert(list, p, byValue);
    // Before the first larger one: equal values keep their insertion order.
    EXPECT_EQ(values(list), (std::vector<int>{1, 5, 5, 9}));
    EXPECT_EQ(list->items[1], &a);
    EXPECT_EQ(list->items[2], &d);

    // Removing returns 1 when the element was found and 0 once it is absent.
    EXPECT_EQ(lstRemove(list, &a), 1);
    EXPECT_EQ(lstRemove(list, &a), 0);
    EXPECT_EQ(values(list), (std::vector<int>{1, 5, 9}));

    lstClear(list);
    for (int* p : {&c, &a, &b}) lstInsert(list, p, never);
    EXPECT_EQ(values(list), (std::vector<int>{9, 5, 1}));
    lstClear(list);
    // A null comparator appends, just as never does.
    for (int* p : {&c, &a}) lstInsert(list, p, nullptr);
    EXPECT_EQ(values(list), (std::vector<int>{9, 5}));
    // A no-op free routine is used because the elements are stack integers.
    lstFree(list, [](void*) {});
}

TEST_F(PointerVectors, FreeRoutinesAndEngineBlocks) {
    // Kept so the test can check that memAlloc's block went back to the engine.
    int32_t budget = memBudget();
    PtrList* list = lstNewSized(4);
    void* own = memAlloc(8);
    lstInsert(list, own, nullptr);
    EXPECT_EQ(lstRemoveFree(list, own, nullptr), 1);   // memFree without a routine
    int x = 1, y = 2;
    freed.clear();
    lstInsert(list, &x, nullptr);
    // A null element is stored like any other; the free routine is skipped for it.
    lstInsert(list, nullptr, nullptr);
    lstInsert(list, &y, nullptr);
    lstFree(list, recordFree);
    EXPECT_EQ(freed, (std::vector<void*>{&x, &y}));   // null elements are skipped
    EXPECT_EQ(memBudget(), budget);
}

// Fills the default capacity of 32, then checks that one more insertion ends the process.
TEST_F(PointerVectors, The33rdInsertionIsFatalCode5) {
    PtrList* list = lstNew();
    int item = 0;
    for (int i = 0; i < 32; ++i) lstInsert(list, &item, nullptr);
    EchoDialogs echo;
    // Echoing dialogs send the box text to standard error, where EXPECT_EXIT can match it.
    hp.platform().dialogs = &echo;
    EXPECT_EXIT(lstInsert(list, &item, nullptr), ::testing::ExitedWithCode(1), "Error 0x\\(5\\)");
    // The fatal call ran in a child process, so this process still holds exactly the 32 items.
    EXPECT_EQ(list->count, 32);
    lstFree(list, [](void*) {});
}

TEST(Rects, SetOverlapContainUnionIntersect) {
    Rect r;
    // Arguments are left, top, right and bottom, inclusive, so 10..19 gives a width of 10.
    rectSet(&r, 10, 20, 19, 29);
    EXPECT_EQ(r.width, 10);
    EXPECT_EQ(r.height, 10);

    struct Case {
        int a[4], b[4];   // left, top, right, bottom
        int overlaps, contains;
        int uni[4], inter[4];
        int interW, interH;
    } cases[] = {
        // touching along one column overlaps
        {{0, 0, 10, 10}, {10, 0, 20, 10}, 1, 0, {0, 0, 20, 10}, {10, 0, 10, 10}, 1, 11},
        // disjoint: the intersection is empty (width 0 or less)
        {{0, 0, 9, 9}, {11, 0, 20, 9}, 0, 0, {0, 0, 20, 9}, {11, 0, 9, 9}, -1, 10},
        // inside, edges inclusive
        {{0, 0, 100, 100}, {0, 0, 100, 100}, 1, 1, {0, 0, 100, 100}, {0, 0, 100, 100}, 101, 101},
        {{0, 0, 100, 100}, {5, 5, 10, 10}, 1, 1, {0, 0, 100, 100}, {5, 5, 10, 10}, 6, 6},
        // an empty rectangle shares no pixel with anything
        {{0, 0, 100, 100}, {50, 50, 49, 60}, 0, 1, {0, 0, 100, 100}, {50, 50, 49, 60}, 0, 11},
    };
    // In each case width is right - left + 1: the disjoint intersection 11..9 gives -1, and the
    // empty b (right 49, left 50) gives 0, which is contained yet shares no pixel.
    for (const auto& c : cases) {
        Rect a, b, u, i;
        rectSet(&a, c.a[0], c.a[1], c.a[2], c.a[3]);
        rectSet(&b, c.b[0], c.b[1], c.b[2], c.b[3]);
        EXPECT_EQ(rectOverlaps(&a, &b), c.overlaps);
        // Overlap is checked both ways round to show it is symmetric.
        EXPECT_EQ(rectOverlaps(&b, &a), c.overlaps);
        EXPECT_EQ(rectContains(&a, &b), c.contains);
        rectUnion(&a, &b, &u);
        EXPECT_EQ((std::vector<int>{u.left, u.top, u.right, u.bottom}),
                  (std::vector<int>{c.uni[0], c.uni[1], c.uni[2], c.uni[3]}));
        EXPECT_EQ(u.width, c.uni[2] - c.uni[0] + 1);
        rectIntersect(&a, &b, &i);
        EXPECT_EQ((std::vector<int>{i.left, i.top, i.right, i.bottom}),
                  (std::vector<int>{c.inter[0], c.inter[1], c.inter[2], c.inter[3]}));
        EXPECT_EQ(i.width, c.interW);
        EXPECT_EQ(i.height, c.interH);
    }
    Rect copy;
    rectCopy(&copy, &r);
    EXPECT_EQ(copy.left, 10);
    EXPECT_EQ(copy.bottom, 29);
    EXPECT_EQ(copy.height, 10);
}
