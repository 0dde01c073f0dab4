/*
 * Fills the registries a scene's names are looked up in. Components go into the one type registry,
 * while sound generators, mesh definitions and rigs each have their own. A single guarded function
 * hands these to the subsystems in turn, then adds the remaining components itself.
 */
#include "game/game_types.h"

#include "audio/audio_types.h"
#include "engine/animation/rig.h"
#include "engine/app/platform_types.h"
#include "engine/audio/synth/sound_generator.h"
#include "engine/render/mesh_definitions.h"
#include "game/bench/bench_grove.h"
#include "game/bench/bench_render_forest.h"
#include "game/bench/bench_render_path.h"
#include "game/bench/bench_render_quality.h"
#include "game/bench/bench_render_report.h"
#include "game/bench/circle_walker.h"
#include "game/figure/figure_gaze.h"
#include "game/figure/figure_rig.h"
#include "game/generators/forest_generator.h"
#include "game/meshes/game_meshes.h"
#include "game/sounds/game_sounds.h"
#include "game/title_prompt.h"
#include "match/match_types.h"
#include "menu/menu_types.h"
#include "platform/reflect.h"
#include "player/player_types.h"
#include "settings/settings_types.h"
#include "services/services_types.h"

namespace nw {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a later or nested call returns at once and registers no name
    // twice.
    done = true;
    TypeRegistry& t = Types();
    RegisterPlatformTypes(t);
    RegisterMatchTypes(t);
    RegisterAudioTypes(t);
    RegisterGameSounds(SoundGenerators());
    RegisterPlayerTypes(t);
    RegisterMenuTypes(t);
    RegisterSettingsTypes(t);
    RegisterServicesTypes(t);
    RegisterGameMeshes(MeshDefinitions());
    // The figure's rig is a function-local static, built at its first use and then shared.
    RegisterGameRigs(Rigs());
    // The string is the name scenes use, separate from the class: renaming the class alone leaves
    // them valid, changing the string does not.
    t.RegisterComponent<ForestGenerator>("ForestGenerator");
    t.RegisterComponent<FigureGaze>("FigureGaze");
    t.RegisterComponent<BenchGrove>("BenchGrove");
    t.RegisterComponent<CircleWalker>("CircleWalker");
    t.RegisterComponent<TitlePrompt>("TitlePrompt");
    t.RegisterComponent<BenchRenderForest>("BenchRenderForest");
    t.RegisterComponent<BenchRenderPath>("BenchRenderPath");
    t.RegisterComponent<BenchRenderQuality>("BenchRenderQuality");
    t.RegisterComponent<BenchRenderReport>("BenchRenderReport");
}

}  // namespace nw
