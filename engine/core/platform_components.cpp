// State-only implementations of the platform's components and assets: what the game writes, kept
// for the backends to render and play, and advanced the same way in headless runs.
#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace nw {

// ---- audio ----

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
    // In seconds at pitch 1: AudioSource::AdvancePlayback compares its playhead with it.
    NW_FIELD(t, length);
    NW_FIELD(t, generator);
    NW_FIELD(t, variant);
}

void AudioMixerGroup::Reflect(TypeBuilder<AudioMixerGroup>&) {}

// Writes only parameters that Expose has added; an unknown name returns false and creates nothing.
bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    for (auto& [key, v] : parameters_) {
        if (key == parameter) {
            v = value;
            return true;
        }
    }
    return false;
}

// On an unknown name value is left untouched, so check the result before using it.
bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    for (const auto& [key, v] : parameters_) {
        if (key == parameter) {
            value = v;
            return true;
        }
    }
    return false;
}

void AudioMixer::Expose(std::string parameter, float initial) {
    // Trying SetFloat first keeps each name unique; exposing a name again resets it to the initial
    // value.
    if (!SetFloat(parameter, initial)) parameters_.emplace_back(std::move(parameter), initial);
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>&) {}

void AudioSource::SetVolume(float v) { volume = Clamp01(v); }

// Starts over from the beginning even while playing. plays_ still goes up, so a restart can be
// told from a sound that simply goes on.
void AudioSource::Play() {
    playing_ = true;
    playhead_ = 0;
    ++plays_;
}

void AudioSource::Stop() {
    playing_ = false;
    playhead_ = 0;
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c) return;
    ++oneShots_;
    lastOneShot_ = c;
    // One-shots are numbered from 1, and number modulo ring size picks the slot. With a ring of 8,
    // shot 9 overwrites shot 1. Negative volumes become 0, but there is no upper limit here.
    recentOneShots_[static_cast<size_t>(oneShots_ % kRecentOneShots)] = OneShot{c, volumeScale < 0 ? 0 : volumeScale};
}

const AudioSource::OneShot* AudioSource::RecentOneShot(int n) const {
    // Only the last kRecentOneShots numbers are still held: with a ring of 8 and 10 shots fired, 3
    // to 10 are valid. The pointer leads into the ring, so a later shot may overwrite what it
    // shows.
    if (n <= 0 || n > oneShots_ || n <= oneShots_ - kRecentOneShots) return nullptr;
    return &recentOneShots_[static_cast<size_t>(n % kRecentOneShots)];
}

void AudioSource::AdvancePlayback(float seconds) {
    // A looping source keeps no playhead and plays until Stop.
    if (!playing_ || loop || !clip) return;
    // Pitch acts as speed: a 3 second clip at pitch 2 ends after 1.5 seconds. The sign is dropped,
    // so negative pitch also runs to an end, while pitch 0 never gets there.
    playhead_ += seconds * std::fabs(pitch);
    if (playhead_ >= clip->length) Stop();
}

void AudioSource::OnEnable() {
    // Applies at each enabling, not just the first; OnDisable has stopped the sound and reset the
    // playhead in between.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    NW_FIELD(t, clip);
    NW_FIELD(t, output);
    NW_FIELD(t, playOnAwake);
    NW_FIELD(t, loop);
    NW_FIELD(t, mute);
    NW_FIELD(t, volume);
    NW_FIELD(t, pitch);
    NW_FIELD(t, spatialBlend);
    NW_FIELD(t, dopplerLevel);
    NW_FIELD(t, minDistance);
    NW_FIELD(t, maxDistance);
    NW_METHOD(t, Play);
    NW_METHOD(t, Stop);
}

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

// ---- UI ----

void Text::Reflect(TypeBuilder<Text>& t) {
    NW_FIELD(t, text);
    NW_FIELD(t, color);
    NW_FIELD(t, fontSize);
}

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    NW_FIELD(t, input);
    NW_FIELD(t, snapX);
    NW_FIELD(t, snapY);
    NW_FIELD(t, deadZone);
}

// ---- animation ----

