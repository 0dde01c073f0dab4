// Running tires the player: a reserve of seconds of running drains while the body runs and
// refills while it does not. Run dry, he is tired until the reserve is full again: the camera's
// colour fringes ease towards their tired look and breaths sound at a slow rhythm while he runs
// and a quicker one while he stands. Presentation only: running is never refused or slowed.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/reflect.h"
#include "player/player_controller.h"

namespace nw {

class RunStaminaEffect : public Component {
public:
    Ref<PlayerController> controller;      // replaced at creation by the first in the scene
    Ref<AudioSource> source;               // plays the breaths
    float runningCadence = 0.3f;           // breaths per second, tired and running
    std::vector<AudioClip*> breathClips;   // running breaths, in order
    float stayCadence = 0.8f;              // breaths per second, tired and not running
    std::vector<AudioClip*> breathStayClips;  // standing breaths, in order
    float timeStamina = 15;                // the reserve, seconds of running, 0..maxStamina
    float maxStamina = 15;                 // a full reserve, seconds
    bool tired = false;

private:
    float cad = 0;  // game time before which no further breath may sound

public:
    int times = 0;  // the next breath's place, one for both lists
    Ref<ChromaticAberration> chromatic;
    float green = 0.93f;  // green refraction of the tired look
    float blue = 0.98f;   // blue refraction of the tired look

    static constexpr float kRested = 0.9f;  // green and blue refraction of the rested look

    void Awake() override;
    void Update() override;
    float NextBreathTime() const { return cad; }

    static void Reflect(TypeBuilder<RunStaminaEffect>& t);

private:
    void EaseLook(ChromaticAberration& c, float g, float b, float dt);
    void Breathe(const std::vector<AudioClip*>& clips, float cadence, float now);
};

}  // namespace nw
