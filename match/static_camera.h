// Television static on the player's camera while an antagonist is seen near: the noise eases up,
// the glitch switches on and the antagonist's sound swells; all ease back when it is gone.
#pragma once

#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/reflect.h"

namespace nw {

class StaticCamera : public Component {
public:
    Ref<NoiseAndGrain> tvEffect;
    float maxNoise = 10;
    float minNoise = 0;
    float speed = 1;  // easing rate of the noise, per second
    Ref<Glitch> glitchEffect;
    Ref<AudioSource> soundVidadud;
    float maxVolume = 0.5f;
    float minVolume = 0;
    float speedVolume = 1;  // easing rate of the volume, per second
    bool isOnInterference = false;

    void Interference() { isOnInterference = true; }
    void NormalMode() { isOnInterference = false; }
    void Update() override;

    static void Reflect(TypeBuilder<StaticCamera>& t);
};

}  // namespace nw
