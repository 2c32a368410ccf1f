#pragma once
// FFmpeg is opened when the first movie is opened (ffmpegLoad), not linked:
// its codec libraries pull in well over a hundred others, which a run that
// shows no movie would load for nothing. The FFmpeg sources include this
// header in place of FFmpeg's own; the names of the functions they call then
// stand for the entries of the loaded table, so each call still reads as
// FFmpeg's own. A function newly called goes into the list.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <atomic>
#include <string>

#include "platform/loaded_library.h"

#define QUORVANE_FFMPEG_FUNCTIONS(X) \
    X(av_channel_layout_copy) \
    X(av_channel_layout_default) \
    X(av_channel_layout_uninit) \
    X(av_dict_free) \
    X(av_dict_set) \
    X(av_find_best_stream) \
    X(av_find_input_format) \
    X(av_frame_alloc) \
    X(av_frame_free) \
    X(av_frame_get_buffer) \
    X(av_frame_unref) \
    X(av_interleaved_write_frame) \
    X(av_log_set_level) \
    X(av_packet_alloc) \
    X(av_packet_free) \
    X(av_packet_move_ref) \
    X(av_packet_rescale_ts) \
    X(av_packet_unref) \
    X(av_read_frame) \
    X(av_seek_frame) \
    X(av_strerror) \
    X(av_write_trailer) \
    X(avcodec_alloc_context3) \
    X(avcodec_descriptor_get) \
    X(avcodec_find_decoder) \
    X(avcodec_find_encoder) \
    X(avcodec_flush_buffers) \
    X(avcodec_free_context) \
    X(avcodec_open2) \
    X(avcodec_parameters_from_context) \
    X(avcodec_parameters_to_context) \
    X(avcodec_receive_frame) \
    X(avcodec_receive_packet) \
    X(avcodec_send_frame) \
    X(avcodec_send_packet) \
    X(avformat_alloc_output_context2) \
    X(avformat_close_input) \
    X(avformat_free_context) \
    X(avformat_index_get_entries_count) \
    X(avformat_index_get_entry) \
    X(avformat_new_stream) \
    X(avformat_open_input) \
    X(avformat_write_header) \
    X(avio_closep) \
    X(avio_open) \
    X(swr_alloc_set_opts2) \
    X(swr_close) \
    X(swr_convert) \
    X(swr_free) \
    X(swr_get_out_samples) \
    X(swr_init) \
    X(sws_freeContext) \
    X(sws_getCachedContext) \
    X(sws_scale)

namespace platform {

struct FfmpegFunctions {
#define QUORVANE_FFMPEG_ENTRY(name) decltype(&::name) name = nullptr;
    QUORVANE_FFMPEG_FUNCTIONS(QUORVANE_FFMPEG_ENTRY)
#undef QUORVANE_FFMPEG_ENTRY
};

// Opens FFmpeg's libraries once (the later calls only answer). False, with
// the reason ("cannot load FFmpeg ...: <what the loader said>"), when they
// cannot be had: the movie source then reports it as its failure to open.
bool ffmpegLoad(std::string* error);

extern FfmpegFunctions gFfmpegFunctions;
extern std::atomic<bool> gFfmpegLoaded;

// The table; loads FFmpeg at the first call, and a missing FFmpeg ends the
// process with the reason (the movie writer and the decoding baselines of
// the tools have nothing to fall back on; the movie source asks first).
const FfmpegFunctions& ffmpegFunctionsLoading();
inline const FfmpegFunctions& ffmpegFunctions() {
    return gFfmpegLoaded.load(std::memory_order_acquire) ? gFfmpegFunctions : ffmpegFunctionsLoading();
}

} // namespace platform

