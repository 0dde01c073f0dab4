/*
 * Binds the player component classes to string names in the registry it is handed, each name
 * spelled like its class. It creates no components and keeps no state of its own, so the registry
 * passed in is all it changes.
 */
#include "player/player_types.h"

#include "player/fixed_touch_field.h"
#include "player/flash_light_player.h"
#include "player/follow_target.h"
#include "player/footsteps_controller.h"
#include "player/mobile_controller.h"
#include "player/mouse_look.h"
#include "player/npc_foot_step_system.h"
#include "player/player_controller.h"
#include "player/run_stamina_effect.h"
#include "player/touch_button.h"
#include "player/zoom_manager.h"

namespace nw {

void RegisterPlayerTypes(TypeRegistry& r) {
    r.RegisterComponent<PlayerController>("PlayerController");
    r.RegisterComponent<FootstepsController>("FootstepsController");
    r.RegisterComponent<NpcFootStepSystem>("NpcFootStepSystem");
    r.RegisterComponent<MouseLook>("MouseLook");
    r.RegisterComponent<ZoomManager>("ZoomManager");
    // ApplyZoom is declared beside ZoomManager in player/zoom_manager.h, which is why no include
    // bears its name.
    r.RegisterComponent<ApplyZoom>("ApplyZoom");
    r.RegisterComponent<FollowTarget>("FollowTarget");
    r.RegisterComponent<HideInterfaceWhenController>("HideInterfaceWhenController");
    r.RegisterComponent<FixedTouchField>("FixedTouchField");
    r.RegisterComponent<MobileController>("MobileController");
    r.RegisterComponent<TouchButton>("TouchButton");
    r.RegisterComponent<RunStaminaEffect>("RunStaminaEffect");
    r.RegisterComponent<FlashLightPlayer>("FlashLightPlayer");
}

}  // namespace nw
