/*
 * Loads the stored rate into the slider on enable, and on a change stores it, relabels and calls
 * GetFrames. OnEnable must run first, since it is what fills `slid`.
 */
#include "settings/save_fps.h"

#include "platform/prefs.h"
#include "settings/simple_frame_rate.h"
#include "settings/slider_control.h"

namespace nw {

void SaveFps::OnEnable() {
    Slider* s = TakeOwnSlider(*this, slid);
    if (!s) return;
    s->SetValueWithoutNotify(static_cast<float>(Prefs::GetInt(key, prefkeys::kRenderingFps.defaultValue)));
    // Label reads the slider rather than the store, so it runs after the value is set.
    Label();
}

void SaveFps::SaveFrames() {
    Slider* s = slid.Get();
    if (!s) {
        ReportAuthoringError("slid", "needs a Slider on its own object");
        return;
    }
    // Stored before GetFrames is called, so a read of the store there finds the new rate; 59.9 is
    // stored as 59.
    Prefs::SetInt(key, prefkeys::SliderToStoredInt(s->Value()));
    Label();
    CallFirstApplier<SimpleFrameRate, &SimpleFrameRate::GetFrames>();
}

void SaveFps::Label() {
    const Slider* s = slid.Get();
    if (!s) return;
    settings_labels::Set(*this, txt, settings_labels::Number(s->Value()));
}

void SaveFps::Reflect(TypeBuilder<SaveFps>& t) {
    NW_FIELD(t, slid, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, txt);
    NW_METHOD(t, SaveFrames);
}

}  // namespace nw
