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

void sndPost(int kind, SndCallback callback, int channel, int arg) {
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
    q.entries.push_back({kind, callback, channel, arg});
}

void sndQueueReset() {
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
        sndFinishEntry(e.kind, e.channel, e.arg);
        if (e.callback) e.callback(e.channel);
        sndReleaseEntry(e.kind, e.channel, e.arg);
    }
}
