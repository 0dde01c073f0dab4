// The hint bar of the controls list while a row waits for a press: the pad's usual "Choose" and
// "Back" would be taken as the new binding then, so they give way to the hint of the one input
// that cancels the wait (the pad's View / Share; the keyboard's Escape is named by the row).
// Put on the hint bar; `usual` are the hints shown otherwise, `waiting` the ones shown instead.
#pragma once

#include <vector>

#include "platform/reflect.h"

namespace nw {

class BindingWaitHints : public Component {
public:
    std::vector<Ref<GameObject>> usual;
    std::vector<Ref<GameObject>> waiting;

    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<BindingWaitHints>& t);

private:
    void Show(bool wait);
    int shown_ = -1;  // -1 not yet, 0 usual, 1 waiting
};

}  // namespace nw
