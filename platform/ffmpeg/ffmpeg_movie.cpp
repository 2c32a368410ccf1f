#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/ffmpeg/ffmpeg_api.h"

#include "platform/ffmpeg/avi_rate.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/host/host_files.h"

namespace platform {

namespace {

// Pictures larger than this are refused: no movie of the game comes near it
// and a hostile header must not make us allocate gigabytes.
constexpr int kMaxSide = 4096;
// The read-ahead never holds more chunks than this, whatever the target.
constexpr size_t kMaxQueuedChunks = 256;
// Sound outside these is treated as no sound: the resampler's filter grows
// with the input rate, and a hostile header's rate of millions would have it
// build tables for minutes.
constexpr int kMinAudioRate = 1000;
constexpr int kMaxAudioRate = 192000;
constexpr int kMaxAudioChannels = 8;

class FfmpegMovieSource final : public MovieSource {
public:
    FfmpegMovieSource() = default;
    ~FfmpegMovieSource() override;

    bool open(const std::string& hostPath, const MovieAudioFormat& out, std::string& error);

    const MovieInfo& info() const override { return info_; }
    bool isKeyFrame(int n) const override;
    int keyFrameAtOrBefore(int n) const override;
    int framesToNextKeyFrame(int n) const override;
    bool seek(int n) override;
    MovieRead read(int& frame) override;
    bool decode() override;
    const uint16_t* picture() const override { return picture_.data(); }
    int fill(int readAheadBytes) override;
    size_t takeAudio(int16_t* out, size_t maxFrames) override;
    bool audioFinished() const override {
        return !info_.hasAudio || (eof_ && audioQueue_.empty() && (audioDrained_ || !audio_) && pcm_.empty());
    }
    const MovieCounters& counters() const override { return counters_; }

private:
    bool openInput(std::string& error);
    bool openVideo(std::string& error);
    void openAudio();
    void buildKeyTable();
    // Reads one packet from the file: video goes to the read-ahead queue,
    // sound to its own. False at the end of the file or on an error.
    bool demuxOne();
    bool soundBeforeSeek(const AVPacket* packet) const;
    // Sound is decoded only when it is wanted (fill, takeAudio): a frame
    // shown on its own, or a seek, never pays for it.
    void decodeQueuedAudio(size_t wantSamples);
    void decodeAudio(const AVPacket* packet);
    // Copies a decoded picture that is already 555 at the movie's size.
    bool copyPicture();
    void dropQueued();
    int64_t frameOf(const AVPacket* packet) const;

    std::string path_;
    MovieAudioFormat out_;
    MovieInfo info_;
    MovieCounters counters_;

    AVFormatContext* format_ = nullptr;
    int videoIndex_ = -1;
    int audioIndex_ = -1;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    SwsContext* scaler_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* held_ = nullptr;     // the chunk read() handed out; empty for a repeated frame
    bool holding_ = false;
    std::deque<AVPacket*> queue_;  // video chunks read ahead
    std::deque<AVPacket*> audioQueue_;   // sound chunks read ahead, not decoded yet
    bool audioDrained_ = false;    // the sound decoder was drained at the end
    bool resamplerStale_ = false;  // a seek left samples of the old place in it
    bool eof_ = false;
    bool readError_ = false;
    int nextFrame_ = 0;            // frame number the next read() returns
    bool seeking_ = false;         // seek() is decoding up to its frame

    std::vector<uint8_t> key_;     // per frame: 1 key frame
    bool haveIndex_ = false;
    std::vector<uint16_t> picture_;

