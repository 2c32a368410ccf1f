// Digital sound over our mixer. See winsndh.h for the thread rules.
//
// Every operation of the main thread holds the mixer's lock while it touches
// the channel and stream tables; the mixer's callbacks run under the same
// lock, so the tables are never seen half-changed.
#include "dvelt/sound/winsndh.h"

#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dvelt/res/advres.h"
#include "dvelt/shell/appbox.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/bytes.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "dvelt/res/winio.h"
#include "dvelt/sound/winsndh_state.h"
#include "platform/audio.h"
#include "platform/audio/mixer.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/exit.h"
#include "platform/log.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

constexpr uint32_t kReleaseTryMs = 3000;
constexpr uint32_t kAcquireBoxAfterMs = 4000;
constexpr uint32_t kAcquireBoxEveryMs = 2000;
constexpr uint32_t kRetryMs = 10;
constexpr int32_t kHeaderBytes = 36;
constexpr int32_t kDataSearchBytes = 100;

struct StreamSlot {
    bool used = false;
    int file = kIoNoFile;
    int fileNumber = -1;
    int volume = 0, pitch = 64, pan = 64;
    int channel = -1;
    uint8_t* buffers = nullptr;        // SND_STREAM_BUFFERS buffers of SND_BUFFER_BYTES
    int32_t dataStart = 0;
    int32_t dataLength = 0;
    int32_t consumed = 0;              // data bytes read since the data start
    std::vector<int> pendingRefills;   // buffers used up while off the main thread
};

struct SoundState {
    int libraryRefs = 0;
    bool initialised = false;
    bool held = false;
    int extraBuffers = SND_EXTRA_NOT_SET;
    uint32_t rateBits = 0, depthBits = 0, channelBits = 0;
    std::atomic<int> ids[SND_CHANNELS];
    SndCallback callbacks[SND_CHANNELS] = {};
    int rates[SND_CHANNELS] = {};
    uint16_t loops[SND_CHANNELS] = {};
    bool isStream[SND_CHANNELS] = {};
    int resources[SND_CHANNELS] = {};   // a sample's locked resource until unlocked, else -1
    // Bumped by every stop: an end posted before it is stale (the stop gave
    // the channel back), so its callback is dropped. Never reset, so ends left
    // over from an earlier start-up are stale too.
    uint32_t stops[SND_CHANNELS] = {};
    StreamSlot streams[SND_STREAMS];
    uint8_t* bufferBlock = nullptr;
    std::thread::id mainThread;
};

SoundState gSnd;

platform::Audio* audio() { return engPlatform().audio; }
platform::Mixer& mixer() { return audio()->mixer(); }
uint32_t nowMs() { return engPlatform().clock ? engPlatform().clock->milliseconds() : 0; }

// What a started sound's channel carries: its resource or file number, the
// game's callback, its rate (for pitch changes), no extra plays yet.
void claimChannel(int ch, int id, SndCallback callback, int rate, bool isStream) {
    gSnd.ids[ch].store(id);
    gSnd.callbacks[ch] = callback;
    gSnd.rates[ch] = rate;
    gSnd.loops[ch] = 0;
    gSnd.isStream[ch] = isStream;
    gSnd.resources[ch] = isStream ? -1 : id;
}

void freeChannel(int ch) {
    gSnd.ids[ch].store(-1);
    gSnd.callbacks[ch] = nullptr;
    gSnd.isStream[ch] = false;
    gSnd.loops[ch] = 0;
    gSnd.resources[ch] = -1;
}


platform::VoiceLevels levelsOf(int volume, int pan) {
    platform::VoiceLevels lv;
    uint32_t level = static_cast<uint32_t>(volume < 0 ? 0 : volume > 127 ? 127 : volume) * 256;
    lv.left = lv.right = static_cast<uint16_t>(level);
    uint32_t p = static_cast<uint32_t>(pan < 0 ? 0 : pan > 127 ? 127 : pan) * 512;
    lv.pan = static_cast<uint16_t>(p > 0xFFFF ? 0xFFFF : p);
    return lv;
}

bool usableWave(const SndWaveInfo& w) {
    return (w.bits == 8 || w.bits == 16) && (w.channels == 1 || w.channels == 2) && w.rate > 0;
}

