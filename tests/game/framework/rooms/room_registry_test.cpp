#include "game/framework/rooms/room_registry.h"

#include <gtest/gtest.h>

namespace {

Room* const kFirst = reinterpret_cast<Room*>(0x10);
Room* const kSecond = reinterpret_cast<Room*>(0x20);
Room* makeFirst() { return kFirst; }
Room* makeSecond() { return kSecond; }

TEST(RoomRegistry, RegisterFindAndReplace) {
    clearRoomRegistry();
    EXPECT_EQ(buildRoomNamed("Rm100"), nullptr);
    registerRoom("Rm100", makeFirst, true);
    registerRoom("Rm200", makeSecond, false);
    EXPECT_EQ(buildRoomNamed("Rm100"), kFirst);
    EXPECT_EQ(buildRoomNamed("Rm200"), kSecond);
    EXPECT_EQ(buildRoomNamed("rm100"), nullptr);   // names are exact
    EXPECT_TRUE(isRoomRestorable("Rm100"));
    EXPECT_FALSE(isRoomRestorable("Rm200"));
    EXPECT_FALSE(isRoomRestorable("Rm300"));
    // A real room takes over from the stand-in of the same name, with its
    // own word on saving.
    registerRoom("Rm100", makeSecond, false);
    EXPECT_EQ(buildRoomNamed("Rm100"), kSecond);
    EXPECT_FALSE(isRoomRestorable("Rm100"));
    EXPECT_EQ(registeredRoomCount(), 2);
    clearRoomRegistry();
    EXPECT_FALSE(isRoomRegistered("Rm200"));
}

} // namespace
