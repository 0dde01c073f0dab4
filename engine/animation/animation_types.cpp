// Registers the animation controller so scene files can name it.
#include "engine/animation/animation_types.h"
#include "platform/animation.h"

namespace nw {

void RegisterAnimationTypes(TypeRegistry& r) { r.RegisterComponent<Animator>("Animator", true); }

}  // namespace nw
