// The start menu: Play (until the opening has been played), Restore, Quit.
#include "dvelt/res/advres.h"
#include "dvelt/shell/dirvelt.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/story/story_flags.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/menu_buttons.h"

namespace {

void play(ButtonView60000&) {
    if (!storyFlags->test(FLAG_OPENING_DONE)) kitSwitchRoom("Rm1270");
}
void restore(ButtonView60000&) { restoreSavedGame(); }
void quit(ButtonView60000&) { quitGame(); }

constexpr ButtonView60000::Row kPlay{.name = "PlayBt60500", .view = 60501, .x = 187, .y = 321, .opaque = false,
                                     .action = play};
constexpr ButtonView60000::Row kRestore{.name = "RestoreBt60500", .view = 60502, .x = 28, .y = 325,
                                        .opaque = true, .action = restore};
constexpr ButtonView60000::Row kQuit{.name = "QuitBt60500", .view = 60503, .x = 369, .y = 325, .opaque = true,
                                     .action = quit};

// What stays in memory for the whole game: the bar and item views, and the
// new-mail, inventory-step and briefcase sounds.
struct Kept {
    int number, type;
};
constexpr Kept kKept[] = {{904, RES_VIEW}, {960, RES_VIEW}, {40002, RES_SOUND}, {103, RES_SOUND}, {136, RES_SOUND}};

class Rm60500 : public KitRoom {
public:
    Rm60500() : KitRoom(kRm60500Table) {}
    ~Rm60500() override {
        if (interfaceBar) interfaceBar->enable();
    }
};

// No saving from the menu; Play until the opening has been seen.
void theMenu() {
    appEnableSave(0);
    if (!storyFlags->test(FLAG_OPENING_DONE)) new ButtonView60000(kPlay);
    new ButtonView60000(kRestore);
    new ButtonView60000(kQuit);
    for (const Kept& k : kKept) {
        resGet(k.number, k.type);
        resLock(k.number, k.type);
    }
}
constexpr EntryStep kEntry60500[] = {KitStep::Picture,    KitStep::RoomInit, KitStep::Ambience,
                                     KitStep::ControlsOn, theMenu,           KitStep::BarOff};

} // namespace

const RoomTable kRm60500Table{.name = "Rm60500", .picture = 60500, .ambience = STOP_AMBIENCE, .steps = kEntry60500};

Room* makeRm60500() { return new Rm60500; }
