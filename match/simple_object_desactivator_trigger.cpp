#include "match/simple_object_desactivator_trigger.h"

#include "match/tags.h"
#include "platform/physics.h"

namespace nw {

void SimpleObjectDesactivatorTrigger::SetAll(bool active) {
    for (const auto& ref : objectsAttached) {
        if (GameObject* o = ref.Get()) o->SetActive(active);
    }
}

// Presence is not counted: a second player entering hides again, the first to leave shows again.
void SimpleObjectDesactivatorTrigger::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject().CompareTag(tags::kPlayer)) SetAll(false);
}

void SimpleObjectDesactivatorTrigger::OnTriggerExit(Collider& other) {
    if (other.GetGameObject().CompareTag(tags::kPlayer)) SetAll(true);
}

void SimpleObjectDesactivatorTrigger::Reflect(TypeBuilder<SimpleObjectDesactivatorTrigger>& t) {
    NW_FIELD(t, objectsAttached);
}

}  // namespace nw
