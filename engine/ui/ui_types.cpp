// Registers the interface widgets so scene files can name them.
#include "engine/ui/ui_types.h"
#include "platform/ui.h"

namespace nw {

void RegisterUiTypes(TypeRegistry& r) {
    r.RegisterComponent<Text>("Text", true);
    r.RegisterComponent<Joystick>("Joystick", true);
}

}  // namespace nw
