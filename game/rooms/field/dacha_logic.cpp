#include "game/rooms/field/dacha_logic.h"

#include "dvelt/shell/apperror.h"

namespace {

using K = DachaKind;
using C = DachaChoiceKind;

constexpr DachaChoice text(int line, int next, int sameAs = 0) {
    return {.kind = C::Text, .line = line, .next = next, .sameAs = sameAs};
}
constexpr DachaChoice icon(int loop, int x, int next) { return {.kind = C::Icon, .loop = loop, .x = x, .next = next}; }
constexpr DachaChoice later(int loop, int x, int next) { return {.kind = C::Later, .loop = loop, .x = x, .next = next}; }
constexpr DachaChoice twoClick(int loop, int x, int next) {
    return {.kind = C::TwoClick, .loop = loop, .x = x, .next = next};
}
// The way out of a talk screen: back to the failure.
constexpr DachaChoice walkOut() { return icon(2, 432, 2); }

constexpr DachaScreen kScreens[DACHA_SCREENS] = {
    /* S1 */ {K::Opening, 973, 1154, 1155, 1247, 2,
              {icon(3, 256, 2), later(0, 176, 13)}},
    /* S2 */ {K::Failure, 1275, 1363},
    /* S3 */ {K::Dialog, 1455, 1926, 0, 0, 0, {text(0, 5), text(1, 6), text(2, 4), walkOut()}},
    /* S4 */ {K::Dialog, 1965, 2074, 0, 0, 0, {text(0, 5, 3), text(1, 6, 3), walkOut()}},
    /* S5 */ {K::Dialog, 2100, 2433, 0, 0, 0, {text(4, 7), text(1, 19), walkOut()}},
    /* S6 */ {K::Dialog, 2445, 2648, 0, 0, 0, {text(4, 7, 5), text(0, 18), walkOut()}},
    // Starts on the frame after S11's last.
    /* S7 */ {K::PassThrough, 2655, 2729, 0, 0, 8},
    /* S8 */ {K::Timed, 2730, 2744, 2745, 2897, 2, {twoClick(2, 261, 9)}},
    /* S9 */ {K::TimedOnce, 3120, 3566, 3567, 3804, 11, {icon(4, 271, 10)}},
    /* S10 */ {K::Flag, 3810, 3965},
    /* S11 */ {K::Plain, 2649, 2654},
    /* S12 */ {K::Timed, 2910, 2984, 2985, 3109, 2, {icon(2, 256, 2)}},
    /* S13 */ {K::Dialog, 3975, 4156, 0, 0, 0, {text(0, 15), text(5, 3), text(2, 14), walkOut()}},
    /* S14 */ {K::Dialog, 4170, 4280, 0, 0, 0, {text(0, 15, 13), text(1, 17), walkOut()}},
    /* S15 */ {K::PassThrough, 4290, 4598, 0, 0, 16},
    /* S16 */ {K::PassThrough, 4860, 5058, 0, 0, 2},
    /* S17 */ {K::PassThrough, 4605, 4848, 0, 0, 2},
    /* S18 */ {K::PassThrough, 4290, 4598, 0, 0, 12},
    /* S19 */ {K::PassThrough, 4605, 4848, 0, 0, 12},
};

} // namespace

const DachaScreen& dachaScreen(int n) {
    // A screen number comes from this table only; another is a build fault.
    if (n < 1 || n > DACHA_SCREENS) ERR_FATAL(ERR_LOGIC);
    return kScreens[n - 1];
}

std::vector<int> dachaNext(int n) {
    const DachaScreen& s = dachaScreen(n);
    std::vector<int> next;
    for (const DachaChoice& c : s.choices)
        if (c.kind != C::None) next.push_back(c.next);
    if (s.hiddenTo) next.push_back(s.hiddenTo);
    return next;
}

bool dachaRoadEnds(int n) {
    for (int step = 0; step < DACHA_SCREENS; ++step) {   // pass-throughs never ring, but a ring is cut short
        const DachaScreen& s = dachaScreen(n);
        if (s.kind != DachaKind::PassThrough) return dachaNext(n).empty();
        n = s.hiddenTo;
    }
    return false;
}
