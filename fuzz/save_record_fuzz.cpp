// Feeds the fuzzer's bytes to the saved-game reader. It must never read
// outside the buffer, and whatever it accepts the writer puts back byte for
// byte: no byte of a string is lost or changed on the way through.
// A record it accepts is then restored into a booted game on the headless
// platform through the game's own restore (restoreGameFrom, the RestRoom):
// the file read and checked whole (a record the game could not have written,
// such as a room no save may name or a region the map does not build, is
// refused), the story reset, the record applied and the saved room entered,
// or, where that room cannot be built, the start menu. Every room of the
// story is an empty room of its name here, but one that cannot be built. The game it gives must save to a record the reader
// takes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dvelt/shell/engine.h"
#include "fuzz/fuzz_data_folder.h"
#include "game/boot/game_boot.h"
#include "game/framework/objects/object.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/save_record/save_record.h"
#include "platform/headless/headless_platform.h"

namespace {

constexpr const char* kStartMenu = "Rm60500";
// The room of the story a restore cannot build here (a seed names it).
constexpr const char* kUnbuilt = "Rm36600";

// The room the restore builds: an empty room of the name the saved game
// gives, the start menu, or (one room of the story) none.
const std::string* roomBeingRestored = nullptr;
class EmptyRoom : public Room {
public:
    explicit EmptyRoom(const std::string& roomName) { name = roomName; }
};
Room* savedRoom() { return new EmptyRoom(*roomBeingRestored); }
Room* startMenu() { return new EmptyRoom(kStartMenu); }
Room* neverBuilt() { return nullptr; }

struct Game : FuzzDataFolder {
    Game() : FuzzDataFolder("save") {
        hp.settings().set("QUORVANE_SAVE_DIR", dir.string());
        gameBootObjects();
        for (const RoomRow& row : gameRoomRows()) {
            RoomFactory make = savedRoom;
            if (row.name == std::string_view(kStartMenu)) make = startMenu;
            else if (row.name == std::string_view(kUnbuilt)) make = neverBuilt;
            registerRoom(row.name, make, row.restorable);
        }
    }
    ~Game() {
        gameShutdownObjects();
    }
};

void restore(const std::vector<uint8_t>& bytes, const SaveRecord& record) {
    static Game game;
    game.hp.dialogs().clear();
    std::ofstream(game.dir / "fuzz.sgm", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::optional<SaveRecord> checked = SaveGame::readChecked("fuzz.sgm");
    if (checked && !(*checked == record)) std::abort();
    roomBeingRestored = &record.room;
    const bool restored = restoreGameFrom("fuzz.sgm");
    objFlushDeferred();
    // A record the parser took is refused only where the reader's own rule
    // says the game could not have written it.
    if (restored != checked.has_value() || restored != SaveGame::restorable(record)) std::abort();
    if (!restored) return;
    // In the saved room, or on the start menu when it could not be built,
    // with the saved previous room behind.
    const std::string expected = record.room == kUnbuilt ? kStartMenu : record.room;
    if (!currentRoom || currentRoom->name != expected || currentRestRoom) std::abort();
    if (!quitRequested && gameObject->previousRoomName != record.previousRoom) std::abort();
    SaveRecord again = SaveGame::capture();
    again.room = record.room;
    again.previousRoom = record.previousRoom;
    std::vector<uint8_t> written = saveRecordBytes(again);
    if (!parseSaveRecord(written.data(), written.size())) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto record = parseSaveRecord(data, size);
    if (!record) return 0;
    std::vector<uint8_t> written = saveRecordBytes(*record);
    if (written != std::vector<uint8_t>(data, data + size)) std::abort();
    auto again = parseSaveRecord(written.data(), written.size());
    if (!again || !(*again == *record)) std::abort();
    // A record read back from its own bytes writes the same bytes again.
    if (saveRecordBytes(*again) != written) std::abort();
    restore(written, *record);
    return 0;
}
