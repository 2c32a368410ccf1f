#pragma once
// Story flags by name, as the rooms first use them. The numbers are fixed:
// they are saved with the game. (The framework's own flags are in flags.h.)
inline constexpr int FLAG_FIRST_MAIL_READ = 133;   // the opening's first video mail has been read
inline constexpr int FLAG_OPENING_DONE = 134;      // the opening is complete: no Play in the menu
inline constexpr int FLAG_PLOT_FOILED = 176;       // the refinery plot is foiled: one closing segment less
inline constexpr int FLAG_BEST_ENDING = 256;       // the dacha's best ending: the other closing segments
inline constexpr int FLAG_HOUSE_SCENE_SEEN = 145;    // the house's cut scene has played
inline constexpr int FLAG_ZONE_OPEN = 247;           // the Zone is open: its sequences are ahead
inline constexpr int FLAG_ZONE_FIRST_ENTERED = 249;  // the first street sequence has been entered
inline constexpr int FLAG_ZONE_FIRST_WON = 250;
inline constexpr int FLAG_ZONE_SECOND_ENTERED = 251; // the second street sequence has been entered
inline constexpr int FLAG_ZONE_SECOND_WON = 252;
// The shooting sequences' flags as the rooms around them read them.
inline constexpr int FLAG_SEQUENCE_STARTING = 410;   // the grid's first cell starts a new run
inline constexpr int FLAG_SEQUENCE_GOAL = 411;       // the run's goal was reached
inline constexpr int FLAG_SEQUENCE_LOST = 412;
inline constexpr int FLAG_SEQUENCE_QUICK = 413;      // the first street run ended with the clock under 3:00
