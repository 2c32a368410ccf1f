#include "game/framework/saves/save_game.h"

#include "game/framework/interface/printed_photo.h"

#include <utility>
#include <vector>

#include "dvelt/res/winio.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/objects/script.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/story/story_state.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_tools.h"

RestRoom* currentRestRoom = nullptr;

namespace {

// Far above any real save (a few kilobytes); a larger file is not a save.
constexpr int64_t kMaxSaveBytes = 16 * 1024 * 1024;

void cantOpen(const std::string& fileName) {
    errInfo("Can't find %s, please change to game directory.", fileName.c_str());
}

void corrupted() { errInfo("Error: Corrupted save game"); }

// The objects of a list, taken before a walk whose steps may change it.
std::vector<Object*> elementsOf(List* list) {
    std::vector<Object*> out;
    if (!list) return out;
    for (Node* n = list->firstNode(); n; n = n->next)
        if (Object* e = n->element()) out.push_back(e);
    return out;
}

SavedMail savedMailOf(const MailItem& mail) {
    SavedMail m;
    m.subject = mail.subject;
    m.kind = mail.kind;
    m.created = mail.created;
    m.flag = mail.flag;
    m.delay = mail.delay;
    switch (mail.kind) {
    case MAIL_VIDEO: {
        const auto& video = static_cast<const VideoMail&>(mail);
        m.movie = video.movie;
        if (video.attachment)
            m.attachment = SavedAttachment{video.attachment->subject, video.attachment->page, video.attachment->flag};
        break;
    }
    case MAIL_TEXT: m.page = static_cast<const TextMail&>(mail).page; break;
    case MAIL_VOICE:
        m.sound = static_cast<const VoiceMail&>(mail).sound;
        m.picture = static_cast<const VoiceMail&>(mail).picture;
        break;
    default: break;
    }
    return m;
}

std::vector<SavedMail> savedMailsOf(List* list) {
    std::vector<SavedMail> out;
    for (Object* e : elementsOf(list))
        if (auto* mail = dynamic_cast<MailItem*>(e)) out.push_back(savedMailOf(*mail));
    return out;
}

// Through the delayed forms, with the saved flag and the delay in whole
// seconds; the mail then takes its saved creation tick, so it falls due
// when it would have.
void restoreInboxMail(const SavedMail& m) {
    int seconds = m.delay / 60;
    bool delivered = false;
    switch (m.kind) {
    case MAIL_TEXT: delivered = TextMail::sendLater(m.subject, m.page, m.flag, seconds); break;
    case MAIL_VOICE: delivered = VoiceMail::sendLater(m.subject, m.sound, m.picture, m.flag, seconds); break;
    case MAIL_VIDEO:
        if (m.attachment) {
            auto attachment = MailAttachment::withFlag(m.attachment->title, m.attachment->page, m.attachment->flag, 0);
            delivered = VideoMail::sendLaterWithAttachment(m.subject, m.movie, m.flag, seconds, attachment);
        } else {
            delivered = VideoMail::sendLater(m.subject, m.movie, m.flag, seconds);
        }
        break;
    default: break;
    }
    if (delivered) static_cast<MailItem*>(mailInbox->firstNode()->element())->created = m.created;
}

void restoreArchiveMail(const SavedMail& m) {
    switch (m.kind) {
    case MAIL_TEXT: TextMail::archive(m.subject, m.page, MAIL_ARCHIVE_APPEND); break;
    case MAIL_VOICE: VoiceMail::archive(m.subject, m.sound, m.picture, MAIL_ARCHIVE_APPEND); break;
    case MAIL_VIDEO: {
        MailAttachment::Ref attachment;
        if (m.attachment) attachment = MailAttachment::withFlag(m.attachment->title, m.attachment->page, 0, 0);
        VideoMail::archive(m.subject, m.movie, attachment, MAIL_ARCHIVE_APPEND);
        break;
    }
    default: break;
    }
}

// The story state of a new restore: sounds quiet, timers and permanent
// objects gone, inventory and mail empty.
void resetForRestore() {
    // A tool host still up (a puzzle, the browser) belongs to the game being
    // left: it goes without its closing rules, and input is the room's again.
    if (currentPuzzle) {
        toolHostShutdown();
        inputMode = MODE_NORMAL;
    }
    // A movie still open (a conversation's, a tool's) belongs to the game
    // being left too: it stops without cueing anyone, and the sound driver
    // it took comes back, or the restored room's sounds could never play.
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    movieTakeBackSoundDriver();
    for (Sound* s : {ambientSound, alertSound}) {
        if (!s) continue;
        s->client = nullptr;
        s->stop();
    }
    if (gameMusic) gameMusic->stop();
    // Timers go now (a running one as soon as it returns), so none of them
    // fires into the restored game; the urgent-meeting reminder goes with its
    // timer.
    for (Object* timer : elementsOf(timers)) objDestroy(timer);
    quitRequested = 0;
    // The hand belongs to the game being left: an item held across would stay
    // in use (its verb, its view) in a game that may not own it.
    if (invent) {
        invent->releaseHeld();
        for (int i = 0; i < MAX_INVENTORY; ++i)
            if (invent->has(i)) invent->remove(i);
    }
    // Every restore drops the old photo; the save builds its own.
    replacePrintedPhoto(nullptr);
    if (mailInbox) mailInbox->dispose();
    if (mailArchive) mailArchive->dispose();
    // Every sound object has an owner (the globals, the bar, a room): they
    // are stopped with their clients forgotten, and their owners keep them.
    for (Object* e : elementsOf(sounds)) {
        auto* sound = static_cast<SoundObject*>(e);
        sound->client = nullptr;
        sound->stop();
    }
    for (Object* member : elementsOf(permanentList)) member->dispose();
    if (permanentList) permanentList->releaseAll();
}

} // namespace

