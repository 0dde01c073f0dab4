/*
 * Finds the canvas scalers anew on each Resize and writes the stored scale to them, so one that
 * appears later needs another call.
 */
#include "settings/get_ui_scale.h"

namespace nw {

void GetUiScale::Resize() {
    dim = prefkeys::ReadFloat(prefkeys::kUiScale);
    Scene::FindAll(found_);
    // The raw pointers in `found_` are used only within this call; `scalers` keeps references.
    scalers.assign(found_.begin(), found_.end());
    for (CanvasScaler* s : found_) s->matchWidthOrHeight = dim;
}

void GetUiScale::Reflect(TypeBuilder<GetUiScale>& t) {
    NW_FIELD(t, scalers, FieldAccess::Runtime);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, dim, FieldAccess::Runtime);
    NW_METHOD(t, Resize);
}

}  // namespace nw
