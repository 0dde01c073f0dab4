// The OpenAL buffers of the clips: each clip is synthesised the first time a source plays it, or
// beforehand with the rest of a scene's clips, and kept (as 16-bit mono or stereo PCM in the
// device) for as long as the backend lives.
//
// A scene's clips are synthesised on worker threads while the rest of the load and the first
// frame's work go on; the first time any buffer is asked for, the work is waited for and every
// buffer made, so no source ever starts before its samples exist.
//
// Clips can also be made ahead, before any scene asks for them (the whole library while the
// title shows): a scene's load then takes what is made instead of making it again, and waits
// only for the clips it needs that are still being made. What is made ahead waits, as samples,
// for the load or play that needs it, so no frame shown meanwhile pays for a copy into the
// device. Synthesis is a pure function of the clip's generator, take and length, so a clip made
// ahead sounds exactly like one made later.
#pragma once

#include <AL/al.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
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
    // Starts making these clips ahead on low-priority worker threads and returns at once (while
    // a load's own clips are still being made, once their buffers are); Prepare and Get take
    // what is made. Replaces what an earlier call left unmade.
    void Anticipate(std::span<const AudioClip* const> clips);
    // Once a frame: starts an anticipation that waited for a load's own clips (waiting for
    // those to be made if no source asked for one yet). The context must be current.
    void StartWaitingAhead();
    // Clips to be made ahead that are not made yet (for tests and diagnostics).
    size_t AheadUnmade() const;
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
    // One clip's synthesis, made on any thread from a copy of what the clip asks for, as the
    // 16-bit samples the device takes.
    struct Rendered {
        const AudioClip* clip = nullptr;
        std::string generator;
        int variant = 1;
        float length = 0;
        std::vector<int16_t> samples;
        int channels = 1;
        bool ok = false;
        std::string problem;
        bool SameAs(const AudioClip& c) const;
    };
    // A clip made ahead: waiting, being made, made, or taken (by a load or Get).
    struct Ahead {
        enum State { Waiting, Making, Made, Taken };
        Rendered job;
        std::atomic<int> state{Waiting};
    };
    static Rendered JobOf(const AudioClip& clip);
    static void Synthesise(Rendered& job);
    // Synthesises the job, or takes the same clip's samples made ahead (waiting while they are
    // being made).
    void Make(Rendered& job);
    void Work();
    void StartAhead();
    void WorkAhead();
    void StopAhead();
    // Whether the entry holds (or failed to make) the clip as it is now.
    static bool Current(const AudioClip& clip, const Entry& e);
    // Whether the entry is out of date for the clip; if so it is reset to the clip's values,
    // keeping a replaced buffer aside.
    bool Renew(const AudioClip& clip, Entry& e);
    bool Upload(const AudioClip& clip, Entry& entry, Rendered& rendered);

    Log& log_;
    std::unordered_map<const AudioClip*, Entry> entries_;
    std::vector<ALuint> retired_;  // buffers of clips changed while a one-shot may still play them
    // What Prepare started: the jobs in the list's order, the order they are taken in (longest
    // first, so the last to start is a short one), the next to take, and the workers.
    std::vector<Rendered> jobs_;
    std::vector<size_t> order_;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> workers_;
    // What Anticipate started: the clips, longest first, the next to take, the workers, and
    // the signal that one more is made.
    std::vector<const AudioClip*> toAnticipate_;  // waiting for a load's own clips to be made
    std::vector<std::unique_ptr<Ahead>> ahead_;
    std::atomic<size_t> aheadNext_{0};
    std::vector<std::thread> aheadWorkers_;
    std::mutex aheadMutex_;
    std::condition_variable aheadMade_;
};

}  // namespace nw
