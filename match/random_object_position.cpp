#include "match/random_object_position.h"

namespace nw {

void RandomObjectPosition::Awake() {
    if (positions.empty()) {
        ReportAuthoringError("positions", "must hold at least one entry");
        return;
    }
    int i = Random::Range(0, static_cast<int>(positions.size()));
    Transform* anchor = positions[static_cast<size_t>(i)].Get();
    Transform* moved = target.Get();
    if (!anchor || !moved) {
        ReportAuthoringError(anchor ? "target" : "positions", "names no object");
        return;
    }
    moved->SetPosition(anchor->Position());
    moved->SetRotation(anchor->Rotation());
}

void RandomObjectPosition::Reflect(TypeBuilder<RandomObjectPosition>& t) {
    NW_FIELD(t, target);
    NW_FIELD(t, positions);
    t.Rule("positions", "must hold at least one entry",
           [](const RandomObjectPosition& c) { return !c.positions.empty(); });
}

}  // namespace nw
