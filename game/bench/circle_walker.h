// The hunt benchmark's stand-in for a player: walks its object round a circle at a steady speed,
// facing along its path, so every run moves the same way. It is placed by position each frame
// and passes through whatever stands on the circle.
#pragma once

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class CircleWalker : public Component {
public:
    Vec3 centre;        // the circle's middle, at the height the walker keeps
    float radius = 40;  // metres
    float speed = 3;    // metres per second along the circle; negative walks clockwise
    float walked = 0;   // metres along the circle since the first frame

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<CircleWalker>& t);

private:
    void Place();
    float startTime_ = 0;
};

}  // namespace nw
