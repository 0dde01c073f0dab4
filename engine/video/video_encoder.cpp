/*
 * Drives FFmpeg's encoders and WebM muxer from first picture to closed file. Create sets up the
 * muxer, the encoders, the header and the working frames in that order, as later steps use what
 * earlier ones made. Pictures pass through the scaler to the video encoder, while sound gathers
 * until it fills an encoder frame; both then go through Drain, which writes the finished packets.
 * Timestamps are running counts of pictures and samples, so calls must come in playing order.
 * Finish flushes both encoders, writes the trailer and closes the file, after which more pictures
 * and sound are refused.
 */
#include "engine/video/video_encoder.h"

#include <algorithm>
#include <vector>

#include "engine/video/ffmpeg_api.h"

namespace nw {

namespace {
// FFmpeg, once Open or Create has loaded it (nothing below runs before they have).
const FfmpegApi& Ff() {
    // The result is dereferenced unchecked: Create returns before making any Parts when Get gives
    // null, and everything that calls this comes after that check.
    std::string ignored;
    return *FfmpegApi::Get(ignored);
}
}  // namespace

// Owns the raw FFmpeg objects of one file, except the two streams, which belong to `out` and go
// with it. Everything starts null because Create can return halfway, and FFmpeg's free functions
// accept null.
struct VideoEncoder::Parts {
    AVFormatContext* out = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    int64_t pictures = 0;
    int64_t samples = 0;
    std::vector<float> pending;  // interleaved stereo not yet a whole sound frame