#ifndef QUORVANE_FFMPEG_TABLE_ITSELF
#define av_channel_layout_copy (platform::ffmpegFunctions()).av_channel_layout_copy
#define av_channel_layout_default (platform::ffmpegFunctions()).av_channel_layout_default
#define av_channel_layout_uninit (platform::ffmpegFunctions()).av_channel_layout_uninit
#define av_dict_free (platform::ffmpegFunctions()).av_dict_free
#define av_dict_set (platform::ffmpegFunctions()).av_dict_set
#define av_find_best_stream (platform::ffmpegFunctions()).av_find_best_stream
#define av_find_input_format (platform::ffmpegFunctions()).av_find_input_format
#define av_frame_alloc (platform::ffmpegFunctions()).av_frame_alloc
#define av_frame_free (platform::ffmpegFunctions()).av_frame_free
#define av_frame_get_buffer (platform::ffmpegFunctions()).av_frame_get_buffer
#define av_frame_unref (platform::ffmpegFunctions()).av_frame_unref
#define av_interleaved_write_frame (platform::ffmpegFunctions()).av_interleaved_write_frame
#define av_log_set_level (platform::ffmpegFunctions()).av_log_set_level
#define av_packet_alloc (platform::ffmpegFunctions()).av_packet_alloc
#define av_packet_free (platform::ffmpegFunctions()).av_packet_free
#define av_packet_move_ref (platform::ffmpegFunctions()).av_packet_move_ref
#define av_packet_rescale_ts (platform::ffmpegFunctions()).av_packet_rescale_ts
#define av_packet_unref (platform::ffmpegFunctions()).av_packet_unref
#define av_read_frame (platform::ffmpegFunctions()).av_read_frame
#define av_seek_frame (platform::ffmpegFunctions()).av_seek_frame
#define av_strerror (platform::ffmpegFunctions()).av_strerror
#define av_write_trailer (platform::ffmpegFunctions()).av_write_trailer
#define avcodec_alloc_context3 (platform::ffmpegFunctions()).avcodec_alloc_context3
#define avcodec_descriptor_get (platform::ffmpegFunctions()).avcodec_descriptor_get
#define avcodec_find_decoder (platform::ffmpegFunctions()).avcodec_find_decoder
#define avcodec_find_encoder (platform::ffmpegFunctions()).avcodec_find_encoder
#define avcodec_flush_buffers (platform::ffmpegFunctions()).avcodec_flush_buffers
#define avcodec_free_context (platform::ffmpegFunctions()).avcodec_free_context
#define avcodec_open2 (platform::ffmpegFunctions()).avcodec_open2
#define avcodec_parameters_from_context (platform::ffmpegFunctions()).avcodec_parameters_from_context
#define avcodec_parameters_to_context (platform::ffmpegFunctions()).avcodec_parameters_to_context
#define avcodec_receive_frame (platform::ffmpegFunctions()).avcodec_receive_frame
#define avcodec_receive_packet (platform::ffmpegFunctions()).avcodec_receive_packet
#define avcodec_send_frame (platform::ffmpegFunctions()).avcodec_send_frame
#define avcodec_send_packet (platform::ffmpegFunctions()).avcodec_send_packet
#define avformat_alloc_output_context2 (platform::ffmpegFunctions()).avformat_alloc_output_context2
#define avformat_close_input (platform::ffmpegFunctions()).avformat_close_input
#define avformat_free_context (platform::ffmpegFunctions()).avformat_free_context
#define avformat_index_get_entries_count (platform::ffmpegFunctions()).avformat_index_get_entries_count
#define avformat_index_get_entry (platform::ffmpegFunctions()).avformat_index_get_entry
#define avformat_new_stream (platform::ffmpegFunctions()).avformat_new_stream
#define avformat_open_input (platform::ffmpegFunctions()).avformat_open_input
#define avformat_write_header (platform::ffmpegFunctions()).avformat_write_header
#define avio_closep (platform::ffmpegFunctions()).avio_closep
#define avio_open (platform::ffmpegFunctions()).avio_open
#define swr_alloc_set_opts2 (platform::ffmpegFunctions()).swr_alloc_set_opts2
#define swr_close (platform::ffmpegFunctions()).swr_close
#define swr_convert (platform::ffmpegFunctions()).swr_convert
#define swr_free (platform::ffmpegFunctions()).swr_free
#define swr_get_out_samples (platform::ffmpegFunctions()).swr_get_out_samples
#define swr_init (platform::ffmpegFunctions()).swr_init
#define sws_freeContext (platform::ffmpegFunctions()).sws_freeContext
#define sws_getCachedContext (platform::ffmpegFunctions()).sws_getCachedContext
#define sws_scale (platform::ffmpegFunctions()).sws_scale
#endif
