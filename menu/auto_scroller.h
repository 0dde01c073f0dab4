// Keeps the current selection in view in a vertical list: when the selected item (a direct child
// of the scroll view's content) lies outside a band that keeps item height / spaceJump from the
// view's top and bottom edges, the list eases towards the band's edge. Sits on the scroll view.
#pragma once

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class AutoScroller : public Component {
public:
    float scrollSpeed = 10;  // per second of scaled frame time
    int spaceJump = 2;       // the edge margin is the item's height divided by this
    // Scroll by real time instead, so a list in the pause menu follows while the game stands.
    bool useRealTime = false;

    void Awake() override;
    void Update() override;
    void UpdateScrollToSelected();
    static void Reflect(TypeBuilder<AutoScroller>& t);

private:
    Ref<ScrollRect> scrollRect_;
    Ref<RectTransform> rectTransform_;
    Ref<RectTransform> contentPanel_;
    Ref<RectTransform> selectedRectTransform_;
};

}  // namespace nw