// Demo data: a tenth of a second of silence (22050 Hz, 16-bit mono) for a
// sound the data does not hold.
void* silentSoundPlaceholder(int, int32_t* size) {
    constexpr uint32_t kRate = 22050, kData = kRate / 10 * 2, kTotal = 44 + kData;
    auto* b = static_cast<uint8_t*>(memAlloc(kTotal));
    std::memset(b, 0, kTotal);
    auto put = [b](int at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    std::memcpy(b, "RIFF", 4);
    put(4, kTotal - 8, 4);
    std::memcpy(b + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);           // PCM
    put(22, 1, 2);           // mono
    put(24, kRate, 4);
    put(28, kRate * 2, 4);   // bytes per second
    put(32, 2, 2);           // block align
    put(34, 16, 2);          // bits
    std::memcpy(b + 36, "data", 4);
    put(40, kData, 4);
    *size = static_cast<int32_t>(kTotal);
    return sndBlockFromBytes(b, static_cast<int32_t>(kTotal));
}

// ---- "skipbuf.ini" ------------------------------------------------------------

// A private-profile lookup: the integer value of key in [section], or the
// fallback. Names compare without regard to case, as the profile functions do.
int profileInt(const std::string& text, const char* section, const char* key, int fallback) {
    auto same = [](std::string a, std::string b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    auto trim = [](std::string s) {
        size_t b = s.find_first_not_of(" \t\r");
        size_t e = s.find_last_not_of(" \t\r");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    bool inSection = false;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            inSection = close != std::string::npos && same(trim(line.substr(1, close - 1)), section);
            continue;
        }
        size_t eq = line.find('=');
        if (!inSection || eq == std::string::npos || !same(trim(line.substr(0, eq)), key)) continue;
        std::string value = trim(line.substr(eq + 1));
        char* stop = nullptr;
        long v = std::strtol(value.c_str(), &stop, 10);
        return stop == value.c_str() ? 0 : static_cast<int>(v);   // as GetPrivateProfileInt
    }
    return fallback;
}

int readExtraBuffers() {
    int file = ioOpen("skipbuf.ini", IO_READ);
    if (file == kIoNoFile) return SND_EXTRA_NOT_SET;
    std::string text;
    char chunk[512];
    int32_t got;
    while ((got = ioRead(file, chunk, sizeof chunk)) > 0 && text.size() < 65536)
        text.append(chunk, static_cast<size_t>(got));
    ioClose(file);
    return profileInt(text, "SkipBuffers", "ExtraBuffers", SND_EXTRA_NOT_SET);
}

int extraBuffersForDriver(const std::string& name) {
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.rfind("SB", 0) == 0 || upper.rfind("SOUND SYSTEM", 0) == 0) return 0;
    if (upper.rfind("ULTRASOUND", 0) == 0) return 16;
    return 8;
}

// ---- streams ----------------------------------------------------------------------

int32_t readData(StreamSlot& s, uint8_t* into, int32_t want) {
    int32_t left = s.dataLength - s.consumed;
    if (want > left) want = left;
    if (want <= 0) return 0;
    int32_t got = ioRead(s.file, into, want);
    if (got < 0) got = 0;
    s.consumed += got;
    if (got < want) s.consumed = s.dataLength;   // the file is shorter than its header says
    return got;
}

// Refills one used-up buffer from the file; main thread only (the files layer
// is not shared with the mixer's thread).
void refill(int stream, int tag) {
    StreamSlot& s = gSnd.streams[stream];
    if (!s.used || s.file == kIoNoFile || tag < 0 || tag >= SND_STREAM_BUFFERS) return;
    int ch = s.channel;
    uint8_t* buffer = s.buffers + static_cast<size_t>(tag) * SND_BUFFER_BYTES;
    int32_t n = readData(s, buffer, SND_BUFFER_BYTES);
    if (n < SND_BUFFER_BYTES && ch >= 0 && gSnd.loops[ch] != 0) {
        // Loop: back to the first sample of the data chunk, not to a fixed
        // header size, so files with other chunks before the data loop right.
        if (gSnd.loops[ch] != SND_LOOP_FOREVER) --gSnd.loops[ch];
        if (ioSeek(s.file, s.dataStart, IO_SEEK_START) == s.dataStart) {
            s.consumed = 0;
            n += readData(s, buffer + n, SND_BUFFER_BYTES - n);
        }
    }
    if (n > 0) mixer().addBuffer(stream, buffer, static_cast<uint32_t>(n), tag);
    if (s.consumed >= s.dataLength && (ch < 0 || gSnd.loops[ch] == 0)) mixer().finishStream(stream);
}

