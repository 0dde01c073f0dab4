// The general ambience level: eases a list of ambience sources between a high and a low volume.
// Ambience zones lower it while the player is inside them.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

class MasterAmbienceAudio : public Component {
public:
    std::vector<Ref<AudioSource>> mainSource;
    float minVolume = 0;  // approached while lowered; zones rewrite it while the player is inside
    float maxVolume = 0;  // approached while raised
    float speed = 1;      // fade rate per second of scaled frame time
    bool toDown = false;

    void Down() { toDown = true; }
    void Up() { toDown = false; }
    void Update() override;

    static void Reflect(TypeBuilder<MasterAmbienceAudio>& t);
};

}  // namespace nw
