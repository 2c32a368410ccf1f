// Kneecap's: the street by the van, where the first visit takes the player
// into the van and the pursuit puzzle, and the pad the won puzzle leads to,
// whose first visit plays the scene the stick-or-carrot choice decided.
// Each scene plays once; later visits show plain rooms.
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/rooms/field/alley_logic.h"
#include "game/rooms/field/field_rooms.h"

namespace {

constexpr int kPadPicture = 37200;

constexpr Step kVanSceneSteps[] = {
    {.block = true, .setFlag = FLAG_VAN_SCENE_DONE, .end = StepEnd::Movie, .file = "41501.avi",
     .mode = MOVIE_DOUBLE_CLOSE},
    step::switchRoom("Rm41500"),
};
constexpr ScriptTable kVanScene{"EnterBadmanVanScript37000", kVanSceneSteps};

// The two pad scenes differ only in their movie; the stick (352) is read
// when the scene starts.
void playPadMovie(StepScript& s) { s.playMovie(padMovie(flagTest(FLAG_STICK) != 0), MOVIE_DOUBLE_CLOSE); }

constexpr Step kPadSceneSteps[] = {
    {.setFlag = FLAG_PAD_SCENE_DONE, .end = StepEnd::Ticks, .count = 2},
    step::call(playPadMovie),
    step::wait(2),
    step::switchRoom("Rm1000"),
};
constexpr ScriptTable kPadScenes[] = {
    {"EnterStickScript37200", kPadSceneSteps},
    {"EnterCarrotScript37200", kPadSceneSteps},
};

constexpr ExitRow kExits37000[] = {{.name = "SouthExit37000", .base = ExitBase::South}};
constexpr ExitRow kExits37200[] = {
    {.name = "SouthExit37200", .base = ExitBase::South},
    {.name = "WestExit37200", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .to = "Rm37300"},
};
constexpr ExitRow kExits37300[] = {
    {.name = "EastExit37300", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = "Rm37200"},
};
constexpr FeatureRow kPhotos[] = {
    {.name = "EgyptianPhotos37300", .rect = {197, 58, 155, 143}, .closeUp = &kPhotosInset37300},
};

// The street draws no picture: what the map or the movie left stays.
const ScriptTable* vanScene() { return flagOn(FLAG_VAN_SCENE_DONE) ? nullptr : &kVanScene; }
constexpr EntryStep kEntry37000[] = {KitStep::RoomInit, KitStep::Build, KitStep::BarEntered, KitStep::Scene,
                                     KitStep::ControlsOn};

const ScriptTable* padScene() {
    if (flagOn(FLAG_PAD_SCENE_DONE)) return nullptr;
    gameObject->blockInput();
    return &kPadScenes[flagOn(FLAG_STICK) ? 0 : 1];
}
constexpr EntryStep kEntry37200[] = {KitStep::RoomInit, KitStep::Build,   KitStep::BarEntered,
                                     KitStep::Scene,    KitStep::Picture, KitStep::ControlsOn};

} // namespace

const CloseUpTable kPhotosInset37300{.name = "PhotosInset37300", .view = 37320, .rect = {0, 15, 512, 385}};

const RoomTable kRm37000Table{.name = "Rm37000", .exits = kExits37000, .entry = &kVanScene, .steps = kEntry37000,
                              .scene = vanScene};
const RoomTable kRm37200Table{.name = "Rm37200", .picture = kPadPicture, .exits = kExits37200, .scripts = kPadScenes,
                              .steps = kEntry37200, .scene = padScene};
const RoomTable kRm37300Table{.name = "Rm37300", .picture = 37300, .exits = kExits37300, .features = kPhotos};

Room* makeRm37000() { return new KitRoom(kRm37000Table); }
Room* makeRm37200() { return new KitRoom(kRm37200Table); }
Room* makeRm37300() { return new KitRoom(kRm37300Table); }