void serviceRefills() {
    for (int i = 0; i < SND_STREAMS; ++i) {
        StreamSlot& s = gSnd.streams[i];
        if (!s.used || s.pendingRefills.empty()) continue;
        std::vector<int> tags;
        tags.swap(s.pendingRefills);
        for (int tag : tags) refill(i, tag);
    }
}

void closeStreamFile(StreamSlot& s) {
    if (s.file != kIoNoFile) ioClose(s.file);
    s.file = kIoNoFile;
}

void resetStream(StreamSlot& s) {
    closeStreamFile(s);
    uint8_t* keep = s.buffers;
    s = StreamSlot{};
    s.buffers = keep;
}

// Finds "data" from the current position to the end of the file; returns its
// offset, or -1.
int32_t findDataTag(int file, int32_t from) {
    uint8_t window[4096 + 3];
    int32_t have = 0;
    int32_t base = from;
    if (ioSeek(file, from, IO_SEEK_START) != from) return -1;
    for (;;) {
        int32_t got = ioRead(file, window + have, 4096);
        if (got <= 0) return -1;
        int32_t total = have + got;
        for (int32_t i = 0; i + 4 <= total; ++i)
            if (std::memcmp(window + i, "data", 4) == 0) return base + i;
        have = total < 3 ? total : 3;
        std::memmove(window, window + total - have, static_cast<size_t>(have));
        base += total - have;
    }
}

// ---- callbacks from the mixer's context --------------------------------------------

// An ended channel reads as free to the game at once (sndChannelId), but
// keeps what a stop needs to give it back (sample or stream, the stream's
// slot) until its end has been delivered.
void onSampleDone(int channel, void*) {
    int resource = gSnd.resources[channel];
    SndCallback callback = gSnd.callbacks[channel];
    gSnd.ids[channel].store(-1);
    gSnd.callbacks[channel] = nullptr;
    // The unlock waits for the main thread, with the game's callback.
    sndPostFromMixer(SNDQ_SAMPLE_END, callback, channel, resource, gSnd.stops[channel]);
}

void onBufferUsed(int stream, int tag, void*) {
    if (sndOnMainThread()) refill(stream, tag);
    else gSnd.streams[stream].pendingRefills.push_back(tag);
}

void onStreamEnd(int stream, void*) {
    StreamSlot& s = gSnd.streams[stream];
    int ch = s.channel;
    if (ch < 0) return;
    SndCallback callback = gSnd.callbacks[ch];
    gSnd.ids[ch].store(-1);
    gSnd.callbacks[ch] = nullptr;
    sndPostFromMixer(SNDQ_STREAM_END, callback, ch, stream, gSnd.stops[ch]);
}

// Whether the channel carries a sound, playing or ended with its end not yet
// delivered.
bool channelInUse(int channel) {
    return gSnd.ids[channel].load() != -1 || mixer().voiceInfo(channel).kind != platform::VoiceKind::Free;
}

// Gives the channel back at once, also when it has ended and its end still
// waits to be delivered: that end is then dropped (see stops). False for a
// channel that carries nothing.
bool stopLocked(int channel) {
    if (channel < 0 || channel >= SND_CHANNELS || !channelInUse(channel)) return false;
    ++gSnd.stops[channel];
    if (gSnd.isStream[channel]) {
        for (int i = 0; i < SND_STREAMS; ++i) {
            StreamSlot& s = gSnd.streams[i];
            if (!s.used || s.channel != channel) continue;
            mixer().releaseStream(i);
            resetStream(s);
        }
    } else {
        mixer().stopVoice(channel);
        if (gSnd.resources[channel] >= 0) resUnlock(gSnd.resources[channel], RES_SOUND);
    }
    freeChannel(channel);
    return true;
}

} // namespace

// ---- shared helpers ------------------------------------------------------------------

int sndChannelId(int channel) {
    if (!gSnd.initialised || channel < 0 || channel >= SND_CHANNELS) return -1;
    return gSnd.ids[channel].load();
}

