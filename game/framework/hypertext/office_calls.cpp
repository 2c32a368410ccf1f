#include "game/framework/hypertext/office_calls.h"

#include <initializer_list>

#include "game/framework/story/flags.h"

namespace {

bool all(std::initializer_list<int> flags, bool set) {
    for (int f : flags)
        if ((storyFlags && storyFlags->test(f)) != set) return false;
    return true;
}

} // namespace

bool callAWaits() { return all({201, 295}, true) && all({475, 319}, false); }
bool callBWaits() { return all({186, 168}, true) && all({756, 464, 165}, false); }
