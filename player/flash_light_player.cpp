#include "player/flash_light_player.h"

#include "platform/input.h"

namespace nw {

void FlashLightPlayer::Update() {
    // The press edge, not the held state: a held button toggles once. It also works while the
    // game is paused, as a light switch would.
    if (!Input::GetButtonDown("FlashLight")) return;
    Light* light = Require<&FlashLightPlayer::flash>();
    if (!light) return;
    const bool on = !light->Enabled();
    light->SetEnabled(on);
    if (AudioSource* s = source.Get()) s->PlayOneShot(on ? switchOn : switchOff);
}

void FlashLightPlayer::Reflect(TypeBuilder<FlashLightPlayer>& t) {
    NW_FIELD(t, flash, Required("needs the flashlight's Light"));
    NW_FIELD(t, source);
    NW_FIELD(t, switchOn);
    NW_FIELD(t, switchOff);
}

}  // namespace nw