int sndExtraBuffers() { return gSnd.extraBuffers; }

int sndOnMainThread() { return std::this_thread::get_id() == gSnd.mainThread ? 1 : 0; }

int sndPitchRate(int rate, int pitch) {
    if (pitch < 64) return rate - static_cast<int>(((int64_t(64 - pitch) * 65536 / 64) * (rate / 2)) / 65536);
    return rate + static_cast<int>(int64_t(rate) * ((int64_t(pitch) - 64) * 65536 / 64) / 65536);
}

void* sndBlockFromBytes(void* block, int32_t size) {
    auto* b = static_cast<SndBlock*>(memAlloc(sizeof(SndBlock)));
    b->size = size < 0 ? 0 : size;
    b->bytes = static_cast<uint8_t*>(block);
    return b;
}

void sndBlockFree(void* block) {
    auto* b = static_cast<SndBlock*>(block);
    if (!b) return;
    memFree(b->bytes);
    memFree(b);
}

int sndParseWave(const uint8_t* bytes, int32_t size, SndWaveInfo* info) {
    if (!bytes || !info || size < kHeaderBytes + 8) return 0;
    info->channels = bytesLE16(bytes + 22);
    info->rate = static_cast<int>(bytesLE32(bytes + 24));
    info->bits = bytesLE16(bytes + 34);
    for (int32_t at = kHeaderBytes; at < kHeaderBytes + kDataSearchBytes && at + 8 <= size; ++at) {
        if (std::memcmp(bytes + at, "data", 4) != 0) continue;
        uint32_t length = bytesLE32(bytes + at + 4);
        info->dataOffset = at + 8;
        // A header that claims more than the resource holds plays what is there.
        uint32_t room = static_cast<uint32_t>(size - info->dataOffset);
        info->dataLength = static_cast<int32_t>(length > room ? room : length);
        return 1;
    }
    return 0;
}

// ---- the library ----------------------------------------------------------------------

int sndLoadLibrary() {
    if (gSnd.libraryRefs == 0 && !audio()) return 1;
    ++gSnd.libraryRefs;
    return 0;
}

void sndFreeLibrary() {
    if (gSnd.libraryRefs > 0) --gSnd.libraryRefs;
}

// ---- start-up and shutdown ------------------------------------------------------------

int sndInit(int rateBits, int depthBits, int channelBits, int options) {
    if (gSnd.initialised) return 1;
    gSnd.mainThread = std::this_thread::get_id();
    for (int ch = 0; ch < SND_CHANNELS; ++ch) freeChannel(ch);
    // Sound resources keep their byte count, so a sample is checked against it.
    ResTypeReaders readers;
    readers.fromBlock = sndBlockFromBytes;
    readers.release = sndBlockFree;
    readers.placeholder = silentSoundPlaceholder;
    resSetTypeReaders(RES_SOUND, readers);

    gSnd.extraBuffers = readExtraBuffers();
    if (sndLoadLibrary() != 0) return 0;
    platform::AudioDriverInfo driver;
    if (!audio()->detectDigital(driver)) {
        sndFreeLibrary();
        return 0;
    }
    if (gSnd.extraBuffers == SND_EXTRA_NOT_SET) gSnd.extraBuffers = extraBuffersForDriver(driver.name);
    if (!(driver.capabilities & platform::AUDIO_CAP_16BIT)) {
        errBox("This program requires a 16-bit sound card \ncapable of playing 16-bit digital audio.");
        platform::exitProcess(1);
    }
    uint32_t rate = static_cast<uint32_t>(rateBits);
    uint32_t depth = static_cast<uint32_t>(depthBits);
    uint32_t chans = static_cast<uint32_t>(channelBits);
    auto supported = [&] {
        return (driver.rateBits & rate) && (driver.depthBits & depth) && (driver.channelBits & chans);
    };
    if (!supported()) {
        if (!(options & 1) || (options & 2)) {
            sndFreeLibrary();
            return 0;
        }
        while (!(driver.rateBits & rate) && rate > platform::AUDIO_RATE_11K) rate >>= 1;
        while (!(driver.depthBits & depth) && depth > platform::AUDIO_DEPTH_8) depth >>= 1;
        while (!(driver.channelBits & chans) && chans > platform::AUDIO_MONO) chans >>= 1;
        if (!supported()) {
            sndFreeLibrary();
            return 0;
        }
    }
    if (!audio()->openDigital(rate, depth, chans)) {
        sndFreeLibrary();
        return 0;
    }
    gSnd.rateBits = rate;
    gSnd.depthBits = depth;
    gSnd.channelBits = chans;
    gSnd.bufferBlock = static_cast<uint8_t*>(
        memAlloc(static_cast<size_t>(SND_STREAMS) * SND_STREAM_BUFFERS * SND_BUFFER_BYTES));
    for (int i = 0; i < SND_STREAMS; ++i) {
        gSnd.streams[i] = StreamSlot{};
        gSnd.streams[i].buffers = gSnd.bufferBlock + static_cast<size_t>(i) * SND_STREAM_BUFFERS * SND_BUFFER_BYTES;
    }
    sndQueueReset();
    mixer().setAfterMix(sndAfterMix, nullptr);
    gSnd.initialised = true;
    gSnd.held = true;
    return 1;
}