    std::deque<int16_t> pcm_;      // interleaved samples in the output format
    double audioFrom_ = 0.0;       // seconds: sound before this is dropped (after a seek)
};

FfmpegMovieSource::~FfmpegMovieSource() {
    dropQueued();
    av_packet_free(&held_);
    av_frame_free(&frame_);
    sws_freeContext(scaler_);
    swr_free(&resampler_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    avformat_close_input(&format_);
}

bool FfmpegMovieSource::openInput(std::string& error) {
    const AVInputFormat* avi = av_find_input_format("avi");
    if (!avi) {
        error = "the AVI demuxer is not available";
        return false;
    }
    AVDictionary* options = nullptr;
    // Only plain files through the AVI demuxer: a path is never a URL.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "avi", 0);
    std::string url = "file:" + path_;
    int rc = avformat_open_input(&format_, url.c_str(), avi, &options);
    av_dict_free(&options);
    if (rc < 0) {
        format_ = nullptr;
        error = "cannot open " + path_;
        return false;
    }
    return true;
}

bool FfmpegMovieSource::openVideo(std::string& error) {
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex_ < 0) {
        error = "no video stream";
        return false;
    }
    AVStream* st = format_->streams[videoIndex_];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) {
        error = "no decoder for the video stream";
        return false;
    }
    video_ = avcodec_alloc_context3(codec);
    if (!video_ || avcodec_parameters_to_context(video_, st->codecpar) < 0) {
        error = "cannot set up the video decoder";
        return false;
    }
    video_->thread_count = 1;   // one thread: decoding stays deterministic
    if (avcodec_open2(video_, codec, nullptr) < 0) {
        error = "cannot open the video decoder";
        return false;
    }
    int w = st->codecpar->width, h = st->codecpar->height;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "bad picture size";
        return false;
    }
    info_.width = w;
    info_.height = h;
    picture_.assign(size_t(w) * size_t(h), 0);
    info_.fps = aviDeclaredFpsOfFile(path_);
    return true;
}

void FfmpegMovieSource::openAudio() {
    audioIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioIndex_ < 0) return;
    AVStream* st = format_->streams[audioIndex_];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) {
        audioIndex_ = -1;
        return;
    }
    audio_ = avcodec_alloc_context3(codec);
    if (!audio_ || avcodec_parameters_to_context(audio_, st->codecpar) < 0 ||
        avcodec_open2(audio_, codec, nullptr) < 0 || audio_->sample_rate < kMinAudioRate ||
        audio_->sample_rate > kMaxAudioRate || audio_->ch_layout.nb_channels <= 0 ||
        audio_->ch_layout.nb_channels > kMaxAudioChannels) {
        avcodec_free_context(&audio_);
        audioIndex_ = -1;
        return;
    }
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, out_.channels);
    int rc = swr_alloc_set_opts2(&resampler_, &outLayout, AV_SAMPLE_FMT_S16, out_.rate,
                                 &audio_->ch_layout, audio_->sample_fmt, audio_->sample_rate, 0,
                                 nullptr);
    av_channel_layout_uninit(&outLayout);
    if (rc < 0 || swr_init(resampler_) < 0) {
        swr_free(&resampler_);
        avcodec_free_context(&audio_);
        audioIndex_ = -1;
        return;
    }
    info_.hasAudio = true;
}

void FfmpegMovieSource::buildKeyTable() {
    AVStream* st = format_->streams[videoIndex_];
    int entries = avformat_index_get_entries_count(st);
    int64_t count = st->nb_frames > 0 ? st->nb_frames : 0;
    int64_t last = -1;
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* e = avformat_index_get_entry(st, i);
        if (e && e->timestamp >= 0) last = std::max<int64_t>(last, e->timestamp);
    }
    if (last >= 0) count = last + 1;
    count = std::min<int64_t>(count, 1 << 24);
    key_.assign(size_t(count), 0);
    haveIndex_ = entries > 0;
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* e = avformat_index_get_entry(st, i);
        if (e && e->timestamp >= 0 && e->timestamp < count && (e->flags & AVINDEX_KEYFRAME))
            key_[size_t(e->timestamp)] = 1;
    }
    if (!haveIndex_) {
        // Without an index only intra-only codecs can tell their key frames.
        const AVCodecDescriptor* d = avcodec_descriptor_get(video_->codec_id);
        bool intra = d && (d->props & AV_CODEC_PROP_INTRA_ONLY);
        for (auto& k : key_) k = intra ? 1 : 0;
    }
    if (!key_.empty()) key_[0] = 1;   // reading always starts cleanly at the first frame
    info_.frameCount = int(count);
}

bool FfmpegMovieSource::open(const std::string& hostPath, const MovieAudioFormat& out, std::string& error) {
    path_ = hostPath;
    out_ = out;
    if (out_.rate <= 0 || out_.channels <= 0 || out_.channels > 8) {
        error = "bad sound output format";
        return false;
    }
    frame_ = av_frame_alloc();
    held_ = av_packet_alloc();
    if (!frame_ || !held_) {
        error = "out of memory";
        return false;
    }
    if (!openInput(error) || !openVideo(error)) return false;
    openAudio();
    buildKeyTable();
    return true;
}

