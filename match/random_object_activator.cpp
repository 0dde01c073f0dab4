#include "match/random_object_activator.h"

namespace nw {

void RandomObjectActivator::Start() {
    if (!Require<&RandomObjectActivator::objects>()) return;
    // The others keep whatever state the scene gave them.
    int i = Random::Range(0, static_cast<int>(objects.size()));
    if (GameObject* o = objects[static_cast<size_t>(i)].Get()) o->SetActive(true);
    else ReportAuthoringError("objects", "an entry names no object");
}

void RandomObjectActivator::Reflect(TypeBuilder<RandomObjectActivator>& t) {
    NW_FIELD(t, objects, Required());
}

}  // namespace nw
