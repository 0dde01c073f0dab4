// Light (platform/rendering.h).
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

// Hands each listed field to the type builder; a new field needs its own line.
void Light::Reflect(TypeBuilder<Light>& t) {
    NW_FIELD(t, lightType);
    NW_FIELD(t, color);
    NW_FIELD(t, intensity);
    NW_FIELD(t, range);
    NW_FIELD(t, spotAngle);
    NW_FIELD(t, shadows);
}

}  // namespace nw
