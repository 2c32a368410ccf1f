#pragma once
// Story flags by name, as the rooms first use them. The numbers are fixed:
// they are saved with the game. (The framework's own flags are in flags.h.)
inline constexpr int FLAG_FIRST_MAIL_READ = 133;   // the opening's first video mail has been read
inline constexpr int FLAG_OPENING_DONE = 134;      // the opening is complete: no Play in the menu
inline constexpr int FLAG_PLOT_FOILED = 176;       // the refinery plot is foiled: one closing segment less
inline constexpr int FLAG_BEST_ENDING = 256;       // the dacha's best ending: the other closing segments