void sndShutdown() {
    if (!gSnd.initialised) return;
    {
        Guard g(mixer().lock());
        for (int ch = 0; ch < SND_CHANNELS; ++ch)
            if (channelInUse(ch)) stopLocked(ch);
        for (StreamSlot& s : gSnd.streams) resetStream(s);
        mixer().stopAll();
    }
    audio()->closeDigital();
    sndFreeLibrary();
    sndQueueReset();
    memFree(gSnd.bufferBlock);
    gSnd.bufferBlock = nullptr;
    for (StreamSlot& s : gSnd.streams) s = StreamSlot{};
    gSnd.initialised = false;
    gSnd.held = false;
}

// ---- playing -----------------------------------------------------------------------------

int sndPlay(int resource, int volume, int pitch, int pan, SndCallback callback) {
    if (!gSnd.initialised || !gSnd.held) return -1;
    auto* block = static_cast<SndBlock*>(resGet(resource, RES_SOUND));
    if (!block || !block->bytes) return -1;
    SndWaveInfo wave;
    if (!sndParseWave(block->bytes, block->size, &wave) || !usableWave(wave)) return -1;
    platform::SampleStart start;
    start.data = block->bytes + wave.dataOffset;
    start.bytes = static_cast<uint32_t>(wave.dataLength);
    start.format = {wave.rate, wave.bits, wave.channels};
    start.rate = sndPitchRate(wave.rate, pitch);
    start.levels = levelsOf(volume, pan);
    start.onDone = onSampleDone;
    start.holdAfterEnd = true;
    Guard g(mixer().lock());
    int ch = start.bytes ? mixer().startSample(start) : -1;
    if (ch < 0) return -1;
    // A channel is held by the mixer until its previous end reached the main
    // thread, so it cannot still carry another sound here.
    resLock(resource, RES_SOUND);
    claimChannel(ch, resource, callback, start.rate, false);
    return ch;
}

namespace {

// Demo data: a streamed file the data does not hold plays a tenth of a second
// of silence from memory, as a missing sound resource does; its channel
// carries the file's number and ends as the stream would.
int streamStandIn(int fileNumber, int volume, int pitch, int pan, SndCallback callback) {
    constexpr int kRate = 22050;
    static const uint8_t silence[kRate / 10 * 2] = {};
    platform::SampleStart start;
    start.data = silence;
    start.bytes = sizeof silence;
    start.format = {kRate, 16, 1};
    start.rate = sndPitchRate(kRate, pitch);
    start.levels = levelsOf(volume, pan);
    start.onDone = onSampleDone;
    start.holdAfterEnd = true;
    int ch = -1;
    {
        Guard g(mixer().lock());
        ch = mixer().startSample(start);
        if (ch < 0) return -1;
        claimChannel(ch, fileNumber, callback, start.rate, false);
        gSnd.resources[ch] = -1;   // no resource to unlock at its end
    }
    if (platform::Log* log = engPlatform().log)
        log->write(platform::LogLevel::Info, "placeholder for streamed sound " + std::to_string(fileNumber));
    return ch;
}

} // namespace

