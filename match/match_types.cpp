/*
 * Enters the match's types into the type registry, each under a string equal to its class name.
 * VidadudExperience goes in as a data asset, the others as components. The list is kept by hand: a
 * new type needs both its header above and a line in the function below.
 */
#include "match/match_types.h"

#include "match/ik_controller.h"
#include "match/load_game_by_time.h"
#include "match/loading_game.h"
#include "match/nature_emision.h"
#include "match/note_collector.h"
#include "match/pause_manager.h"
#include "match/player_status.h"
#include "match/random_object_activator.h"
#include "match/random_object_position.h"
#include "match/scared_manager.h"
#include "match/set_zovozevadu_experience.h"
#include "match/simple_object_desactivator_trigger.h"
#include "match/static_camera.h"
#include "match/static_detection.h"
#include "match/transition_animation.h"
#include "match/vidadud_example.h"
#include "match/vidadud_experience.h"
#include "match/vidadud_instancer.h"
#include "match/zovozevadu_npc.h"

namespace nw {

void RegisterMatchTypes(TypeRegistry& r) {
    // The one asset here; it takes RegisterAsset, while types derived from Component take
    // RegisterComponent.
    r.RegisterAsset<VidadudExperience>("VidadudExperience");
    r.RegisterComponent<SetZovozevaduExperience>("SetZovozevaduExperience");
    r.RegisterComponent<LoadingGame>("LoadingGame");
    r.RegisterComponent<LoadGameByTime>("LoadGameByTime");
    r.RegisterComponent<TransitionAnimation>("TransitionAnimation");
    r.RegisterComponent<PauseManager>("PauseManager");
    r.RegisterComponent<RandomObjectActivator>("RandomObjectActivator");
    r.RegisterComponent<RandomObjectPosition>("RandomObjectPosition");
    // The name is a plain string that the compiler does not compare with the class, so the unusual
    // spelling has to be repeated exactly, and renaming the class leaves the string unchanged.
    r.RegisterComponent<SimpleObjectDesactivatorTrigger>("SimpleObjectDesactivatorTrigger");
    r.RegisterComponent<NatureEmision>("NatureEmision");
    r.RegisterComponent<ZovozevaduNpc>("ZovozevaduNpc");
    r.RegisterComponent<VidadudInstancer>("VidadudInstancer");
    r.RegisterComponent<StaticCamera>("StaticCamera");
    r.RegisterComponent<ScaredManager>("ScaredManager");
    r.RegisterComponent<StaticDetection>("StaticDetection");
    r.RegisterComponent<NoteCollector>("NoteCollector");
    r.RegisterComponent<PlayerStatus>("PlayerStatus");
    r.RegisterComponent<IkController>("IkController");
    r.RegisterComponent<VidadudExample>("VidadudExample");
}

}  // namespace nw
