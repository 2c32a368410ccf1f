#pragma once
// The dacha's conversation as one table: each screen (S1 to S19) with how
// it behaves when its segment ends, the frames that lead to it, its
// alternate stretch and its choices. The room builds its Dialogs and choices
// from it; the tests walk it as a graph.
#include <array>
#include <cstdint>
#include <vector>

#include "game/framework/story/story_flags.h"

inline constexpr const char* DACHA_MOVIE = "79000.avi";
inline constexpr int DACHA_TEXT = 79000;      // the message group of the spoken answers
inline constexpr int DACHA_HIDDEN_LINE = 11;  // the line the hidden choices carry
inline constexpr int DACHA_ICON_VIEW = 911;
inline constexpr int DACHA_ICON_Y = 400;
inline constexpr int DACHA_SCREENS = 19;

// What a screen's cue does once the segment leading to it has ended.
enum class DachaKind : uint8_t {
    Dialog,       // a plain Dialog: shows its choices
    Plain,        // a DachaDialog that only shows (and so ends the talk)
    Opening,      // S1: its own segment, then the second icon and its stretch, then the failure
    Failure,      // notes the failure, then shows (no choices: the talk ends)
    PassThrough,  // plays on to its hidden choice's screen
    Timed,        // shows and plays its stretch; when it runs out, to the failure
    TimedOnce,    // shows and plays its stretch; when it runs out, to the closing screen
    Flag,         // sets the best ending's flag, then shows
};

enum class DachaChoiceKind : uint8_t {
    None,
    Text,      // a line of the message group
    Icon,      // a cel of the icon view, taken at one click
    TwoClick,  // the first click swaps its picture, the second takes it
    Later,     // an icon the opening screen adds once its own segment has ended
};

struct DachaChoice {
    DachaChoiceKind kind = DachaChoiceKind::None;
    int line = -1;      // Text: the line
    int loop = 0;       // Icon, TwoClick (its first picture), Later: the loop of the icon view
    int x = 0;          // and where it stands (at DACHA_ICON_Y)
    int next = 0;       // the screen it leads to
    int sameAs = 0;     // Text: the earlier screen that offers the same choice object; 0: its own
};

struct DachaScreen {
    DachaKind kind;
    int first, last;              // the segment that leads to the screen
    int altFirst = 0, altLast = 0;   // its stretch (opening, timed)
    int hiddenTo = 0;             // where its hidden choice leads; 0: it has none
    std::array<DachaChoice, 4> choices = {};
};

inline constexpr int DACHA_TWO_CLICK_LOOP = 3;   // the second picture of S8's choice
inline constexpr int DACHA_TWO_CLICK_X = 256;

// Screen n (1 to 19).
const DachaScreen& dachaScreen(int n);
// The screens a screen leads to: its choices' and its hidden choice's.
std::vector<int> dachaNext(int n);
// Whether the road into screen n ends the scene whatever the player does:
// n leads nowhere (the failure, the best ending's screen, the closing
// screen), or is a pass-through whose road does.
bool dachaRoadEnds(int n);

// The game-over reason the scene ends with.
inline constexpr int dachaEndingReason(bool failed) { return failed ? 2 : 5; }
