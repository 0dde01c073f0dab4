// A button of the touch controls: while a finger holds it, the named input button is held, as its
// key or pad button would be ("Run", "Action", "FlashLight"), and its picture shows `pressedColor`.
// `onDown` and `onUp` call what the scene wires at the press and the release.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class TouchButton : public Component {
public:
    std::string buttonName;  // the named input button it holds
    Ref<Image> image;        // the picture that shows the press (none: nothing changes)
    Color pressedColor{1, 1, 1, 0.6f};
    UiEvent onDown;
    UiEvent onUp;
    bool held = false;

    uint32_t InterfaceEvents() const override { return UiEvents::PointerDown | UiEvents::PointerUp; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // Hidden mid-press it hears no release: it lets go itself, so nothing stays held.
    void OnDisable() override;
    static void Reflect(TypeBuilder<TouchButton>& t);

private:
    void Release();
    int pointer_ = 0;
    Color restColor_;
};

}  // namespace nw