int sndStream(int fileNumber, int volume, int pitch, int pan, SndCallback callback) {
    if (!gSnd.initialised || !gSnd.held) return -1;
    std::string path = resStreamPath(fileNumber, RES_SOUND);
    int file = ioOpen(path.c_str(), IO_READ);
    if (file == kIoNoFile) return resPlaceholdersOn() ? streamStandIn(fileNumber, volume, pitch, pan, callback) : -1;
    uint8_t header[kHeaderBytes];
    int32_t fileSize = ioSeek(file, 0, IO_SEEK_END);
    int32_t tag = -1;
    uint8_t lengthBytes[4];
    if (fileSize >= kHeaderBytes + 8 && ioSeek(file, 0, IO_SEEK_START) == 0 &&
        ioRead(file, header, kHeaderBytes) == kHeaderBytes)
        tag = findDataTag(file, kHeaderBytes);
    // A file without a data tag is refused: there is nothing to tell where its
    // samples start.
    if (tag < 0 || ioSeek(file, tag + 4, IO_SEEK_START) != tag + 4 || ioRead(file, lengthBytes, 4) != 4) {
        ioClose(file);
        return -1;
    }
    SndWaveInfo wave;
    wave.channels = bytesLE16(header + 22);
    wave.rate = static_cast<int>(bytesLE32(header + 24));
    wave.bits = bytesLE16(header + 34);
    if (!usableWave(wave)) {
        ioClose(file);
        return -1;
    }
    int32_t dataStart = tag + 8;
    uint32_t length = bytesLE32(lengthBytes);
    uint32_t room = static_cast<uint32_t>(fileSize - dataStart);

    Guard g(mixer().lock());
    platform::StreamSetup setup;
    setup.format = {wave.rate, wave.bits, wave.channels};
    setup.rate = sndPitchRate(wave.rate, pitch);
    setup.levels = levelsOf(volume, pan);
    setup.onBufferUsed = onBufferUsed;
    setup.onEnd = onStreamEnd;
    setup.holdAfterEnd = true;
    int stream = mixer().acquireStream(setup);
    if (stream < 0 || gSnd.streams[stream].used) {
        if (stream >= 0) mixer().releaseStream(stream);
        ioClose(file);
        return -1;
    }
    StreamSlot& s = gSnd.streams[stream];
    s.used = true;
    s.file = file;
    s.fileNumber = fileNumber;
    s.volume = volume;
    s.pitch = pitch;
    s.pan = pan;
    s.dataStart = dataStart;
    s.dataLength = static_cast<int32_t>(length > room ? room : length);
    s.consumed = 0;
    for (int i = 0; i < SND_STREAM_BUFFERS; ++i) {
        uint8_t* buffer = s.buffers + static_cast<size_t>(i) * SND_BUFFER_BYTES;
        int32_t n = readData(s, buffer, SND_BUFFER_BYTES);
        if (n > 0) mixer().addBuffer(stream, buffer, static_cast<uint32_t>(n), i);
    }
    int ch = mixer().startStream(stream);
    if (ch < 0) {
        mixer().releaseStream(stream);
        resetStream(s);
        return -1;
    }
    s.channel = ch;
    claimChannel(ch, fileNumber, callback, setup.rate, true);
    return ch;
}

void sndStop(int channel) {
    if (!gSnd.initialised) return;
    bool stopped;
    {
        Guard g(mixer().lock());
        stopped = stopLocked(channel);
    }
    // The box holds the game, and holding it takes the sound card's own
    // locks before the mixer's: it goes up once the mixer's lock is let go.
    if (!stopped) errInfo("failure to stop sound");
}

int sndIsPlaying(int channel) {
    if (!gSnd.initialised || channel < 0 || channel >= SND_CHANNELS) return 0;
    Guard g(mixer().lock());
    if (gSnd.isStream[channel]) return gSnd.ids[channel].load() != -1 ? 1 : 0;
    return mixer().sampleDone(channel) ? 0 : 1;
}

void sndSetLoops(int channel, int count) {
    if (!gSnd.initialised || channel < 0 || channel >= SND_CHANNELS) return;
    Guard g(mixer().lock());
    uint16_t loops = count == 0 ? SND_LOOP_FOREVER : static_cast<uint16_t>(count < 0 ? SND_LOOP_FOREVER : count);
    gSnd.loops[channel] = loops;
    if (!gSnd.isStream[channel]) mixer().setLoopCount(channel, loops);
}

