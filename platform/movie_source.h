#pragma once
// Movie files as the engine's movie player sees them: an AVI opened by host
// path, read one video chunk at a time in file order, decoded on demand into
// a 555 picture, with the key frames of its index and the movie's sound
// already converted to the mixer's format.
//
// Frames are counted from 0 here; the player counts them from 1.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The sample format the movie's sound is delivered in: signed 16-bit,
// interleaved, at the mixer's rate and channel count.
struct MovieAudioFormat {
    int rate = 22050;
    int channels = 2;
};

struct MovieInfo {
    int width = 0;
    int height = 0;
    int frameCount = 0;
    int fps = 0;              // whole frames per second; 0 when the file gives none
    bool hasAudio = false;    // a sound stream that decodes
};

enum class MovieRead : uint8_t {
    Ok,        // a chunk is held; decode() turns it into the picture
    End,       // no more video chunks
    BadRead,   // the file could not be read or parsed here
};

// Read-ahead figures, kept for the player's tuning and for tests.
struct MovieCounters {
    int64_t chunksRead = 0;      // video chunks handed out by read()
    int64_t chunksDecoded = 0;   // of them, decoded into the picture
    int64_t bytesBuffered = 0;   // demuxed packet bytes waiting in the read-ahead
    int64_t readAhead = 0;       // the target the player last asked for, bytes
    int64_t fills = 0;           // fill() calls
    int64_t audioFrames = 0;     // sample frames delivered by takeAudio()
};

class MovieSource {
public:
    virtual ~MovieSource() = default;
    virtual const MovieInfo& info() const = 0;

    // Key frames from the file's index. keyFrameAtOrBefore gives -1 when
    // there is none (or n is out of range); framesToNextKeyFrame counts the
    // frames strictly between n and the next key frame (or the end).
    virtual bool isKeyFrame(int n) const = 0;
    virtual int keyFrameAtOrBefore(int n) const = 0;
    virtual int framesToNextKeyFrame(int n) const = 0;

    // Positions reading so that the next read() returns frame n, decoding
    // the frames from the key frame at or before n up to n - 1 so that
    // decoding n gives the right picture (nothing when n is a key frame).
    // Queued sound is dropped; sound resumes at frame n's time. False when n
    // is out of range or the file cannot be read there.
    virtual bool seek(int n) = 0;

    // Reads the next video chunk in file order (dropping a held one that was
    // never decoded) and reports its frame number in `frame`.
    virtual MovieRead read(int& frame) = 0;
    // Decodes the held chunk into picture(); false on a decoding error.
    virtual bool decode() = 0;
    // The last decoded picture: width x height 555 pixels, rows top down,
    // pitch = width. Black before the first decode.
    virtual const uint16_t* picture() const = 0;

    // Demuxes ahead so that about readAheadBytes of chunks wait in memory.
    // Returns the fill level in percent of that target (0..100), or a
    // negative value when the file could not be read.
    virtual int fill(int readAheadBytes) = 0;

    // Moves up to maxFrames decoded sample frames (MovieAudioFormat given at open)
    // into out; returns how many. Sound is decoded as the file is read.
    virtual size_t takeAudio(int16_t* out, size_t maxFrames) = 0;
    // True once the sound stream has been read to its end and fully taken.
    virtual bool audioFinished() const = 0;

    virtual const MovieCounters& counters() const = 0;
};

// Opens movies. A backend gives one of these in Platform::movies; it is
// handed the path the engine uses (a game path) and maps it to the host
// file the way its file layer does.
class MovieSources {
public:
    virtual ~MovieSources() = default;
    // Null when the file cannot be opened or is not a movie we can decode;
    // `error` (when given) receives a one-line reason.
    virtual std::unique_ptr<MovieSource> open(const std::string& path, const MovieAudioFormat& audioOut,
                                              std::string* error = nullptr) = 0;
};

} // namespace platform
