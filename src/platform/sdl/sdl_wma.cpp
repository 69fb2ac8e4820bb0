// WMA through FFmpeg: demux, decode and resample to the device's format.
#include "platform/sdl/sdl_wma.h"

#include <SDL.h>

#include "platform/sdl/sdl_ffmpeg.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tabi::platform {
namespace {

// Decodes a compressed audio file held in memory, piece by piece, as the audio callback asks for
// bytes. Fill copies from buffer_; once that is used up, Refill has Decode pull packets through
// the codec and Convert resample each frame into buffer_. At the end of the file a looped stream
// rewinds and any other marks itself ended. Open must have succeeded before Fill is called,
// because the decoding steps use its FFmpeg objects unchecked.
AVSampleFormat SampleFormatOf(std::uint16_t sdlFormat) {
  switch (sdlFormat) {
    case AUDIO_U8: return AV_SAMPLE_FMT_U8;
    case AUDIO_S16SYS: return AV_SAMPLE_FMT_S16;
    case AUDIO_S32SYS: return AV_SAMPLE_FMT_S32;
    case AUDIO_F32SYS: return AV_SAMPLE_FMT_FLT;
    default: return AV_SAMPLE_FMT_NONE;
  }
}

// The file's bytes as FFmpeg's input: the file itself is never opened again.
struct TMemoryInput {
  std::vector<std::uint8_t> Bytes;
  // Never beyond Bytes.size(), which Seek enforces, so the subtraction in Read cannot wrap.
  std::size_t At = 0;

  // With 10000 bytes asked for 4096 at a time, this gives 4096, 4096, 1808, then AVERROR_EOF;
  // FFmpeg expects that code, not 0, at the end.
  static int Read(void* self, std::uint8_t* out, int size) {
    auto& in = *static_cast<TMemoryInput*>(self);
    const std::size_t n = std::min(in.Bytes.size() - in.At, static_cast<std::size_t>(std::max(size, 0)));
    if (n == 0) return AVERROR_EOF;
    std::memcpy(out, in.Bytes.data() + in.At, n);
    in.At += n;
    return static_cast<int>(n);
  }

  static std::int64_t Seek(void* self, std::int64_t offset, int whence) {
    auto& in = *static_cast<TMemoryInput*>(self);
    const auto size = static_cast<std::int64_t>(in.Bytes.size());
    // A query for the size only: the position must not move.
    if (whence & AVSEEK_SIZE) return size;
    std::int64_t to = offset;
    // The mask strips FFmpeg's extra flag bits from whence.
    if ((whence & 3) == SEEK_CUR) to += static_cast<std::int64_t>(in.At);
    if ((whence & 3) == SEEK_END) to += size;
    if (to < 0 || to > size) return AVERROR(EINVAL);
    in.At = static_cast<std::size_t>(to);
    return to;
  }
};

constexpr int InputBufferSize = 4096;

class TFfmpegStream final : public TWmaStream {
 public:
  TFfmpegStream(const TFfmpeg& ff, std::vector<std::uint8_t> file, bool loop, std::atomic<bool>* finished)
      : ff_(ff), loop_(loop), finished_(finished), input_{std::move(file), 0} {}

  // Also cleans up after an Open that stopped halfway, as the free functions accept null pointers.
  // The format context goes before io_, which it reads through. The buffer is freed through
  // io_->buffer because FFmpeg may have replaced the one first allocated, and avio_context_free
  // leaves it alone.
  ~TFfmpegStream() override {
    ff_.swr_free(&swr_);
    ff_.av_frame_free(&frame_);
    ff_.av_packet_free(&packet_);
    ff_.avcodec_free_context(&codec_);
    ff_.avformat_close_input(&format_);
    if (io_) ff_.av_freep(&io_->buffer);
    ff_.avio_context_free(&io_);
  }

