// The sound backend: an engine module that, once a frame after all game logic (Submit, step 9 of
// the frame), mirrors every AudioSource into an OpenAL Soft source and places the listener.
//
// Output is either the system's device (windowed runs; with no device it logs one warning and
// the game runs silent) or a loopback device that mixes exactly the frame's real duration of
// samples each frame: the capture of what the player would hear, identical on every run of a
// headless script. Without this module (plain headless runs) the sound state still advances.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/al_device.h"
#include "engine/audio/clip_buffers.h"
#include "engine/audio/one_shot_voices.h"
#include "engine/audio/voice_params.h"
#include "engine/audio/wav_writer.h"
#include "engine/audio/mix_state.h"
#include "engine/core/clock.h"
#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace nw {

class AudioSource;

// What the sound backend reads.
struct AudioLinks {
    World& world;         // the sources and the listener
    const Clock& clock;   // real time: the loopback mixes exactly the frame's step
    const MixState& mix;  // the listener's volume
    Log& log;
};

struct AudioBackendOptions {
    enum class Output { Device, Loopback };
    Output output = Output::Device;
    std::string deviceName;   // Device: empty for the system's default
    int sampleRate = 48000;   // Loopback
    std::string capturePath;  // Loopback: the mix is written to this 16-bit stereo WAV file
    // Loopback: receives each mixed block as interleaved stereo floats.
    std::function<void(std::span<const float>)> onMix;
    int oneShotVoices = 32;
};

class AudioBackend : public EngineModule {
public:
    AudioBackend(AudioLinks links, AudioBackendOptions options);
    ~AudioBackend() override;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // False when no device could be opened (or the capture file not written): the module then
    // does nothing and Problem() says why.
    bool Running() const { return device_.IsOpen(); }
    const std::string& Problem() const { return problem_; }

    void Submit() override;
    // Synthesises the new scene's clips while it loads rather than in its first frame.
    void AfterSceneLoad() override;
    // Starts synthesising these clips in the background for scenes still to come, so their
    // loads wait for no sound that could be made before.
    void Anticipate(std::span<const AudioClip* const> clips);

    // For tests and diagnostics.
    int PlayingOneShots() const { return voices_.Playing(); }
    int MirroredSources() const { return static_cast<int>(mirrors_.size()); }
    int64_t MixedFrames() const { return mixedFrames_; }
    size_t ClipsAheadUnmade() const { return buffers_.AheadUnmade(); }

private:
    struct Mirror {
        Handle owner;
        ALuint source = 0;
        ALuint filter = 0;
        const AudioClip* boundClip = nullptr;
        ALuint buffer = 0;     // attached to `source` (0: none, or the clip could not be made)
        bool started = false;  // told to play and not told to stop since
        int seenPlays = 0;
        int seenOneShots = 0;
        uint64_t seenFrame = 0;
        bool placed = false;  // lastPosition holds last frame's position
        Vec3 lastPosition;
        Vec3 velocity;
        VoiceParams params;
    };
    struct Spare {
        ALuint source = 0;
        ALuint filter = 0;
    };

    void Open();
    void PlaceListener(float dt);
    Vec3 MonoPlace(Vec3 position) const;
    void Sync(AudioSource& s, float dt);
    // Attaches the clip's buffer (taking a voice if the mirror has none); true when it can play.
    bool Bind(Mirror& m, const AudioClip& clip);
    bool Acquire(Mirror& m);
    Mirror* MirrorFor(const AudioSource& s);
    const Mirror* FindMirror(Handle h) const;
    void Release(size_t index);
    void ReleaseVanished();
    void Mix();
    void Shutdown();

    AudioLinks links_;
    AudioBackendOptions options_;
    std::string problem_;
    AlDevice device_;
    ClipBuffers buffers_;
    OneShotVoices voices_;
    WavWriter capture_;
    std::vector<Mirror> mirrors_;
    std::vector<int32_t> mirrorAt_;  // handle index -> index in mirrors_, or -1
    std::vector<Spare> spares_;
    std::vector<float> mixBlock_;
    uint64_t frame_ = 0;
    double mixStart_ = 0;  // the engine's real time when mixing began
    bool mixStarted_ = false;
    int64_t mixedFrames_ = 0;
    bool listenerPlaced_ = false;
    Vec3 listenerPosition_;
    Vec3 listenerForward_ = Vec3::Forward();
    Vec3 listenerLast_;
    Vec3 listenerVelocity_;
    bool warnedNoVoices_ = false;
};

}  // namespace nw
