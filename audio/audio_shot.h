// An emitter out in the dark (an owl, a branch, crows): plays its clip once on its own source,
// again and again at a period drawn once, at the first frame, from `timers`.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

class AudioShot : public Component {
public:
    AudioClip* clip = nullptr;
    std::vector<float> timers{10, 20, 30, 40, 50, 60, 70};  // candidate periods, seconds
    Ref<AudioSource> source;  // found before the first frame on this object

    // Plays the clip once, over whatever it plays already.
    void Shot();
    void Start() override;

    static void Reflect(TypeBuilder<AudioShot>& t);
};

}  // namespace nw
