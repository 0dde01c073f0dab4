// Picks a full-screen mode from the display's list, lowest first, by the stored step counted from
// the end: 2 the last mode, 1 the one before, 0 the one before that. Step 3 (what an empty store
// gives) keeps the window as it is: it names no mode inside the list. Runs once, at creation.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "settings/preference_keys.h"

namespace nw {

class GetResolutionScale : public Component {
public:
    std::string key{prefkeys::kResolutionScale.key};
    int value = 0;
    std::vector<std::string> MyResolutions;  // "1920x1080 : 60", in the display's order
    int totalRes = 0;

    void ApplyResolution();
    void Awake() override { ApplyResolution(); }
    static void Reflect(TypeBuilder<GetResolutionScale>& t);

private:
    std::vector<std::string> resS;
};

}  // namespace nw
