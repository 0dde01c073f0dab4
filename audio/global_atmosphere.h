// The level-wide ambience loop: its source eases up to `maxVolume` while the atmosphere plays and
// down to `minVolume` while a box zone holding the player has stopped it.
#pragma once

#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

class GlobalAtmosphere : public Component {
public:
    Ref<AudioSource> source;     // the source on this object, found at creation
    bool playAtmosphere = true;  // whether the loop should be audible
    float maxVolume = 1;         // approached while playing, 0..1
    float minVolume = 0;         // approached while stopped, 0..1

    void StartAtmosphere() { playAtmosphere = true; }
    void StopAtmosphere() { playAtmosphere = false; }
    void Awake() override;
    void Update() override;

    static void Reflect(TypeBuilder<GlobalAtmosphere>& t);
};

}  // namespace nw
