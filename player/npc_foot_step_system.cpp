/*
 * Requests footsteps for an animated figure: Update checks an animation float, then fills a
 * SurfaceStep from the component's fields and passes it to TakeSurfaceStep with nextFoot, which
 * lasts between frames.
 */
#include "player/npc_foot_step_system.h"

#include "player/surface_step.h"

namespace nw {

namespace {
constexpr float kAdvanceThreshold = 0.1f;  // the gating animation float must reach this
}

void NpcFootStepSystem::Update() {
    const Animator* a = Require<&NpcFootStepSystem::anim>();
    if (!a) return;
    // Returning here leaves nextFoot as it was. This check does the gating, so gatesOpen is not
    // set below.
    if (a->GetFloat(keyAdvanceAnim) < kAdvanceThreshold) return;

    const Transform& self = GetTransform();
    SurfaceStep step;
    // The offset stays in world axes while the ray follows the object's own down, so tilting the
    // object turns the ray but not the offset.
    step.origin = self.Position() + offset;
    step.down = -self.Up();
    step.length = groundDistance;
    step.rate = footStepSpeed;
    step.tags = &validTags;
    step.tagsField = "validTags";
    // Keep this order in step with validTags and the names below.
    step.clips = {&grass, &concrete, &wood, &water, &metal, &dirt};
    step.clipFields = {"grass", "concrete", "wood", "water", "metal", "dirt"};
    step.source = source.Get();
    step.sourceField = "source";
    TakeSurfaceStep(*this, step, nextFoot);
}

void NpcFootStepSystem::Reflect(TypeBuilder<NpcFootStepSystem>& t) {
    NW_FIELD(t, anim, Required("needs the antagonist's animation controller"));
    NW_FIELD(t, keyAdvanceAnim);
    NW_FIELD(t, footStepSpeed);
    NW_FIELD(t, offset);
    NW_FIELD(t, groundDistance);
    NW_FIELD(t, nextFoot, FieldAccess::Runtime);
    NW_FIELD(t, source);
    NW_FIELD(t, validTags);
    t.Rule("validTags", "must hold six surface tags",
           [](const NpcFootStepSystem& c) { return c.validTags.size() >= static_cast<size_t>(kSurfaceCount); });
    NW_FIELD(t, grass);
    NW_FIELD(t, concrete);
    NW_FIELD(t, wood);
    NW_FIELD(t, water);
    NW_FIELD(t, metal);
    NW_FIELD(t, dirt);
}

}  // namespace nw
