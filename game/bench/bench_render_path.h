// The drawing benchmark's camera path: round a circle about the world's origin at a steady
// speed, looking along the motion. Placed by frame count (frame n at angle speed x (n /
// framesPerSecond) / radius), not by time, so every run sees the same frames however fast it runs.
#pragma once

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class BenchRenderPath : public Component {
public:
    float radius = 40;          // metres
    float height = 1.7f;        // metres above the ground, the eye
    float speed = 3;            // metres per second of the nominal frame rate
    float framesPerSecond = 60;

    void Start() override { Place(); }
    void Update() override { Place(); }
    // The eye's position and direction at frame `n`.
    void PoseAt(int n, Vec3& position, Vec3& forward) const;

    static void Reflect(TypeBuilder<BenchRenderPath>& t);

private:
    void Place();
};

}  // namespace nw
