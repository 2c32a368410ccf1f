// The van's and Birdsong's decisions over every combination of what they read.
#include <gtest/gtest.h>

#include "game/rooms/field/field_logic.h"

namespace {

TEST(FieldLogic, FolderHole) {
    struct Case {
        int heldVerb;
        bool given;
        HoleOutcome outcome;
    };
    // Nothing in hand (0) and any other item are the same insult.
    constexpr Case kCases[] = {
        {0, false, HoleOutcome::WrongItem},  {0, true, HoleOutcome::WrongItem},
        {8, false, HoleOutcome::WrongItem},  {8, true, HoleOutcome::WrongItem},
        {11, false, HoleOutcome::HandOver},  {11, true, HoleOutcome::Nothing},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(folderHole(c.heldVerb, c.given), c.outcome) << c.heldVerb << " " << c.given;
}

TEST(FieldLogic, VanDemandAndBirdsongRoute) {
    EXPECT_TRUE(vanDemandPlays(false));
    EXPECT_FALSE(vanDemandPlays(true));
    EXPECT_EQ(birdsongRoute(false), BirdsongRoute::Apartment);
    EXPECT_EQ(birdsongRoute(true), BirdsongRoute::Door);
    EXPECT_TRUE(noDoorOffered(false));
    EXPECT_FALSE(noDoorOffered(true));
}

TEST(FieldLogic, Lock) {
    struct Case {
        int heldVerb, soundNumber;
        bool playing;
        LockOutcome outcome;
    };
    constexpr int kOther = 56100;
    constexpr Case kCases[] = {
        // The pick opens it whatever the door sound does.
        {8, -1, false, LockOutcome::Pick},
        {8, SOUND_RATTLE, true, LockOutcome::Pick},
        {8, kOther, true, LockOutcome::Pick},
        // Anything else rattles, unless the rattle is still playing.
        {0, -1, false, LockOutcome::Rattle},
        {0, SOUND_RATTLE, false, LockOutcome::Rattle},
        {0, SOUND_RATTLE, true, LockOutcome::StillRattling},
        {0, kOther, true, LockOutcome::Rattle},
        {11, SOUND_RATTLE, true, LockOutcome::StillRattling},
        {11, kOther, false, LockOutcome::Rattle},
    };
    for (const Case& c : kCases) {
        LockOutcome got = lockClick(c.heldVerb, c.soundNumber, c.playing);
        EXPECT_EQ(got, c.outcome) << c.heldVerb << " " << c.soundNumber << " " << c.playing;
        EXPECT_EQ(lockClickTaken(got), c.outcome == LockOutcome::Pick);
    }
}

TEST(FieldLogic, ApartmentEntry) {
    for (int bits = 0; bits < 8; ++bits) {
        bool talked = bits & 1, lange = bits & 2, sound = bits & 4;
        ApartmentEntry want = !talked ? ApartmentEntry::Conversation
                              : (lange && !sound) ? ApartmentEntry::Arrest
                                                  : ApartmentEntry::Plain;
        EXPECT_EQ(apartmentEntry(talked, lange, sound), want) << bits;
    }
}

TEST(FieldLogic, LangeRoomAndEnd) {
    for (int bits = 0; bits < 8; ++bits) {
        bool armed = bits & 1, done = bits & 2, f394 = bits & 4;
        EXPECT_EQ(langeRoom(armed, done, f394), bits == 1 ? LangeRoom::Scene : LangeRoom::Plain) << bits;
    }
    EXPECT_EQ(langeEnd(true), LangeEnd::Death);
    EXPECT_EQ(langeEnd(false), LangeEnd::BackToApartment);
}

} // namespace
