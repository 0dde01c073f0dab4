// Navigation between selectables with the d-pad, the left stick and the arrow keys (the axes the
// device layer names for it), with a repeat while held; submit and cancel to the selection; left
// and right move a selected slider by its step.
#pragma once

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_selection.h"
#include "platform/ui.h"

namespace nw {

struct UiNavigationFrame {
    float x = 0, y = 0;  // the navigation axes, -1..1
    bool submitDown = false;
    bool cancelDown = false;
    float realStep = 0;  // seconds since the last frame (the interface runs while paused)
};

class UiNavigation {
public:
    static constexpr float kDeadZone = 0.5f;       // of an axis before it counts as pressed
    static constexpr float kRepeatDelay = 0.5f;    // seconds held before the first repeat
    static constexpr float kRepeatInterval = 0.1f; // seconds between repeats

    UiNavigation(UiSelection& selection, Log& log) : selection_(selection), log_(log) {}
    void Process(const UiNavigationFrame& frame, World& world, const UiLayout& layout);

    // Where navigation goes from `from` in `direction` (one of the four unit vectors): the
    // neighbour the scene names, else with Automatic the selectable whose centre lies most nearly
    // ahead of the edge of `from` and closest, else nullptr.
    static Selectable* Next(const Selectable& from, Vec2 direction, World& world, const UiLayout& layout);

private:
    void Move(Vec2 direction, World& world, const UiLayout& layout);

    UiSelection& selection_;
    Log& log_;
    Vec2 held_;
    float untilRepeat_ = 0;
};

}  // namespace nw
