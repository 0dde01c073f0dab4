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
    if (offsets.empty()) {
        ReportAuthoringError("offsets", "must hold at least one entry");
        return;
    }
    Transform* o = origin.Get();
    if (!o) {
        ReportAuthoringError("origin", "needs the spawn point");
        return;
    }
    if (!vidadud) {
        ReportAuthoringError("vidadud", "needs the antagonist template");
        return;
    }
    int i = Random::Range(0, static_cast<int>(offsets.size()));
    // The offset is in world axes: the origin's rotation turns the copy, not where it stands.
    Scene::Instantiate(*vidadud, o->Position() + offsets[static_cast<size_t>(i)], o->Rotation());
}

void VidadudInstancer::Reflect(TypeBuilder<VidadudInstancer>& t) {
    NW_FIELD(t, origin);
    NW_FIELD(t, timer);
    t.Rule("timer", "must be positive", [](const VidadudInstancer& c) { return c.timer > 0; });
    NW_FIELD(t, vidadud);
    NW_FIELD(t, offsets);
    t.Rule("offsets", "must hold at least one entry",
           [](const VidadudInstancer& c) { return !c.offsets.empty(); });
    NW_METHOD(t, InstanceVidadud);
}

}  // namespace nw
