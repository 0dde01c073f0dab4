// The text label (platform/ui.h).
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

void Text::Reflect(TypeBuilder<Text>& t) {
    NW_FIELD(t, text);
    NW_FIELD(t, color);
    NW_FIELD(t, fontSize);
}

}  // namespace nw
