/*
 * Works out from the story flags whether each office call is still waiting: every flag in the
 * first group must be set and every flag in the second must be clear.
 */
#include "game/framework/hypertext/office_calls.h"

#include <initializer_list>

#include "game/framework/story/flags.h"

namespace {

// With no story flags loaded, every flag reads as clear, so a call whose set group is non-empty
// never waits.
bool all(std::initializer_list<int> flags, bool set) {
    for (int f : flags)
        if ((storyFlags && storyFlags->test(f)) != set) return false;
    return true;
}

} // namespace

bool callAWaits() {
    return all({FLAG_ONYX_REPORTED, FLAG_HOUSE_VISITED}, true) &&
           all({FLAG_FIRST_OFFICE_CALL_TAKEN, FLAG_SUITE_TRIP}, false);
}
bool callBWaits() {
    return all({FLAG_YING_TALKED, FLAG_ONYX_DESTINATION_FOUND}, true) &&
           all({FLAG_SHOOTOUT_REENTERED, FLAG_SECOND_OFFICE_CALL_MISSED, FLAG_SECOND_OFFICE_CALL_TAKEN}, false);
}
