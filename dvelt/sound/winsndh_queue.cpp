// The completion queue between the mixer's context and the main loop.
//
// A real thread-safe queue: posters append under a mutex; the main loop takes
// the whole queue at once and calls the callbacks outside the lock, so a
// callback may post or play again. A poster that finds the queue full waits
// (up to the queue wait, 2000 ms) for the main loop to take it; it never
// appends to a full queue. If the wait runs out the entry is dropped and the
// main loop stops the program with the list-full error, as a full queue
// always did; the error is raised there because only the main thread may show
// a box and end the process. A poster on the main thread itself does not wait:
// nobody else would empty the queue.
//
// The mixer's callbacks run under its lock, which the main loop needs too
// (refills, stops, sndIsPlaying): waiting there would hold up the very drain
// being waited for. They keep their ends aside instead, and the mixing thread
// posts them once the mixer has let go of its lock (sndAfterMix).
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "dvelt/shell/apperror.h"
#include "dvelt/sound/winsndh.h"
#include "dvelt/sound/winsndh_state.h"

namespace {

struct Entry {
    int kind;
    SndCallback callback;
    int channel;
    int arg;
    uint32_t stops;   // the channel's stop count when it ended
};

struct Queue {
    std::mutex mutex;
    std::condition_variable space;
    std::vector<Entry> entries;
    bool overflowed = false;
    uint32_t waitMs = 2000;
    SndFinisher songFinisher = nullptr;
};

Queue& queue() {
    static Queue q;
    return q;
}

// Ends reported under the mixer's lock, not yet posted. Its own lock is never
// held while waiting.
struct Outbox {
    std::mutex mutex;
    std::vector<Entry> entries;
};

Outbox& outbox() {
    static Outbox o;
    return o;
}

void post(const Entry& entry) {
    Queue& q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    if (q.entries.size() >= static_cast<size_t>(SND_QUEUE_SIZE)) {
        if (!sndOnMainThread())
            q.space.wait_for(lock, std::chrono::milliseconds(q.waitMs),
                             [&] { return q.entries.size() < static_cast<size_t>(SND_QUEUE_SIZE); });
        if (q.entries.size() >= static_cast<size_t>(SND_QUEUE_SIZE)) {
            q.overflowed = true;
            return;
        }
    }
    q.entries.push_back(entry);
}

} // namespace

void sndSetSongFinisher(SndFinisher finisher) {
    std::lock_guard<std::mutex> lock(queue().mutex);
    queue().songFinisher = finisher;
}

void sndSetQueueWaitMs(uint32_t ms) {
    std::lock_guard<std::mutex> lock(queue().mutex);
    queue().waitMs = ms;
}

int sndQueuePending() {
    std::lock_guard<std::mutex> lock(queue().mutex);
    return static_cast<int>(queue().entries.size());
}

void sndPost(int kind, SndCallback callback, int channel, int arg) { post({kind, callback, channel, arg, 0}); }

void sndPostFromMixer(int kind, SndCallback callback, int channel, int arg, uint32_t stops) {
    std::lock_guard<std::mutex> lock(outbox().mutex);
    outbox().entries.push_back({kind, callback, channel, arg, stops});
}

void sndAfterMix(void*) {
    std::vector<Entry> taken;
    {
        std::lock_guard<std::mutex> lock(outbox().mutex);
        if (outbox().entries.empty()) return;
        taken.swap(outbox().entries);
    }
    for (const Entry& e : taken) post(e);
}

void sndQueueReset() {
    {
        std::lock_guard<std::mutex> lock(outbox().mutex);
        outbox().entries.clear();
    }
    std::lock_guard<std::mutex> lock(queue().mutex);
    queue().entries.clear();
    queue().overflowed = false;
}

void sndQueueDrain() {
    Queue& q = queue();
    std::vector<Entry> taken;
    bool overflowed;
    SndFinisher songFinisher;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        taken.swap(q.entries);
        overflowed = q.overflowed;
        songFinisher = q.songFinisher;
    }
    q.space.notify_all();
    if (overflowed) ERR_FATAL(ERR_LIST_FULL);
    for (const Entry& e : taken) {
        if (e.kind == SNDQ_SONG_END) {
            if (songFinisher) songFinisher(e.arg);
            continue;
        }
        // A channel stopped since it ended was given back by the stop; its
        // callback is dropped, never called with a newer sound's channel.
        if (!sndFinishEntry(e.kind, e.channel, e.arg, e.stops)) continue;
        if (e.callback) e.callback(e.channel);
        sndReleaseEntry(e.kind, e.channel, e.arg, e.stops);
    }
}
