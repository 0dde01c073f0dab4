/*
 * Turns stick input into footstep requests. Update reads the size of the push on each axis, from
 * the gamepad or the on-screen joystick, describes a ground ray and the clip lists in a
 * SurfaceStep, and hands that to TakeSurfaceStep along with Next. The cadence is settled after
 * that call, so a change of gait reaches the step rate one frame later.
 */
#include "player/footsteps_controller.h"

#include <cmath>

#include "platform/input.h"
#include "player/surface_step.h"

namespace nw {

namespace {
constexpr float kRayLength = 1.5f;
constexpr float kWalkCadence = 2;
constexpr float kRunCadence = 3.2f;
constexpr float kStepInput = 0.5f;  // the stick must be pushed strictly past this
}  // namespace

void FootstepsController::Update() {
    const PlayerController* body = Require<&FootstepsController::Controller>();

    if (!Input::GetJoystickNames().empty()) {
        // Overrides whatever Run() or Walk() set; without a controller the last state stands.
        if (body) IsRunning = body->Running;
        x = std::fabs(Input::GetAxis("Horizontal"));
        y = std::fabs(Input::GetAxis("Vertical"));
    } else if (const Joystick* joy = Require<&FootstepsController::Joy>()) {
        // On touch the run state is this component's own, set by Run() and Walk().
        const Vec2 d = joy->Direction();
        x = std::fabs(d.x);
        y = std::fabs(d.y);
    } else {
        x = 0;
        y = 0;
    }

    if (const Transform* pos = Require<&FootstepsController::PlayerPos>()) {
        SurfaceStep step;
        step.origin = pos->Position();
        step.down = -pos->Up();
        step.length = kRayLength;
        step.rate = Cadence;  // as decided at the end of the previous frame
        // Each axis is tested alone: a diagonal push of (0.4, 0.4) is about 0.57 long, yet keeps
        // the gates closed. A missing controller closes them too.
        step.gatesOpen = (x > kStepInput || y > kStepInput) && body && body->isGrounded;
        step.tags = &Tags;
        step.tagsField = "Tags";
        // Must keep the order of Tags and of the field names below; NpcFootStepSystem uses a
        // different one.
        step.clips = {&Concrete, &Grass, &Dirt, &Metal, &Water, &Wood};
        step.clipFields = {"Concrete", "Grass", "Dirt", "Metal", "Water", "Wood"};
        step.source = Source.Get();
        step.sourceField = "Source";
        TakeSurfaceStep(*this, step, Next);
    }

    Cadence = IsRunning ? kRunCadence : kWalkCadence;
    // Runs after the cadence is set, so the frame in which the stick comes to rest can still store
    // 3.2. On touch, running again then takes another Run().
    if (x == 0 && y == 0) IsRunning = false;
}

void FootstepsController::Reflect(TypeBuilder<FootstepsController>& t) {
    NW_FIELD(t, Controller, Required("needs the player's PlayerController"));
    // Read only while no gamepad is connected; without one the player moves through it.
    NW_FIELD(t, Joy, Required("needs the on-screen movement joystick"));
    NW_FIELD(t, PlayerPos, Required("needs the transform the ground ray starts from"));
    NW_FIELD(t, Tags);
    t.Rule("Tags", "must hold six surface tags",
           [](const FootstepsController& c) { return c.Tags.size() >= static_cast<size_t>(kSurfaceCount); });
    NW_FIELD(t, Cadence);
    NW_FIELD(t, Next, FieldAccess::Runtime);
    NW_FIELD(t, x, FieldAccess::Runtime);
    NW_FIELD(t, y, FieldAccess::Runtime);
    NW_FIELD(t, Source);
    NW_FIELD(t, Concrete);
    NW_FIELD(t, Grass);
    NW_FIELD(t, Dirt);
    NW_FIELD(t, Metal);
    NW_FIELD(t, Water);
    NW_FIELD(t, Wood);
    NW_FIELD(t, IsRunning, FieldAccess::Runtime);
    NW_METHOD(t, Run);
    NW_METHOD(t, Walk);
}

}  // namespace nw
