// RenderEnvironment (platform/rendering.h): a scene's ambient light, fog, ground mist and stars.
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

void RenderEnvironment::Reflect(TypeBuilder<RenderEnvironment>& t) {
    NW_FIELD(t, ambientColor);
    NW_FIELD(t, fogStart);
    NW_FIELD(t, fogEnd);
    NW_FIELD(t, starBrightness);
    NW_FIELD(t, groundFogDensity);
    NW_FIELD(t, groundFogHeight);
    NW_FIELD(t, groundFogColor);
}

}  // namespace nw
