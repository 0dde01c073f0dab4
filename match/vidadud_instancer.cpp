#include "match/vidadud_instancer.h"

namespace nw {

void VidadudInstancer::Start() {
    // A zero period would spawn without end within one frame; a negative one never.
    if (!(timer > 0)) {
        ReportAuthoringError("timer", "must be positive");
        return;
    }
    InvokeRepeating<&VidadudInstancer::InstanceVidadud>(timer, timer);
}

void VidadudInstancer::InstanceVidadud() {
    if (!Require<&VidadudInstancer::offsets>()) return;
    Transform* o = Require<&VidadudInstancer::origin>();
    if (!o) return;
    if (!Require<&VidadudInstancer::vidadud>()) return;
    int i = Random::Range(0, static_cast<int>(offsets.size()));
    // The offset is in world axes: the origin's rotation turns the copy, not where it stands.
    Scene::Instantiate(*vidadud, o->Position() + offsets[static_cast<size_t>(i)], o->Rotation());
}

void VidadudInstancer::Reflect(TypeBuilder<VidadudInstancer>& t) {
    NW_FIELD(t, origin, Required("needs the spawn point"));
    NW_FIELD(t, timer);
    t.Rule("timer", "must be positive", [](const VidadudInstancer& c) { return c.timer > 0; });
    NW_FIELD(t, vidadud, Required("needs the antagonist template"));
    NW_FIELD(t, offsets, Required());
    NW_METHOD(t, InstanceVidadud);
}

}  // namespace nw
