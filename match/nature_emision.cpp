/*
 * Pushes both values into the materials once, at Awake, skipping null entries; later changes to
 * the fields do not reach them.
 */
#include "match/nature_emision.h"

namespace nw {

void NatureEmision::Awake() {
    for (Material* m : commons) {
        if (!m) continue;
        m->SetColor("_MainColor", mainColor);
        m->SetFloat("_Turbulence", turbulenceArea);
    }
}

void NatureEmision::Reflect(TypeBuilder<NatureEmision>& t) {
    NW_FIELD(t, mainColor);
    NW_FIELD(t, commons);
    NW_FIELD(t, turbulenceArea);
}

}  // namespace nw
