#include "platform/ffmpeg/ffmpeg_decode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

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

} // namespace

int64_t ffmpegDecodeAll(const std::string& hostPath) {
    DecodePass p;
    const AVInputFormat* avi = av_find_input_format("avi");
    if (!avi) return -1;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "avi", 0);
    const std::string url = "file:" + hostPath;
    int rc = avformat_open_input(&p.format, url.c_str(), avi, &options);
    av_dict_free(&options);
    if (rc < 0) {
        p.format = nullptr;
        return -1;
    }
    // The AVI headers give what the decoder needs; no probing pass (the
    // movie source does none either, and it would only pad the baseline).
    const int video = av_find_best_stream(p.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0) return -1;
    const AVCodec* decoder = avcodec_find_decoder(p.format->streams[video]->codecpar->codec_id);
    if (!decoder) return -1;
    p.codec = avcodec_alloc_context3(decoder);
    if (!p.codec || avcodec_parameters_to_context(p.codec, p.format->streams[video]->codecpar) < 0) return -1;
    p.codec->thread_count = 1;   // as the movie source decodes
    if (avcodec_open2(p.codec, decoder, nullptr) < 0) return -1;
    p.packet = av_packet_alloc();
    p.frame = av_frame_alloc();
    if (!p.packet || !p.frame) return -1;

    int64_t frames = 0;
    while (av_read_frame(p.format, p.packet) >= 0) {
        const bool ours = p.packet->stream_index == video;
        rc = ours ? avcodec_send_packet(p.codec, p.packet) : 0;
        av_packet_unref(p.packet);
        if (rc < 0 || (ours && !drain(p, frames))) return -1;
    }
    if (avcodec_send_packet(p.codec, nullptr) < 0 || !drain(p, frames)) return -1;
    return frames;
}

} // namespace platform
