#include "dvelt/movie/movieplay.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "dvelt/shell/appclock.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/engine.h"
#include "dvelt/movie/moviesound.h"
#include "dvelt/res/advres.h"
#include "platform/fake_movies.h"
#include "platform/files.h"
#include "platform/movie_source.h"

namespace {

constexpr int kDefaultFps = 15;
constexpr int32_t kReadAheadBase = 0x3C000;
constexpr int32_t kSeekReadAhead = 0x20000;
constexpr int32_t kReadAheadStep = 1024;
constexpr size_t kFeedFrames = 4096;

MoviePlayerState gPlayer;
// The open movie. The slot keeps a plain pointer to it.
std::unique_ptr<platform::MovieSource> gSource;
int16_t gFeed[kFeedFrames * 2];

MovieSlot& slot() { return gPlayer.slot; }
platform::MovieSource* source() { return gSource.get(); }

uint32_t now() { return appClock(); }

// The internal screen is the decoded image's own picture: presenting straight
// from it saves a copy of every frame (the source keeps it until the next
// decode, and frames are only presented right after they are decoded).
void takePicture() {
    const platform::MovieSource* s = source();
    slot().internal = s ? s->picture() : nullptr;
}

void present() {
    if (slot().flags & MSLOT_HIDDEN) return;
    mscrPresent(&gPlayer.output, slot().internal, slot().width, slot().height, slot().width);
    gPlayer.fullRefresh = 0;
    ++gPlayer.presented;
}

// Milliseconds of movie time: the sound played (carried on by the system
// clock while the sound stalls, so a movie whose sound runs dry or whose
// device does not play still moves) or system time since play began.
uint32_t clockMs() {
    const uint32_t t = now();
    if (gPlayer.clockKind == MCLOCK_SOUND && msndIsSetUp()) {
        uint32_t played = msndPlayedMs();
        if (played != gPlayer.soundLastMs || !msndRunning()) {
            gPlayer.soundLastMs = played;
            gPlayer.soundLastChange = t;
        }
        uint32_t ms = played;
        if (msndRunning()) ms += t - gPlayer.soundLastChange;
        return ms + uint32_t(gPlayer.clockOffset);
    }
    if (!gPlayer.timing) return uint32_t(gPlayer.clockOffset);
    uint32_t at = gPlayer.paused ? gPlayer.pausedAt : t;
    return at - gPlayer.startTime + uint32_t(gPlayer.clockOffset);
}

void updateDueFrame() {
    int64_t due = int64_t(clockMs()) * slot().fps / 1000;
    if (due > gPlayer.dueFrame) gPlayer.dueFrame = int32_t(std::min<int64_t>(due, INT32_MAX));
}

bool resumeReading();

void feedSound() {
    platform::MovieSource* s = source();
    if (!s || !(slot().flags & MSLOT_SOUND)) return;
    resumeReading();
    const bool play = gPlayer.audioOn && msndIsSetUp() && !(slot().flags & MSLOT_SOUND_STOPPED);
    // Sound that is not played is still taken, so it does not pile up.
    while (size_t n = s->takeAudio(gFeed, kFeedFrames)) {
        ++slot().soundChunk;
        if (play) msndFeed(gFeed, uint32_t(n));
    }
}

void serviceSound() {
    platform::MovieSource* s = source();
    if (!s) return;
    int level = s->fill(gPlayer.readAhead);
    if (level < 0) errDebug("Fill Buffer Error %d", level);
    feedSound();
    if (gPlayer.dueFrame <= gPlayer.soundSteps) return;
    if (gPlayer.dueFrame - gPlayer.soundSteps > slot().fps) {
        errDebug("Resyncing");
        ++gPlayer.resyncs;
        gPlayer.soundSteps = gPlayer.dueFrame;
        return;
    }
    const int every = std::max(1, slot().fps / 3);
    const int before = gPlayer.soundSteps / every;
    gPlayer.soundSteps = gPlayer.dueFrame;
    if (gPlayer.soundSteps / every == before || level < 0) return;
    if (level < 50) {
        if (gPlayer.readAhead < gPlayer.readAheadMax) {
            gPlayer.readAhead = std::min(gPlayer.readAhead + kReadAheadStep, gPlayer.readAheadMax);
            ++gPlayer.raises;
        }
    } else if (gPlayer.skipLevel > 0 && gPlayer.readAhead > gPlayer.readAheadMin) {
        gPlayer.readAhead = std::max(gPlayer.readAhead - kReadAheadStep, gPlayer.readAheadMin);
        ++gPlayer.lowers;
    }
}

// Reading continues at frame n (1-based) with the decoder ready for it.
bool positionAt(int n) {
    platform::MovieSource* s = source();
    slot().held = 0;
    gPlayer.returnTo = 0;
    if (!s->seek(n - 1)) return false;
    slot().currentFrame = n;
    return true;
}

// A frame shown on its own leaves the file where that frame was; the frame
// playing holds is read again only when playing (or its sound) reads on, so
// frames shown one after another never pay for going back in between.
bool resumeReading() {
    const int n = gPlayer.returnTo;
    if (!n) return true;
    if (!positionAt(n)) return false;
    return MLI_ReadNext() != 0;
}

} // namespace

