/*
 * Decodes a clip on a worker thread into a ring of RGBA pictures and a queue of 16-bit stereo
 * sound, both timed on one clock that runs on across loops. The worker opens the file, then reads
 * it packet by packet, handing decoded frames to PushPicture and PushSound; it sleeps while the
 * ring is full or the clip is over. The main thread takes from both by its own clock. One mutex
 * guards the shared counters; wake_ rouses the worker, filled_ those waiting for it. Rewind raises
 * a generation number, by which work begun earlier is recognised and dropped.
 */
#include "engine/video/video_decoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/video/ffmpeg_api.h"

namespace nw {

namespace {
// FFmpeg, once Open or Create has loaded it (nothing below runs before they have).
const FfmpegApi& Ff() {
    std::string ignored;
    return *FfmpegApi::Get(ignored);
}

constexpr int kSoundSeconds = 10;  // the most sound the queue holds ahead of the clock
// Sound more than this far from where its time says is padded or trimmed (a gap, a loop's seam).
constexpr int64_t kSoundSlack = VideoDecoder::kSampleRate / 100;
}  // namespace

// The worker's FFmpeg state, used without the lock because the main thread does not touch it while
// the worker runs.
struct VideoDecoder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    double offset = 0;       // seconds added to the file's times: the loops so far
    double lastPicture = 0;  // the last picture's time in the file
    double frameStep = 1.0 / 30;
    std::vector<int16_t> converted;

    // Opening can stop halfway and leave some of these null; FFmpeg's free functions accept that.
    ~Codec() {
        Ff().sws_freeContext(scaler);
        Ff().swr_free(&resampler);
        Ff().av_frame_free(&frame);
        Ff().av_packet_free(&packet);
        Ff().avcodec_free_context(&video);
        Ff().avcodec_free_context(&audio);
        Ff().avformat_close_input(&format);
    }
    // Seconds from the stream's own start. With a time base of 1/90000 and a start of 9000, a pts
    // of 99000 gives 1.0.
    double Seconds(int64_t pts, int stream) const {
        if (pts == AV_NOPTS_VALUE) return 0;
        const AVStream* s = format->streams[stream];
        const int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
        return static_cast<double>(pts - start) * av_q2d(s->time_base);
    }
};

