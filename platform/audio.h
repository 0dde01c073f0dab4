// Sound: clips, sources, mixers with exposed parameters, and the listener's global volume.
//
// This is the state the game writes; the sound backend plays it. In headless runs the state is
// kept and advanced the same way, so tests can check what would be heard.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene.h"

namespace nw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;

class AudioClip : public Asset {
public:
    float length = 1;  // seconds
    std::string generator;  // which synthesised sound the backend renders for this clip
    int variant = 1;        // the take of that sound: "step grass 1".."4" differ only by it
    static void Reflect(TypeBuilder<AudioClip>& t);
};

class AudioMixer;

// The volume group a source is heard through, each under the listener's (master) volume:
// the music and the ambience of the places, the sound effects of the game, the interface.
enum class SoundGroup { Ambience, Effects, Interface };
template <>
struct EnumNames<SoundGroup> {
    static constexpr std::array names{"Ambience", "Effects", "Interface"};
};
inline constexpr int kSoundGroups = static_cast<int>(EnumNames<SoundGroup>::names.size());

// An output group of a mixer; sources routed to it take the mixer's processing.
class AudioMixerGroup : public Asset {
public:
    AudioMixer* mixer = nullptr;  // the owning mixer
    static void Reflect(TypeBuilder<AudioMixerGroup>& t);
};

class AudioMixer : public Asset {
public:
    // Sets an exposed parameter; false (and nothing changes) when the mixer does not expose it.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    const std::vector<std::pair<std::string, float>>& Parameters() const { return parameters_; }
    void Expose(std::string parameter, float initial);
    static void Reflect(TypeBuilder<AudioMixer>& t);

private:
    std::vector<std::pair<std::string, float>> parameters_;
};

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    AudioMixerGroup* output = nullptr;
    // Its one-shots too. Most of what plays is the game's own sound, so Effects unless named.
    SoundGroup group = SoundGroup::Effects;
    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;
    float volume = 1;        // 0..1; writes are clamped
    float pitch = 1;
    float spatialBlend = 0;  // 0 plain stereo, 1 fully 3D
    float dopplerLevel = 1;
    float minDistance = 1;   // metres: full volume inside
    float maxDistance = 500;
    // Names the caption the HUD shows when this source starts a sound (empty: none). It names a
    // text of the game's table, so a caption reads in the player's language.
    std::string caption;

    void SetVolume(float v);
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Plays `clip` once, overlapping whatever plays already; volumeScale multiplies the volume.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);

    // What was asked of the source, for the backend and for tests.
    int OneShotCount() const { return oneShots_; }
    AudioClip* LastOneShot() const { return lastOneShot_; }
    int PlayCount() const { return plays_; }
    // The n-th one-shot asked of this source (1 = the first ever) while it is among the last
    // kRecentOneShots, else nullptr: the backend starts each one it has not started yet.
    struct OneShot {
        AudioClip* clip = nullptr;
        float volumeScale = 1;
    };
    static constexpr int kRecentOneShots = 16;
    const OneShot* RecentOneShot(int n) const;
    // Advances playback of a non-looping clip by `seconds` of real time.
    void AdvancePlayback(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    bool playing_ = false;
    float playhead_ = 0;
    int oneShots_ = 0;
    int plays_ = 0;
    AudioClip* lastOneShot_ = nullptr;
    std::array<OneShot, kRecentOneShots> recentOneShots_{};
};

// Where the player hears from: one on the player's camera. The first active one is the ear;
// without one the ear sits at the origin looking along +z. The volume is global, whichever
// object carries the component.
class AudioListener : public Component {
public:
    static float Volume();
    static void SetVolume(float volume);  // 0..1
    // Mono: every placed sound is heard straight ahead at its own distance, so both ears get
    // the same mix (for players who hear with one ear or one speaker).
    static bool Mono();
    static void SetMono(bool mono);
    // Each group's volume, 0..1, multiplied with the listener's volume (writes are clamped).
    static float GroupVolume(SoundGroup group);
    static void SetGroupVolume(SoundGroup group, float volume);
    static void Reflect(TypeBuilder<AudioListener>& t);
};

// A sound that started on a source with a caption, as the HUD's captions read it.
struct CaptionedSound {
    static constexpr size_t kNameCapacity = 40;  // longer caption names are cut here
    uint64_t serial = 0;  // 1 for the first of the run, counting up
    Handle source;        // the source that played it
    Vec3 position;        // where the source stood when it started
    bool placed = false;  // heard from its place (spatialBlend above 0), so it has a side
    float length = 0;     // seconds it lasts: its clip's length at the source's pitch
    std::array<char, kNameCapacity> name{};
    uint8_t nameLength = 0;
    std::string_view Caption() const { return {name.data(), nameLength}; }
};

// The captioned sounds started so far, kept for the last kKept: a reader remembers the newest
// serial it has taken and asks for the ones after it, wherever in the frame it reads. Sounds
// from muted or silent sources are not kept: a caption tells what can be heard.
class CaptionedSounds {
public:
    static constexpr int kKept = 64;
    static uint64_t Newest();  // 0 before the first
    // The sound of that serial while among the last kKept, else nullptr.
    static const CaptionedSound* Find(uint64_t serial);
};

}  // namespace nw
