#pragma once
// Saving the player's progress to an .sgm file and restoring it.
//
// A save is written whole to a temporary file beside the target and renamed
// over it only when every byte is down; a failure leaves the old save as it
// was. A restore reads and checks the whole file before anything of the game
// is touched: a missing or bad file shows its box and the player stays where
// they were. Only a checked record builds a RestRoom, which resets the story,
// applies the record and enters the saved room.
#include <optional>
#include <string>

#include "game/framework/game/game.h"
#include "game/framework/save_record/save_record.h"

class SaveGame {
public:
    // Writes the game to the file (a bare name lies in the saved-game
    // folder). 1 when written; 0 when it could not be (its box shown), with
    // the old file intact and play going on.
    static int save(const std::string& fileName);

    // Whether the current room may be saved: only rooms a save can name.
    static bool savingAllowedHere();
    // The box that says so.
    static void refuseSaving();

    // The game as a save record.
    static SaveRecord capture();
    // The file read and checked whole; nothing when it cannot be opened or is
    // not a good save (its box shown).
    static std::optional<SaveRecord> readChecked(const std::string& fileName);
    // Whether a record read from a file is one the game could have written,
    // and so one a restore may enter: its room one a save may name and the
    // factory builds, and its map region one the map builds. readChecked
    // refuses any other as damaged.
    static bool restorable(const SaveRecord& record);
    // Resets the story state and applies the record (everything but the room
    // change).
    static void apply(const SaveRecord& record);
};

// The pseudo-room a restore passes through: it holds the checked record;
// entering it resets the game, applies the record and builds the saved room.
class RestRoom : public Room {
public:
    explicit RestRoom(SaveRecord checked);
    ~RestRoom() override;
    void init() override;

    const SaveRecord record;
};

extern RestRoom* currentRestRoom;   // the RestRoom being entered

// The RestRoom for a saved game, or null (its box shown) when the file cannot
// be opened or is not a good save. The system dialog and the start menu call it.
RestRoom* makeRestoreRoom(const std::string& fileName);
// makeRestoreRoom, then `restoring` = 1 and the room change. False (nothing
// changed) when the file was refused.
bool restoreGameFrom(const std::string& fileName);
