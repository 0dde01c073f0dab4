#include "match/match_types.h"

#include "match/load_game_by_time.h"
#include "match/loading_game.h"
#include "match/pause_manager.h"
#include "match/set_zovozevadu_experience.h"
#include "match/transition_animation.h"
#include "match/vidadud_experience.h"

namespace nw {

void RegisterMatchTypes(TypeRegistry& r) {
    r.RegisterAsset<VidadudExperience>("VidadudExperience");
    r.RegisterComponent<SetZovozevaduExperience>("SetZovozevaduExperience");
    r.RegisterComponent<LoadingGame>("LoadingGame");
    r.RegisterComponent<LoadGameByTime>("LoadGameByTime");
    r.RegisterComponent<TransitionAnimation>("TransitionAnimation");
    r.RegisterComponent<PauseManager>("PauseManager");
}

}  // namespace nw
