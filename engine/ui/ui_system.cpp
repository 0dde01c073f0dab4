/*
 * Runs the interface's two steps on shared state: input is tested against the rectangles of the
 * last layout, and LayOut later replaces those and rebuilds the draw list from them.
 */
#include "engine/ui/ui_system.h"

#include "engine/ui/ui_draw_builder.h"

namespace nw {

UiSystem::UiSystem(World& world, Log& log)
    : world_(world), text_(log), layout_(text_), selection_(log), pointers_(selection_, log),
      navigation_(selection_, log) {}

void UiSystem::HandleInput(const UiFrameInput& input, int width, int height) {
    realStep_ = input.navigation.realStep;
    // A resized window also needs new rectangles, or the pointer would be tested against the old
    // size.
    if (!layout_.Laid() || layout_.Width() != width || layout_.Height() != height) layout_.Run(world_, width, height);
    pointers_.Process(input.pointers, layout_);
    navigation_.Process(input.navigation, world_, layout_);
    Glide(realStep_);
}

void UiSystem::LayOut(int width, int height) {
    layout_.Run(world_, width, height);
    BuildDrawList(layout_, text_, drawList_);
}

void UiSystem::SetDirection(LayoutDirection direction) {
    if (direction == direction_) return;
    direction_ = direction;
    const bool mirrored = direction == LayoutDirection::RightToLeft;
    layout_.SetMirrored(mirrored);
    text_.SetRightToLeft(mirrored);
    // The rectangles still stand the old way round; forgetting them makes the next input step lay
    // out first.
    layout_.Forget();
}

void UiSystem::Glide(float dt) {
    for (Component* c : world_.ComponentsOfType(TypeIdOf<ScrollRect>())) {
        if (c->IsActiveAndEnabled()) static_cast<ScrollRect*>(c)->Glide(dt);
    }
}

}  // namespace nw
