// FFmpeg's libraries, loaded on the first WMA: they are large, and most runs
// play none (loading them at start-up costs tens of milliseconds and
// twenty-odd megabytes).
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace tabi::platform {

// clang-format off
#define TABI_FFMPEG_CALLS(X)                                                                                      \
  X(av_channel_layout_check) X(av_channel_layout_copy) X(av_channel_layout_default) X(av_channel_layout_uninit) \
  X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free) X(av_frame_unref) X(av_free) X(av_freep)            \
  X(av_get_bytes_per_sample) X(av_log_set_level) X(av_malloc) X(av_packet_alloc) X(av_packet_free)              \
  X(av_packet_unref) X(av_read_frame) X(av_seek_frame) X(avcodec_alloc_context3) X(avcodec_flush_buffers)       \
  X(avcodec_free_context) X(avcodec_open2) X(avcodec_parameters_to_context) X(avcodec_receive_frame)            \
  X(avcodec_send_packet) X(avformat_alloc_context) X(avformat_close_input) X(avformat_find_stream_info)         \
  X(avformat_open_input) X(avio_alloc_context) X(avio_context_free) X(swr_alloc_set_opts2) X(swr_convert)       \
  X(swr_free) X(swr_get_out_samples) X(swr_init)
// clang-format on

// The calls the WMA stream makes, by their FFmpeg names.
struct TFfmpeg {
#define TABI_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
  TABI_FFMPEG_CALLS(TABI_FFMPEG_MEMBER)
#undef TABI_FFMPEG_MEMBER
};

// Null when the libraries (of the versions we were built with) are not there.
const TFfmpeg* LoadFfmpeg();

}  // namespace tabi::platform