const MoviePlayerState& mliState() { return gPlayer; }

int MLI_Init() {
    gSource.reset();
    std::memset(&gPlayer, 0, sizeof gPlayer);
    gPlayer.initialised = 1;
    gPlayer.clockKind = MCLOCK_SOUND;
    gPlayer.audioOn = 1;
    slot().firstFrame = 1;
    slot().lastFrame = -1;
    return 1;
}

void MLI_Shutdown() {
    if (slot().flags & MSLOT_IN_USE) MLI_Close();
    gPlayer.initialised = 0;
}

namespace {

// Demo data: what a made-up movie is like. The catalogue file lists one
// movie a line, "1271.avi 222 15" (file, frames, frames a second), with
// "416 96" after them for a movie not of the placeholder size; a movie it
// does not list is short.
constexpr const char* kMovieCatalogue = "demo.movies";
constexpr int kPlaceholderFrames = 30;
constexpr int kPlaceholderWidth = 256, kPlaceholderHeight = 192;   // the play area when doubled
constexpr int kCatalogueLimit = 1 << 20;

std::string lowerFileName(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

std::string readCatalogue() {
    platform::Files* files = engPlatform().files;
    if (!files) return {};
    int handle = files->open(kMovieCatalogue, platform::FileMode::Read);
    if (handle < 0) return {};
    std::string text;
    char buffer[4096];
    int64_t got = 0;
    while ((got = files->read(handle, buffer, sizeof buffer)) > 0 && text.size() < kCatalogueLimit)
        text.append(buffer, static_cast<size_t>(got));
    files->close(handle);
    return text;
}

// The plate that names a made-up movie and its frame, in the largest face
// at which its widest frame number fits; none without fonts or room.
void namePlate(platform::FakeMovieSpec& spec, const std::string& name) {
    platform::Fonts* fonts = engPlatform().fonts;
    const platform::ScreenRect plate = platform::moviePlateRect(spec.width, spec.height);
    if (!fonts || plate.w <= 0) return;
    spec.plateName = name;
    spec.plateFont = platform::moviePlateFont(*fonts, plate, platform::moviePlateFrameLine(name, spec.frameCount - 1),
                                              platform::MOVIE_PLATE_STAND_IN);
}

// Solid frames whose colour tells the frame, silent, as long as the
// catalogue says, named on a plate at the top.
std::unique_ptr<platform::MovieSource> placeholderMovie(const char* path, const platform::MovieAudioFormat& format) {
    platform::FakeMovieSpec spec;
    spec.width = kPlaceholderWidth;
    spec.height = kPlaceholderHeight;
    spec.frameCount = kPlaceholderFrames;
    spec.fps = kDefaultFps;
    const std::string wanted = lowerFileName(path);
    std::istringstream lines(readCatalogue());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        int frames = 0, fps = 0, width = 0, height = 0;
        if ((words >> name >> frames >> fps) && lowerFileName(name) == wanted && frames > 0 && frames <= 100000 &&
            fps > 0 && fps <= 60) {
            spec.frameCount = frames;
            spec.fps = fps;
            if ((words >> width >> height) && width > 0 && width <= 640 && height > 0 && height <= 480) {
                spec.width = width;
                spec.height = height;
            }
            break;
        }
    }
    namePlate(spec, wanted);
    return platform::makeFakeMovie(spec, format);
}

} // namespace

