// Keeps an object at a fixed world offset from a target (the player, if asked), rotation untouched.
#pragma once

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class FollowTarget : public Component {
public:
    Vec3 offset;  // metres, world space
    Ref<Transform> target;
    bool isPalyerAsTarget = false;  // true: the object tagged "Player" is the target

    void Awake() override;
    void Update() override;
    static void Reflect(TypeBuilder<FollowTarget>& t);
};

// Hides the touch controls while a gamepad is connected and shows them again without one.
class HideInterfaceWhenController : public Component {
public:
    Ref<GameObject> myInterface;

    void Update() override;
    static void Reflect(TypeBuilder<HideInterfaceWhenController>& t);
};

}  // namespace nw
