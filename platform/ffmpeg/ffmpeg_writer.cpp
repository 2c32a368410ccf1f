// AVI movies written through libavformat: rawvideo or Microsoft Video-1
// pictures, optional 16-bit PCM sound, interleaved by the muxer.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/ffmpeg/ffmpeg_api.h"

#include "platform/movie_writer.h"

namespace platform {

namespace {

// Largest width or height that check() accepts; both sides must also be positive.
constexpr int kMaxSide = 4096;

// The buffer starts zero-filled, so the returned string is terminated even if av_strerror writes
// nothing into it.
std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Holds every libav object for one output file. Call open once, then addFrame once per picture,
// then finish. Any failure goes through fail, which clears ready_, so every later call is refused.
class AviWriter {
public:
    AviWriter(const std::string& path, const MovieWriteSpec& spec) : path_(path), spec_(spec) {}
    // Works from any state: the libav free functions take pointers that may still be null. pb is
    // closed only if avio_open succeeded. The trailer is never written here, so a movie that was
    // not finished is left without its index.
    ~AviWriter() {
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&video_);
        avcodec_free_context(&audio_);
        if (format_) {
            if (opened_) avio_closep(&format_->pb);
            avformat_free_context(format_);
        }
    }
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // The file and both streams must exist before avformat_write_header. The sound stream is added
    // only when audioRate is above 0. frame_ and packet_ are created only once the header is out.
    bool open() {
        if (!check() || !openFile() || !openVideo() || (spec_.audioRate > 0 && !openAudio())) return false;
        int rc = avformat_write_header(format_, nullptr);
        if (rc < 0) return fail("cannot write the header: " + avError(rc));
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!frame_ || !packet_) return fail("out of memory");
        ready_ = true;
        return true;
    }

    // sampleFrames counts sample frames, one value per channel, so samples holds sampleFrames *
    // audioChannels values. A picture's pts is its index in units of 1/fps. The sound's pts is the
    // number of sample frames sent before it: at 22050 Hz and 15 fps, with 1470 sample frames per
    // call, the third call sends picture pts 2 and sound pts 2940.
    bool addFrame(const uint16_t* pixels, const int16_t* samples, size_t sampleFrames) {
        if (!ready_) return fail("the movie is not open");
        if (!pixels) return fail("no picture");
        if (sampleFrames && !audio_) return fail("sound for a movie without a sound stream");
        if (sampleFrames && !samples) return fail("no sound samples");
        // frames_ counts a picture once the encoder takes it, even if the sound in the same call
        // then fails.
        if (!sendPicture(pixels, frames_)) return false;
        ++frames_;
        if (sampleFrames) {
            if (!sendSound(samples, sampleFrames, samplesDone_)) return false;
            samplesDone_ += sampleFrames;
        }
        return true;
    }

    // ready_ is cleared first, so finish runs at most once even when it fails. The null frames
    // flush video, then sound, before the trailer. finished_ is set only after the trailer, and it
    // alone decides whether MovieStreamWriter keeps the file.
    bool finish() {
        if (!ready_) return fail("the movie is not open");
        ready_ = false;
        if (frames_ == 0) return fail("no frames");
        if (!drain(video_, videoStream_, nullptr) || (audio_ && !drain(audio_, audioStream_, nullptr)))
            return false;
        int rc = av_write_trailer(format_);
        if (rc < 0) return fail("cannot finish the file: " + avError(rc));
        finished_ = true;
        return true;
    }

    bool finished() const { return finished_; }
    int64_t frames() const { return frames_; }

    const std::string& error() const { return error_; }

private:
    // Any failure ends the movie: later frames and the index are refused.
    bool fail(const std::string& why) {
        // Only the first reason is kept; failures that follow from it do not overwrite it.
        if (error_.empty()) error_ = why;
        ready_ = false;
        return false;
    }