int MLI_Open(const char* path) {
    platform::MovieSources* movies = engPlatform().movies;
    if (!gPlayer.initialised || !path) return 0;
    if (slot().flags & MSLOT_IN_USE) MLI_Close();
    std::string why;
    platform::MovieAudioFormat format{msndRate(), msndChannels()};
    if (movies) gSource = movies->open(path, format, &why);
    if (!gSource && resPlaceholdersOn()) gSource = placeholderMovie(path, format);
    if (!gSource) {
        errDebug("Can't open File: %s.  Is it a Truemotion .avi file?", path);
        return 0;
    }
    const platform::MovieInfo& info = gSource->info();
    MovieSlot& sl = slot();
    std::memset(&sl, 0, sizeof sl);
    sl.flags = MSLOT_IN_USE | MSLOT_VIDEO | MSLOT_SEQUENTIAL | (info.hasAudio ? MSLOT_SOUND : 0u);
    sl.source = gSource.get();
    sl.width = info.width;
    sl.height = info.height;
    sl.fps = info.fps;
    if (sl.fps <= 0) {
        errDebug("No frame rate specified -- using 15 fps");
        sl.fps = kDefaultFps;
    }
    sl.firstFrame = 1;
    sl.lastFrame = -1;
    gPlayer.clockKind = MCLOCK_SOUND;
    gPlayer.clockOffset = 0;
    gPlayer.dueFrame = 0;
    gPlayer.skipLevel = gPlayer.previousSkipLevel = 0;
    gPlayer.interSinceKey = gPlayer.framesToNextKey = 0;
    gPlayer.ended = 0;
    gPlayer.returnTo = 0;
    gPlayer.timing = 0;
    gPlayer.paused = 0;
    gPlayer.soundSteps = 0;
    gPlayer.decoded = gPlayer.skipped = gPlayer.keyFrames = gPlayer.interFrames = 0;
    gPlayer.decodedAtStart = 0;
    gPlayer.presented = gPlayer.raises = gPlayer.lowers = gPlayer.resyncs = 0;
    MLI_ResetReadAhead();
    // The first frame is read and decoded at once, so it can be shown
    // before play starts.
    int frame = 0;
    if (gSource->read(frame) != platform::MovieRead::Ok || !gSource->decode()) {
        errDebug("Can't open File: %s.  Is it a Truemotion .avi file?", path);
        gSource.reset();
        std::memset(&sl, 0, sizeof sl);
        return 0;
    }
    takePicture();
    ++gPlayer.decoded;
    sl.held = 1;
    sl.currentFrame = 1;
    return 1;
}

void MLI_Close() {
    if (!(slot().flags & MSLOT_IN_USE)) return;
    // A movie played again and again restarts its timing at every play: the
    // rate is that of the last play, not every frame ever decoded over it.
    uint32_t elapsed = gPlayer.timing ? (gPlayer.paused ? gPlayer.pausedAt : now()) - gPlayer.startTime : 0;
    const int64_t frames = gPlayer.decoded - gPlayer.decodedAtStart;
    int rate = elapsed ? int((frames * 1000 + elapsed / 2) / elapsed) : 0;
    errDebug("Done -- frame rate %d Decoded %d, skipped %d", rate, int(gPlayer.decoded),
             int(gPlayer.skipped));
    MLI_CloseAudio();
    gSource.reset();
    std::memset(&slot(), 0, sizeof(MovieSlot));
    slot().firstFrame = 1;
    slot().lastFrame = -1;
    std::memset(&gPlayer.output, 0, sizeof gPlayer.output);
    gPlayer.timing = 0;
    gPlayer.paused = 0;
    gPlayer.ended = 0;
    gPlayer.returnTo = 0;
}