bool FfmpegMovieSource::isKeyFrame(int n) const {
    return n >= 0 && size_t(n) < key_.size() && key_[size_t(n)];
}

int FfmpegMovieSource::keyFrameAtOrBefore(int n) const {
    if (n < 0 || size_t(n) >= key_.size()) return -1;
    for (int i = n; i >= 0; --i)
        if (key_[size_t(i)]) return i;
    return -1;
}

int FfmpegMovieSource::framesToNextKeyFrame(int n) const {
    if (n < 0) return 0;
    int count = 0;
    for (size_t i = size_t(n) + 1; i < key_.size() && !key_[i]; ++i) ++count;
    return count;
}

void FfmpegMovieSource::dropQueued() {
    for (AVPacket*& p : queue_) av_packet_free(&p);
    queue_.clear();
    for (AVPacket*& p : audioQueue_) av_packet_free(&p);
    audioQueue_.clear();
    counters_.bytesBuffered = 0;
}

void FfmpegMovieSource::decodeQueuedAudio(size_t wantSamples) {
    while (pcm_.size() < wantSamples && !audioQueue_.empty()) {
        AVPacket* packet = audioQueue_.front();
        audioQueue_.pop_front();
        decodeAudio(packet);
        av_packet_free(&packet);
    }
    // At the end, what the decoder still holds.
    if (eof_ && audioQueue_.empty() && audio_ && !audioDrained_ && pcm_.size() < wantSamples) {
        audioDrained_ = true;
        decodeAudio(nullptr);
    }
}

int64_t FfmpegMovieSource::frameOf(const AVPacket* packet) const {
    if (packet->dts != AV_NOPTS_VALUE) return packet->dts;
    if (packet->pts != AV_NOPTS_VALUE) return packet->pts;
    return nextFrame_;
}

