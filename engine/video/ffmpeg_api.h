// FFmpeg's functions (libavformat, libavcodec, libavutil, libswscale, libswresample), loaded the
// first time a clip is opened or written: a run that never plays a video (a match, a benchmark)
// does not load FFmpeg and the many codec libraries it brings.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace nw {

#define NW_FFMPEG_FUNCTIONS(X)                                                                             \
    X(av_log_set_level) X(av_strerror) X(av_channel_layout_default) X(av_frame_alloc) X(av_frame_free)      \
    X(av_frame_get_buffer) X(av_frame_make_writable) X(av_packet_alloc) X(av_packet_free) X(av_packet_unref) \
    X(av_packet_rescale_ts) X(avcodec_find_decoder) X(avcodec_find_encoder_by_name) X(avcodec_alloc_context3) \
    X(avcodec_free_context) X(avcodec_parameters_to_context) X(avcodec_parameters_from_context)               \
    X(avcodec_open2) X(avcodec_flush_buffers) X(avcodec_send_packet) X(avcodec_receive_frame)                \
    X(avcodec_send_frame) X(avcodec_receive_packet) X(avformat_open_input) X(avformat_find_stream_info)      \
    X(avformat_close_input) X(av_find_best_stream) X(av_guess_frame_rate) X(av_read_frame) X(av_seek_frame)   \
    X(avformat_alloc_output_context2) X(avformat_new_stream) X(avformat_write_header) X(avformat_free_context) \
    X(av_interleaved_write_frame) X(av_write_trailer) X(avio_open) X(avio_closep) X(sws_getContext)          \
    X(sws_getCachedContext) X(sws_scale) X(sws_freeContext) X(swr_alloc_set_opts2) X(swr_init) X(swr_free)    \
    X(swr_convert) X(swr_get_out_samples)

struct FfmpegApi {
#define NW_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    NW_FFMPEG_FUNCTIONS(NW_FFMPEG_POINTER)
#undef NW_FFMPEG_POINTER

    // The process's FFmpeg, loaded once (and kept quiet: problems come back through the
    // callers' own messages); nullptr with `problem` when it cannot be.
    static const FfmpegApi* Get(std::string& problem);
};

}  // namespace nw
