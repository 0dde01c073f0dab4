#include "audio/master_volume.h"

#include "platform/time.h"

namespace nw {

namespace {
constexpr const char* kParameter = "Master Volume";
}

void MasterVolume::Awake() {
    smoothless = -80;  // silence, whatever minVolume holds: every scene fades in from nothing
    RouteSources();
}

void MasterVolume::Update() {
    float target = fade ? minVolume : maxVolume;
    smoothless = Lerp(smoothless, target, Time::DeltaTime() * speed);
    // Every group is made under its mixer (the mixer's asset entry lists it), so a group
    // without one is a mixer that exposes nothing.
    if (AudioMixerGroup* group = Require<&MasterVolume::mixer>()) {
        if (!group->mixer || !group->mixer->SetFloat(kParameter, smoothless)) {
            ReportAuthoringError("mixer", "its mixer does not expose \"Master Volume\"");
        }
    }
    // Sources created or activated during the scene (a spawned character) are routed from the
    // first frame they are found in.
    RouteSources();
}

void MasterVolume::RouteSources() {
    Scene::FindAll(found_);
    sources.resize(found_.size());
    for (size_t i = 0; i < found_.size(); ++i) {
        sources[i] = Ref<AudioSource>(found_[i]);
        found_[i]->output = mixer;
    }
}

void MasterVolume::Reflect(TypeBuilder<MasterVolume>& t) {
    NW_FIELD(t, mixer, Required("needs a mixer group"));
    NW_FIELD(t, maxVolume);
    NW_FIELD(t, minVolume);
    NW_FIELD(t, speed);
    NW_FIELD(t, fade);
    NW_FIELD(t, smoothless, FieldAccess::Runtime);
    NW_FIELD(t, sources, FieldAccess::Runtime);
    NW_METHOD(t, FadeOut);
    NW_METHOD(t, FadeIn);
}

}  // namespace nw
