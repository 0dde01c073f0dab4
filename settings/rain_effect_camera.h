// Rain on the lens while the sky is open: every frame one ray goes 250 m along the camera's
// forward against `maskTo` (triggers count); a hit plays the scene's lens rain, a miss stops it.
#pragma once

#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

class RainEffectCamera : public Component {
public:
    Ref<LensRain> rainController;
    LayerMask maskTo;

    void Awake() override;
    void Update() override;
    static void Reflect(TypeBuilder<RainEffectCamera>& t);
};

}  // namespace nw
