// The mix's global state that components set and the sound backend applies every frame. The
// mixers' exposed parameters live on the mixer assets themselves.
#pragma once

#include <array>

#include "engine/audio/captioned_sound_log.h"
#include "platform/audio.h"

namespace nw {

struct MixState {
    float listenerVolume = 1;  // 0..1, AudioListener::SetVolume
    bool mono = false;         // AudioListener::SetMono
    // 0..1 by SoundGroup, AudioListener::SetGroupVolume
    std::array<float, kSoundGroups> groupVolumes{1, 1, 1};

    // The volume of `group`; a value outside the groups (only code can make one) is heard through
    // the sources' default group rather than read past the table.
    float GroupVolume(SoundGroup group) const {
        const auto at = static_cast<size_t>(group);
        return at < groupVolumes.size() ? groupVolumes[at] : groupVolumes[static_cast<size_t>(SoundGroup::Effects)];
    }
    CaptionedSoundLog captioned;  // CaptionedSounds: what the HUD's captions read
};

}  // namespace nw
