/*
 * Exposes the texts to reflection, so asset data can fill them.
 */
#include "settings/translation.h"

namespace nw {

void Translation::Reflect(TypeBuilder<Translation>& t) { NW_FIELD(t, texts); }

}  // namespace nw