void FfmpegMovieSource::decodeAudio(const AVPacket* packet) {
    if (resamplerStale_ && resampler_) {
        swr_close(resampler_);
        swr_init(resampler_);
        resamplerStale_ = false;
    }
    if (!audio_ || avcodec_send_packet(audio_, packet) < 0) return;
    const AVRational tb = format_->streams[audioIndex_]->time_base;
    while (avcodec_receive_frame(audio_, frame_) == 0) {
        int maxOut = swr_get_out_samples(resampler_, frame_->nb_samples);
        if (maxOut <= 0) {
            av_frame_unref(frame_);
            continue;
        }
        std::vector<int16_t> buf(size_t(maxOut) * size_t(out_.channels));
        uint8_t* dst = reinterpret_cast<uint8_t*>(buf.data());
        int got = swr_convert(resampler_, &dst, maxOut,
                              const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
        int64_t pts = frame_->pts != AV_NOPTS_VALUE ? frame_->pts : frame_->pkt_dts;
        av_frame_unref(frame_);
        if (got <= 0) continue;
        size_t skip = 0;
        if (audioFrom_ > 0.0 && pts != AV_NOPTS_VALUE) {
            double start = double(pts) * av_q2d(tb);
            if (start < audioFrom_) {
                double drop = (audioFrom_ - start) * out_.rate;
                skip = drop >= got ? size_t(got) : size_t(drop);
            }
        }
        pcm_.insert(pcm_.end(), buf.begin() + std::ptrdiff_t(skip * size_t(out_.channels)),
                    buf.begin() + std::ptrdiff_t(size_t(got) * size_t(out_.channels)));
    }
}

bool FfmpegMovieSource::soundBeforeSeek(const AVPacket* packet) const {
    // A seek wants the sound from its frame on; what ends before it would
    // be decoded and resampled only to be dropped.
    if (!seeking_ || audioFrom_ <= 0.0) return false;
    const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (at == AV_NOPTS_VALUE || packet->duration <= 0) return false;
    const AVRational tb = format_->streams[audioIndex_]->time_base;
    return double(at + packet->duration) * av_q2d(tb) <= audioFrom_;
}

bool FfmpegMovieSource::demuxOne() {
    if (eof_) return false;
    AVPacket* packet = av_packet_alloc();
    if (!packet) {
        readError_ = true;
        eof_ = true;
        return false;
    }
    int rc = av_read_frame(format_, packet);
    if (rc < 0) {
        av_packet_free(&packet);
        if (rc != AVERROR_EOF) readError_ = true;
        eof_ = true;
        return false;
    }
    if (packet->stream_index == videoIndex_) {
        counters_.bytesBuffered += packet->size;
        queue_.push_back(packet);
        return true;
    }
    if (packet->stream_index == audioIndex_ && audio_ && !soundBeforeSeek(packet)) {
        audioQueue_.push_back(packet);
        return true;
    }
    av_packet_free(&packet);
    return true;
}

int FfmpegMovieSource::fill(int readAheadBytes) {
    ++counters_.fills;
    counters_.readAhead = readAheadBytes;
    size_t wantPcm = info_.hasAudio ? size_t(out_.rate / 2) * size_t(out_.channels) : 0;
    for (;;) {
        decodeQueuedAudio(wantPcm);
        if (eof_ || queue_.size() >= kMaxQueuedChunks ||
            (counters_.bytesBuffered >= readAheadBytes && pcm_.size() >= wantPcm))
            break;
        demuxOne();
    }
    if (readError_ && queue_.empty()) return -1;
    if (eof_ || readAheadBytes <= 0) return 100;
    int64_t level = counters_.bytesBuffered * 100 / readAheadBytes;
    return int(std::min<int64_t>(level, 100));
}

MovieRead FfmpegMovieSource::read(int& frame) {
    av_packet_unref(held_);
    holding_ = false;
    AVPacket* front = nullptr;
    int64_t at = 0;
    for (;;) {
        while (queue_.empty() && demuxOne()) {
        }
        if (queue_.empty()) return readError_ ? MovieRead::BadRead : MovieRead::End;
        front = queue_.front();
        at = frameOf(front);
        if (at >= nextFrame_) break;
        // A chunk from before the position (the demuxer landed early).
        queue_.pop_front();
        counters_.bytesBuffered -= front->size;
        av_packet_free(&front);
    }
    if (at > nextFrame_ && at < int64_t(key_.size())) {
        // A frame the file leaves out (a dropped frame): the picture stays.
        frame = nextFrame_++;
        holding_ = true;
        ++counters_.chunksRead;
        return MovieRead::Ok;
    }
    queue_.pop_front();
    counters_.bytesBuffered -= front->size;
    av_packet_move_ref(held_, front);
    av_packet_free(&front);
    holding_ = true;
    frame = nextFrame_++;
    ++counters_.chunksRead;
    return MovieRead::Ok;
}

bool FfmpegMovieSource::decode() {
    if (!holding_) return false;
    if (held_->size == 0) return true;   // an empty chunk repeats the picture
    ++counters_.chunksDecoded;
    if (avcodec_send_packet(video_, held_) < 0) return false;
    av_packet_unref(held_);
    int rc = avcodec_receive_frame(video_, frame_);
    if (rc == AVERROR(EAGAIN)) return true;
    if (rc < 0) return false;
    bool ok = false;
    if (copyPicture()) {
        ok = true;
    } else if (frame_->width > 0 && frame_->height > 0 && frame_->width <= kMaxSide &&
        frame_->height <= kMaxSide) {
        scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                       AVPixelFormat(frame_->format), info_.width, info_.height,
                                       AV_PIX_FMT_RGB555, SWS_POINT, nullptr, nullptr, nullptr);
        if (scaler_) {
            uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(picture_.data()), nullptr, nullptr, nullptr};
            int pitch[4] = {info_.width * 2, 0, 0, 0};
            ok = sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, dst, pitch) > 0;
        }
    }
    av_frame_unref(frame_);
    return ok;
}

bool FfmpegMovieSource::copyPicture() {
    // Video-1 (among others) decodes to 555 already: its rows are copied as
    // they are, with no conversion pass, and the unused top bit (set by the
    // format's one-colour blocks) is cleared.
    if (frame_->format != AV_PIX_FMT_RGB555 || frame_->width != info_.width || frame_->height != info_.height ||
        !frame_->data[0])
        return false;
    // One pass: each row copied with the top bit cleared, eight pixels at a
    // time through a block the compiler keeps in one vector register (a plain
    // copy and a clearing pass after it cost two trips over the picture).
    const size_t width = size_t(info_.width), whole = width - width % 8;
    uint16_t* to = picture_.data();
    for (int y = 0; y < info_.height; ++y, to += width) {
        const uint8_t* from = frame_->data[0] + ptrdiff_t(y) * frame_->linesize[0];
        size_t x = 0;
        for (; x < whole; x += 8) {
            uint16_t block[8];
            std::memcpy(block, from + x * 2, sizeof block);
            for (uint16_t& p : block) p &= 0x7FFF;
            std::memcpy(to + x, block, sizeof block);
        }
        for (; x < width; ++x) {
            uint16_t p;
            std::memcpy(&p, from + x * 2, sizeof p);
            to[x] = uint16_t(p & 0x7FFF);
        }
    }
    return true;
}

