// The antagonist: walks after the player over the navigation mesh, stares at him or stands, takes
// its strength from the difficulty card of the stored level, and removes itself after 20 seconds
// unless it touches the player first; then it stops, screams and keeps staring.
//
// The figure checks at creation that its agent stands on the mesh, so the template lists the
// NavMeshAgent before this component: components of an object are created and enabled in order,
// and an agent not yet enabled is never on the mesh.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "match/player_status.h"
#include "match/vidadud_experience.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

class ZovozevaduNpc : public Component {
public:
    enum class searchPlayerMode { nothing = 0, lookAt = 1, searchPlayer = 2 };

    // How long an uncaught antagonist lives, in seconds of game time.
    static constexpr float kLifetime = 20;

    Ref<Animator> anim;   // floats "Run", trigger "Scream", bool "isCrouching"
    Ref<NavMeshAgent> agent;
    searchPlayerMode finalBehaviour = searchPlayerMode::nothing;  // replaced by the pick at start
    std::vector<searchPlayerMode> posibilities;  // equally likely; a repeated mode weighs more
    bool catchPalyer = false;
    Ref<Transform> player;
    Ref<PlayerStatus> playerStats;
    Ref<GameObject> screamerSound;  // inactive until the catch
    std::vector<Material*> mats;    // shared materials recoloured with the card's colour
    std::string emisionName;        // the colour property that takes it
    std::string key;                // the level's preference key, set at construction
    int currentVidadudLevel = 0;
    VidadudExperience* finalVidadudExperience = nullptr;
    std::vector<VidadudExperience*> levels;  // one card per level 0..40

    ZovozevaduNpc();

    void CheckNavMeshState();
    void CheckMyComponents();
    void CheckVidadudStatus();
    void CheckBehaviourSatus();
    void DestroyVidadud();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<ZovozevaduNpc>& t);

private:
    void TurnTowardsPlayer(const Transform& target);
};

template <>
struct EnumNames<ZovozevaduNpc::searchPlayerMode> {
    static constexpr std::array names{"nothing", "lookAt", "searchPlayer"};
};

}  // namespace nw
