/*
 * Cycles a fixed set of buffers between a spare list and the source's queue. Each Feed reclaims
 * finished buffers, adds their lengths to the played total, refills from the decoder and restarts
 * a source that is not playing. Heard adds the source's offset to that total.
 */
#include "engine/video/video_sound.h"

#include <AL/alc.h>

#include "engine/video/video_decoder.h"

namespace nw {

std::unique_ptr<VideoSound> VideoSound::Make() {
    if (!alcGetCurrentContext()) return nullptr;
    std::unique_ptr<VideoSound> s(new VideoSound());
    // Clears any earlier error, so the check below answers for these two calls alone.
    alGetError();
    alGenSources(1, &s->source_);
    alGenBuffers(kBuffers, s->buffers_.data());
    if (alGetError() != AL_NO_ERROR) return nullptr;
    // Heard as it is, at the listener, whatever the ear's place.
    alSourcei(s->source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s->source_, AL_POSITION, 0, 0, 0);
    alSourcef(s->source_, AL_ROLLOFF_FACTOR, 0);
    s->spare_.assign(s->buffers_.begin(), s->buffers_.end());
    s->block_.resize(static_cast<size_t>(kBufferFrames) * 2);
    return s;
}

VideoSound::~VideoSound() {
    if (!alcGetCurrentContext()) return;  // the context went first and took its objects with it
    alSourceStop(source_);
    // A buffer still attached to a source cannot be deleted, so the queue is detached first.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_.data());
}

bool VideoSound::Queue(ALuint buffer, VideoDecoder& decoder, bool wait) {
    const int n = decoder.TakeSound(block_.data(), kBufferFrames, wait);
    if (n == 0) return false;
    // A frame is two 16-bit samples, 4 bytes, so a full 2048-frame buffer takes 8192.
    alBufferData(buffer, AL_FORMAT_STEREO16, block_.data(), n * 4, VideoDecoder::kSampleRate);
    alSourceQueueBuffers(source_, 1, &buffer);
    for (int i = 0; i < kBuffers; ++i) {
        // A block can be shorter than the buffer, so its real length is kept for the played total.
        if (buffers_[static_cast<size_t>(i)] == buffer) frames_[static_cast<size_t>(i)] = n;
    }
    return true;
}

void VideoSound::Feed(VideoDecoder& decoder, float gain, bool wait) {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        for (int i = 0; i < kBuffers; ++i) {
            if (buffers_[static_cast<size_t>(i)] == b) playedFrames_ += frames_[static_cast<size_t>(i)];
        }
        spare_.push_back(b);
    }
    size_t used = 0;
    while (used < spare_.size() && Queue(spare_[used], decoder, wait)) ++used;
    // Buffers the decoder had no sound for stay spare until the next Feed.
    spare_.erase(spare_.begin(), spare_.begin() + static_cast<std::ptrdiff_t>(used));
    alSourcef(source_, AL_GAIN, gain);
    ALint queued = 0, state = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    starved_ = queued == 0;
    // A source that ran dry stops by itself; it starts again once there is sound.
    if (queued > 0 && state != AL_PLAYING) alSourcePlay(source_);
}

void VideoSound::Pause() { alSourcePause(source_); }

void VideoSound::Reset() {
    // Stopping marks every queued buffer processed, so the loop below can unqueue them all.
    alSourceStop(source_);
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
    }
    spare_.assign(buffers_.begin(), buffers_.end());
    playedFrames_ = 0;
    starved_ = false;
}

double VideoSound::Heard() const {
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // 4096 frames played plus an offset of 704 give 4800, or 0.1 s at 48 kHz.
    return static_cast<double>(playedFrames_ + offset) / VideoDecoder::kSampleRate;
}

}  // namespace nw
