// A box the player walks into (a hut, a cave): its own ambience eases in while he is inside, the
// level-wide atmosphere is stopped meanwhile, and in Supress mode the mix is muffled. The box's
// collider must be a trigger and its source must loop; the scene sets both.
#pragma once

#include "audio/global_atmosphere.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

class AudioBoxZone : public Component {
public:
    enum class Supressor { None = 0, Supress = 1 };

    Color gizmoColor{1, 0.5f, 0, 0.5f};  // editor outline
    float maxVolume = 1;                 // approached while the player is inside, 0..1
    float minVolume = 0;                 // approached while he is outside, 0..1
    Supressor supressMode = Supressor::None;
    Ref<BoxCollider> bCollider;          // found at creation on this object
    Ref<AudioSource> source;             // found at creation on this object
    Ref<GlobalAtmosphere> atmosphere;    // found at creation: the first in the scene
    bool isIn = false;
    bool autoRename = true;              // editor only

    // The volume step of one frame, at a fixed rate of one per second.
    void Active();
    void Awake() override;
    void Update() override { Active(); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Reflect(TypeBuilder<AudioBoxZone>& t);

private:
    // Both edges: the atmosphere and the muffling follow the player in or out.
    void Cross(bool entering);
};

template <>
struct EnumNames<AudioBoxZone::Supressor> {
    static constexpr std::array names{"None", "Supress"};
};

}  // namespace nw
