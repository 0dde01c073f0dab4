#include "player/surface_step.h"

#include "platform/physics.h"
#include "platform/time.h"

namespace nw {

int TakeSurfaceStep(const Component& owner, const SurfaceStep& step, float& next) {
    // One draw per list on every step, hit or not, so the random sequence does not depend on
    // the ground below.
    std::array<int, kSurfaceCount> drawn{};
    for (int k = 0; k < kSurfaceCount; ++k) {
        const auto* list = step.clips[static_cast<size_t>(k)];
        const int size = list ? static_cast<int>(list->size()) : 0;
        drawn[static_cast<size_t>(k)] = Random::Range(0, size);
    }

    // Before the next step is due nothing can sound, whatever the ray meets, so the ray is only
    // cast then (or when the tag list is malformed, whose report needs a hit).
    const float now = Time::GameTime();
    const bool tagsFormed = step.tags && step.tags->size() >= static_cast<size_t>(kSurfaceCount);
    if (!(now > next) && tagsFormed) return -1;

    RaycastHit hit;
    if (!Physics::Raycast(step.origin, step.down, hit, step.length, kDefaultRaycastLayers,
                          QueryTriggers::UseGlobal)) {
        return -1;
    }
    if (!step.gatesOpen || !hit.object) return -1;
    if (!tagsFormed) {
        owner.ReportAuthoringError(step.tagsField, "must hold six surface tags");
        return -1;
    }

    for (int k = 0; k < kSurfaceCount; ++k) {
        const size_t slot = static_cast<size_t>(k);
        if (!hit.object->CompareTag((*step.tags)[slot]) || !(now > next)) continue;
        // Moving `next` on at the first match keeps a tag listed twice to one sound.
        next = now + 1 / step.rate;
        const auto* list = step.clips[slot];
        const size_t index = static_cast<size_t>(drawn[slot]);
        if (!list || index >= list->size()) {
            owner.ReportAuthoringError(step.clipFields[slot], "must hold at least one entry");
        } else if (!step.source) {
            owner.ReportAuthoringError(step.sourceField, "needs the audio source for the steps");
        } else {
            step.source->PlayOneShot((*list)[index], 1);
        }
        return k;
    }
    return -1;
}

}  // namespace nw
