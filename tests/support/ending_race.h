#pragma once
// Racing an ending once it is decided: from the step that commits the game
// to a capture, a death, jail or the next room of a lost run until the
// ending's room is up, the player clicks at everything on screen, one click
// a tick, and nothing of it may act.
//
//   someoneDecides();                       // the decision's own step, no tick after it
//   raceTheEnding(h, {.rooms = {"Rm41500", "Rm60000"}, .reason = GAME_OVER_DEAD});
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/game/game.h"
#include "game/framework/input/user.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/feature.h"
#include "game/framework/views/view.h"
#include "game/rooms/home/home_rooms.h"
#include "tools/harness/harness.h"

struct EndingWant {
    // From the room the decision was taken in to the ending's room (a room
    // between them, as a death film's, in its place). A short ending may
    // be over within its first tick: then only the tail is seen.
    std::vector<std::string> rooms;
    int reason = -1;          // of the game-over room; -1: the last room is another
    int maxTicks = 20000;
};

// What the race saw, tick by tick, until the ending's room was up.
struct EndingSeen {
    std::vector<std::string> rooms;   // the first: where the decision was taken
    std::string controlsBack;         // where the controls were first on, if they were
    std::string notBegun;             // where the ending was first not under way, if it was not
    std::vector<std::string> boxes;
    int ticks = 0;                    // to the ending's room
};

namespace ending_race {

struct Target {
    int x, y;
    bool south;   // answers once the pointer has rested on it
};

inline void addFeatures(List* list, std::vector<Target>& into) {
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next) {
        auto* f = dynamic_cast<Feature*>(n->element());
        if (!f || f->isDoomed() || f->right <= f->left || f->bottom <= f->top) continue;
        into.push_back({(f->left + f->right) / 2, (f->top + f->bottom) / 2, dynamic_cast<SouthExit*>(f) != nullptr});
    }
}

// The room's features and exits and the cast's members, as they are now.
inline std::vector<Target> clickables() {
    std::vector<Target> targets;
    addFeatures(features, targets);
    addFeatures(cast, targets);
    return targets;
}

// Points over the whole play area, the interface bar's band included.
constexpr Target kScreen[] = {
    {64, 60, false},   {256, 60, false},  {448, 60, false},  {160, 180, false}, {352, 180, false},
    {64, 300, false},  {256, 300, false}, {448, 300, false}, {160, 420, false}, {352, 420, false},
    {40, 468, false},  {140, 468, false}, {256, 468, false}, {372, 468, false}, {472, 468, false},
};

inline bool controlsOn() { return currentUser && currentUser->controls; }

} // namespace ending_race

// Call it right after the decision's step, before any tick. Every tick
// until the ending's room is up: one click, taking turns between the next
// of the room's clickable things (a south exit after the pointer has
// rested on it) and the next point of the screen. Checks that the ending
// is under way and the controls off from the decision until its room, that
// no room comes but the wanted ones, no box shows, and the ending is the
// wanted one.
inline EndingSeen raceTheEnding(quorvane::Harness& h, const EndingWant& want) {
    using namespace ending_race;
    EndingSeen seen;
    const std::string endRoom = want.rooms.empty() ? std::string() : want.rooms.back();
    seen.rooms.push_back(h.roomName());
    size_t nextThing = 0, nextPoint = 0;
    int resting = 0;   // ticks the pointer still rests on a south exit before its click
    Target south{};
    for (; seen.ticks < want.maxTicks && h.roomName() != endRoom; ++seen.ticks) {
        const std::string where = h.roomName() + ", " + std::to_string(seen.ticks) + " ticks after the decision";
        if (controlsOn() && seen.controlsBack.empty()) seen.controlsBack = where;
        if (!endingUnderway && seen.notBegun.empty()) seen.notBegun = where;
        if (resting > 0) {
            if (--resting == 0) h.click(south.x, south.y);
        } else if (seen.ticks % 2 == 0) {
            const std::vector<Target> things = clickables();
            if (!things.empty()) {
                const Target t = things[nextThing++ % things.size()];
                if (t.south) {
                    south = t;
                    h.move(t.x, t.y);
                    resting = 12;
                } else {
                    h.click(t.x, t.y);
                }
            }
        } else {
            const Target& t = kScreen[nextPoint++ % std::size(kScreen)];
            h.click(t.x, t.y);
        }
        h.ticks(1);
        if (h.roomName() != seen.rooms.back()) seen.rooms.push_back(h.roomName());
    }
    seen.boxes = h.boxTexts();

    EXPECT_EQ(seen.notBegun, "") << "the decision did not begin the ending";
    EXPECT_EQ(seen.controlsBack, "") << "the controls were on under the ending";
    const size_t tail = std::min(seen.rooms.size(), want.rooms.size());
    EXPECT_EQ(seen.rooms, std::vector<std::string>(want.rooms.end() - static_cast<long>(tail), want.rooms.end()))
        << "rooms from the decision on";
    EXPECT_EQ(h.roomName(), endRoom) << "no ending after " << seen.ticks << " ticks";
    if (want.reason >= 0) EXPECT_EQ(gameOverReasonOf(currentRoom), want.reason);
    EXPECT_EQ(seen.boxes, std::vector<std::string>{});
    return seen;
}
