// The interface toolkit's state and its two moments in the frame. At the input step (after the
// devices) it turns pointers and navigation into events, and lets scroll views glide; before
// drawing it lays out every canvas at the window's size and builds the draw list. Both run
// headless too. The engine owns one and installs it for the widgets and EventSystem::*.
#pragma once

#include "engine/core/current.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_pointers.h"
#include "engine/ui/ui_selection.h"
#include "engine/ui/ui_text.h"

namespace nw {

struct UiFrameInput {
    UiPointerFrame pointers;
    UiNavigationFrame navigation;
};

class UiSystem {
public:
    UiSystem(World& world, Log& log);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* CurrentOrNull() { return Current<UiSystem>::Get(); }

    // The input step: pointer events, navigation, submit and cancel, then the scroll views'
    // glide. A scene not laid out yet is laid out first, so its first frame hits what it shows.
    void HandleInput(const UiFrameInput& input, int width, int height);
    // Before drawing: the layout of every canvas and the draw list.
    void LayOut(int width, int height);
    // A new scene: its rectangles are not known until it is laid out.
    void SceneLoaded() { layout_.Forget(); }
    // Which way the interface reads; a change is laid out again before the next pointer.
    void SetDirection(LayoutDirection direction);
    LayoutDirection Direction() const { return direction_; }

    UiSelection& Selection() { return selection_; }
    const UiSelection& Selection() const { return selection_; }
    const UiLayout& Layout() const { return layout_; }
    UiText& Text() { return text_; }
    const UiDrawList& DrawList() const { return drawList_; }
    // The real step of the frame being run (drags measure their speed with it).
    float RealStep() const { return realStep_; }

private:
    void Glide(float dt);

    World& world_;
    UiText text_;
    UiLayout layout_;
    UiSelection selection_;
    UiPointers pointers_;
    UiNavigation navigation_;
    UiDrawList drawList_;
    float realStep_ = 0;
    LayoutDirection direction_ = LayoutDirection::LeftToRight;
    Current<UiSystem>::Install installed_{*this};
};

}  // namespace nw