    // Accepted ranges are sides 1 to 4096, fps 1 to 1000, and audioRate 0 (no sound) to 192000.
    // Channels must be 1 or 2, but only when there is sound. For Video-1, 320x200 passes and
    // 322x200 fails.
    bool check() {
        if (spec_.width <= 0 || spec_.height <= 0 || spec_.width > kMaxSide || spec_.height > kMaxSide)
            return fail("bad picture size");
        if (spec_.codec == MovieCodec::MsVideo1 && (spec_.width % 4 || spec_.height % 4))
            return fail("Video-1 pictures need sides that are multiples of 4");
        if (spec_.fps <= 0 || spec_.fps > 1000) return fail("bad frame rate");
        if (spec_.audioRate < 0 || spec_.audioRate > 192000) return fail("bad sound rate");
        if (spec_.audioRate > 0 && (spec_.audioChannels < 1 || spec_.audioChannels > 2))
            return fail("bad channel count");
        return true;
    }

    bool openFile() {
        // The muxer is chosen by the name "avi", not by the path's extension.
        int rc = avformat_alloc_output_context2(&format_, nullptr, "avi", path_.c_str());
        if (rc < 0 || !format_) return fail("no AVI muxer: " + avError(rc));
        rc = avio_open(&format_->pb, path_.c_str(), AVIO_FLAG_WRITE);
        if (rc < 0) return fail("cannot create " + path_ + ": " + avError(rc));
        opened_ = true;
        return true;
    }

    bool openVideo() {
        const bool raw = spec_.codec == MovieCodec::RawVideo;
        const AVCodec* codec = avcodec_find_encoder(raw ? AV_CODEC_ID_RAWVIDEO : AV_CODEC_ID_MSVIDEO1);
        if (!codec) return fail("the video encoder is missing");
        videoStream_ = avformat_new_stream(format_, nullptr);
        video_ = avcodec_alloc_context3(codec);
        if (!videoStream_ || !video_) return fail("out of memory");
        video_->width = spec_.width;
        video_->height = spec_.height;
        video_->pix_fmt = AV_PIX_FMT_RGB555LE;
        video_->time_base = AVRational{1, spec_.fps};
        video_->framerate = AVRational{spec_.fps, 1};
        // Raw pictures get an interval of 1. Video-1 takes keyInterval, raised to 1 when it is 0
        // or less; keyInterval 10 gives gop_size 10 and keyint_min 9.
        const int interval = raw ? 1 : std::max(1, spec_.keyInterval);
        video_->gop_size = interval;
        // Video-1 counts the frames since its last key frame and makes the
        // next one a key frame once the count reaches keyint_min.
        video_->keyint_min = interval - 1;
        // This flag must be set before avcodec_open2 to take effect.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int rc = avcodec_open2(video_, codec, nullptr);
        if (rc < 0) return fail("cannot open the video encoder: " + avError(rc));
        // Copies the encoder settings into the stream so that avformat_write_header can put them
        // in the file.
        rc = avcodec_parameters_from_context(videoStream_->codecpar, video_);
        if (rc < 0) return fail("bad video parameters: " + avError(rc));
        // The muxer may replace this time base when it writes the header; drain rescales every
        // packet to whatever the stream holds then.
        videoStream_->time_base = video_->time_base;
        videoStream_->avg_frame_rate = video_->framerate;
        return true;
    }

    // AV_SAMPLE_FMT_S16 is packed, so the channels arrive interleaved in one plane. The default
    // layout gives mono for 1 channel and stereo for 2. The time base counts one tick per sample
    // frame.
    bool openAudio() {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        if (!codec) return fail("the PCM encoder is missing");
        audioStream_ = avformat_new_stream(format_, nullptr);
        audio_ = avcodec_alloc_context3(codec);
        if (!audioStream_ || !audio_) return fail("out of memory");
        audio_->sample_fmt = AV_SAMPLE_FMT_S16;
        audio_->sample_rate = spec_.audioRate;
        av_channel_layout_default(&audio_->ch_layout, spec_.audioChannels);
        audio_->time_base = AVRational{1, spec_.audioRate};
        int rc = avcodec_open2(audio_, codec, nullptr);
        if (rc < 0) return fail("cannot open the sound encoder: " + avError(rc));
        rc = avcodec_parameters_from_context(audioStream_->codecpar, audio_);
        if (rc < 0) return fail("bad sound parameters: " + avError(rc));
        audioStream_->time_base = audio_->time_base;
        return true;
    }

