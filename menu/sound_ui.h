// A menu sound: SoundIt plays the clip once over whatever the source already plays. Wired to
// widgets' events in the scene (a click, a selection).
#pragma once

#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

class SoundUi : public Component {
public:
    Ref<AudioSource> source;
    AudioClip* mainClip = nullptr;

    void SoundIt();
    static void Reflect(TypeBuilder<SoundUi>& t);
};

}  // namespace nw
