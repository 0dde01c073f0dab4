/*
 * Copies the stored setting into `postValue` and enables the listed components only when it is
 * exactly 1, so a stored 2 counts as off.
 */
#include "settings/get_post_processing.h"

#include "settings/component_switch.h"

namespace nw {

void GetPostProcessing::UpdatePostProcessingState() {
    postValue = prefkeys::ReadInt(prefkeys::kRenderPostProcessing);
    SetAllEnabled(postProcessingScripts, postValue == 1);
}

void GetPostProcessing::Reflect(TypeBuilder<GetPostProcessing>& t) {
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, postValue, FieldAccess::Runtime);
    NW_FIELD(t, postProcessingScripts);
    NW_METHOD(t, UpdatePostProcessingState);
}

}  // namespace nw