    // The file handle is closed before the context that holds it is freed. After Finish it is
    // already null, since avio_closep clears the pointer, so it is not closed twice.
    ~Parts() {
        Ff().sws_freeContext(scaler);
        Ff().av_frame_free(&picture);
        Ff().av_frame_free(&sound);
        Ff().av_packet_free(&packet);
        Ff().avcodec_free_context(&video);
        Ff().avcodec_free_context(&audio);
        if (out) {
            if (out->pb) Ff().avio_closep(&out->pb);
            Ff().avformat_free_context(out);
        }
    }
};

namespace {

// Gives back an opened encoder that the caller owns and sets `stream` to its new stream in `out`.
// On failure it returns null with `problem` set and adds no stream. `setup` has to run before
// avcodec_open2, which fixes the settings.
AVCodecContext* OpenEncoder(const char* name, AVFormatContext* out, AVStream*& stream,
                            void (*setup)(AVCodecContext*, const VideoEncoderOptions&), const VideoEncoderOptions& o,
                            std::string& problem) {
    const AVCodec* codec = Ff().avcodec_find_encoder_by_name(name);
    if (!codec) {
        problem = std::string("this FFmpeg has no ") + name + " encoder";
        return nullptr;
    }
    AVCodecContext* ctx = Ff().avcodec_alloc_context3(codec);
    setup(ctx, o);
    ctx->flags |= AV_CODEC_FLAG_BITEXACT;
    // Must be set before the encoder opens: its setup data then goes into the context, from where
    // it is copied to the stream for the file's header.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ctx->thread_count = 1;  // one thread: the same input gives the same bytes
    if (Ff().avcodec_open2(ctx, codec, nullptr) < 0) {
        problem = std::string("the ") + name + " encoder refused its settings";
        Ff().avcodec_free_context(&ctx);
        return nullptr;
    }
    stream = Ff().avformat_new_stream(out, nullptr);
    Ff().avcodec_parameters_from_context(stream->codecpar, ctx);
    // Only a wish: writing the header may pick another time base for the stream, which is why
    // Drain rescales every packet.
    stream->time_base = ctx->time_base;
    return ctx;
}

void SetupPicture(AVCodecContext* c, const VideoEncoderOptions& o) {
    c->width = o.width;
    c->height = o.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so a picture's number is its timestamp: at 30 a second, picture 45
    // stands at 1.5 s.
    c->time_base = AVRational{1, o.framesPerSecond};
    c->framerate = AVRational{o.framesPerSecond, 1};
    c->bit_rate = o.bitRate;
    c->gop_size = o.framesPerSecond * 2;  // a key picture every two seconds: quick rewinds and loops
}

void SetupSound(AVCodecContext* c, const VideoEncoderOptions& o) {
    // Planar float: left and right lie in separate planes, so EncodeSoundFrames has to split the
    // interleaved input.
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = o.sampleRate;
    c->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    c->time_base = AVRational{1, o.sampleRate};
    c->bit_rate = o.soundBitRate;
}

}  // namespace

std::unique_ptr<VideoEncoder> VideoEncoder::Create(const std::string& path, const VideoEncoderOptions& o,
                                                   std::string& problem) {
    if (!FfmpegApi::Get(problem)) return nullptr;
    std::unique_ptr<VideoEncoder> e(new VideoEncoder());
    e->options_ = o;
    e->parts_ = std::make_unique<Parts>();
    Parts& p = *e->parts_;
    // YUV420P stores colour at half size both ways, 320x180 for a 640x360 picture, so odd sides
    // are refused.
    if (o.width <= 0 || o.height <= 0 || o.width % 2 || o.height % 2 || o.framesPerSecond <= 0) {
        problem = "a video needs an even width and height and a frame rate above 0";
        return nullptr;
    }
    if (Ff().avformat_alloc_output_context2(&p.out, nullptr, "webm", path.c_str()) < 0 || !p.out) {
        problem = "cannot make a WebM file";
        return nullptr;
    }
    p.out->flags |= AVFMT_FLAG_BITEXACT;
    if (!(p.video = OpenEncoder("libvpx", p.out, p.videoStream, SetupPicture, o, problem))) return nullptr;
    if (o.sound && !(p.audio = OpenEncoder("libvorbis", p.out, p.audioStream, SetupSound, o, problem))) return nullptr;
    if (Ff().avio_open(&p.out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        problem = "cannot write " + path;
        return nullptr;
    }
    // Both streams must exist by now, as the header describes them.
    if (Ff().avformat_write_header(p.out, nullptr) < 0) {
        problem = "cannot write the header of " + path;
        return nullptr;
    }
    // Made only once the header is written: the destructor takes a packet as the sign that there
    // is a file to finish.
    p.packet = Ff().av_packet_alloc();
    p.picture = Ff().av_frame_alloc();
    p.picture->format = AV_PIX_FMT_YUV420P;
    p.picture->width = o.width;
    p.picture->height = o.height;
    Ff().av_frame_get_buffer(p.picture, 0);
    p.scaler = Ff().sws_getContext(o.width, o.height, AV_PIX_FMT_RGBA, o.width, o.height, AV_PIX_FMT_YUV420P,
                              SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (p.audio) {
        p.sound = Ff().av_frame_alloc();
        p.sound->format = AV_SAMPLE_FMT_FLTP;
        p.sound->sample_rate = o.sampleRate;
        p.sound->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
        // A frame size of 0 means the encoder takes any number of samples, so 1024 is used.
        p.sound->nb_samples = p.audio->frame_size > 0 ? p.audio->frame_size : 1024;
        Ff().av_frame_get_buffer(p.sound, 0);
    }
    return e;
}

VideoEncoder::~VideoEncoder() {
    std::string ignored;
    if (!finished_ && parts_ && parts_->packet) Finish(ignored);
}

// Writes out all packets the encoder has ready, until it wants more input or, after a flush, has
// ended. False means that a write failed. The parameters are void pointers so that the header
// needs no FFmpeg types.
bool VideoEncoder::Drain(void* codec, void* stream) {
    Parts& p = *parts_;
    auto* c = static_cast<AVCodecContext*>(codec);
    auto* s = static_cast<AVStream*>(stream);
    while (Ff().avcodec_receive_packet(c, p.packet) == 0) {
        // Each picture lasts one frame: the file's length then ends with the last picture's.
        if (c == p.video && p.packet->duration == 0) p.packet->duration = 1;
        // From encoder ticks to stream ticks: with a stream counting milliseconds, picture 45 at
        // 1/30 s becomes 1500.
        Ff().av_packet_rescale_ts(p.packet, c->time_base, s->time_base);
        p.packet->stream_index = s->index;
        if (Ff().av_interleaved_write_frame(p.out, p.packet) < 0) return false;
    }
    return true;
}

bool VideoEncoder::AddPicture(std::span<const uint8_t> rgba) {
    Parts& p = *parts_;
    if (finished_ || rgba.size() != static_cast<size_t>(options_.width) * static_cast<size_t>(options_.height) * 4) return false;
    // The encoder may still hold the last picture's buffer; this gives the frame a buffer of its
    // own before new pixels are written.
    if (Ff().av_frame_make_writable(p.picture) < 0) return false;
    const uint8_t* in[1] = {rgba.data()};
    const int strides[1] = {options_.width * 4};
    Ff().sws_scale(p.scaler, in, strides, 0, options_.height, p.picture->data, p.picture->linesize);
    p.picture->pts = p.pictures++;
    if (Ff().avcodec_send_frame(p.video, p.picture) < 0) return false;
    return Drain(p.video, p.videoStream);
}

// Sends whole sound frames and keeps the rest pending; `flush` also sends the rest, padded with
// silence. With 1024 samples a frame, 5000 pending floats are 2500 stereo samples: two frames go
// out and 452 samples stay, or with `flush` a third frame carries them and 572 zeros.
bool VideoEncoder::EncodeSoundFrames(bool flush) {
    Parts& p = *parts_;
    const int size = p.sound->nb_samples;
    while (p.pending.size() >= static_cast<size_t>(size) * 2 || (flush && !p.pending.empty())) {
        if (Ff().av_frame_make_writable(p.sound) < 0) return false;
        auto* left = reinterpret_cast<float*>(p.sound->data[0]);
        auto* right = reinterpret_cast<float*>(p.sound->data[1]);
        const int n = std::min<int>(size, static_cast<int>(p.pending.size() / 2));
        for (int i = 0; i < size; ++i) {
            left[i] = i < n ? p.pending[static_cast<size_t>(i) * 2] : 0;
            right[i] = i < n ? p.pending[static_cast<size_t>(i) * 2 + 1] : 0;
        }
        p.pending.erase(p.pending.begin(), p.pending.begin() + n * 2);
        p.sound->pts = p.samples;
        p.samples += size;
        if (Ff().avcodec_send_frame(p.audio, p.sound) < 0 || !Drain(p.audio, p.audioStream)) return false;
    }
    return true;
}

bool VideoEncoder::AddSound(std::span<const float> stereo) {
    if (finished_ || !parts_->audio) return false;
    parts_->pending.insert(parts_->pending.end(), stereo.begin(), stereo.end());
    return EncodeSoundFrames(false);
}

bool VideoEncoder::Finish(std::string& problem) {
    if (finished_) return true;
    finished_ = true;
    Parts& p = *parts_;
    bool ok = true;
    if (p.audio) {
        ok = EncodeSoundFrames(true);
        // A null frame tells the encoder that no more input comes, so it releases what it held
        // back.
        Ff().avcodec_send_frame(p.audio, nullptr);
        // Drain stands before `ok` so that it runs even after an earlier failure; the steps below
        // keep the same order.
        ok = Drain(p.audio, p.audioStream) && ok;
    }
    Ff().avcodec_send_frame(p.video, nullptr);
    ok = Drain(p.video, p.videoStream) && ok;
    ok = Ff().av_write_trailer(p.out) == 0 && ok;
    ok = Ff().avio_closep(&p.out->pb) == 0 && ok;
    if (!ok) problem = "the video could not be written whole";
    return ok;
}

}  // namespace nw
