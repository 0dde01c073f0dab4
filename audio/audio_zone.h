// A box (the pond's shore) whose own ambience eases in while the player is inside and which sends
// the general ambience down meanwhile, holding it at `minMatserAudio`.
#pragma once

#include "audio/master_ambience_audio.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

class AudioZone : public Component {
public:
    Color gizmoColor{0, 1, 1, 1};    // editor outline
    Ref<AudioSource> source;         // found at creation on this object
    float maxVolume = 0;             // approached while the player is inside, 0..1
    float minVolume = 0;             // approached while he is outside, 0..1
    float minMatserAudio = 0;        // the general ambience's low level while he is inside, 0..1
    float speed = 1;                 // fade rate per second of scaled frame time
    Ref<MasterAmbienceAudio> master; // found at creation: the first in the scene
    bool isIn = false;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Reflect(TypeBuilder<AudioZone>& t);
};

}  // namespace nw
