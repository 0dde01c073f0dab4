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
    t.Field<&NatureEmision::mainColor>("mainColor");
    t.Field<&NatureEmision::commons>("commons");
    t.Field<&NatureEmision::turbulenceArea>("turbulenceArea");
}

}  // namespace nw
