#pragma once
// The interface scenarios' room "RmTestBar" and the expectations on the
// inventory ("item N held|carried|absent") and insets ("inset NAME"). The room reports through story flags 780-785.
constexpr int TEST_FLAG_PICKED_UP = 780;     // the desk gave the lock pick
constexpr int TEST_FLAG_ITEM_USED = 781;     // the lock took the held lock pick
constexpr int TEST_FLAG_ITEM_REFUSED = 782;  // the plant refused the held item
constexpr int TEST_FLAG_INSET_CLOSED = 783;  // the drawer inset cued the room on closing
constexpr int TEST_FLAG_ALERT = 784;         // the mailbox raised the new-mail alert

// Feature rectangles of "RmTestBar" (x, y, width, height).
struct TestRect {
    int x, y, width, height;
};
constexpr TestRect TEST_BAR_DESK{40, 60, 120, 100};       // verb 1: gives item 5 (the lock pick)
constexpr TestRect TEST_BAR_LOCK{300, 60, 100, 100};      // verbs 1 and 8: takes the lock pick
constexpr TestRect TEST_BAR_PLANT{300, 220, 100, 100};    // verb 1 only: refuses any held item
constexpr TestRect TEST_BAR_DRAWER{40, 220, 120, 100};    // verb 1: opens the drawer inset
constexpr TestRect TEST_BAR_MAILBOX{200, 340, 60, 40};    // verb 1: the new-mail alert

void registerInterfaceTestRooms();
