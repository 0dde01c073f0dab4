#include "match/scared_manager.h"

#include <limits>

#include "platform/time.h"

namespace nw {

void ScaredManager::SoundFear() {
    if (fearSounds.empty()) {
        ReportAuthoringError("fearSounds", "must hold at least one entry");
        return;
    }
    AudioSource* s = fearSource.Get();
    if (!s) {
        ReportAuthoringError("fearSource", "needs the source that plays the fear sounds");
        return;
    }
    int i = Random::Range(0, static_cast<int>(fearSounds.size()));
    if (AudioClip* clip = fearSounds[static_cast<size_t>(i)]) s->PlayOneShot(clip);
}

void ScaredManager::CheckFear() {
    const float dt = Time::DeltaTime();
    AudioSource* fear = fearSource.Get();
    AudioSource* breath = staminaSource.Get();
    // The fear source and the breathing crossfade: one comes in as the other goes.
    if (fear) fear->SetVolume(Lerp(fear->volume, isScared ? maxFearVolume : 0.0f, dt));
    if (breath) breath->SetVolume(Lerp(breath->volume, isScared ? 0.0f : maxStaminaVolume, dt));
    if (!fear) ReportAuthoringError("fearSource", "needs the source that plays the fear sounds");
    if (!breath) ReportAuthoringError("staminaSource", "needs the breathing source");
    const float target = isScared ? maxFear : minFear;
    currentFear = Lerp(currentFear, target, dt * speedGrow);

    // cad starts at 0, so the first scared frame sounds at once.
    if (isScared && Time::GameTime() > cad) {
        cad = mainCadence != 0 ? Time::GameTime() + 1.0f / mainCadence
                               : std::numeric_limits<float>::infinity();
        SoundFear();
    }

    if (Animator* a = anim.Get()) {
        a->SetFloat(keyFear, currentFear);
    } else {
        ReportAuthoringError("anim", "needs the Animator that takes the fear level");
    }
}

void ScaredManager::Reflect(TypeBuilder<ScaredManager>& t) {
    NW_FIELD(t, anim);
    NW_FIELD(t, keyFear);
    NW_FIELD(t, currentFear, FieldAccess::Runtime);
    NW_FIELD(t, maxFear);
    NW_FIELD(t, minFear);
    NW_FIELD(t, speedGrow);
    NW_FIELD(t, fearSource);
    NW_FIELD(t, maxFearVolume);
    NW_FIELD(t, staminaSource);
    NW_FIELD(t, maxStaminaVolume);
    NW_FIELD(t, isScared, FieldAccess::Runtime);
    NW_FIELD(t, fearSounds);
    t.Rule("fearSounds", "must hold at least one entry",
           [](const ScaredManager& c) { return !c.fearSounds.empty(); });
    NW_FIELD(t, mainCadence);
    NW_FIELD(t, cad, FieldAccess::Runtime);
    NW_METHOD(t, FeelFear);
    NW_METHOD(t, FeelBetter);
    NW_METHOD(t, SoundFear);
    NW_METHOD(t, CheckFear);
}

}  // namespace nw
