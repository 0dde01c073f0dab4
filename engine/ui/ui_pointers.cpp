/*
 * Turns the state of the mouse and the fingers into pointer events. Each mouse button and each
 * finger has its own Pointer: Press records who gets the press and the drag, Move starts and feeds
 * the drag, and Release ends both and resets the record. Process handles hovering first, then
 * buttons, scrolling and touches. Targets are held as references and looked up again between
 * calls, since a handler may do away with an object.
 */
#include "engine/ui/ui_pointers.h"

#include "engine/ui/ui_dispatch.h"

namespace nw {

namespace {
bool AnyTakes(const GameObject& obj, uint32_t event) {
    for (const auto& c : obj.Components()) {
        if (Takes(*c, event)) return true;
    }
    return false;
}
}  // namespace

void UiPointers::Process(const UiPointerFrame& frame, const UiLayout& layout) {
    Hover(frame.mouse, layout);
    for (int b = 0; b < 3; ++b) {
        Pointer& p = mouse_[static_cast<size_t>(b)];
        // Buttons 0, 1 and 2 report as pointers -1, -2 and -3; hovering and scrolling use -1 as
        // well.
        p.id = -(b + 1);
        const bool held = frame.mouseHeld[static_cast<size_t>(b)];
        // Presses and releases are found by comparing the button's state with p.down, so each
        // change is acted on once.
        if (held && !p.down) Press(p, frame.mouse, layout);
        else if (held) Move(p, frame.mouse);
        else if (p.down) Release(p, frame.mouse, layout, true);
    }
    if (frame.scroll.x != 0 || frame.scroll.y != 0) {
        if (GameObject* h = HandlerOf(layout.Hit(frame.mouse), UiEvents::Scroll)) {
            PointerEventData e;
            e.pointerId = -1;
            e.position = e.pressPosition = frame.mouse;
            e.scrollDelta = frame.scroll;
            Send(*h, UiEvents::Scroll, log_, [&](Component& c) { c.OnScroll(e); });
        }
    }
    Touches(frame.touches, layout);
}

void UiPointers::Touches(std::span<const Touch> touches, const UiLayout& layout) {
    for (Pointer& p : touches_) p.seen = false;
    for (const Touch& t : touches) {
        size_t i = 0;
        while (i < touches_.size() && touches_[i].id != t.fingerId) ++i;
        // A slot outlives its finger, because Release only resets it, and serves the next touch
        // with the same id.
        if (i == touches_.size()) {
            touches_.emplace_back();
            touches_.back().id = t.fingerId;
        }
        // Taken after the possible growth of touches_, which would leave an earlier reference
        // dangling.
        Pointer& p = touches_[i];
        p.seen = true;
        switch (t.phase) {
        case TouchPhase::Began:
            // A new touch on a finger still down means that its end was not seen: the old press is
            // closed where it last was, without a click.
            if (p.down) Release(p, p.position, layout, false);
            Press(p, t.position, layout);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!p.down) Press(p, t.position, layout);
            else Move(p, t.position);
            break;
        case TouchPhase::Ended:
            // A tap that began and ended between two frames is a press and a release now.
            if (!p.down) Press(p, t.position, layout);
            Release(p, t.position, layout, true);
            break;
        case TouchPhase::Canceled:
            // A cancelled touch gives no click, though Release still sends PointerUp and, if a
            // drag was under way, EndDrag.
            if (p.down) Release(p, t.position, layout, false);
            break;
        }
    }
    // A finger that left the list without ending (a scene change, a lost lift) is let go.
    for (Pointer& p : touches_) {
        if (!p.seen && p.down) Release(p, p.position, layout, false);
    }
}

PointerEventData UiPointers::EventOf(const Pointer& p, Vec2 delta) const {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    return e;
}

void UiPointers::Hover(Vec2 at, const UiLayout& layout) {
    GameObject* now = HandlerOf(layout.Hit(at), UiEvents::PointerEnter | UiEvents::PointerExit);
    GameObject* before = hovered_.Get();
    // Handlers are compared, not the objects hit, so moving between two objects with the same
    // handler sends nothing.
    if (now == before) return;
    hovered_ = Ref<GameObject>(now);
    PointerEventData e;
    e.pointerId = -1;
    e.position = e.pressPosition = at;
    if (before) Send(*before, UiEvents::PointerExit, log_, [&](Component& c) { c.OnPointerExit(e); });
    if (now) Send(*now, UiEvents::PointerEnter, log_, [&](Component& c) { c.OnPointerEnter(e); });
}

