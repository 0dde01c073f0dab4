/*
 * Plays the configured clip through the configured source on request, and stays silent if either
 * is unset.
 */
#include "menu/sound_ui.h"

namespace nw {

void SoundUi::SoundIt() {
    // Both references are looked up before the test, so a missing source does not keep the clip
    // from being checked.
    AudioSource* s = Require<&SoundUi::source>();
    AudioClip* clip = Require<&SoundUi::mainClip>();
    if (s && clip) s->PlayOneShot(clip);
}

void SoundUi::Reflect(TypeBuilder<SoundUi>& t) {
    NW_FIELD(t, source, Required("needs the source that plays the menu sound"));
    NW_FIELD(t, mainClip, Required("needs the clip to play"));
    NW_METHOD(t, SoundIt);
}

}  // namespace nw
