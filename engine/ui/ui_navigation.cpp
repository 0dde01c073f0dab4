/*
 * Turns held axes into steps of the selection, at most one a frame. Process reduces the axes to
 * one direction and decides from held_ and untilRepeat_ whether a step is due; Move spends it on a
 * slider's value or on the selectable that Next finds. Next compares window rectangles, so the
 * layout has to have run before. Submit and cancel follow the step and go to the selection as it
 * then stands.
 */
#include "engine/ui/ui_navigation.h"

#include <cmath>

#include "engine/ui/ui_dispatch.h"
#include "engine/ui/ui_widgets.h"

namespace nw {

namespace {

// The stronger axis wins and a tie goes to the horizontal one: (0.7, -0.9) gives down, (0.6, 0.6)
// gives right. An axis at exactly the dead zone does not count.
Vec2 DirectionOf(float x, float y) {
    if (std::fabs(x) >= std::fabs(y) && std::fabs(x) > UiNavigation::kDeadZone) return {x > 0 ? 1.0f : -1.0f, 0};
    if (std::fabs(y) > UiNavigation::kDeadZone) return {0, y > 0 ? 1.0f : -1.0f};
    return {};
}

// The scene names its neighbours left to right; mirrored, its left one is shown on the right.
const Ref<GameObject>& NeighbourFor(const Selectable& s, Vec2 d, bool mirrored) {
    if (d.y > 0) return s.selectOnUp;
    if (d.y < 0) return s.selectOnDown;
    if ((d.x < 0) != mirrored) return s.selectOnLeft;
    return s.selectOnRight;
}

bool Navigable(const Selectable& s) {
    return s.IsActiveAndEnabled() && s.interactable && s.navigation != NavigationMode::None;
}

}  // namespace

void UiNavigation::Process(const UiNavigationFrame& frame, World& world, const UiLayout& layout) {
    const Vec2 d = DirectionOf(frame.x, frame.y);
    if (d == Vec2{}) {
        // Letting go forgets the direction, so pressing the same way again steps at once.
        held_ = {};
    } else if (!(d == held_)) {
        held_ = d;
        untilRepeat_ = kRepeatDelay;
        Move(d, world, layout);
    } else {
        untilRepeat_ -= frame.realStep;
        if (untilRepeat_ <= 0) {
            // Adding to the timer keeps the overshoot, so the pace does not drift with the frame
            // rate: 0.02 left and a frame of 0.05 give -0.03, then 0.07.
            untilRepeat_ += kRepeatInterval;
            Move(d, world, layout);
        }
    }
    // Asked for after the step, because Move may have changed the selection.
    GameObject* sel = selection_.Current();
    if (!sel || !sel->ActiveInHierarchy()) return;
    if (frame.submitDown) {
        if (GameObject* h = HandlerOf(sel, UiEvents::Submit)) Send(*h, UiEvents::Submit, log_, [](Component& c) { c.OnSubmit(); });
    }
    if (frame.cancelDown) {
        if (GameObject* h = HandlerOf(sel, UiEvents::Cancel)) Send(*h, UiEvents::Cancel, log_, [](Component& c) { c.OnCancel(); });
    }
}

void UiNavigation::Move(Vec2 d, World& world, const UiLayout& layout) {
    GameObject* sel = selection_.Current();
    if (!sel || !sel->ActiveInHierarchy()) return;
    Selectable* s = SelectableOn(*sel);
    if (!s) return;
    // A usable slider takes horizontal steps even at the end of its range, so only up and down
    // lead away from it.
    if (d.x != 0 && s->Type().id == TypeIdOf<Slider>() && s->interactable && s->IsActiveAndEnabled()) {
        auto& slider = static_cast<Slider&>(*s);
        // Towards the slider's end raises it; mirrored, the end is on the left.
        const float towardsEnd = slider.RunsRightToLeft(layout.Mirrored()) ? -d.x : d.x;
        slider.SetValue(slider.Value() + slider.Step() * towardsEnd);
        return;
    }
    if (Selectable* next = Next(*s, d, world, layout)) selection_.Select(&next->GetGameObject());
}

Selectable* UiNavigation::Next(const Selectable& from, Vec2 d, World& world, const UiLayout& layout) {
    // A named neighbour goes before the search and is not put through Navigable. It works even
    // where navigation is None, which only rules out the search.
    if (GameObject* named = NeighbourFor(from, d, layout.Mirrored()).Get(); named && named->ActiveInHierarchy()) {
        if (Selectable* s = SelectableOn(*named)) return s;
    }
    if (from.navigation == NavigationMode::None) return nullptr;
    Rect own;
    if (!layout.ScreenRectOf(from.GetGameObject(), own)) return nullptr;
    // From the edge facing the direction, so a neighbour beside a tall widget is not passed over.
    const Vec2 edge = own.Center() + Vec2{d.x * own.width * 0.5f, d.y * own.height * 0.5f};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (TypeId type : kSelectableTypes) {
        for (Component* c : world.ComponentsOfType(type)) {
            auto* s = static_cast<Selectable*>(c);
            if (s == &from || !Navigable(*s)) continue;
            Rect r;
            if (!layout.ScreenRectOf(s->GetGameObject(), r)) continue;
            const Vec2 v = r.Center() - edge;
            const float dot = v.x * d.x + v.y * d.y;
            // Drops what lies behind or level with the edge, and with it a zero distance that the
            // score would divide by.
            if (dot <= 0) continue;
            // Ahead and near: the cosine to the direction over the distance.
            const float score = dot / (v.x * v.x + v.y * v.y);
            // A centre 10 straight ahead scores 0.1; one 20 ahead, or 10 ahead and 10 aside,
            // scores 0.05. On equal scores the first one found stays.
            if (score > bestScore) {
                bestScore = score;
                best = s;
            }
        }
    }
    return best;
}

}  // namespace nw
