#include "match/vidadud_experience.h"

namespace nw {

void VidadudExperience::Reflect(TypeBuilder<VidadudExperience>& t) {
    t.Field<&VidadudExperience::speedWalkProgress>("speedWalkProgress");
    t.Field<&VidadudExperience::footSpeedProgress>("footSpeedProgress");
    t.Field<&VidadudExperience::matColorProgress>("matColorProgress");
    t.Field<&VidadudExperience::animatorSpeed>("animatorSpeed");
}

}  // namespace nw