namespace {

AVCodecContext* OpenDecoder(AVFormatContext* format, int stream) {
    const AVCodecParameters* par = format->streams[stream]->codecpar;
    const AVCodec* decoder = Ff().avcodec_find_decoder(par->codec_id);
    if (!decoder) return nullptr;
    AVCodecContext* ctx = Ff().avcodec_alloc_context3(decoder);
    if (!ctx || Ff().avcodec_parameters_to_context(ctx, par) < 0) {
        Ff().avcodec_free_context(&ctx);
        return nullptr;
    }
    ctx->thread_count = 1;  // the worker is the thread; the decoder's own would add nothing
    // Freeing also sets ctx to null, so a decoder that fails to open is returned as nullptr.
    if (Ff().avcodec_open2(ctx, decoder, nullptr) < 0) Ff().avcodec_free_context(&ctx);
    return ctx;
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Ff().av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Start(const std::string& path, bool loop) {
    std::unique_ptr<VideoDecoder> d(new VideoDecoder());
    d->loop_ = loop;
    // The thread holds a bare pointer to the decoder; the destructor joins it before any member
    // goes. The path is copied, as the caller's string may be gone by then.
    d->worker_ = std::thread([raw = d.get(), path] { raw->Run(path); });
    return d;
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, bool loop, std::string& problem) {
    std::unique_ptr<VideoDecoder> d = Start(path, loop);
    if (d->WaitOpened() == Status::Ready) return d;
    problem = d->Problem();
    return nullptr;
}

VideoDecoder::Status VideoDecoder::GetStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

VideoDecoder::Status VideoDecoder::WaitOpened() {
    std::unique_lock lock(mutex_);
    // Gives up after ten seconds, so the status returned can still be Opening.
    filled_.wait_for(lock, std::chrono::seconds(10), [this] { return status_ != Status::Opening; });
    return status_;
}

std::string VideoDecoder::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

// Runs on the worker without the lock. The sizes, length and buffers set here are published when
// Run stores Ready under the mutex, so others should read them only after seeing that status.
bool VideoDecoder::OpenFile(const std::string& path, std::string& problem) {
    codec_ = std::make_unique<Codec>();
    Codec& c = *codec_;
    if (int r = Ff().avformat_open_input(&c.format, path.c_str(), nullptr, nullptr); r < 0) {
        problem = "cannot open " + path + ": " + AvError(r);
        return false;
    }
    if (int r = Ff().avformat_find_stream_info(c.format, nullptr); r < 0) {
        problem = path + " is not a readable video: " + AvError(r);
        return false;
    }
    c.videoStream = Ff().av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (c.videoStream < 0 || !(c.video = OpenDecoder(c.format, c.videoStream))) {
        problem = path + " has no picture that can be decoded";
        return false;
    }
    // Checked before the ring is allocated, since each of its pictures takes width * height * 4
    // bytes.
    if (c.video->width <= 0 || c.video->height <= 0 || c.video->width > kMaxSide || c.video->height > kMaxSide) {
        problem = path + ": a picture of " + std::to_string(c.video->width) + " x " + std::to_string(c.video->height) +
                  " pixels is not played (at most " + std::to_string(kMaxSide) + " a side)";
        return false;
    }
    c.audioStream = Ff().av_find_best_stream(c.format, AVMEDIA_TYPE_AUDIO, -1, c.videoStream, nullptr, 0);
    // Sound is optional: a track that cannot be decoded or resampled leaves the clip silent but
    // playable.
    if (c.audioStream >= 0 && (c.audio = OpenDecoder(c.format, c.audioStream))) {
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        AVChannelLayout in = c.audio->ch_layout;
        // Some files give only a channel count; the resampler needs a real layout, so the usual
        // one for that count is used.
        if (in.order == AV_CHANNEL_ORDER_UNSPEC) Ff().av_channel_layout_default(&in, in.nb_channels);
        if (Ff().swr_alloc_set_opts2(&c.resampler, &stereo, AV_SAMPLE_FMT_S16, kSampleRate, &in, c.audio->sample_fmt,
                                c.audio->sample_rate, 0, nullptr) < 0 ||
            Ff().swr_init(c.resampler) < 0) {
            Ff().swr_free(&c.resampler);
            Ff().avcodec_free_context(&c.audio);
        }
    }
    hasSound_ = c.audio != nullptr;
    const AVRational rate = Ff().av_guess_frame_rate(c.format, c.format->streams[c.videoStream], nullptr);
    // The step is the rate turned over: 25/1 gives 0.04 s. Without a known rate the default of
    // 1/30 stays.
    if (rate.num > 0 && rate.den > 0) c.frameStep = av_q2d(av_inv_q(rate));
    frameStep_ = c.frameStep;
    c.packet = Ff().av_packet_alloc();
    c.frame = Ff().av_frame_alloc();
    width_ = c.video->width;
    height_ = c.video->height;
    // FFmpeg counts the duration in microseconds, so 2500000 is 2.5 s; an unknown length becomes
    // 0.
    length_ = c.format->duration > 0 ? static_cast<double>(c.format->duration) / AV_TIME_BASE : 0;
    ring_.resize(kRingFrames);
    for (Picture& f : ring_) {
        f.width = width_;
        f.height = height_;
        f.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    }
    // Two samples, left and right, for each sound frame.
    sound_.resize(static_cast<size_t>(kSampleRate) * kSoundSeconds * 2);
    return true;
}

VideoDecoder::~VideoDecoder() { Stop(); }

void VideoDecoder::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing the flag and going to
        // sleep.
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void VideoDecoder::SetLooping(bool loop) {
    std::lock_guard lock(mutex_);
    if (loop_ == loop) return;
    loop_ = loop;
    wake_.notify_all();
}

// Empties both queues at once but leaves the seek to the worker, which owns the codec. A picture
// or sound it is just converting carries the old generation and is not queued.
void VideoDecoder::Rewind() {
    std::lock_guard lock(mutex_);
    ++generation_;
    rewind_ = true;
    ready_ = 0;
    head_ = 0;
    soundHead_ = soundCount_ = 0;
    soundTaken_ = soundWritten_ = 0;
    eof_ = false;
    loops_ = 0;
    // decoded_ itself runs on over rewinds; this mark tells whether the new pass has given a
    // picture yet.
    decodedAtPass_ = decoded_;
    wake_.notify_all();
}

// ---- the worker ----

void VideoDecoder::Run(const std::string& path) {
    std::string problem;
    // Opening reads and probes the file: the worker's job, so no frame waits for it.
    const bool opened = FfmpegApi::Get(problem) && OpenFile(path, problem);
    std::unique_lock lock(mutex_);
    status_ = opened ? Status::Ready : Status::Failed;
    problem_ = problem;
    filled_.notify_all();
    if (!opened) return;
    while (!quit_) {
        if (rewind_) {
            rewind_ = false;
            lock.unlock();
            // Back to offset 0, as the loops so far no longer count. Unlocked, so the main thread
            // does not wait for the file.
            Seek(0);
            lock.lock();
            continue;
        }
        // A wakeup with nothing to do is harmless: the loop tests all the conditions again before
        // it sleeps.
        if (eof_ || failed_ || ready_ == kRingFrames) {
            wake_.wait(lock);
            continue;
        }
        // Read under the same lock that found no rewind pending, so a later Rewind is sure to
        // differ from it.
        const uint64_t generation = generation_;
        lock.unlock();
        const bool more = DecodePacket(generation);
        lock.lock();
        // The end reached by a pass that was rewound meanwhile is neither a loop nor the end of
        // the clip.
        if (more || generation != generation_) continue;
        // A pass that gave no picture ends the clip even when looping; otherwise an undecodable
        // file would be reread without pause.
        if (loop_ && decoded_ > decodedAtPass_) {
            ++loops_;
            decodedAtPass_ = decoded_;
            lock.unlock();
            // The next round's times follow this one's: after the clip's length, and never
            // before its last picture has had its time.
            Seek(codec_->offset + std::max(length_, codec_->lastPicture + codec_->frameStep));
            lock.lock();
        } else {
            eof_ = true;
            filled_.notify_all();
        }
    }
}

// Goes back to the file's start and sets what is added to its times from now on. If a 4.0 s clip
// has its last picture at 3.98 and a step of 0.04, the second pass starts at 4.02.
void VideoDecoder::Seek(double offset) {
    Codec& c = *codec_;
    Ff().av_seek_frame(c.format, -1, c.format->start_time == AV_NOPTS_VALUE ? 0 : c.format->start_time, AVSEEK_FLAG_BACKWARD);
    // Needed after the end of the file too: a drained decoder takes no more packets until it is
    // flushed.
    Ff().avcodec_flush_buffers(c.video);
    if (c.audio) Ff().avcodec_flush_buffers(c.audio);
    c.offset = offset;
}

// Reads one packet and queues whatever frames it completes, which may be none or several. False
// means the file has ended and the decoders are drained.
bool VideoDecoder::DecodePacket(uint64_t generation) {
    Codec& c = *codec_;
    const int r = Ff().av_read_frame(c.format, c.packet);
    if (r < 0) {
        // The end (or a damaged file): what the decoders still hold comes out, then nothing more.
        Ff().avcodec_send_packet(c.video, nullptr);
        while (Ff().avcodec_receive_frame(c.video, c.frame) == 0) PushPicture(generation);
        if (c.audio) {
            Ff().avcodec_send_packet(c.audio, nullptr);
            while (Ff().avcodec_receive_frame(c.audio, c.frame) == 0) PushSound(generation);
        }
        return false;
    }
    if (c.packet->stream_index == c.videoStream) {
        // A packet the decoder refuses is passed over, and reading goes on with the next.
        if (Ff().avcodec_send_packet(c.video, c.packet) == 0) {
            while (Ff().avcodec_receive_frame(c.video, c.frame) == 0) PushPicture(generation);
        }
    } else if (c.audio && c.packet->stream_index == c.audioStream) {
        if (Ff().avcodec_send_packet(c.audio, c.packet) == 0) {
            while (Ff().avcodec_receive_frame(c.audio, c.frame) == 0) PushSound(generation);
        }
    }
    // Packets of other streams come here as well; each must be released before the next read.
    Ff().av_packet_unref(c.packet);
    return true;
}

void VideoDecoder::PushPicture(uint64_t generation) {
    Codec& c = *codec_;
    const double fileTime = c.Seconds(c.frame->best_effort_timestamp, c.videoStream);
    int slot;
    {
        std::unique_lock lock(mutex_);
        // Waits here when the ring is full, which also holds back the sound behind this picture.
        // Stop and Rewind end the wait.
        wake_.wait(lock, [&] { return quit_ || generation != generation_ || ready_ < kRingFrames; });
        if (quit_ || generation != generation_) return;
        slot = (head_ + ready_) % kRingFrames;
    }
    // The slot is free: the main thread only takes ready ones, so it is filled unlocked.
    Picture& f = ring_[static_cast<size_t>(slot)];
    // TakePicture swaps its caller's buffer into the ring, and that one may have another size or
    // none.
    f.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // The scaler is kept while the frame's size and format stay the same. A change in mid-stream
    // makes a new one, with the output still at the size the clip opened with.
    c.scaler = Ff().sws_getCachedContext(c.scaler, c.frame->width, c.frame->height, static_cast<AVPixelFormat>(c.frame->format),
                                    width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!c.scaler) return;
    uint8_t* planes[4] = {f.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width_ * 4, 0, 0, 0};
    Ff().sws_scale(c.scaler, c.frame->data, c.frame->linesize, 0, c.frame->height, planes, strides);
    c.lastPicture = fileTime;
    std::lock_guard lock(mutex_);
    // A rewind during the conversion has reset the ring, so this picture no longer belongs in it.
    if (generation != generation_) return;
    f.width = width_;
    f.height = height_;
    f.time = fileTime + c.offset;
    ++ready_;
    ++decoded_;
    filled_.notify_all();
}

// Converts the decoded frame to stereo at kSampleRate, then places it by its time: silence fills a
// gap, an overlap is cut from its front, and a difference within the slack is let through as it
// is.
void VideoDecoder::PushSound(uint64_t generation) {
    Codec& c = *codec_;
    // An upper bound that includes what the resampler still holds; the real count comes from the
    // conversion.
    const int room = Ff().swr_get_out_samples(c.resampler, c.frame->nb_samples);
    if (room <= 0) return;
    c.converted.resize(static_cast<size_t>(room) * 2);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(c.converted.data())};
    const int got = Ff().swr_convert(c.resampler, out, room, const_cast<const uint8_t**>(c.frame->extended_data), c.frame->nb_samples);
    if (got <= 0) return;
    const double start = c.Seconds(c.frame->best_effort_timestamp, c.audioStream) + c.offset;
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    // The place in the queue's whole run, counted in sound frames: sound at 2.0 s is due at 2 *
    // kSampleRate.
    const int64_t due = static_cast<int64_t>(std::llround(start * kSampleRate));
    int64_t skip = 0;
    if (soundWritten_ < due - kSoundSlack) {
        // A gap (or the start of a loop after a shorter sound track): silence up to it.
        for (int64_t n = due - soundWritten_; n > 0; --n) AppendSoundFrame(0, 0);
    } else if (soundWritten_ > due + kSoundSlack) {
        // If the queue is 1000 frames past due, beyond the slack, a block of 1024 adds only its
        // last 24. A block wholly covered adds nothing.
        skip = std::min<int64_t>(got, soundWritten_ - due);  // overlaps what is queued
    }
    for (int64_t i = skip; i < got; ++i) {
        AppendSoundFrame(c.converted[static_cast<size_t>(i) * 2], c.converted[static_cast<size_t>(i) * 2 + 1]);
    }
    filled_.notify_all();  // a headless run may be waiting for this sound
}

// Call with the mutex held. Here and wherever sound is taken, soundTaken_ + soundCount_ stays
// equal to soundWritten_; the clock positions of the queue rest on that.
void VideoDecoder::AppendSoundFrame(int16_t left, int16_t right) {
    const size_t capacity = sound_.size() / 2;
    if (soundCount_ == capacity) {
        // Nobody is taking sound: the oldest goes, as if heard.
        soundHead_ = (soundHead_ + 1) % capacity;
        --soundCount_;
        ++soundTaken_;
    }
    const size_t at = (soundHead_ + soundCount_) % capacity;
    sound_[at * 2] = left;
    sound_[at * 2 + 1] = right;
    ++soundCount_;
    ++soundWritten_;
}

// ---- the main thread ----

bool VideoDecoder::TakePicture(double clock, bool wait, Picture& shown, int& skipped) {
    std::unique_lock lock(mutex_);
    bool took = false;
    skipped = 0;
    // One deadline for the whole call, so repeated wakeups do not stretch the wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (true) {
        // Takes every picture already due and keeps the last. At clock 0.1 with pictures at 0.04,
        // 0.08 and 0.12, the one at 0.08 is shown and skipped is 1. The small margin absorbs
        // rounding.
        while (ready_ > 0 && ring_[static_cast<size_t>(head_)].time <= clock + 1e-9) {
            if (took) ++skipped;
            Picture& f = ring_[static_cast<size_t>(head_)];
            // Swapped rather than copied: the caller's old buffer goes back to the ring to be
            // filled again.
            std::swap(shown.rgba, f.rgba);
            shown.width = f.width;
            shown.height = f.height;
            shown.time = f.time;
            took = true;
            head_ = (head_ + 1) % kRingFrames;
            --ready_;
        }
        wake_.notify_all();
        // A picture still in the ring lies after the clock, which proves that nothing due is
        // missing.
        if (!wait || ready_ > 0 || eof_ || failed_) break;
        // A stuck decoder does not hang the run: after a while the frame goes without.
        if (filled_.wait_until(lock, giveUp, [&] { return ready_ > 0 || eof_ || failed_ || quit_; })) continue;
        break;
    }
    return took;
}