    // av_frame_unref drops the previous buffer, so every picture gets a fresh one and the
    // encoder's references stay untouched. pixels must hold width * height values with no row
    // padding. The frame's rows can be longer (linesize), so the copy goes row by row.
    bool sendPicture(const uint16_t* pixels, int64_t index) {
        av_frame_unref(frame_);
        frame_->format = AV_PIX_FMT_RGB555LE;
        frame_->width = spec_.width;
        frame_->height = spec_.height;
        int rc = av_frame_get_buffer(frame_, 0);
        if (rc < 0) return fail("out of memory: " + avError(rc));
        // Rows go in top down: the muxer and the decoders keep the AVI's
        // bottom-up storage to themselves.
        const size_t w = static_cast<size_t>(spec_.width);
        for (int y = 0; y < spec_.height; ++y) {
            // linesize is in bytes, so the offset is added on the byte pointer before the cast.
            auto* row = reinterpret_cast<uint16_t*>(frame_->data[0] + static_cast<ptrdiff_t>(y) * frame_->linesize[0]);
            const uint16_t* from = pixels + static_cast<size_t>(y) * w;
            std::copy(from, from + w, row);
        }
        frame_->pts = index;
        return drain(video_, videoStream_, frame_);
    }

    // Copies count * audioChannels interleaved values into a new frame. start, the number of
    // sample frames already sent, becomes its pts.
    bool sendSound(const int16_t* samples, size_t count, size_t start) {
        av_frame_unref(frame_);
        frame_->format = AV_SAMPLE_FMT_S16;
        frame_->sample_rate = spec_.audioRate;
        frame_->nb_samples = static_cast<int>(count);
        int rc = av_channel_layout_copy(&frame_->ch_layout, &audio_->ch_layout);
        if (rc < 0) return fail("bad channel layout: " + avError(rc));
        rc = av_frame_get_buffer(frame_, 0);
        if (rc < 0) return fail("out of memory: " + avError(rc));
        std::copy(samples, samples + count * static_cast<size_t>(spec_.audioChannels),
                  reinterpret_cast<int16_t*>(frame_->data[0]));
        frame_->pts = static_cast<int64_t>(start);
        return drain(audio_, audioStream_, frame_);
    }

    // Sends a frame (null: the end) and writes every packet that comes out.
    bool drain(AVCodecContext* codec, AVStream* stream, AVFrame* input) {
        // A null input puts the encoder into draining, after which receive yields the remaining
        // packets and then AVERROR_EOF.
        int rc = avcodec_send_frame(codec, input);
        if (rc < 0) return fail("the encoder refused a frame: " + avError(rc));
        for (;;) {
            rc = avcodec_receive_packet(codec, packet_);
            // EAGAIN means the encoder wants more input, and EOF means the flush is complete; both
            // end the call successfully.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return fail("encoding failed: " + avError(rc));
            // Encoder timestamps are in the codec's time base; the muxer expects the stream's.
            av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
            packet_->stream_index = stream->index;
            // av_interleaved_write_frame takes the packet's data and resets it, which is what lets
            // packet_ be reused on the next loop.
            rc = av_interleaved_write_frame(format_, packet_);
            if (rc < 0) return fail("cannot write: " + avError(rc));
        }
    }

    std::string path_;
    MovieWriteSpec spec_;
    std::string error_;
    AVFormatContext* format_ = nullptr;
    bool opened_ = false;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    // True from a successful open until finish or the first failure.
    bool ready_ = false;
    bool finished_ = false;
    int64_t frames_ = 0;
    // Counts sample frames, not int16 values.
    size_t samplesDone_ = 0;
};

} // namespace

// error is filled both by the writer's own refusals and by copies of AviWriter's message. It
// outlives no writer, but it can be set without one.
struct MovieStreamWriter::Impl {
    std::string path;
    std::unique_ptr<AviWriter> writer;
    std::string error;
};

