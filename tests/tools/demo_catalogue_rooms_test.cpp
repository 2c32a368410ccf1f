// Every room's tables against the demo data: each picture, view loop and
// cel, sound, ambience, message line and movie range a room reads is in the demo
// folder, so no scenario runs on a made-up placeholder that behaves
// differently (a one-loop view, a movie shorter than its ranges).
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/boot/game_boot.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/yuri_call.h"
#include "game/rooms/field/embassy_rooms.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/hotel_rooms.h"
#include "game/rooms/field/house_rooms.h"
#include "game/rooms/field/onyx_rooms.h"
#include "game/rooms/field/red_square.h"
#include "game/rooms/field/stakeout_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/ying_rooms.h"
#include "tests/support/demo_data.h"
#include "tests/support/room_test.h"
#include "tests/tools/demo_catalogue.h"

namespace {

void walkConversation(CatalogueGaps& gaps, const std::string& where, const ConversationTable& talk) {
    for (const DialogRow& d : talk.dialogs) {
        gaps.movieRange(where, talk.movie, d.first, d.last);
        // The alternate range is checked only when either end is non-zero, so a row with 0 and 0
        // has none.
        if (d.altFirst || d.altLast) gaps.movieRange(where, talk.movie, d.altFirst, d.altLast);
    }
    for (const ChoiceRow& c : talk.choices) {
        // A choice with a line of zero or more is a line of the conversation's message group;
        // otherwise it is drawn from a view cel.
        if (c.line >= 0) gaps.text(where, talk.messages, c.line);
        else gaps.view(where, c.view, c.loop, c.cel);
    }
}

void walkRoom(CatalogueGaps& gaps, const RoomTable& table) {
    const std::string where = table.name;
    gaps.picture(where, table.picture);
    gaps.ambience(where, table.ambience, table.ambienceMode);
    for (const ViewRow& v : table.views) gaps.view(where, v.view, v.loop, v.cel);
    for (const FeatureRow& f : table.features)
        if (f.closeUp) gaps.view(where + " " + f.closeUp->name, f.closeUp->view, 0, 0);
    for (const Step* s : kitRowsOf(table)) {
        // Movie steps are checked as frame ranges; a Sound step holds its sound number in count.
        if (s->end == StepEnd::Movie) gaps.movieRange(where, s->file, s->first, s->last);
        if (s->end == StepEnd::Sound) gaps.sound(where, s->count);
    }
    // A room without a loop movie has a null file and is skipped.
    if (table.loop.file) gaps.movieRange(where, table.loop.file, table.loop.first, table.loop.last);
    if (table.conversation) walkConversation(gaps, where, *table.conversation);
}

TEST(DemoCatalogue, HoldsWhatEveryRoomReads) {
    DemoDataFolder folder;
    // A folder of its own name, so this test's data doesn't clash with another test's.
    folder.write("catalogue-rooms");
    const DemoCatalogue catalogue(folder.path());
    CatalogueGaps gaps(catalogue);
    int rooms = 0;
    for (const RoomRow& row : gameRoomRows())
        if (row.table) {
            walkRoom(gaps, *row.table);
            ++rooms;
        }
    // The conversations the rooms' scripts start (and the call a mail opens).
    for (const ConversationTable* talk :
         {&kStickOrCarrotConversation, &kMaxConversation, &kApartmentConversation, &kLangeConversation, &kTalk36400,
          &kTalk36500, &kTalk36600, &kTalk36700, &kBlakeConversation, &kRefineryTalk, &kHotelConversation,
          &kLubyankaConversation, &kOnyxConversation, &interrogationTalk(), &intercomTalk(), &kYuriConversation})
        walkConversation(gaps, std::string("talk ") + talk->movie, *talk);
    // The catalogue has read everything into memory, so the folder can go before the checks.
    folder.remove();
    // The minimums keep a walk that checks nothing, such as an empty registry, from passing with
    // no gaps.
    EXPECT_GE(rooms, 100);
    EXPECT_GE(gaps.checked(), 300);
    EXPECT_TRUE(gaps.gaps().empty()) << gaps.report();
}

} // namespace
