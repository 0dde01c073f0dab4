/*
 * Passes the button's press straight to Input and keeps no state of its own.
 */
#include "settings/reset_bindings.h"

#include "platform/input.h"

namespace nw {

void ResetBindings::ResetAll() { Input::ResetAllBindings(); }

void ResetBindings::Reflect(TypeBuilder<ResetBindings>& t) { NW_METHOD(t, ResetAll); }

}  // namespace nw