MovieStreamWriter::MovieStreamWriter() : impl_(new Impl) {}

// Removes the output unless finish succeeded, so a failed or abandoned movie leaves no file. The
// path is empty if open was never called.
MovieStreamWriter::~MovieStreamWriter() {
    const bool keep = impl_->writer && impl_->writer->finished();
    impl_->writer.reset();   // closes the file first
    if (!keep && !impl_->path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(impl_->path, ignored);
    }
    delete impl_;
}

// Each object opens only once: writer stays set even after a failed open, so a second call is
// refused.
bool MovieStreamWriter::open(const std::string& hostPath, const MovieWriteSpec& spec) {
    if (impl_->writer) {
        if (impl_->error.empty()) impl_->error = "the writer is already in use";
        return false;
    }
    impl_->path = hostPath;
    impl_->writer = std::make_unique<AviWriter>(hostPath, spec);
    if (impl_->writer->open()) return true;
    impl_->error = impl_->writer->error();
    return false;
}

bool MovieStreamWriter::addFrame(const uint16_t* pixels, const int16_t* samples, size_t sampleFrames) {
    if (!impl_->writer) {
        if (impl_->error.empty()) impl_->error = "the movie is not open";
        return false;
    }
    if (impl_->writer->addFrame(pixels, samples, sampleFrames)) return true;
    impl_->error = impl_->writer->error();
    return false;
}

bool MovieStreamWriter::finish() {
    if (!impl_->writer) {
        if (impl_->error.empty()) impl_->error = "the movie is not open";
        return false;
    }
    if (impl_->writer->finish()) return true;
    impl_->error = impl_->writer->error();
    return false;
}

const std::string& MovieStreamWriter::error() const { return impl_->error; }

int64_t MovieStreamWriter::framesWritten() const { return impl_->writer ? impl_->writer->frames() : 0; }

// Sound in audio is interleaved. Frame k carries the sample frames up to (k+1) * audioRate / fps,
// and the last frame takes the rest, including any sound that runs past the pictures.
bool movieWriteAvi(const std::string& hostPath, const MovieWriteSpec& spec,
                   const std::vector<std::vector<uint16_t>>& frames, const std::vector<int16_t>& audio,
                   std::string* error) {
    auto failed = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Negative sides count as 0 here; open's check refuses them anyway.
    const size_t pixels = static_cast<size_t>(std::max(0, spec.width)) * static_cast<size_t>(std::max(0, spec.height));
    if (frames.empty()) return failed("no frames");
    for (const auto& f : frames)
        if (f.size() != pixels) return failed("a frame of the wrong size");
    // The clamp keeps the division below from using 0 channels; open still refuses counts outside
    // 1 and 2.
    const size_t channels = spec.audioRate > 0 ? static_cast<size_t>(std::clamp(spec.audioChannels, 1, 2)) : 1;
    if (spec.audioRate > 0 && audio.size() % channels) return failed("sound samples do not fill whole sample frames");

    // Every early return below ends with the writer destroyed unfinished, which deletes the
    // partial file.
    MovieStreamWriter writer;
    if (!writer.open(hostPath, spec)) return failed(writer.error());
    const size_t totalSamples = spec.audioRate > 0 ? audio.size() / channels : 0;
    size_t samplesDone = 0;
    for (size_t k = 0; k < frames.size(); ++k) {
        // The sound that belongs up to the end of this frame.
        const size_t until = frames.size() == k + 1
                                 ? totalSamples
                                 : std::min(totalSamples, (k + 1) * static_cast<size_t>(spec.audioRate) /
                                                              static_cast<size_t>(spec.fps));
        // Once the sound runs out, count stays 0 and the frame is sent with null samples.
        const size_t count = until > samplesDone ? until - samplesDone : 0;
        if (!writer.addFrame(frames[k].data(), count ? audio.data() + samplesDone * channels : nullptr, count))
            return failed(writer.error());
        samplesDone += count;
    }
    if (!writer.finish()) return failed(writer.error());
    return true;
}

} // namespace platform
