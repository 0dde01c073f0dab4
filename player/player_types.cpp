#include "player/player_types.h"

#include "player/footsteps_controller.h"
#include "player/npc_foot_step_system.h"
#include "player/player_controller.h"

namespace nw {

void RegisterPlayerTypes(TypeRegistry& r) {
    r.RegisterComponent<PlayerController>("PlayerController");
    r.RegisterComponent<FootstepsController>("FootstepsController");
    r.RegisterComponent<NpcFootStepSystem>("NpcFootStepSystem");
}

}  // namespace nw
