// The camera image effects (platform/effects.h) as state; engine/render/post draws them.
#include "platform/effects.h"

namespace nw {

// Hands the listed fields to the type builder; a member without a line here is not passed on.
void NoiseAndGrain::Reflect(TypeBuilder<NoiseAndGrain>& t) {
    NW_FIELD(t, intensityMultiplier);
    NW_FIELD(t, grainSize);
}

// The glitch strength and the safeFlashes setting are registered side by side, so both can be
// reached through the type's description.
void Glitch::Reflect(TypeBuilder<Glitch>& t) {
    NW_FIELD(t, intensity);
    NW_FIELD(t, safeFlashes);
}

void ChromaticAberration::Reflect(TypeBuilder<ChromaticAberration>& t) {
    NW_FIELD(t, redRefraction);
    NW_FIELD(t, greenRefraction);
    NW_FIELD(t, blueRefraction);
}

void SunShafts::Reflect(TypeBuilder<SunShafts>& t) {
    NW_FIELD(t, sunTransform);
    NW_FIELD(t, sunColor);
    NW_FIELD(t, intensity);
}

// Registers methods only, where the other effects here register fields.
void LensRain::Reflect(TypeBuilder<LensRain>& t) {
    NW_METHOD(t, Play);
    NW_METHOD(t, Stop);
}

}  // namespace nw
