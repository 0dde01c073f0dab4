#include "game/bench/circle_walker.h"

#include <cmath>

#include "platform/time.h"

namespace nw {

void CircleWalker::Start() {
    startTime_ = Time::GameTime();
    walked = 0;
    Place();
}

void CircleWalker::Update() {
    // From the clock rather than summed steps, so a long run does not drift off the circle.
    walked = speed * (Time::GameTime() - startTime_);
    Place();
}

void CircleWalker::Place() {
    if (!(radius > 0)) {
        ReportAuthoringError("radius", "must be above 0");
        return;
    }
    // Angle 0 is +x from the centre; a positive speed turns towards +z.
    const float angle = walked / radius;
    const float c = std::cos(angle), s = std::sin(angle);
    Transform& t = GetTransform();
    t.SetPosition({centre.x + radius * c, centre.y, centre.z + radius * s});
    const Vec3 along = speed < 0 ? Vec3{s, 0, -c} : Vec3{-s, 0, c};
    t.SetRotation(Quat::LookRotation(along, Vec3::Up()));
}

void CircleWalker::Reflect(TypeBuilder<CircleWalker>& t) {
    NW_FIELD(t, centre, Range(-1000000, 1000000));
    NW_FIELD(t, radius, Range(0, 100000));
    NW_FIELD(t, speed, Range(-1000, 1000));
    NW_FIELD(t, walked, FieldAccess::Runtime);
    t.Rule("radius", "must be above 0", [](const CircleWalker& w) { return w.radius > 0; });
}

}  // namespace nw
