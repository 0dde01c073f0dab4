// Moves a target object onto one of several anchors, chosen at random, when the scene is created
// (before any component's first frame), taking the anchor's position and rotation.
#pragma once

#include <vector>

#include "platform/reflect.h"

namespace nw {

class RandomObjectPosition : public Component {
public:
    Ref<Transform> target;
    std::vector<Ref<Transform>> positions;  // anchors

    void Awake() override;
    static void Reflect(TypeBuilder<RandomObjectPosition>& t);
};

}  // namespace nw
