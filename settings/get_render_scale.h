// Draws the scene at the stored fraction of the window's size (the fixed-DPI factor), unclamped:
// the drawing backend itself refuses a factor of 0 or less.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "settings/preference_keys.h"

namespace nw {

class GetRenderScale : public Component {
public:
    std::string key{prefkeys::kQualityRenderScale.key};
    float rend = 0;  // 0.2..2 by design

    void GetRenderScalling();
    void Awake() override { GetRenderScalling(); }
    static void Reflect(TypeBuilder<GetRenderScale>& t);
};

}  // namespace nw
