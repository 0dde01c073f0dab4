/*
 * Eases two volumes and a fear level towards targets chosen by isScared, then hands the level to
 * the Animator. FeelFear and FeelBetter only flip the flag; CheckFear, run from Update, does the
 * work and calls SoundFear when `cad` has passed. Calming down does not reset `cad`, so a quick
 * second scare still waits out the cadence.
 */
#include "match/scared_manager.h"

#include <limits>

#include "platform/time.h"

namespace nw {

void ScaredManager::SoundFear() {
    if (!Require<&ScaredManager::fearSounds>()) return;
    AudioSource* s = Require<&ScaredManager::fearSource>();
    if (!s) return;
    int i = Random::Range(0, static_cast<int>(fearSounds.size()));
    // A null entry makes this turn silent, though its wait has already been set.
    if (AudioClip* clip = fearSounds[static_cast<size_t>(i)]) s->PlayOneShot(clip);
}

void ScaredManager::CheckFear() {
    const float dt = Time::DeltaTime();
    AudioSource* fear = Require<&ScaredManager::fearSource>();
    AudioSource* breath = Require<&ScaredManager::staminaSource>();
    // The fear source and the breathing crossfade: one comes in as the other goes.
    if (fear) fear->SetVolume(Lerp(fear->volume, isScared ? maxFearVolume : 0.0f, dt));
    if (breath) breath->SetVolume(Lerp(breath->volume, isScared ? 0.0f : maxStaminaVolume, dt));
    const float target = isScared ? maxFear : minFear;
    // From 0 towards 1 with speedGrow 0.1, a 0.02 s frame adds 0.002.
    currentFear = Lerp(currentFear, target, dt * speedGrow);

    // cad starts at 0, so the first scared frame sounds at once.
    if (isScared && Time::GameTime() > cad) {
        // A cadence of 0.3 puts the next sound about 3.3 seconds away; 0 gives one sound and then
        // no more, as infinity is never passed.
        cad = mainCadence != 0 ? Time::GameTime() + 1.0f / mainCadence
                               : std::numeric_limits<float>::infinity();
        SoundFear();
    }

    if (Animator* a = Require<&ScaredManager::anim>()) a->SetFloat(keyFear, currentFear);
}

void ScaredManager::Reflect(TypeBuilder<ScaredManager>& t) {
    NW_FIELD(t, anim, Required("needs the Animator that takes the fear level"));
    NW_FIELD(t, keyFear);
    NW_FIELD(t, currentFear, FieldAccess::Runtime);
    NW_FIELD(t, maxFear);
    NW_FIELD(t, minFear);
    NW_FIELD(t, speedGrow);
    NW_FIELD(t, fearSource, Required("needs the source that plays the fear sounds"));
    NW_FIELD(t, maxFearVolume);
    NW_FIELD(t, staminaSource, Required("needs the breathing source"));
    NW_FIELD(t, maxStaminaVolume);
    NW_FIELD(t, isScared, FieldAccess::Runtime);
    NW_FIELD(t, fearSounds, Required());
    NW_FIELD(t, mainCadence);
    NW_FIELD(t, cad, FieldAccess::Runtime);
    NW_METHOD(t, FeelFear);
    NW_METHOD(t, FeelBetter);
    NW_METHOD(t, SoundFear);
    NW_METHOD(t, CheckFear);
}

}  // namespace nw