bool FfmpegMovieSource::seek(int n) {
    if (n < 0 || size_t(n) >= key_.size()) return false;
    av_packet_unref(held_);
    holding_ = false;
    dropQueued();
    int key = keyFrameAtOrBefore(n);
    if (key < 0) key = 0;
    int rc;
    if (haveIndex_) {
        rc = av_seek_frame(format_, videoIndex_, key, AVSEEK_FLAG_BACKWARD);
    } else {
        // Without an index the only known position is the start: open again.
        avformat_close_input(&format_);
        std::string error;
        rc = openInput(error) ? 0 : -1;
        key = 0;
    }
    if (rc < 0) return false;
    eof_ = false;
    readError_ = false;
    avcodec_flush_buffers(video_);
    if (audio_) {
        avcodec_flush_buffers(audio_);
        resamplerStale_ = true;   // reset when sound is next decoded
    }
    audioDrained_ = false;
    pcm_.clear();
    AVRational tb = format_->streams[videoIndex_]->time_base;
    audioFrom_ = double(n) * av_q2d(tb);
    // The demuxer lands on the key frame's chunk; decode on up to n.
    nextFrame_ = key;
    seeking_ = true;
    struct SeekDone {
        bool& flag;
        ~SeekDone() { flag = false; }
    } done{seeking_};
    while (nextFrame_ < n) {
        while (queue_.empty() && demuxOne()) {
        }
        if (queue_.empty()) return false;
        AVPacket* front = queue_.front();
        int64_t at = frameOf(front);
        if (at > nextFrame_ && at < int64_t(key_.size())) {
            nextFrame_ = int(std::min<int64_t>(at, n));
            continue;
        }
        queue_.pop_front();
        counters_.bytesBuffered -= front->size;
        if (at >= nextFrame_) {
            // Decoded only to build the reference picture for what follows.
            if (front->size > 0 && avcodec_send_packet(video_, front) >= 0) {
                ++counters_.chunksDecoded;
                while (avcodec_receive_frame(video_, frame_) == 0) av_frame_unref(frame_);
            }
            ++nextFrame_;
        }
        av_packet_free(&front);
    }
    return true;
}

size_t FfmpegMovieSource::takeAudio(int16_t* out, size_t maxFrames) {
    size_t ch = size_t(out_.channels);
    decodeQueuedAudio(maxFrames * ch);
    size_t frames = std::min(maxFrames, pcm_.size() / ch);
    std::copy_n(pcm_.begin(), frames * ch, out);
    pcm_.erase(pcm_.begin(), pcm_.begin() + std::ptrdiff_t(frames * ch));
    counters_.audioFrames += int64_t(frames);
    return frames;
}

} // namespace

FfmpegMovieSources::FfmpegMovieSources(PathResolver resolve) : resolve_(std::move(resolve)) {}

std::unique_ptr<MovieSource> FfmpegMovieSources::open(const std::string& path,
                                                      const MovieAudioFormat& audioOut, std::string* error) {
    std::string hostPath = path;
    if (resolve_) {
        std::optional<std::string> mapped = resolve_(path);
        if (!mapped) {
            if (error) *error = "no such file: " + path;
            return nullptr;
        }
        hostPath = *mapped;
    }
    // FFmpeg is loaded with the first movie; a missing library is this
    // movie's failure to open, said as such.
    std::string why;
    if (!ffmpegLoad(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    // Broken files are reported by our own messages; FFmpeg's own chatter on
    // stderr would only bury them.
    av_log_set_level(AV_LOG_FATAL);
    auto source = std::make_unique<FfmpegMovieSource>();
    if (!source->open(hostPath, audioOut, why)) {
        if (error) *error = why;
        return nullptr;
    }
    return source;
}

FfmpegMovieSources::PathResolver existingFiles(HostFiles& files) {
    return [&files](const std::string& path) -> std::optional<std::string> {
        if (!files.exists(path)) return std::nullopt;
        return files.hostPath(path);
    };
}

} // namespace platform
