/*
 * Places its object on a circle, once at the start and again on each update. Place checks the
 * fields, asks PoseAt for the current frame's pose and writes it to the transform. Nothing carries
 * over between frames, so a pose depends on the frame number and the fields alone.
 */
#include "game/bench/bench_render_path.h"

#include <cmath>

#include "platform/time.h"

namespace nw {

void BenchRenderPath::PoseAt(int n, Vec3& position, Vec3& forward) const {
    // Distance over radius gives radians: by default frame 60 is 3 m along, 3 / 40 = 0.075.
    const float angle = speed * (static_cast<float>(n) / framesPerSecond) / radius;
    const float c = std::cos(angle), s = std::sin(angle);
    position = {radius * c, height, radius * s};
    // Along the motion: anticlockwise seen from above for a positive speed, clockwise for a
    // negative one.
    const float along = speed < 0 ? -1.0f : 1.0f;
    forward = {-s * along, 0, c * along};
}

void BenchRenderPath::Place() {
    // Written as negations so that NaN is refused too; PoseAt divides by both values.
    if (!(radius > 0) || !(framesPerSecond > 0)) {
        ReportAuthoringError("radius", "radius and framesPerSecond must be above 0");
        return;
    }
    Vec3 p, f;
    PoseAt(Time::FrameCount(), p, f);
    Transform& t = GetTransform();
    t.SetPosition(p);
    t.SetRotation(Quat::LookRotation(f, Vec3::Up()));
}

void BenchRenderPath::Reflect(TypeBuilder<BenchRenderPath>& t) {
    NW_FIELD(t, radius, Range(0, 100000));
    NW_FIELD(t, height, Range(-100000, 100000));
    NW_FIELD(t, speed, Range(-1000, 1000));
    NW_FIELD(t, framesPerSecond, Range(0, 1000));
    t.Rule("radius", "radius and framesPerSecond must be above 0",
           [](const BenchRenderPath& p) { return p.radius > 0 && p.framesPerSecond > 0; });
}

}  // namespace nw
