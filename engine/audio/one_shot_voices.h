// The short-lived OpenAL sources one-shots play on: a fixed pool, so a burst of footsteps or a
// sting over a pick-up overlap instead of cutting each other off. When every voice is busy the
// one that started longest ago is taken.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <vector>

#include "engine/audio/voice_params.h"
#include "platform/scene.h"

namespace nw {

class AlDevice;

class OneShotVoices {
public:
    explicit OneShotVoices(const AlDevice& device) : device_(device) {}
    ~OneShotVoices() { Destroy(); }
    OneShotVoices(const OneShotVoices&) = delete;
    OneShotVoices& operator=(const OneShotVoices&) = delete;

    // Makes up to `count` voices, each with its own low-pass; returns how many the device gave.
    int Create(int count);
    void Destroy();

    // Plays `buffer` once for the source `owner`, at the owner's params x `volumeScale`.
    void Start(ALuint buffer, Handle owner, float volumeScale, const VoiceParams& params);

    // Each voice still playing for an owner that `find(owner)` still knows takes that owner's
    // current params (`find` returns a VoiceParams pointer or nullptr). A voice whose owner is
    // gone rings out where it was.
    template <class Find>
    void Follow(Find&& find) {
        for (Voice& v : voices_) {
            if (!v.owner || !IsPlaying(v)) continue;
            if (const VoiceParams* p = find(v.owner)) {
                p->ApplyTo(v.source, v.filter, v.volumeScale, device_);
            } else {
                v.owner = {};
            }
        }
    }

    int Playing() const;
    int Size() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        ALuint source = 0;
        ALuint filter = 0;
        Handle owner;
        float volumeScale = 1;
        uint64_t started = 0;
    };
    bool IsPlaying(const Voice& v) const;

    const AlDevice& device_;
    std::vector<Voice> voices_;
    uint64_t starts_ = 0;
};

}  // namespace nw
