// The time-mode manager: UpdateButtons collects every selector on an active object and sets
// whether it eases by the frame's scaled step (DeltaTime) or by the physics step (FixedDeltaTime,
// which keeps the highlights moving while the game is paused).
#pragma once

#include <array>
#include <vector>

#include "menu/button_selector.h"
#include "menu/slider_selector.h"
#include "platform/reflect.h"

namespace nw {

class GetAllButtonsAndSliders : public Component {
public:
    enum class TimeModes { DeltaTime = 0, FixedDeltaTime = 1 };

    TimeModes timeMode = TimeModes::DeltaTime;
    std::vector<Ref<ButtonSelector>> myButtons;
    std::vector<Ref<SliderSelector>> mySldiers;

    void UpdateButtons();
    static void Reflect(TypeBuilder<GetAllButtonsAndSliders>& t);
};

template <>
struct EnumNames<GetAllButtonsAndSliders::TimeModes> {
    static constexpr std::array names{"DeltaTime", "FixedDeltaTime"};
};

}  // namespace nw
