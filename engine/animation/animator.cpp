// The Animator's parameters and playback speed (platform/animation.h): what components set and
// the animation backend reads; the inverse-kinematics goals are in animator_ik.cpp.
#include "engine/animation/animator_evaluation.h"
#include "engine/animation/rig.h"
#include "engine/core/world.h"
#include "platform/animation.h"
#include "platform/reflect.h"

namespace nw {

// Finds the parameter by name or adds it. The kind counts only on creation: a name first set as a
// float stays a float when it is later set as a trigger, and then IsTriggerSet is false for it.
Animator::Param& Animator::Touch(std::string_view name, ParamKind kind) {
    for (auto& p : params_) {
        if (p.name == name) return p;
    }
    Param& p = params_.emplace_back();
    p.name = std::string(name);
    p.kind = kind;
    return p;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
    for (const auto& p : params_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    Param& p = Touch(name, ParamKind::Float);
    p.value = value;
    // A jump leaves no speed behind, so a damped call that follows starts from rest.
    p.dampVelocity = 0;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Param& p = Touch(name, ParamKind::Float);
    if (dampTime <= 0 || deltaTime <= 0) {
        // Without a damping time the value jumps to the target; with one but no time passed, it
        // stays where it is.
        if (deltaTime > 0 || dampTime <= 0) p.value = value;
        return;
    }
    // Critically damped spring (the usual "smooth damp"): approaches without overshoot.
    float omega = 2.0f / dampTime;
    // With dampTime 0.5 and deltaTime 0.25, omega is 4, x is 1 and e about 0.368. Going from rest
    // at 0 towards 1, change and temp are both -1, so the result is 1 - 2 * 0.368, about 0.26, and
    // the kept velocity about 1.47.
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = p.value - value;
    float temp = (p.dampVelocity + omega * change) * deltaTime;
    p.dampVelocity = (p.dampVelocity - omega * temp) * e;
    float result = value + (change + temp) * e;
    // A step that would pass the target, such as from 0 to 1.1 when aiming at 1, lands on it and
    // stops.
    if ((value - p.value > 0) == (result > value)) {
        result = value;
        p.dampVelocity = 0;
    }
    p.value = result;
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? p->value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) { Touch(name, ParamKind::Bool).value = value ? 1.0f : 0.0f; }

bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    // Any kind of parameter answers here: a float of 0.5 reads as true.
    return p && p->value != 0;
}

void Animator::SetTrigger(std::string_view name) {
    Param& p = Touch(name, ParamKind::Trigger);
    p.value = 1;
    // Counts every firing, so two in one frame are still told apart although the value stays 1.
    // Neither a reset nor the evaluation lowers it.
    ++p.fired;
}

void Animator::ResetTrigger(std::string_view name) { Touch(name, ParamKind::Trigger).value = 0; }

bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->kind == ParamKind::Trigger && p->value != 0;
}

int Animator::TriggerCount(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? p->fired : 0;
}

void Animator::Evaluate(float /*deltaTime*/) {
    for (auto& p : params_) {
        // Floats and bools keep their value between frames; a trigger lasts only until this call,
        // so whatever reads it must run earlier.
        if (p.kind == ParamKind::Trigger) p.value = 0;
    }
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    NW_FIELD(t, speed);
    NW_FIELD(t, avatar);
    t.Rule("avatar", "names no registered rig (empty: parameters only)",
           [](const Animator& a) { return a.avatar.empty() || Rigs().Find(a.avatar) != nullptr; });
    NW_FIELD(t, layers, Required("must hold at least one layer (the base layer)"));
}

void EvaluateAnimators(World& world, float deltaTime) {
    for (Component* c : world.ComponentsOfType(TypeIdOf<Animator>())) {
        // An inactive Animator is passed over, so a trigger set on it stays set until it is
        // evaluated again.
        if (c->IsActiveAndEnabled()) static_cast<Animator*>(c)->Evaluate(deltaTime);
    }
}

}  // namespace nw
