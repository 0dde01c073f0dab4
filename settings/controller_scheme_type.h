// Shows the interface variant of the stored control scheme each time it is enabled; the first one
// in the scene also follows the scheme control at once.
#pragma once

#include <vector>

#include "platform/reflect.h"

namespace nw {

class ControllerSchemeType : public Component {
public:
    std::vector<Ref<GameObject>> uiTypes;  // by scheme index, at least three

    void ChangeTheme();
    void OnEnable() override { ChangeTheme(); }
    static void Reflect(TypeBuilder<ControllerSchemeType>& t);
};

}  // namespace nw