bool VideoDecoder::Ended() const {
    std::lock_guard lock(mutex_);
    // The last pictures may still wait in the ring after decoding is over.
    return (eof_ || failed_) && ready_ == 0;
}

int VideoDecoder::FramesDecoded() const {
    std::lock_guard lock(mutex_);
    return decoded_;
}

int VideoDecoder::Loops() const {
    std::lock_guard lock(mutex_);
    return loops_;
}

// Copies up to `frames` stereo frames and returns how many there were; `out` needs room for twice
// that many samples, and what lies past the result is left untouched.
int VideoDecoder::TakeSound(int16_t* out, int frames, bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) {
        // A stuck decoder does not hang the run: after a while the sound goes without.
        filled_.wait_for(lock, std::chrono::seconds(5), [&] {
            // With a full ring the worker is held in PushPicture and no sound can follow until a
            // picture is taken, so waiting on would only run into the timeout.
            return soundCount_ >= static_cast<size_t>(frames) || eof_ || failed_ || quit_ || ready_ == kRingFrames;
        });
    }
    const size_t capacity = sound_.size() / 2;
    const int n = static_cast<int>(std::min<size_t>(soundCount_, static_cast<size_t>(frames)));
    for (int i = 0; i < n; ++i) {
        out[i * 2] = sound_[soundHead_ * 2];
        out[i * 2 + 1] = sound_[soundHead_ * 2 + 1];
        soundHead_ = (soundHead_ + 1) % capacity;
    }
    soundCount_ -= static_cast<size_t>(n);
    soundTaken_ += n;
    return n;
}

void VideoDecoder::DropSoundBefore(double clock) {
    std::lock_guard lock(mutex_);
    const int64_t until = static_cast<int64_t>(clock * kSampleRate);
    // Never more than is queued: with 1000 taken, 400 queued and a clock at frame 1600, all 400
    // go. A clock behind the queue gives a negative count and drops nothing.
    const int64_t n = std::min<int64_t>(static_cast<int64_t>(soundCount_), until - soundTaken_);
    if (n <= 0) return;
    soundHead_ = (soundHead_ + static_cast<size_t>(n)) % (sound_.size() / 2);
    soundCount_ -= static_cast<size_t>(n);
    soundTaken_ += n;
}

// The clip time of the next sound to be taken; dropped and overwritten frames count as taken.
double VideoDecoder::SoundTaken() const {
    std::lock_guard lock(mutex_);
    return static_cast<double>(soundTaken_) / kSampleRate;
}

bool VideoDecoder::SoundEnded() const {
    std::lock_guard lock(mutex_);
    return (eof_ || failed_) && soundCount_ == 0;
}

}  // namespace nw