Animator::Param& Animator::Touch(std::string_view name, ParamKind kind) {
    // A parameter keeps the kind it was first created with; kind counts only for a new name. Use
    // one name for one kind, since Evaluate and IsTriggerSet go by the stored kind.
    for (auto& p : params_) {
        if (p.name == name) return p;
    }
    Param& p = params_.emplace_back();
    p.name = std::string(name);
    p.kind = kind;
    return p;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
    for (const auto& p : params_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    Param& p = Touch(name, ParamKind::Float);
    p.value = value;
    // Forgets the speed of earlier damping, so the next damped call starts from rest.
    p.dampVelocity = 0;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Param& p = Touch(name, ParamKind::Float);
    if (dampTime <= 0 || deltaTime <= 0) {
        // Without a damping time the value jumps to the target; with one but no time passed, as in
        // a paused frame, it stays where it is.
        if (deltaTime > 0 || dampTime <= 0) p.value = value;
        return;
    }
    // Critically damped spring (the usual "smooth damp"): approaches without overshoot.
    float omega = 2.0f / dampTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = p.value - value;
    // From 0 towards 1 with dampTime 0.2 and deltaTime 0.01: omega is 10, x 0.1, change -1 and
    // temp -0.1. The velocity becomes about 0.905 and the result about 0.0046, a slow start that
    // gains speed over the next frames.
    float temp = (p.dampVelocity + omega * change) * deltaTime;
    p.dampVelocity = (p.dampVelocity - omega * temp) * e;
    float result = value + (change + temp) * e;
    // Both sides agree when the step has passed the target, from below or from above; it then
    // lands exactly on it and stops. p.value must still hold the old value here, so it is written
    // last.
    if ((value - p.value > 0) == (result > value)) {
        result = value;
        p.dampVelocity = 0;
    }
    p.value = result;
}

float Animator::GetFloat(std::string_view name) const {
    // Reading an unknown name gives 0 and, unlike the setters, does not create it.
    const Param* p = FindParam(name);
    return p ? p->value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) { Touch(name, ParamKind::Bool).value = value ? 1.0f : 0.0f; }

bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->value != 0;
}

void Animator::SetTrigger(std::string_view name) {
    Param& p = Touch(name, ParamKind::Trigger);
    // value is the pending flag, which Evaluate clears; fired only counts up. Two calls before one
    // Evaluate leave one flag but raise the count by 2, so a reader comparing counts misses none.
    p.value = 1;
    ++p.fired;
}

void Animator::ResetTrigger(std::string_view name) { Touch(name, ParamKind::Trigger).value = 0; }

bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->kind == ParamKind::Trigger && p->value != 0;
}

int Animator::TriggerCount(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? p->fired : 0;
}

void Animator::Evaluate(float /*deltaTime*/) {
    // Ends the life of the triggers, so anything that polls IsTriggerSet must do so before this
    // runs. Floats and bools keep their values.
    for (auto& p : params_) {
        if (p.kind == ParamKind::Trigger) p.value = 0;
    }
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    NW_FIELD(t, speed);
    NW_FIELD(t, avatar);
    // The predicate tells what is valid; the text describes the problem when it fails.
    t.Rule("avatar", "names no rig (\"figure\", or empty for parameters only)",
           [](const Animator& a) { return a.avatar.empty() || a.avatar == "figure"; });
    NW_FIELD(t, layers);
    t.Rule("layers", "must hold at least one layer (the base layer)",
           [](const Animator& a) { return !a.layers.empty(); });
}

// ---- materials ----

void Material::SetColor(std::string_view property, Color c) {
    for (auto& [key, v] : colors_) {
        if (key == property) {
            v = c;
            return;
        }
    }
    // Colors and floats are separate lists, so one name can exist in both.
    colors_.emplace_back(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
    for (const auto& [key, v] : colors_) {
        if (key == property) return v;
    }
    // A missing color looks like a default one; HasProperty tells them apart.
    return {};
}

void Material::SetFloat(std::string_view property, float f) {
    for (auto& [key, v] : floats_) {
        if (key == property) {
            v = f;
            return;
        }
    }
    floats_.emplace_back(std::string(property), f);
}

float Material::GetFloat(std::string_view property) const {
    for (const auto& [key, v] : floats_) {
        if (key == property) return v;
    }
    return 0;
}

bool Material::HasProperty(std::string_view property) const {
    for (const auto& [key, v] : colors_) {
        if (key == property) return true;
    }
    // A property counts as present whichever of the two lists holds it.
    for (const auto& [key, v] : floats_) {
        if (key == property) return true;
    }
    return false;
}

void Material::Reflect(TypeBuilder<Material>& t) { NW_FIELD(t, shader); }

}  // namespace nw
