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
    struct Case {
        bool talked, langeDone, arrestSoundExists;
        ApartmentEntry want;
    };
    using A = ApartmentEntry;
    // The talk until it has taken place (384); after the Lange scene (391)
    // the arrest, unless its sound is already there.
    constexpr Case kCases[] = {
        {false, false, false, A::Conversation}, {false, false, true, A::Conversation},
        {false, true, false, A::Conversation},  {false, true, true, A::Conversation},
        {true, false, false, A::Plain},         {true, false, true, A::Plain},
        {true, true, false, A::Arrest},         {true, true, true, A::Plain},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(apartmentEntry(c.talked, c.langeDone, c.arrestSoundExists), c.want)
            << c.talked << c.langeDone << c.arrestSoundExists;
}

TEST(FieldLogic, LangeRoomAndEnd) {
    struct Case {
        bool armed, langeDone, flag394;
        LangeRoom want;
    };
    using L = LangeRoom;
    // The scene only while armed (346), not yet played (391) and not kept away (394).
    constexpr Case kCases[] = {
        {false, false, false, L::Plain}, {true, false, false, L::Scene}, {false, true, false, L::Plain},
        {true, true, false, L::Plain},   {false, false, true, L::Plain}, {true, false, true, L::Plain},
        {false, true, true, L::Plain},   {true, true, true, L::Plain},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(langeRoom(c.armed, c.langeDone, c.flag394), c.want) << c.armed << c.langeDone << c.flag394;
    EXPECT_EQ(langeEnd(true), LangeEnd::Death);
    EXPECT_EQ(langeEnd(false), LangeEnd::BackToApartment);
}

} // namespace
