/*
 * Enters the settings' assets and components in the type registry, each under the name that data
 * uses to ask for it. Scene data names a component by its "type" text, so the strings here are the
 * link between that data and the classes. One function does all the registering, and a new
 * settings type needs both its header above and a line in it.
 */
#include "settings/settings_types.h"

#include "settings/binding_wait_hints.h"
#include "settings/binding_words.h"
#include "settings/controller_scheme_type.h"
#include "settings/controller_simple_sheme.h"
#include "settings/fps_counter.h"
#include "settings/get_anisotropic.h"
#include "settings/get_draw_distance.h"
#include "settings/get_effects_quality.h"
#include "settings/get_flash_safety.h"
#include "settings/get_ilumination.h"
#include "settings/get_language.h"
#include "settings/get_post_processing.h"
#include "settings/get_render_scale.h"
#include "settings/get_resolution_scale.h"
#include "settings/get_shadows_quality.h"
#include "settings/get_texture_quality.h"
#include "settings/get_ui_scale.h"
#include "settings/get_volume.h"
#include "settings/interface_direction.h"
#include "settings/rain_effect_camera.h"
#include "settings/open_panel.h"
#include "settings/rebind_control.h"
#include "settings/reset_bindings.h"
#include "settings/resolution_scale.h"
#include "settings/resolutions.h"
#include "settings/save_anisotropic.h"
#include "settings/save_auto_optimizer.h"
#include "settings/save_draw_distance.h"
#include "settings/save_effects_quality.h"
#include "settings/save_fps.h"
#include "settings/save_ilumination.h"
#include "settings/save_language.h"
#include "settings/save_post_processing.h"
#include "settings/save_render_scale.h"
#include "settings/save_sahdows_quality.h"
#include "settings/save_scheme_controller.h"
#include "settings/save_sensitivity.h"
#include "settings/save_setting.h"
#include "settings/save_texture_quality.h"
#include "settings/save_ui_scale.h"
#include "settings/save_volume.h"
#include "settings/simple_frame_rate.h"
#include "settings/sun_shafts_camera.h"
#include "settings/terrain_details_distance.h"
#include "settings/translation.h"

namespace nw {

// Each string repeats its class name letter for letter, unusual spellings included. Changing one
// leaves any scene that still uses the old name without a match, so rename the data along with it.
void RegisterSettingsTypes(TypeRegistry& r) {
    // Translation and Resolutions go through RegisterAsset and the rest through RegisterComponent;
    // Translation derives from Asset, not Component, and sliders refer to its entries for their
    // step words.
    r.RegisterAsset<Translation>("Translation");
    r.RegisterAsset<Resolutions>("Resolutions");
    r.RegisterComponent<BindingWaitHints>("BindingWaitHints");
    r.RegisterComponent<BindingWords>("BindingWords");
    r.RegisterComponent<ControllerSchemeType>("ControllerSchemeType");
    r.RegisterComponent<ControllerSimpleSheme>("ControllerSimpleSheme");
    r.RegisterComponent<FpsCounter>("FpsCounter");
    r.RegisterComponent<GetAnisotropic>("GetAnisotropic");
    r.RegisterComponent<GetDrawDistance>("GetDrawDistance");
    r.RegisterComponent<GetEffectsQuality>("GetEffectsQuality");
    r.RegisterComponent<GetFlashSafety>("GetFlashSafety");
    r.RegisterComponent<GetIlumination>("GetIlumination");
    r.RegisterComponent<GetLanguage>("GetLanguage");
    r.RegisterComponent<InterfaceDirection>("InterfaceDirection");
    r.RegisterComponent<OpenPanel>("OpenPanel");
    r.RegisterComponent<RebindControl>("RebindControl");
    r.RegisterComponent<ResetBindings>("ResetBindings");
    r.RegisterComponent<GetPostProcessing>("GetPostProcessing");
    r.RegisterComponent<GetRenderScale>("GetRenderScale");
    r.RegisterComponent<GetResolutionScale>("GetResolutionScale");
    r.RegisterComponent<GetShadowsQuality>("GetShadowsQuality");
    r.RegisterComponent<GetTextureQuality>("GetTextureQuality");
    r.RegisterComponent<GetUiScale>("GetUiScale");
    r.RegisterComponent<GetVolume>("GetVolume");
    r.RegisterComponent<RainEffectCamera>("RainEffectCamera");
    r.RegisterComponent<ResolutionScale>("ResolutionScale");
    r.RegisterComponent<SaveAnisotropic>("SaveAnisotropic");
    r.RegisterComponent<SaveAutoOptimizer>("SaveAutoOptimizer");
    r.RegisterComponent<SaveDrawDistance>("SaveDrawDistance");
    r.RegisterComponent<SaveEffectsQuality>("SaveEffectsQuality");
    r.RegisterComponent<SaveFps>("SaveFps");
    r.RegisterComponent<SaveIlumination>("SaveIlumination");
    r.RegisterComponent<SaveLanguage>("SaveLanguage");
    r.RegisterComponent<SavePostProcessing>("SavePostProcessing");
    r.RegisterComponent<SaveRenderScale>("SaveRenderScale");
    // The spelling follows the class, so scene data must write it the same way.
    r.RegisterComponent<SaveSahdowsQuality>("SaveSahdowsQuality");
    r.RegisterComponent<SaveSchemeController>("SaveSchemeController");
    // The shared bases StepSliderControl, WordStepSliderControl and FloatSliderControl have no
    // line here: their constructors are protected, and the concrete controls built on them are
    // registered instead.
    r.RegisterComponent<SaveSensitivity>("SaveSensitivity");
    // Serves many settings through one type: its key starts empty and must be filled in by the
    // data, whereas SaveVolume, SaveUiScale and SaveSensitivity start with a key of their own.
    r.RegisterComponent<SaveSetting>("SaveSetting");
    // Works with GetTextureQuality, which it calls after storing; in a scene without that
    // component the value is still stored.
    r.RegisterComponent<SaveTextureQuality>("SaveTextureQuality");
    // Works with GetUiScale in the same way.
    r.RegisterComponent<SaveUiScale>("SaveUiScale");
    r.RegisterComponent<SaveVolume>("SaveVolume");
    // Reads the store on every frame, so no slider has to call it.
    r.RegisterComponent<SimpleFrameRate>("SimpleFrameRate");
    r.RegisterComponent<SunShaftsCamera>("SunShaftsCamera");
    // Reads the store once at Start, unlike SimpleFrameRate, so a later change needs another call
    // to its DrawDetails.
    r.RegisterComponent<TerrainDetailsDistance>("TerrainDetailsDistance");
}

}  // namespace nw
