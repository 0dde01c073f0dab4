// The capture: when the antagonist touches the player he freezes, the device vibrates, the touch
// controls hide, the camera turns to the antagonist's face and the lose scene is requested.
#pragma once

#include <string>

#include "match/loading_game.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

class PlayerStatus : public Component {
public:
    Ref<CharacterController> controller;  // switched off on capture
    Ref<Animator> modify;                 // switched off on capture
    Ref<GameObject> pad;                  // the on-screen controls, hidden on capture
    Ref<Transform> fpsCamera;             // turned towards the face while captured
    Ref<Transform> vidadudFace;           // registered by each antagonist at its start
    bool catched = false;
    std::string sceneLoseName = "lose";
    Ref<LoadingGame> ldg;

    // Points vidadudFace at the object tagged "Zovozevadu Face" (called by each antagonist).
    void GetVidadudFace();
    // Forgets the face (called by each antagonist when it is removed).
    void DeleteVidadudFace();
    void OnTriggerEnter(Collider& other) override;
    void Update() override;

    static void Reflect(TypeBuilder<PlayerStatus>& t);
};

}  // namespace nw
