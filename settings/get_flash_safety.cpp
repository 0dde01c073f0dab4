/*
 * Carries two stored settings to the glitch and the static camera on every Update. The camera's
 * authored maxNoise is taken once and each new value is worked out from it, so lowering the
 * strength and raising it again loses nothing.
 */
#include "settings/get_flash_safety.h"

#include <algorithm>

#include "settings/preference_keys.h"

namespace nw {

void GetFlashSafety::Awake() {
    if (StaticCamera* s = staticCamera.Get()) {
        authoredMaxNoise_ = s->maxNoise;
        taken_ = true;
    }
}

void GetFlashSafety::Update() {
    if (Glitch* g = Require<&GetFlashSafety::glitch>()) {
        g->safeFlashes = prefkeys::ReadInt(prefkeys::kRenderReduceFlashing) != 0;
    }
    if (StaticCamera* s = Require<&GetFlashSafety::staticCamera>()) {
        // Catches a camera that was not set at Awake; otherwise `authoredMaxNoise_` would stay 0
        // and silence the static.
        if (!taken_) Awake();
        const float strength = std::clamp(prefkeys::ReadFloat(prefkeys::kRenderStaticStrength), 0.0f, 1.0f);
        // Scales the saved value, not the current one: 0.8 at strength 0.5 stays 0.4 instead of
        // halving every frame.
        s->maxNoise = authoredMaxNoise_ * strength;
    }
}

void GetFlashSafety::Reflect(TypeBuilder<GetFlashSafety>& t) {
    NW_FIELD(t, glitch, Required("needs the camera's Glitch to keep its flashes safe"));
    NW_FIELD(t, staticCamera, Required("needs the StaticCamera whose static it scales"));
}

}  // namespace nw
