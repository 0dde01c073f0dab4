// What both selectors share: the highlight of one selectable. While it is the current selection
// its picture and labels ease to the selected colours and a rectangle grows to SelectedSize;
// otherwise back to the standard ones. Selected and Deselect come from the selectable's select and
// deselect events, wired in the scene. With isFirstButton it makes its selectable the selection
// when it is enabled. Each selector names its selectable, labels and growing rectangle.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace nw {

namespace highlight {

// The frame's scaled step, or the physics step length (which the time scale does not stop).
float StepTime(bool useDeltaTime);
// c <- c + (target - c) * k for each channel, k clamped to 0..1.
void EaseColor(Graphic& g, Color target, float k);
// The object's local scale (x, y) eased towards `target` by `k`; its depth written as 0.
void EaseScale(Transform& t, Vec2 target, float k);

}  // namespace highlight

class SelectionHighlight : public Component {
public:
    Ref<Image> mainImage;
    Color standardColor{0, 0, 0, 0};
    Color selectedColor{1, 1, 1, 1};
    float speedUpColor = 10;  // per second of step time
    bool isFirstButton = false;
    bool useDeltaTime = true;  // false: the physics step, so it animates while paused
    Vec2 originalScale{1, 1};
    Vec2 SelectedSize{1.1f, 1.1f};
    float speedGrow = 10;  // per second of step time
    Color standardTxtColor{1, 1, 1, 1};
    Color selectedTxtColor{0, 0, 0, 1};
    bool selected = false;

    // `selected` follows through the selectable's events, not from selecting it here.
    void Selected() { selected = true; }
    void Deselect() { selected = false; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

protected:
    // The selectable to select when this is the first; nullptr (reported) when unset.
    virtual Selectable* OwnSelectable() = 0;
    virtual void EaseLabels(Color target, float k) = 0;
    // The transform that grows; nullptr (reported) when unset.
    virtual Transform* GrowingTransform() = 0;

private:
    void SelectIfFirst();
};

}  // namespace nw