int MLI_CreateScreen(uint16_t* surface, int width, int height, int pitch, int mode) {
    if (width <= 0 || height <= 0 || pitch < width) return 0;
    mscrCreate(&gPlayer.output, surface, width, height, pitch, mode);
    return 1;
}

void MLI_SetSurface(uint16_t* surface) { gPlayer.output.pixels = surface; }

void MLI_SetRect(int x, int y, int width, int height) {
    slot().x = x;
    slot().y = y;
    mscrSetRect(&gPlayer.output, x, y, width, height);
}

void MLI_SetupScreen() {
    // The internal screen is the slot's picture buffer; showing it anew
    // starts with a full refresh.
    gPlayer.fullRefresh = 1;
}

int MLI_SetRange(int first, int last) {
    slot().firstFrame = first;
    slot().lastFrame = last;
    return MLI_Seek(first);
}

int MLI_Seek(int n) {
    platform::MovieSource* s = source();
    if (!s) return 0;
    const int key = s->keyFrameAtOrBefore(n - 1);
    if (key < 0) return 0;
    if (!positionAt(n)) {
        errDebug("Bad Read in MLI_Seek()");
        return 0;
    }
    // Skipping starts afresh, counted from the key frame the decoder began at.
    gPlayer.skipLevel = gPlayer.previousSkipLevel = 0;
    gPlayer.framesToNextKey = s->framesToNextKeyFrame(key);
    gPlayer.interSinceKey = n - 1 - key - 1;
    const bool soundRan = msndRunning() != 0;
    if (msndIsSetUp()) msndStop();
    gPlayer.readAhead = kSeekReadAhead;
    gPlayer.ended = 0;
    MLI_ReadNext();
    gPlayer.dueFrame = 0;
    gPlayer.clockOffset = (n * 1000 - 1000) / slot().fps;
    gPlayer.soundSteps = n - 1;
    gPlayer.soundLastMs = 0;
    gPlayer.soundLastChange = now();
    if (gPlayer.timing) {
        gPlayer.startTime = gPlayer.paused ? gPlayer.pausedAt : now();
        gPlayer.decodedAtStart = gPlayer.decoded;
    }
    if (soundRan) msndStart();
    return 1;
}

int MLI_ShowFrame(int n) {
    platform::MovieSource* s = source();
    if (!s) return 0;
    const int held = slot().held || gPlayer.returnTo, current = slot().currentFrame;
    int frame = 0;
    if (s->keyFrameAtOrBefore(n - 1) < 0 || !s->seek(n - 1) || s->read(frame) != platform::MovieRead::Ok ||
        !s->decode()) {
        errDebug("Bad Read in MLI_ShowFrame()");
        slot().held = 0;
        gPlayer.returnTo = held ? current : 0;
        return 0;
    }
    ++gPlayer.decoded;
    takePicture();
    gPlayer.fullRefresh = 1;
    present();
    // Playing goes on where it was: the chunk that waited is read again
    // when playing reads on.
    slot().held = 0;
    slot().currentFrame = current;
    gPlayer.returnTo = held ? current : 0;
    return 1;
}

int MLI_NextFrame() {
    platform::MovieSource* s = source();
    if (!s || !resumeReading() || !slot().held) return 0;
    updateDueFrame();
    serviceSound();
    MovieSlot& sl = slot();
    if (sl.currentFrame - gPlayer.dueFrame >= 3) return 0;
    const int behind = gPlayer.dueFrame - sl.currentFrame + 1;
    if (s->isKeyFrame(sl.currentFrame - 1)) {
        gPlayer.framesToNextKey = s->framesToNextKeyFrame(sl.currentFrame - 1);
        gPlayer.previousSkipLevel = gPlayer.skipLevel;
        gPlayer.skipLevel = behind < 2 ? 0 : behind == 2 ? 1 : gPlayer.previousSkipLevel + 2;
        gPlayer.interSinceKey = 0;
        ++gPlayer.keyFrames;
    } else {
        ++gPlayer.interSinceKey;
        ++gPlayer.interFrames;
    }
    const bool show = gPlayer.interSinceKey == 0 ||
                      gPlayer.framesToNextKey - gPlayer.skipLevel >= gPlayer.interSinceKey;
    if (show) {
        if (s->decode()) takePicture();
        ++gPlayer.decoded;
        // Far behind, only odd frames reach the screen, each in full.
        bool presentIt = true;
        if (gPlayer.previousSkipLevel > 2) {
            presentIt = (sl.currentFrame & 1) != 0;
            if (presentIt) gPlayer.fullRefresh = 1;
        }
        if (presentIt) present();
    } else {
        ++gPlayer.skipped;
    }
    sl.held = 0;
    ++sl.videoChunk;
    serviceSound();
    return 1;
}

