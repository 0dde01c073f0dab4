// The OpenAL buffers of the clips: each clip is synthesised the first time a source plays it, or
// beforehand with the rest of a scene's clips, and kept (as 16-bit mono or stereo PCM in the
// device) for as long as the backend lives.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <span>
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
    // Makes the buffers of all these clips at once, as Get would one after another (same
    // samples, same reports, in the list's order), with the synthesis spread over the
    // machine's cores: a scene's sounds are ready without its load waiting on each in turn.
    // Generators are pure functions of their input (name, take, length), so where one runs
    // changes no sample.
    void Prepare(std::span<const AudioClip* const> clips);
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
    // One clip's synthesis, made on any thread.
    struct Rendered {
        std::vector<float> pcm;
        int channels = 1;
        bool ok = false;
        std::string problem;
    };
    static void Synthesise(const AudioClip& clip, Rendered& out);
    // Whether the entry is out of date for the clip; if so it is reset to the clip's values,
    // keeping a replaced buffer aside.
    bool Renew(const AudioClip& clip, Entry& e);
    bool Upload(const AudioClip& clip, Entry& entry, Rendered& rendered);

    Log& log_;
    std::unordered_map<const AudioClip*, Entry> entries_;
    std::vector<ALuint> retired_;  // buffers of clips changed while a one-shot may still play them
    std::vector<int16_t> samples_;
};

}  // namespace nw
