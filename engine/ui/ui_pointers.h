// The mouse and the touches as pointer events: enter and exit for the mouse's hover; down, up and
// click; drags past a threshold (or at once for widgets that ask); the wheel as scroll. Each event
// goes to the object hit (the topmost drawn under the pointer) or its nearest ancestor that takes
// it; up and click go to the object that took the press, the drag to the one that took its start.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_selection.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace nw {

// This frame's pointers as the device layer reports them.
struct UiPointerFrame {
    Vec2 mouse;
    std::array<bool, 3> mouseHeld{};  // left, right, middle
    Vec2 scroll;                      // wheel notches, y up
    std::span<const Touch> touches;
};

class UiPointers {
public:
    static constexpr float kDragThreshold = 10;  // window pixels from the press before a drag starts

    UiPointers(UiSelection& selection, Log& log) : selection_(selection), log_(log) {}
    void Process(const UiPointerFrame& frame, const UiLayout& layout);

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool seen = false;
        bool dragging = false;
        bool dragAtOnce = false;
        bool eligibleForClick = false;
        Vec2 position, pressPosition;
        Ref<GameObject> press, drag;
    };
    void Press(Pointer& p, Vec2 at, const UiLayout& layout);
    void Move(Pointer& p, Vec2 at);
    void Release(Pointer& p, Vec2 at, const UiLayout& layout, bool click);
    void Hover(Vec2 at, const UiLayout& layout);
    void Touches(std::span<const Touch> touches, const UiLayout& layout);
    PointerEventData EventOf(const Pointer& p, Vec2 delta) const;

    UiSelection& selection_;
    Log& log_;
    std::array<Pointer, 3> mouse_{};
    std::vector<Pointer> touches_;
    Ref<GameObject> hovered_;
};

}  // namespace nw
