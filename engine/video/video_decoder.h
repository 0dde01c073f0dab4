// One clip decoded beside the main loop: a worker thread reads the file with libavformat,
// decodes picture and sound with libavcodec, converts pictures to RGBA (libswscale) into a small
// ring of frames made once, and sound to 48 kHz 16-bit stereo (libswresample) into a queue. The
// main thread takes the picture due at its clock and the sound it plays; nothing is allocated
// for either once the clip is open.
//
// Looping clips run on without a seam: after the last frame the worker goes back to the start
// and the times count on (frame times and sound alike), so the clock never jumps back.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/video.h"

namespace nw {

class VideoDecoder {
public:
    static constexpr int kSampleRate = 48000;  // the sound as handed over: stereo, 16-bit
    static constexpr int kRingFrames = 8;
    static constexpr int kMaxSide = 4096;

    enum class Status { Opening, Ready, Failed };
    // Starts opening `path` on the worker, which then decodes: the call returns at once.
    static std::unique_ptr<VideoDecoder> Start(const std::string& path, bool loop);
    // Start, then waits until the clip is open; nullptr with `problem` set when it is not a
    // video that can be played.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, bool loop, std::string& problem);
    Status GetStatus() const;
    // Waits (up to ten seconds) until the clip is open or has failed to.
    Status WaitOpened();
    // Why it failed to open.
    std::string Problem() const;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // What the file says; read them once the status is Ready.
    double Length() const { return length_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasSound() const { return hasSound_; }
    double FrameStep() const { return frameStep_; }  // seconds from one picture to the next
    void SetLooping(bool loop);

    // A decoded picture: RGBA rows from the top, and its time on the counting-on timeline.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        double time = 0;
    };
    // The latest decoded picture due by `clock` (seconds on the counting-on timeline) is swapped
    // into `shown` (its pixels, size and time); earlier ones are skipped. False when none is due
    // yet. With `wait`, blocks until the picture due at `clock` is known (the next one is later
    // or the clip has ended), so headless runs show the same frames every time.
    bool TakePicture(double clock, bool wait, Picture& shown, int& skipped);
    // Whether every picture has been taken and the clip does not come round again.
    bool Ended() const;
    int FramesDecoded() const;
    int Loops() const;  // times the clip came round again

    // Up to `frames` stereo frames of sound into `out` (2 per frame); how many came. Without
    // `wait`, sound that has not been decoded yet is not waited for; with it, the call waits
    // until `frames` are there, the sound has ended or the worker cannot go on before a picture
    // is taken (its ring is full), so headless runs hear the same sound every time.
    int TakeSound(int16_t* out, int frames, bool wait = false);
    // Drops the sound due before `clock` (runs without a sound device keep the queue short).
    void DropSoundBefore(double clock);
    // Seconds of sound handed over or dropped so far: the sound clock.
    double SoundTaken() const;
    bool SoundEnded() const;

    // Starts again from the beginning (Stop, or Play after the end).
    void Rewind();

private:
    struct Codec;
    VideoDecoder() = default;
    void Run(const std::string& path);
    bool OpenFile(const std::string& path, std::string& problem);
    void Stop();
    // Goes back to the file's start; later times are `offset` seconds on.
    void Seek(double offset);
    // Reads and decodes one packet; false at the end of the file. What comes out of the
    // decoders is kept only while `generation` is still the current one.
    bool DecodePacket(uint64_t generation);
    void PushPicture(uint64_t generation);
    void PushSound(uint64_t generation);
    void AppendSoundFrame(int16_t left, int16_t right);

    std::unique_ptr<Codec> codec_;
    double length_ = 0;
    int width_ = 0, height_ = 0;
    bool hasSound_ = false;
    double frameStep_ = 1.0 / 30;

    mutable std::mutex mutex_;
    std::condition_variable wake_;    // the worker waits for room or a command
    std::condition_variable filled_;  // the main thread waits for a picture or for sound
    std::thread worker_;
    Status status_ = Status::Opening;
    std::string problem_;
    bool quit_ = false;
    bool loop_ = false;
    bool rewind_ = false;
    bool eof_ = false;         // the worker has read the last packet and will not loop
    bool failed_ = false;
    int decoded_ = 0;
    int decodedAtPass_ = 0;  // decoded_ when the current pass through the file began
    int loops_ = 0;
    uint64_t generation_ = 0;  // rises with every rewind: work for an older one is dropped
    // The ring: `ready` pictures in time order from `head`; the rest are free buffers.
    std::vector<Picture> ring_;
    int head_ = 0, ready_ = 0;
    // The sound queue, a ring of interleaved samples; `soundTaken_` counts frames handed over.
    std::vector<int16_t> sound_;
    size_t soundHead_ = 0, soundCount_ = 0;  // in stereo frames
    int64_t soundTaken_ = 0;
    int64_t soundWritten_ = 0;  // frames put in the queue since the start, on the counting-on timeline
};

}  // namespace nw