  bool Open(int rate, std::uint16_t sdlFormat, int channels) {
    outFormat_ = SampleFormatOf(sdlFormat);
    if (outFormat_ == AV_SAMPLE_FMT_NONE || channels < 1) return false;
    // Unsigned 8-bit audio rests at its midpoint, the other formats at 0.
    silence_ = sdlFormat == AUDIO_U8 ? 0x80 : 0;
    // One sample for every channel: 16-bit stereo gives 2 * 2 = 4 bytes.
    frameBytes_ = ff_.av_get_bytes_per_sample(outFormat_) * channels;
    if (!OpenInput()) return false;
    if (ff_.avformat_find_stream_info(format_, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    stream_ = ff_.av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return false;
    codec_ = ff_.avcodec_alloc_context3(decoder);
    if (!codec_ || ff_.avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0) return false;
    if (ff_.avcodec_open2(codec_, decoder, nullptr) < 0) return false;
    return OpenResampler(rate, channels) && (frame_ = ff_.av_frame_alloc()) && (packet_ = ff_.av_packet_alloc());
  }

  // With 1000 bytes left and len 4096, it copies 1000, refills and goes on with the remaining
  // 3096. What is left over in buffer_ waits at pos_ for the next call.
  void Fill(std::uint8_t* out, int len) override {
    while (len > 0) {
      if (pos_ < buffer_.size()) {
        const auto n = std::min(buffer_.size() - pos_, static_cast<std::size_t>(len));
        std::memcpy(out, buffer_.data() + pos_, n);
        pos_ += n;
        out += n;
        len -= static_cast<int>(n);
        continue;
      }
      if (ended_ || !Refill()) {
        std::memset(out, silence_, static_cast<std::size_t>(len));
        return;
      }
    }
  }

  bool Ended() const override { return ended_; }

 private:
  bool OpenInput() {
    auto* buffer = static_cast<std::uint8_t*>(ff_.av_malloc(InputBufferSize));
    if (!buffer) return false;
    io_ =
        ff_.avio_alloc_context(buffer, InputBufferSize, 0, &input_, &TMemoryInput::Read, nullptr, &TMemoryInput::Seek);
    // Without a context nothing owns the buffer yet; afterwards the destructor frees it through
    // io_.
    if (!io_) {
      ff_.av_free(buffer);
      return false;
    }
    format_ = ff_.avformat_alloc_context();
    if (!format_) return false;
    format_->pb = io_;
    // Tells FFmpeg that pb belongs to the caller, so closing the input leaves it for the
    // destructor.
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure this frees the format context itself.
    return ff_.avformat_open_input(&format_, nullptr, nullptr, nullptr) >= 0;
  }

  bool OpenResampler(int rate, int channels) {
    AVChannelLayout in{};
    // Some files give only a channel count; the resampler needs a real layout, so the default one
    // for that count stands in.
    if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || ff_.av_channel_layout_check(&codec_->ch_layout) == 0)
      ff_.av_channel_layout_default(&in, std::max(codec_->ch_layout.nb_channels, 1));
    else if (ff_.av_channel_layout_copy(&in, &codec_->ch_layout) < 0)
      return false;
    AVChannelLayout outLayout{};
    ff_.av_channel_layout_default(&outLayout, channels);
    const int made = ff_.swr_alloc_set_opts2(&swr_, &outLayout, outFormat_, rate, &in, codec_->sample_fmt,
                                             codec_->sample_rate, 0, nullptr);
    ff_.av_channel_layout_uninit(&in);
    ff_.av_channel_layout_uninit(&outLayout);
    return made >= 0 && ff_.swr_init(swr_) >= 0;
  }

  // Decodes until there are samples to give; at the end starts over (loop)
  // or ends. False when nothing more comes.
  bool Refill() {
    for (;;) {
      if (Decode()) return true;
      // A pass without any samples is not repeated, or the audio thread would spin here forever.
      if (loop_ && decodedThisPass_ && Rewind()) continue;
      // Set before *finished, so whoever sees that flag also finds Ended() true.
      ended_ = true;
      // A looped file that yields nothing at all is broken, not finished.
      if (!loop_ && finished_) finished_->store(true);
      return false;
    }
  }

  // Takes finished frames first and feeds a packet only on EAGAIN, so the codec has room for it.
  // Any other error, or EAGAIN after draining, ends the pass.
  bool Decode() {
    for (;;) {
      const int got = ff_.avcodec_receive_frame(codec_, frame_);
      if (got == 0) {
        const bool some = Convert();
        ff_.av_frame_unref(frame_);
        if (some) return true;
        continue;
      }
      if (got != AVERROR(EAGAIN) || drained_) return false;
      if (ff_.av_read_frame(format_, packet_) < 0) {
        // A null packet makes the codec hand out the frames it still holds back.
        ff_.avcodec_send_packet(codec_, nullptr);
        drained_ = true;
        continue;
      }
      // A damaged packet is skipped, as a player would.
      if (packet_->stream_index == stream_) ff_.avcodec_send_packet(codec_, packet_);
      ff_.av_packet_unref(packet_);
    }
  }

  // Overwrites buffer_, so it may run only when Fill has used it up. room is an upper bound; the
  // second resize trims to what was made, e.g. 1882 frames of 4 bytes to 7528.
  bool Convert() {
    const int room = ff_.swr_get_out_samples(swr_, frame_->nb_samples);
    if (room <= 0) return false;
    buffer_.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(frameBytes_));
    // One pointer is enough: the output formats are all interleaved.
    std::uint8_t* dst = buffer_.data();
    const int made =
        ff_.swr_convert(swr_, &dst, room, const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
    buffer_.resize(made > 0 ? static_cast<std::size_t>(made) * static_cast<std::size_t>(frameBytes_) : 0);
    pos_ = 0;
    if (made > 0) decodedThisPass_ = true;
    return made > 0;
  }

  bool Rewind() {
    // A stream's timestamps need not begin at 0, so its own start time is used when known.
    if (ff_.av_seek_frame(
            format_, stream_,
            format_->streams[stream_]->start_time == AV_NOPTS_VALUE ? 0 : format_->streams[stream_]->start_time,
            AVSEEK_FLAG_BACKWARD) < 0)
      return false;
    // A drained codec accepts no packets until it is flushed.
    ff_.avcodec_flush_buffers(codec_);
    drained_ = false;
    decodedThisPass_ = false;
    return true;
  }

  const TFfmpeg& ff_;
  const bool loop_;
  std::atomic<bool>* const finished_;
  // FFmpeg holds this member's address, so the stream must not move in memory.
  TMemoryInput input_;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  SwrContext* swr_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  int stream_ = -1;
  AVSampleFormat outFormat_ = AV_SAMPLE_FMT_NONE;
  int frameBytes_ = 4;
  int silence_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0;
  bool drained_ = false;
  bool decodedThisPass_ = false;
  std::atomic<bool> ended_ = false;
};

}  // namespace

std::unique_ptr<TWmaStream> TWmaStream::Open(std::vector<std::uint8_t> file, int rate, std::uint16_t sdlFormat,
                                             int channels, bool loop, std::atomic<bool>* finished) {
  const TFfmpeg* ff = LoadFfmpeg();
  if (ff == nullptr) return nullptr;
  // The player's own errors are not shown.
  ff->av_log_set_level(AV_LOG_QUIET);
  auto stream = std::make_unique<TFfmpegStream>(*ff, std::move(file), loop, finished);
  if (!stream->Open(rate, sdlFormat, channels)) return nullptr;
  return stream;
}

}  // namespace tabi::platform
