// A point with a radius (the drum by the tank): its source eases to `maxAudio` while the player
// is within `minDistance` of it and to `minAudio` beyond.
#pragma once

#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

class SuperAudioZone : public Component {
public:
    Color gizmoColor{1, 1, 1, 1};  // editor outline
    Ref<AudioSource> mainSource;
    float maxAudio = 0;     // approached within minDistance, 0..1
    float minAudio = 0;     // approached beyond it, 0..1
    float speed = 1;        // fade rate per second of scaled frame time
    float minDistance = 0;  // metres around the zone's position
    Ref<Transform> player;  // found at creation: the object tagged "Player"

    void Awake() override;
    void Update() override;

    static void Reflect(TypeBuilder<SuperAudioZone>& t);
};

}  // namespace nw
