// Muffles the mix: eases a low-pass cutoff down to `minLowpass` while muffling is asked (a box
// zone in Supress mode holds the player) and back up to `maxLowpass` otherwise, four times
// faster closing than opening, and writes it to every listed mixer's "LowpassInterior".
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

class AudioSupressor : public Component {
public:
    std::vector<AudioMixer*> audioMixers;  // each exposes "LowpassInterior"
    float maxLowpass = 22000;              // Hz, open
    float minLowpass = 1000;               // Hz, muffled
    float currentLowpass = 22000;          // Hz, the cutoff written this frame
    bool supress = false;

    void Supress() { supress = true; }
    void Normal() { supress = false; }
    void Update() override;

    static void Reflect(TypeBuilder<AudioSupressor>& t);
};

}  // namespace nw
