/*
 * Drives the highlight shared by the selectors. Each Update picks the selected or standard targets
 * from the `selected` flag and moves picture, labels and scale a fraction of the way there, asking
 * the derived class for its labels and transform.
 */
#include "menu/selection_highlight.h"

#include "platform/time.h"

namespace nw {

namespace highlight {

float StepTime(bool useDeltaTime) { return useDeltaTime ? Time::DeltaTime() : Time::FixedDeltaTime(); }

void EaseColor(Graphic& g, Color target, float k) { g.color = Lerp(g.color, target, k); }

void EaseScale(Transform& t, Vec2 target, float k) {
    const Vec3 s = t.LocalScale();
    const Vec2 eased = Lerp(Vec2{s.x, s.y}, target, k);
    t.SetLocalScale({eased.x, eased.y, 0});
}

}  // namespace highlight

void SelectionHighlight::OnEnable() { SelectIfFirst(); }
void SelectionHighlight::Start() { SelectIfFirst(); }

void SelectionHighlight::SelectIfFirst() {
    if (!isFirstButton) return;
    if (Selectable* s = OwnSelectable()) s->Select();
}

void SelectionHighlight::Update() {
    const float s = highlight::StepTime(useDeltaTime);
    // A step of 0.02 at speed 10 gives k = 0.2, a fifth of the remaining gap each frame, so the
    // change starts fast and slows near the target.
    const float k = s * speedUpColor;
    if (Image* image = Require<&SelectionHighlight::mainImage>()) {
        highlight::EaseColor(*image, selected ? selectedColor : standardColor, k);
    }
    EaseLabels(selected ? selectedTxtColor : standardTxtColor, k);
    if (Transform* t = GrowingTransform()) {
        // Scale has its own speed, so growth and colour can settle at different rates.
        highlight::EaseScale(*t, selected ? SelectedSize : originalScale, s * speedGrow);
    }
}

}  // namespace nw
