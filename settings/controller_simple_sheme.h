// Like ControllerSchemeType, but only when enabled and only with a gamepad connected: on the
// touch path it always shows variant 0, whatever scheme is stored.
#pragma once

#include <vector>

#include "platform/reflect.h"

namespace nw {

class ControllerSimpleSheme : public Component {
public:
    std::vector<Ref<GameObject>> uiTypes;  // by scheme index, at least three

    void ChangeTheme();
    void OnEnable() override;
    static void Reflect(TypeBuilder<ControllerSimpleSheme>& t);
};

}  // namespace nw