void UiPointers::Press(Pointer& p, Vec2 at, const UiLayout& layout) {
    p.down = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.position = p.pressPosition = at;
    GameObject* hit = layout.Hit(at);
    // Pressing anything but the selection's own widget lets the selection go; a selectable that is
    // pressed then selects itself.
    if (HandlerOf(hit, UiEvents::Select) != selection_.Current()) selection_.Select(nullptr);
    GameObject* down = HandlerOf(hit, UiEvents::PointerDown);
    // An object that takes only clicks is remembered as well, since Release compares the press
    // with the click's handler.
    p.press = Ref<GameObject>(down ? down : HandlerOf(hit, UiEvents::PointerClick));
    GameObject* drag = HandlerOf(hit, UiEvents::Drag);
    p.drag = Ref<GameObject>(drag);
    p.dragAtOnce = drag && AnyTakes(*drag, UiEvents::DragAtOnce);
    const PointerEventData e = EventOf(p, {});
    // Sent last, after the old selection was let go, so a widget that selects itself on the press
    // stays selected.
    if (down) Send(*down, UiEvents::PointerDown, log_, [&](Component& c) { c.OnPointerDown(e); });
}

void UiPointers::Move(Pointer& p, Vec2 at) {
    const Vec2 delta = at - p.position;
    if (delta.x == 0 && delta.y == 0) return;
    // Updated even when nothing is dragged, so that the next delta covers only the latest
    // movement.
    p.position = at;
    GameObject* drag = p.drag.Get();
    if (!drag) return;
    if (!p.dragging) {
        // Measured from the point of the press, not from the last position, so a slow drag in
        // small steps still gets past the threshold.
        if (!p.dragAtOnce && (at - p.pressPosition).Length() < kDragThreshold) return;
        p.dragging = true;
        const PointerEventData begin = EventOf(p, delta);
        Send(*drag, UiEvents::BeginDrag, log_, [&](Component& c) { c.OnBeginDrag(begin); });
        // A drag taken by another object than the press (a list under a button) ends the press.
        if (GameObject* press = p.press.Get(); press && press != drag) {
            Send(*press, UiEvents::PointerUp, log_, [&](Component& c) { c.OnPointerUp(begin); });
            // With the press gone, Release sends neither a second PointerUp nor a click. When one
            // object takes both press and drag, this is skipped and a click can still follow the
            // drag.
            p.press.Reset();
            p.eligibleForClick = false;
        }
    }
    const PointerEventData e = EventOf(p, delta);
    // Looked up again because the handlers called above may have destroyed the object.
    if (GameObject* d = p.drag.Get()) Send(*d, UiEvents::Drag, log_, [&](Component& c) { c.OnDrag(e); });
}

void UiPointers::Release(Pointer& p, Vec2 at, const UiLayout& layout, bool click) {
    // Takes in the last stretch of movement first. It may itself start a drag that ends the press,
    // so the press is read only afterwards.
    Move(p, at);
    const PointerEventData e = EventOf(p, {});
    GameObject* press = p.press.Get();
    if (press) Send(*press, UiEvents::PointerUp, log_, [&](Component& c) { c.OnPointerUp(e); });
    // A click needs the press to end over the same handler it began on; sliding off a button and
    // letting go sends only PointerUp.
    if (click && press && p.eligibleForClick && HandlerOf(layout.Hit(at), UiEvents::PointerClick) == press) {
        Send(*press, UiEvents::PointerClick, log_, [&](Component& c) { c.OnPointerClick(e); });
    }
    if (GameObject* drag = p.drag.Get(); drag && p.dragging) {
        Send(*drag, UiEvents::EndDrag, log_, [&](Component& c) { c.OnEndDrag(e); });
    }
    // The id has to survive the reset, as Touches finds a finger's slot by it.
    const int id = p.id;
    p = Pointer();
    p.id = id;
}

}  // namespace nw
