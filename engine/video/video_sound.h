// A video's sound on the sound device: one OpenAL source streaming the decoder's sound through
// a few small buffers, refilled each frame. It plays on the context the sound backend made
// current, so a capture (--capture-audio) hears it too; without a current context there is no
// video sound and the player's clock runs on real time.
#pragma once

#include <AL/al.h>

#include <array>
#include <memory>
#include <vector>

namespace nw {

class VideoDecoder;

class VideoSound {
public:
    static constexpr int kBuffers = 4;
    static constexpr int kBufferFrames = 2048;  // 43 ms at 48 kHz: four of them keep it fed for a slow frame

    // nullptr when no sound context is current.
    static std::unique_ptr<VideoSound> Make();
    ~VideoSound();
    VideoSound(const VideoSound&) = delete;
    VideoSound& operator=(const VideoSound&) = delete;

    // Takes the sound that has played out, refills from `decoder` and keeps playing at `gain`.
    // With `wait`, each buffer waits for the decoder's sound, so the device never runs dry while
    // the decoder is merely slow.
    void Feed(VideoDecoder& decoder, float gain, bool wait = false);
    void Pause();
    // Stops and forgets what was queued (Stop, a rewind).
    void Reset();
    // Seconds of sound heard since the last Reset.
    double Heard() const;
    // Whether the source had nothing left to play at the last Feed.
    bool Starved() const { return starved_; }

private:
    VideoSound() = default;
    // Fills `buffer` with the next sound and queues it; false when there is none yet.
    bool Queue(ALuint buffer, VideoDecoder& decoder, bool wait);

    ALuint source_ = 0;
    std::array<ALuint, kBuffers> buffers_{};
    std::array<int, kBuffers> frames_{};  // how many frames each buffer holds
    std::vector<ALuint> spare_;  // buffers not queued (reserved for all of them)
    std::vector<int16_t> block_;
    long long playedFrames_ = 0;  // of buffers that have played out
    bool starved_ = false;
};

}  // namespace nw
