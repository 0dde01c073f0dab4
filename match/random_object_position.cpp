/*
 * Picks one anchor in Awake and copies its pose to the target, which stays where it was if either
 * reference is empty.
 */
#include "match/random_object_position.h"

namespace nw {

void RandomObjectPosition::Awake() {
    if (!Require<&RandomObjectPosition::positions>()) return;
    // The list check must come first: three anchors allow indices 0 to 2, an empty list none.
    int i = Random::Range(0, static_cast<int>(positions.size()));
    Transform* anchor = positions[static_cast<size_t>(i)].Get();
    if (!anchor) {
        ReportAuthoringError("positions", "names no object");
        return;
    }
    Transform* moved = Require<&RandomObjectPosition::target>();
    if (!moved) return;
    moved->SetPosition(anchor->Position());
    moved->SetRotation(anchor->Rotation());
}

void RandomObjectPosition::Reflect(TypeBuilder<RandomObjectPosition>& t) {
    NW_FIELD(t, target, Required("names no object"));
    NW_FIELD(t, positions, Required());
}

}  // namespace nw
