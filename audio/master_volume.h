// The scene's master mix level: routes every audio source of the scene into one mixer group and
// eases that mixer's "Master Volume" (decibels) up from silence, or down when a fade-out is asked.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

class MasterVolume : public Component {
public:
    AudioMixerGroup* mixer = nullptr;  // every source is routed here; its mixer has "Master Volume"
    float maxVolume = 0;               // dB approached while not fading out
    float minVolume = -80;             // dB approached while fading out
    float speed = 1;                   // fade rate per second of scaled frame time
    bool fade = false;                 // true: towards minVolume
    float smoothless = -80;            // the level written to the mixer, dB
    std::vector<Ref<AudioSource>> sources;  // the sources found by the last routing pass

    void FadeOut() { fade = true; }
    void FadeIn() { fade = false; }
    void Awake() override;
    void Update() override;

    static void Reflect(TypeBuilder<MasterVolume>& t);

private:
    void RouteSources();
    std::vector<AudioSource*> found_;  // reused by every routing pass
};

}  // namespace nw
