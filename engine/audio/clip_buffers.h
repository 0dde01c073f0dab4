// The OpenAL buffers of the clips: each clip is synthesised the first time a source plays it, or
// beforehand with the rest of a scene's clips, and kept (as 16-bit mono or stereo PCM in the
// device) for as long as the backend lives.
//
// A scene's clips are synthesised on worker threads while the rest of the load and the first
// frame's work go on; the first time any buffer is asked for, the work is waited for and every
// buffer made, so no source ever starts before its samples exist.
#pragma once

#include <AL/al.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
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
    // Starts making the buffers of all these clips at once, as Get would one after another
    // (same samples, same reports, in the list's order), with the synthesis spread over the
    // machine's cores, and returns at once. Generators are pure functions of their input (name,
    // take, length), copied here, so where and when one runs changes no sample.
    void Prepare(std::span<const AudioClip* const> clips);
    // Waits for what Prepare started and makes its buffers (the context must be current).
    void Finish();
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
    // One clip's synthesis, made on any thread from a copy of what the clip asks for.
    struct Rendered {
        const AudioClip* clip = nullptr;
        std::string generator;
        int variant = 1;
        float length = 0;
        std::vector<float> pcm;
        int channels = 1;
        bool ok = false;
        std::string problem;
    };
    static Rendered JobOf(const AudioClip& clip);
    static void Synthesise(Rendered& job);
    void Work();
    // Whether the entry is out of date for the clip; if so it is reset to the clip's values,
    // keeping a replaced buffer aside.
    bool Renew(const AudioClip& clip, Entry& e);
    bool Upload(const AudioClip& clip, Entry& entry, Rendered& rendered);

    Log& log_;
    std::unordered_map<const AudioClip*, Entry> entries_;
    std::vector<ALuint> retired_;  // buffers of clips changed while a one-shot may still play them
    std::vector<int16_t> samples_;
    // What Prepare started: the jobs in the list's order, the order they are taken in (longest
    // first, so the last to start is a short one), the next to take, and the workers.
    std::vector<Rendered> jobs_;
    std::vector<size_t> order_;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> workers_;
};

}  // namespace nw