int MLI_ReadNext() {
    platform::MovieSource* s = source();
    if (!s) return 0;
    if (gPlayer.returnTo) return resumeReading() ? 1 : 0;
    if (slot().held) return 1;
    int frame = 0;
    if (s->read(frame) == platform::MovieRead::Ok) {
        slot().held = 1;
        slot().currentFrame = frame + 1;
        return 1;
    }
    errDebug("End of File");
    MLI_MarkEnded();
    return 0;
}

void MLI_Pause() {
    if (gPlayer.paused) return;
    gPlayer.paused = 1;
    gPlayer.pausedAt = now();
    msndPause(1);
}

void MLI_Resume() {
    if (!gPlayer.paused) return;
    gPlayer.paused = 0;
    gPlayer.startTime += now() - gPlayer.pausedAt;
    gPlayer.soundLastChange = now();
    gPlayer.fullRefresh = 1;
    if (gPlayer.audioOn && msndIsSetUp()) msndStart();
}

int MLI_SetupAudio() {
    if (!(slot().flags & MSLOT_SOUND)) return 1;
    return msndSetup();
}

void MLI_CloseAudio() { msndClose(); }

void MLI_StartAudio() {
    gPlayer.timing = 1;
    gPlayer.paused = 0;
    gPlayer.startTime = now();
    gPlayer.decodedAtStart = gPlayer.decoded;
    gPlayer.soundLastMs = 0;
    gPlayer.soundLastChange = gPlayer.startTime;
    slot().flags &= ~MSLOT_SOUND_STOPPED;
    feedSound();
    if (gPlayer.audioOn) msndStart();
}

void MLI_StopAudio() {
    slot().flags |= MSLOT_SOUND_STOPPED;
    msndStop();
}

void MLI_ResetReadAhead() {
    const int fps = slot().fps > 0 ? slot().fps : kDefaultFps;
    gPlayer.readAheadMin = kReadAheadBase / fps / 2;
    gPlayer.readAheadMax = kReadAheadBase / fps;
    gPlayer.readAhead = gPlayer.readAheadMin;
}

void MLI_MarkEnded() {
    gPlayer.ended = 1;
    MLI_StopAudio();
}

int MLI_HasEnded() { return gPlayer.ended; }
void MLI_ClearEnded() { gPlayer.ended = 0; }
int MLI_CurrentFrame() { return slot().flags & MSLOT_IN_USE ? slot().currentFrame : 0; }

void MLI_SetAudioOn(int on) {
    gPlayer.audioOn = on ? 1 : 0;
    if (!on) msndPause(1);
}

void MLI_SetPictureOn(int on) {
    if (on) {
        if (slot().flags & MSLOT_HIDDEN) gPlayer.fullRefresh = 1;
        slot().flags &= ~MSLOT_HIDDEN;
    } else {
        slot().flags |= MSLOT_HIDDEN;
    }
}

void MLI_SetClock(int kind) { gPlayer.clockKind = kind == MCLOCK_SYSTEM ? MCLOCK_SYSTEM : MCLOCK_SOUND; }
int MLI_HasSound() { return slot().flags & MSLOT_SOUND ? 1 : 0; }
int MLI_FrameRate() { return slot().fps; }
int MLI_Width() { return slot().width; }
int MLI_Height() { return slot().height; }
int MLI_IsOpen() { return slot().flags & MSLOT_IN_USE ? 1 : 0; }
