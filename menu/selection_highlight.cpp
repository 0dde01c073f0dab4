#include "menu/selection_highlight.h"

#include "platform/time.h"

namespace nw::highlight {

float StepTime(bool useDeltaTime) { return useDeltaTime ? Time::DeltaTime() : Time::FixedDeltaTime(); }

void EaseColor(Graphic& g, Color target, float k) { g.color = Lerp(g.color, target, k); }

void EaseScale(Transform& t, Vec2 target, float k) {
    const Vec3 s = t.LocalScale();
    const Vec2 eased = Lerp(Vec2{s.x, s.y}, target, k);
    t.SetLocalScale({eased.x, eased.y, 0});
}

}  // namespace nw::highlight
