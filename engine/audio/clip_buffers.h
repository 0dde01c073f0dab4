// The OpenAL buffers of the clips: each clip is synthesised the first time a source plays it and
// kept (as 16-bit mono or stereo PCM in the device) for as long as the backend lives.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace nw {

class AudioClip;
class Log;

class ClipBuffers {
public:
    explicit ClipBuffers(Log& log) : log_(log) {}
    ~ClipBuffers();
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    // The clip's buffer, rendered now if it is new or its generator, take or length changed.
    // 0 when it cannot be made (an unknown generator, say): logged once per clip, plays silence.
    ALuint Get(const AudioClip& clip);
    // Deletes every buffer (the context must be current and no source may still hold one).
    void Clear();
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::string generator;
        int variant = 0;
        float length = 0;
        ALuint buffer = 0;
        bool failed = false;
    };
    bool Render(const AudioClip& clip, Entry& entry);

    Log& log_;
    std::unordered_map<const AudioClip*, Entry> entries_;
    std::vector<ALuint> retired_;  // buffers of clips changed while a one-shot may still play them
    std::vector<float> pcm_;
    std::vector<int16_t> samples_;
};

}  // namespace nw
