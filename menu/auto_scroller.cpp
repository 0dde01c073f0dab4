/*
 * Compares the selected item's place with the part of the list in view and eases the scroll
 * position when the item falls outside the band. Awake caches the scroll view, its content and its
 * own rectangle; selections that are not direct children of that content are ignored.
 */
#include "menu/auto_scroller.h"

#include "platform/time.h"

namespace nw {

void AutoScroller::Awake() {
    scrollRect_ = GetComponent<ScrollRect>();
    rectTransform_ = GetComponent<RectTransform>();
    if (ScrollRect* s = scrollRect_.Get()) contentPanel_ = s->content;
}

void AutoScroller::Update() { UpdateScrollToSelected(); }

void AutoScroller::UpdateScrollToSelected() {
    GameObject* selected = EventSystem::CurrentSelectedGameObject();
    if (!selected) return;
    ScrollRect* view = scrollRect_.Get();
    RectTransform* own = rectTransform_.Get();
    RectTransform* content = contentPanel_.Get();
    if (!view || !own || !content) {
        ReportAuthoringError("scrollRect", "needs a ScrollRect with a content and a RectTransform on its own object");
        return;
    }
    if (selected->Parent() != &content->GetGameObject()) return;
    RectTransform* item = selected->GetComponent<RectTransform>();
    if (!item) return;
    selectedRectTransform_ = item;

    const float hc = content->Height();
    const float hv = own->Height();
    const float hs = item->Height();
    const float yv = own->GetTransform().LocalPosition().y;
    const float ys = item->GetTransform().LocalPosition().y;
    const float n = view->VerticalNormalizedPosition();
    // A divisor of 0 or less would make the band endless (or turn it inside out): it counts as 1.
    if (spaceJump <= 0) ReportAuthoringError("spaceJump", "must be 1 or more; 1 is used");
    const float j = spaceJump > 0 ? static_cast<float>(spaceJump) : 1.0f;

    const float p = hc - (yv - ys);
    const float span = hc - hv;
    // A list no taller than its view has nowhere to scroll.
    if (!(span > 0)) return;
    // Heights count from the content's bottom. With content 1000, view 400, item 100, spaceJump 2
    // and position 0.5, o is 300 and the band runs from 350 to 650; an item at 800 gives d = 150
    // and a target of 450 / 600 = 0.75.
    const float o = span * n;
    const float upper = o - hs / j + hv;
    const float lower = o + hs / j;
    float d = 0;
    if (p > upper) d = p - upper;
    else if (p < lower) d = p - lower;
    else return;

    const float target = (o + d) / span;
    // At speed 10 and 0.02 s, k is 0.2, so 0.5 heading for 0.75 moves to 0.55. The clamp keeps a
    // frame longer than 0.1 s from overshooting.
    const float k = Clamp01(scrollSpeed * (useRealTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()));
    const Vec2 now = view->NormalizedPosition();
    view->SetNormalizedPosition({now.x + (0 - now.x) * k, now.y + (target - now.y) * k});
}

void AutoScroller::Reflect(TypeBuilder<AutoScroller>& t) {
    NW_FIELD(t, scrollSpeed);
    NW_FIELD(t, spaceJump);
    NW_FIELD(t, useRealTime);
    NW_METHOD(t, UpdateScrollToSelected);
}

}  // namespace nw