// ---- the main loop's step and the queue's main-thread halves ---------------------------

void sndService() {
    // Song ends come through this queue as well, so it is drained even when
    // digital sound could not be started.
    if (audio()) {
        audio()->pump();
        if (gSnd.initialised) {
            Guard g(mixer().lock());
            serviceRefills();
        }
    }
    sndQueueDrain();
}

bool sndFinishEntry(int kind, int channel, int arg, uint32_t stops) {
    if (kind != SNDQ_SAMPLE_END && kind != SNDQ_STREAM_END) return true;
    if (!gSnd.initialised || channel < 0 || channel >= SND_CHANNELS) return false;
    Guard g(mixer().lock());
    if (gSnd.stops[channel] != stops) return false;
    if (kind == SNDQ_SAMPLE_END) {
        if (arg >= 0) resUnlock(arg, RES_SOUND);
        gSnd.resources[channel] = -1;
    } else if (arg >= 0 && arg < SND_STREAMS) {
        closeStreamFile(gSnd.streams[arg]);
    }
    return true;
}

void sndReleaseEntry(int kind, int channel, int arg, uint32_t stops) {
    if (kind != SNDQ_SAMPLE_END && kind != SNDQ_STREAM_END) return;
    if (!gSnd.initialised || channel < 0 || channel >= SND_CHANNELS) return;
    Guard g(mixer().lock());
    if (gSnd.stops[channel] != stops) return;   // the callback stopped it: already given back
    if (kind == SNDQ_SAMPLE_END) {
        mixer().releaseVoice(channel);
    } else if (arg >= 0 && arg < SND_STREAMS && gSnd.streams[arg].used && gSnd.streams[arg].channel == channel) {
        mixer().releaseStream(arg);
        resetStream(gSnd.streams[arg]);
    }
    freeChannel(channel);
}

// ---- handing the device over ---------------------------------------------------------

namespace {

void handOverDigital() {
    uint32_t start = nowMs();
    while (!audio()->releaseDigital()) {
        if (nowMs() - start >= kReleaseTryMs) ERR_FATAL(ERR_SOUND_RELEASE);
        audio()->waitBeforeRetry(kRetryMs);
    }
    gSnd.held = false;
}

} // namespace

// A device the game already gave away (to the desk computer's program, the
// online link, a movie) is not lent again: its holder keeps it.
int sndLendDriver() {
    if (!gSnd.initialised || !gSnd.held) return 0;
    handOverDigital();
    return 1;
}

int sndReleaseDriver() {
    if (!gSnd.initialised) return 0;
    {
        Guard g(mixer().lock());
        for (int ch = 0; ch < SND_CHANNELS; ++ch)
            if (gSnd.ids[ch].load() != -1) stopLocked(ch);
    }
    handOverDigital();
    return 1;
}

void sndWaitForDevice(bool (*acquire)(), uint32_t boxAfterMs, const char* text) {
    uint32_t start = nowMs();
    bool shown = false;
    uint32_t lastBox = 0;
    while (!acquire()) {
        uint32_t now = nowMs();
        if (now - start > boxAfterMs && (!shown || now - lastBox >= kAcquireBoxEveryMs)) {
            if (auto* dialogs = appDialogs())
                dialogs->messageBox("Stop", text, platform::BoxIcon::Error, platform::BoxButtons::Ok);
            shown = true;
            lastBox = nowMs();
        }
        audio()->waitBeforeRetry(kRetryMs);
    }
}

int sndTakeBackDriver() {
    if (!gSnd.initialised) return 0;
    sndWaitForDevice([] { return audio()->acquireDigital(); }, kAcquireBoxAfterMs,
                     "Quorvane is unable to resume play because \nanother application is "
                     "playing sound. \nYou should press ALT-TAB to switch to the \nother "
                     "application and close it.  \nThen return to Quorvane and press OK.");
    Guard g(mixer().lock());
    gSnd.held = true;
    return 1;
}

int sndAcquireDriver() {
    if (!sndTakeBackDriver()) return 0;
    Guard g(mixer().lock());
    for (int ch = 0; ch < SND_CHANNELS; ++ch)
        if (!gSnd.isStream[ch]) freeChannel(ch);
    return 1;
}
