#pragma once
// Room ambience: the one rule every room uses to start its ambient track or
// song, and to silence both.
//
// playRoomMusic(number, mode): mode 2 follows the player's sound option (0
// digital, else music). Mode 0 streams WAV `number` endlessly on
// ambientSound and leaves the music alone; mode 1 plays song `number` on
// gameMusic and leaves the ambient track alone. What already plays that
// number is not restarted; another number replaces it. Other modes do
// nothing.
inline constexpr int ROOM_MUSIC_DIGITAL = 0;
inline constexpr int ROOM_MUSIC_SONG = 1;
inline constexpr int ROOM_MUSIC_BY_OPTION = 2;
// Mode 3 plays sound resource `number` (from memory) endlessly on ambientSound.
inline constexpr int ROOM_MUSIC_RESOURCE = 3;

void playRoomMusic(int number, int mode);
// Stops ambientSound if it plays, then gameMusic if it plays.
void stopRoomMusic();
