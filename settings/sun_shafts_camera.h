// Points the scene's sun shafts at the sun object (or this object) and gives them their colour,
// once at creation.
#pragma once

#include "platform/effects.h"
#include "platform/reflect.h"

namespace nw {

class SunShaftsCamera : public Component {
public:
    Ref<Transform> mainSun;
    bool useThisTransformBySun = false;
    Ref<SunShafts> shafts;
    Color shaftsColor{0, 0, 0, 0};

    void Awake() override;
    static void Reflect(TypeBuilder<SunShaftsCamera>& t);
};

}  // namespace nw