// ---------------------------------------------------------------- SaveGame

bool SaveGame::savingAllowedHere() { return currentRoom && isRoomRestorable(currentRoom->name); }

void SaveGame::refuseSaving() { errInfo("The game cannot be saved here."); }

SaveRecord SaveGame::capture() {
    SaveRecord r;
    if (storyFlags) {
        std::copy(std::begin(storyFlags->words), std::end(storyFlags->words), r.flagWords.begin());
        std::copy(std::begin(storyFlags->trackedFlags), std::end(storyFlags->trackedFlags), r.trackedFlags.begin());
        for (int i = 0; i < SAVE_PLOT_EVENTS; ++i)
            r.plotEvents[i] = {storyFlags->plotEvents[i].trigger, storyFlags->plotEvents[i].due};
        r.progressCount = storyFlags->progressCount;
        r.progressThreshold = storyFlags->progressThreshold;
    }
    r.room = currentRoom ? currentRoom->name : std::string();
    r.previousRoom = gameObject ? gameObject->previousRoomName : std::string();
    r.gameClock = gameClock;
    r.mapRegion = MapRegion;
    r.mapVariant = MapVariant;
    if (invent)
        for (int i = 0; i < MAX_INVENTORY; ++i)
            if (invent->has(i)) r.items.push_back(static_cast<int16_t>(i));
    r.inbox = savedMailsOf(mailInbox);
    r.archive = savedMailsOf(mailArchive);
    std::copy(std::begin(pcTools), std::end(pcTools), r.pcTools.begin());
    r.suiteState = suiteState;
    r.suiteExitState = suiteExitState;
    r.photoPresent = storyFlags && storyFlags->test(FLAG_PRINTED_PHOTO);
    // Flag 205 without a photo (set by hand) saves no pieces.
    if (r.photoPresent && printedPhoto) r.photo = printedPhoto->pieceList();
    r.reportCode = pageState[0];
    return r;
}

int SaveGame::save(const std::string& fileName) {
    if (!savingAllowedHere()) {
        refuseSaving();
        return 0;
    }
    std::vector<uint8_t> bytes = saveRecordBytes(capture());
    std::string path = ioSavePath(fileName);
    int file = ioOpen(path.c_str(), IO_CREATE);
    if (file == kIoNoFile) {
        cantOpen(fileName);
        return 0;
    }
    // The file is written beside the old one and put in its place only
    // when closed whole; on any failure the new bytes are dropped.
    bool written = ioWrite(file, bytes.data(), static_cast<int32_t>(bytes.size())) ==
                   static_cast<int32_t>(bytes.size());
    bool closed = written ? ioClose(file) != 0 : (ioDiscard(file), false);
    if (!closed) {
        errBox("Unable to close save file");
        return 0;
    }
    return 1;
}

