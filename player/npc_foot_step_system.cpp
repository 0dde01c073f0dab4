#include "player/npc_foot_step_system.h"

#include "player/surface_step.h"

namespace nw {

namespace {
constexpr float kAdvanceThreshold = 0.1f;  // the gating animation float must reach this
}

void NpcFootStepSystem::Update() {
    const Animator* a = anim.Get();
    if (!a) {
        ReportAuthoringError("anim", "needs the antagonist's animation controller");
        return;
    }
    if (a->GetFloat(keyAdvanceAnim) < kAdvanceThreshold) return;

    const Transform& self = GetTransform();
    SurfaceStep step;
    step.origin = self.Position() + offset;
    step.down = -self.Up();
    step.length = groundDistance;
    step.rate = footStepSpeed;
    step.tags = &validTags;
    step.tagsField = "validTags";
    step.clips = {&grass, &concrete, &wood, &water, &metal, &dirt};
    step.clipFields = {"grass", "concrete", "wood", "water", "metal", "dirt"};
    step.source = source.Get();
    step.sourceField = "source";
    TakeSurfaceStep(*this, step, nextFoot);
}

void NpcFootStepSystem::Reflect(TypeBuilder<NpcFootStepSystem>& t) {
    t.Field<&NpcFootStepSystem::anim>("anim");
    t.Field<&NpcFootStepSystem::keyAdvanceAnim>("keyAdvanceAnim");
    t.Field<&NpcFootStepSystem::footStepSpeed>("footStepSpeed");
    t.Field<&NpcFootStepSystem::offset>("offset");
    t.Field<&NpcFootStepSystem::groundDistance>("groundDistance");
    t.Field<&NpcFootStepSystem::nextFoot>("nextFoot", FieldAccess::Runtime);
    t.Field<&NpcFootStepSystem::source>("source");
    t.Field<&NpcFootStepSystem::validTags>("validTags");
    t.Rule("validTags", "must hold six surface tags",
           [](const NpcFootStepSystem& c) { return c.validTags.size() >= static_cast<size_t>(kSurfaceCount); });
    t.Field<&NpcFootStepSystem::grass>("grass");
    t.Field<&NpcFootStepSystem::concrete>("concrete");
    t.Field<&NpcFootStepSystem::wood>("wood");
    t.Field<&NpcFootStepSystem::water>("water");
    t.Field<&NpcFootStepSystem::metal>("metal");
    t.Field<&NpcFootStepSystem::dirt>("dirt");
}

}  // namespace nw
