// Sets every active canvas scaler's width-or-height match to the stored UI scale (0 width,
// 1 height), at creation and when the UI-scale control asks.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/preference_keys.h"

namespace nw {

class GetUiScale : public Component {
public:
    std::vector<Ref<CanvasScaler>> scalers;
    std::string key{prefkeys::kUiScale.key};
    float dim = 0;

    void Resize();
    void Awake() override { Resize(); }
    static void Reflect(TypeBuilder<GetUiScale>& t);

private:
    std::vector<CanvasScaler*> found_;
};

}  // namespace nw
