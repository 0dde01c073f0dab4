// The player's flashlight: the "FlashLight" button switches it on and off, once per press. The
// switch clicks when the scene gives it a source and its clicks.
#pragma once

#include "platform/audio.h"
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

class FlashLightPlayer : public Component {
public:
    Ref<Light> flash;
    Ref<AudioSource> source;       // plays the switch's click; none: it switches silently
    AudioClip* switchOn = nullptr;
    AudioClip* switchOff = nullptr;

    void Update() override;
    static void Reflect(TypeBuilder<FlashLightPlayer>& t);
};

}  // namespace nw
