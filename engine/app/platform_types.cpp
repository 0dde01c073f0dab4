#include "engine/app/platform_types.h"

#include "engine/ads/ads_types.h"
#include "engine/animation/animation_types.h"
#include "engine/audio/sound_types.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "engine/video/video_types.h"
#include "platform/scene.h"

namespace nw {

void RegisterPlatformTypes(TypeRegistry& r) {
    // The order is the order of docs/types.md.
    RegisterSoundTypes(r);
    RegisterAnimationTypes(r);
    RegisterUiTypes(r);
    RegisterRenderTypes(r);
    RegisterPhysicsTypes(r);
    RegisterNavigationTypes(r);
    RegisterAdsTypes(r);
    RegisterVideoTypes(r);
    // Templates are assets too, named by file.
    r.RegisterOpaque("Template", TypeIdOf<Template>());
}

}  // namespace nw
