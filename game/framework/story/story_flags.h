#pragma once
// Every story flag the game names, once. A flag is one bit of the story's
// state (800 of them, saved with the game), so its number never changes.
// Each row gives the name, the number and one line: what the flag means,
// what sets it and what reads it. A number the story uses for two things
// has one name that says both.
//
// The rows are read twice: for the FLAG_ constants the code uses, and for
// the table by which the scenario runner and the tests know flags by name.
#include <string_view>

// clang-format off
#define QUORVANE_STORY_FLAGS(ROW)                                                                                   \
    ROW(HEIDELBERG_ON_MAP, 44, "Heidelberg is offered in map region 6 (unless the plot is foiled); "                 \
        "the refinery shoot-out's endings that return to the map clear it")                                         \
    ROW(ONLINE, 101, "the online component is on: the product settings file's second line; "                        \
        "the home page's online link reads it")                                                                     \
    ROW(TARGET_WATCH_OPEN, 125, "the Red Square target watch owns the screen: set and cleared by the watch; "       \
        "the key filter ignores keys while it is set")                                                              \
    ROW(FIRST_MAIL_READ, 133, "the opening's first video mail has been read: set by reading it; the opening waits " \
        "on it")                                                                                                    \
    ROW(OPENING_DONE, 134, "the opening is complete: set at its end; the start menu offers no Play, the map reads "  \
        "it")                                                                                                       \
    ROW(HOUSE_SCENE_SEEN, 145, "the cut scene outside the house has played: set by it, so a later knock skips it")  \
    ROW(PLOT_FOILED, 176, "the refinery plot is foiled: set by the refinery shoot-out's win and Red Square; the "   \
        "map and the closing segments read it")                                                                     \
    ROW(GAME_STARTED, 221, "a game has started: set once at start-up")                                              \
    ROW(ZONE_OPEN, 247, "the Zone is open, its street sequences ahead: the Zone's cut scene plays while it is set " \
        "and the second street run is not won")                                                                     \
    ROW(ZONE_FIRST_ENTERED, 249, "the first street run has been entered: set on the way in, cleared when the Zone " \
        "plays its outcome")                                                                                        \
    ROW(ZONE_FIRST_WON, 250, "the first street run was survived: the Zone then offers the second")                  \
    ROW(ZONE_SECOND_ENTERED, 251, "the second street run has been entered: set on the way in, cleared when the "    \
        "Zone plays its outcome")                                                                                   \
    ROW(ZONE_SECOND_WON, 252, "the second street run was survived: the Zone leads on")                              \
    ROW(BEST_ENDING, 256, "the dacha's best ending: set by the dacha; the game-over room's closing segments and the " \
        "briefings read it")                                                                                        \
    ROW(SEQUENCE_STARTING, 410, "a shooting run is starting: set by whatever enters a grid (and by the refinery "   \
        "shoot-out's ends, for the next entry); the first cell sets the run up and the intro clears it")            \
    ROW(SEQUENCE_GOAL, 411, "the shooting run's goal was reached: set by the grids; the run's end and the Zone "    \
        "read it")                                                                                                  \
    ROW(SEQUENCE_LOST, 412, "the shooting run failed, dead or out of time: set by the cells and the clock; the "    \
        "run's end and the Zone read it")                                                                           \
    ROW(SEQUENCE_LATE, 413, "the first street run ended with under three minutes on its clock: set by the run's "   \
        "end; the Zone reads it as a quick win (its own movie, a shorter lead-in)")                                 \
    ROW(SEQUENCE_FIGHT_BEGUN, 416, "the refinery shoot-out's fight has begun: set by its first fight; its end "     \
        "reads it")                                                                                                 \
    ROW(VIDEO_TOOL_OPEN, 568, "a tool that shows movie frames owns the screen: the key filter, the mail notices, "  \
        "the report forms and report buttons read it")                                                              \
    ROW(INI_FIRST_LINE, 606, "the product settings file's first line (the lock-out setting): set at start-up; the " \
        "bullpen, the interrogation room and the embassy talks read it")
// clang-format on

#define QUORVANE_STORY_FLAG_CONSTANT(name, number, meaning) inline constexpr int FLAG_##name = number;
QUORVANE_STORY_FLAGS(QUORVANE_STORY_FLAG_CONSTANT)
#undef QUORVANE_STORY_FLAG_CONSTANT

struct StoryFlagRow {
    int number;
    std::string_view name;      // without the FLAG_ prefix
    std::string_view meaning;
};

#define QUORVANE_STORY_FLAG_ROW(name, number, meaning) StoryFlagRow{number, #name, meaning},
inline constexpr StoryFlagRow kStoryFlagRows[] = {QUORVANE_STORY_FLAGS(QUORVANE_STORY_FLAG_ROW)};
#undef QUORVANE_STORY_FLAG_ROW

// The number of the flag named `name` (with or without its FLAG_ prefix),
// or -1 when no flag has that name.
constexpr int storyFlagNumber(std::string_view name) {
    if (name.starts_with("FLAG_")) name.remove_prefix(5);
    for (const StoryFlagRow& row : kStoryFlagRows)
        if (row.name == name) return row.number;
    return -1;
}