std::optional<SaveRecord> SaveGame::readChecked(const std::string& fileName) {
    std::string path = ioSavePath(fileName);
    int file = ioOpen(path.c_str(), IO_READ);
    if (file == kIoNoFile) {
        cantOpen(fileName);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    int32_t size = ioSeek(file, 0, IO_SEEK_END);
    bool readWhole = size >= 0 && size <= kMaxSaveBytes && ioSeek(file, 0, IO_SEEK_START) == 0;
    if (readWhole) {
        bytes.resize(static_cast<size_t>(size));
        readWhole = size == 0 || ioRead(file, bytes.data(), size) == size;
    }
    ioClose(file);
    std::optional<SaveRecord> record;
    if (readWhole) record = parseSaveRecord(bytes.data(), bytes.size());
    if (!record || !restorable(*record)) {
        corrupted();
        return std::nullopt;
    }
    return record;
}

// No save can be taken before the opening has put the map in the home
// region (the start menu and the opening refuse the system dialog), and the
// map and every room that sends the player back to it name only regions the
// map builds: every save the game writes, whatever room it names, holds one.
// Any other would restore to a map that never settles, at once for a save of
// the map, or as soon as the player walked to it.
bool SaveGame::restorable(const SaveRecord& record) {
    return canMakeRoomByName(record.room) && isMapRegion(record.mapRegion);
}

void SaveGame::apply(const SaveRecord& r) {
    resetForRestore();
    if (storyFlags) {
        std::copy(r.flagWords.begin(), r.flagWords.end(), std::begin(storyFlags->words));
        std::copy(r.trackedFlags.begin(), r.trackedFlags.end(), std::begin(storyFlags->trackedFlags));
        for (int i = 0; i < SAVE_PLOT_EVENTS; ++i)
            storyFlags->plotEvents[i] = {r.plotEvents[i].trigger, r.plotEvents[i].due};
        storyFlags->progressCount = r.progressCount;
        storyFlags->progressThreshold = r.progressThreshold;
    }
    gameClock = r.gameClock;
    MapRegion = r.mapRegion;
    MapVariant = r.mapVariant;
    if (invent)
        for (int16_t item : r.items) invent->add(item);
    // The forms deliver at the front: last to first keeps the saved order.
    if (mailInbox)
        for (auto it = r.inbox.rbegin(); it != r.inbox.rend(); ++it) restoreInboxMail(*it);
    for (const SavedMail& m : r.archive) restoreArchiveMail(m);
    std::copy(r.pcTools.begin(), r.pcTools.end(), std::begin(pcTools));
    suiteState = r.suiteState;
    suiteExitState = r.suiteExitState;
    if (r.photoPresent) {
        auto* photo = new PrintedPhoto;
        photo->setPieces(r.photo);
        replacePrintedPhoto(photo);
    }
    pageState[0] = r.reportCode;
    if (MainGame* game = mainGame()) game->readSettings();
}

// ---------------------------------------------------------------- RestRoom

RestRoom::RestRoom(SaveRecord checked) : record(std::move(checked)) { name = "RestRoom"; }

RestRoom::~RestRoom() {
    if (currentRestRoom == this) currentRestRoom = nullptr;
}

void RestRoom::init() {
    Room::init();
    currentRestRoom = this;
    SaveGame::apply(record);
    // The saved room's previous room becomes this room's name, so the room
    // change that follows leaves it as previousRoomName.
    name = record.previousRoom;
    restoring = 1;
    // The game being left takes its picture with it: a saved room that opens
    // on a movie draws none of its own, and whatever the movie does not
    // cover (the bands above and below it, the squares under the cursor and
    // under the last room's views) would still show the start menu or the
    // room the restore was chosen in. The reset may have given the room's
    // plane back from a tool host, so this room draws on the plane the game
    // holds now (a game that shows no picture yet has none to clear).
    background = gameObject->background;
    if (background >= 0) drawPic(PICTURE_BLACK);
    if (makeRoomByName(record.room)) return;
    // The record was checked, but its room could still not be built: the
    // start menu rather than a restore room that never ends.
    if (Room* menu = buildRoomNamed("Rm60500")) gameObject->switchRoom(menu);
}

RestRoom* makeRestoreRoom(const std::string& fileName) {
    std::optional<SaveRecord> record = SaveGame::readChecked(fileName);
    return record ? new RestRoom(std::move(*record)) : nullptr;
}

bool restoreGameFrom(const std::string& fileName) {
    RestRoom* room = makeRestoreRoom(fileName);
    if (!room || !gameObject) {
        objDestroy(room);
        return false;
    }
    restoring = 1;
    gameObject->switchRoom(room);
    return true;
}
