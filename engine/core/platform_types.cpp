/*
 * Enters the platform's component and asset types in a TypeRegistry, each under a text name.
 * Audio, animation, UI and material types are listed directly, while rendering, physics and
 * navigation add theirs through functions of their own.
 */
#include "engine/core/platform_types.h"

#include "engine/core/render_state.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_types.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace nw {

void RegisterPlatformTypes(TypeRegistry& r) {
    r.RegisterComponent<AudioSource>("AudioSource", true);
    r.RegisterComponent<AudioListener>("AudioListener", true);
    r.RegisterComponent<Animator>("Animator", true);
    r.RegisterComponent<Text>("Text", true);
    r.RegisterComponent<Joystick>("Joystick", true);
    // A new rendering component is added in RegisterRenderTypes, not here.
    RegisterRenderTypes(r);
    RegisterPhysicsTypes(r);
    RegisterNavigationTypes(r);
    r.RegisterAsset<AudioClip>("AudioClip", true);
    r.RegisterAsset<AudioMixer>("AudioMixer", true);
    r.RegisterAsset<AudioMixerGroup>("AudioMixerGroup", true);
    r.RegisterAsset<Material>("Material", true);
    // Templates are assets too, named by file.
    r.RegisterOpaque("Template", TypeIdOf<Template>());
}

}  // namespace nw
