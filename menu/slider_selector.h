// The highlight of one slider: the row that holds it (myBaseTransform) grows while the slider is
// the current selection, and the row's picture and every label of txts ease to the selected
// colours; otherwise back to the standard ones. Selected and Deselect come from the slider's
// select and deselect events, wired in the scene.
#pragma once

#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class SliderSelector : public Component {
public:
    Ref<RectTransform> myBaseTransform;
    Ref<Slider> slid;
    Ref<Image> mainImage;
    Color standardColor{0, 0, 0, 0};
    Color selectedColor{1, 1, 1, 1};
    float speedUpColor = 10;  // per second of step time
    bool isFirstButton = false;
    bool useDeltaTime = true;  // false: the physics step, so it animates while paused
    Vec2 originalScale{1, 1};
    Vec2 SelectedSize{1.1f, 1.1f};
    float speedGrow = 10;  // per second of step time
    std::vector<Ref<Text>> txts;
    Color standardTxtColor{1, 1, 1, 1};
    Color selectedTxtColor{0, 0, 0, 1};
    bool selected = false;

    void Selected() { selected = true; }
    void Deselect() { selected = false; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<SliderSelector>& t);

private:
    void SelectIfFirst();
};

}  // namespace nw
