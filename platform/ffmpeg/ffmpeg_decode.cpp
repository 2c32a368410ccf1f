#include "platform/ffmpeg/ffmpeg_decode.h"

#include "platform/ffmpeg/ffmpeg_api.h"

namespace platform {

namespace {

// Owns what one decode pass allocates, so every way out frees it.
struct DecodePass {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    ~DecodePass() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

// Takes every picture the decoder has ready; false on a decoding error.
bool drain(DecodePass& p, int64_t& frames) {
    for (;;) {
        int rc = avcodec_receive_frame(p.codec, p.frame);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) return false;
        ++frames;
        av_frame_unref(p.frame);
    }
}

// Opens the file as the movie source does (AVI demuxer only, one decoding
// thread) with the video decoder ready; video is the stream's index. False
// when it cannot: what p holds by then goes with it.
bool openVideoPass(const std::string& hostPath, DecodePass& p, int& video) {
    const AVInputFormat* avi = av_find_input_format("avi");
    if (!avi) return false;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "avi", 0);
    const std::string url = "file:" + hostPath;
    const int rc = avformat_open_input(&p.format, url.c_str(), avi, &options);
    av_dict_free(&options);
    if (rc < 0) {
        p.format = nullptr;
        return false;
    }
    // The AVI headers give what the decoder needs; no probing pass (the
    // movie source does none either, and it would only pad the baseline).
    video = av_find_best_stream(p.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0) return false;
    const AVCodec* decoder = avcodec_find_decoder(p.format->streams[video]->codecpar->codec_id);
    if (!decoder) return false;
    p.codec = avcodec_alloc_context3(decoder);
    if (!p.codec || avcodec_parameters_to_context(p.codec, p.format->streams[video]->codecpar) < 0) return false;
    p.codec->thread_count = 1;   // as the movie source decodes
    if (avcodec_open2(p.codec, decoder, nullptr) < 0) return false;
    p.packet = av_packet_alloc();
    p.frame = av_frame_alloc();
    return p.packet && p.frame;
}

} // namespace

int64_t ffmpegDecodeAll(const std::string& hostPath) {
    DecodePass p;
    int video = -1;
    if (!openVideoPass(hostPath, p, video)) return -1;

    int64_t frames = 0;
    while (av_read_frame(p.format, p.packet) >= 0) {
        const bool ours = p.packet->stream_index == video;
        const int rc = ours ? avcodec_send_packet(p.codec, p.packet) : 0;
        av_packet_unref(p.packet);
        if (rc < 0 || (ours && !drain(p, frames))) return -1;
    }
    if (avcodec_send_packet(p.codec, nullptr) < 0 || !drain(p, frames)) return -1;
    return frames;
}

struct FfmpegFrameSeeker::Impl {
    DecodePass pass;
    int video = -1;
    int64_t decoded = 0;
    bool hasPicture = false;
};

FfmpegFrameSeeker::FfmpegFrameSeeker() = default;
FfmpegFrameSeeker::~FfmpegFrameSeeker() = default;

void FfmpegFrameSeeker::close() { impl_.reset(); }

bool FfmpegFrameSeeker::open(const std::string& hostPath) {
    impl_ = std::make_unique<Impl>();
    DecodePass& p = impl_->pass;
    if (!openVideoPass(hostPath, p, impl_->video)) {
        impl_.reset();
        return false;
    }
    // Only the pictures are wanted: the demuxer drops the sound's packets.
    for (unsigned i = 0; i < p.format->nb_streams; ++i)
        if (int(i) != impl_->video) p.format->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

bool FfmpegFrameSeeker::decodeFrame(int64_t n) {
    if (!impl_ || n < 0) return false;
    DecodePass& p = impl_->pass;
    impl_->hasPicture = false;
    // AVI video time stamps count frames.
    if (av_seek_frame(p.format, impl_->video, n, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(p.codec);
    while (av_read_frame(p.format, p.packet) >= 0) {
        const bool ours = p.packet->stream_index == impl_->video;
        const int sent = ours ? avcodec_send_packet(p.codec, p.packet) : 0;
        av_packet_unref(p.packet);
        if (sent < 0) return false;
        for (;;) {
            const int rc = avcodec_receive_frame(p.codec, p.frame);
            if (rc == AVERROR(EAGAIN)) break;
            if (rc < 0) return false;
            ++impl_->decoded;
            const int64_t at = p.frame->best_effort_timestamp;
            if (at >= n) {
                impl_->hasPicture = at == n;
                return impl_->hasPicture;
            }
            av_frame_unref(p.frame);
        }
    }
    return false;
}

const uint16_t* FfmpegFrameSeeker::pixel(int x, int y) const {
    if (!impl_ || !impl_->hasPicture) return nullptr;
    const AVFrame* f = impl_->pass.frame;
    if (x < 0 || y < 0 || x >= f->width || y >= f->height) return nullptr;
    return reinterpret_cast<const uint16_t*>(f->data[0] + static_cast<ptrdiff_t>(y) * f->linesize[0]) + x;
}

int64_t FfmpegFrameSeeker::framesDecoded() const { return impl_ ? impl_->decoded : 0; }

} // namespace platform
