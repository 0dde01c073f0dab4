// The highlight of one button: while it is the current selection its rectangle grows to
// SelectedSize and its picture and label ease to the selected colours; otherwise back to the
// standard ones. Selected and Deselect come from the button's select and deselect events, wired
// in the scene. With isFirstButton it makes its button the selection when it is enabled.
#pragma once

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class ButtonSelector : public Component {
public:
    Ref<Button> btn;
    Ref<Image> mainImage;
    Color standardColor{0, 0, 0, 0};
    Color selectedColor{1, 1, 1, 1};
    float speedUpColor = 10;  // per second of step time
    bool isFirstButton = false;
    bool useDeltaTime = true;  // false: the physics step, so it animates while paused
    Vec2 originalScale{1, 1};
    Vec2 SelectedSize{1.1f, 1.1f};
    float speedGrow = 10;  // per second of step time
    Ref<Text> txt;
    Color standardTxtColor{1, 1, 1, 1};
    Color selectedTxtColor{0, 0, 0, 1};
    bool selected = false;

    void Selected() { selected = true; }
    void Deselect() { selected = false; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<ButtonSelector>& t);

private:
    void SelectIfFirst();
};

}  // namespace nw
