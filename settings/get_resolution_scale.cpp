/*
 * Reads the stored step, rebuilds the printable list of display modes and, for steps 0 to 2,
 * switches to one of the last three modes. The list comes before the step check, so
 * `MyResolutions` and `totalRes` are filled even when the window is kept.
 */
#include "settings/get_resolution_scale.h"

#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/rendering.h"

namespace nw {

void GetResolutionScale::ApplyResolution() {
    value = Prefs::GetInt(key, prefkeys::kResolutionScale.defaultValue);
    const auto modes = Screen::Resolutions();
    resS.clear();
    for (const Screen::Resolution& r : modes) {
        resS.push_back(std::to_string(r.width) + "x" + std::to_string(r.height) + " : " +
                       std::to_string(r.refreshRate));
    }
    MyResolutions = resS;
    totalRes = static_cast<int>(MyResolutions.size());
    if (value < 0 || value > 2) return;  // 3 keeps the window; anything else is not a step
    // With 10 modes, step 2 gives index 9 and step 0 gives 7; with 2 modes, step 1 gives 0 but
    // step 0 gives -1 and is dropped below.
    const int index = totalRes - 3 + value;
    if (index < 0) return;  // the list is shorter than the step needs
    const Screen::Resolution& mode = modes[static_cast<size_t>(index)];
    Screen::SetResolution(mode.width, mode.height, true);
    Debug::Log("Screen Resolution is" + std::to_string(mode.width) + "X" + std::to_string(mode.height));
}

void GetResolutionScale::Reflect(TypeBuilder<GetResolutionScale>& t) {
    NW_FIELD(t, key);
    NW_FIELD(t, value, FieldAccess::Runtime);
    NW_FIELD(t, MyResolutions, FieldAccess::Runtime);
    NW_FIELD(t, totalRes, FieldAccess::Runtime);
    NW_METHOD(t, ApplyResolution);
}

}  // namespace nw
