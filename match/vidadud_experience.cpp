/*
 * Makes the four values of a difficulty card known to the reflection system.
 */
#include "match/vidadud_experience.h"

namespace nw {

void VidadudExperience::Reflect(TypeBuilder<VidadudExperience>& t) {
    NW_FIELD(t, speedWalkProgress);
    NW_FIELD(t, footSpeedProgress);
    NW_FIELD(t, matColorProgress);
    NW_FIELD(t, animatorSpeed);
}

}  // namespace nw
