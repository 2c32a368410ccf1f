/*
 * Starts a room's background track on one of two shared players and stops both. Streamed and
 * in-memory sounds go to ambientSound, and songs go to gameMusic; each call changes only the
 * player its mode picks.
 */
#include "game/framework/rooms/room_music.h"

#include "game/framework/sound/ambient.h"
#include "game/framework/game/main_game.h"
#include "game/framework/sound/sound_objects.h"

void playRoomMusic(int number, int mode) {
    // Only the by-option mode is rewritten. For example, mode 2 with soundOption 1 becomes a song,
    // and with soundOption 0 it becomes a digital stream.
    if (mode == ROOM_MUSIC_BY_OPTION) mode = soundOption == 0 ? ROOM_MUSIC_DIGITAL : ROOM_MUSIC_SONG;
    if (mode == ROOM_MUSIC_DIGITAL && ambientSound) {
        // The same number that is still playing is left alone, so entering the room again does not
        // restart it. The same number that has stopped is played again.
        if (ambientSound->number == number && ambientSound->isPlaying()) return;
        ambientSound->stop();
        ambientSound->loops = 0;   // endless
        ambientSound->playStream(number, nullptr);
    } else if (mode == ROOM_MUSIC_RESOURCE && ambientSound) {
        if (ambientSound->number == number && ambientSound->isPlaying()) return;
        ambientSound->stop();
        ambientSound->loops = 0;   // endless
        ambientSound->playNumberFor(number, nullptr);
    } else if (mode == ROOM_MUSIC_SONG && gameMusic) {
        if (gameMusic->number == number && gameMusic->isPlaying()) return;
        gameMusic->stop();
        gameMusic->playNumber(number);
    }
}

void stopRoomMusic() {
    // Each player is checked on its own, so a missing or idle one is skipped and does not stop the
    // other.
    if (ambientSound && ambientSound->isPlaying()) ambientSound->stop();
    if (gameMusic && gameMusic->isPlaying()) gameMusic->stop();
}
