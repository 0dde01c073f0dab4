// The player's fear: while scared, a fear level eases up towards `maxFear`, the fear source
// crossfades in against the breathing source and a random fear sound plays at `mainCadence`
// sounds per second; when no longer scared everything eases back.
#pragma once

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

class ScaredManager : public Component {
public:
    Ref<Animator> anim;
    std::string keyFear = "Fear";  // the animation float that takes the fear level
    float currentFear = 0;
    float maxFear = 1;
    float minFear = 0;
    float speedGrow = 0.1f;  // easing rate of the fear level, per second
    Ref<AudioSource> fearSource;
    float maxFearVolume = 0.5f;
    Ref<AudioSource> staminaSource;  // the breathing, faded out while scared
    float maxStaminaVolume = 0.5f;
    bool isScared = false;
    std::vector<AudioClip*> fearSounds;
    float mainCadence = 0.3f;  // fear sounds per second while scared
    float cad = 0;             // game time after which the next fear sound may play

    void FeelFear() { isScared = true; }
    void FeelBetter() { isScared = false; }
    void SoundFear();
    void CheckFear();
    void Update() override { CheckFear(); }

    static void Reflect(TypeBuilder<ScaredManager>& t);
};

}  // namespace nw
