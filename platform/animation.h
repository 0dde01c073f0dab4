// The animation controller: named parameters and a playback speed; for an Animator with a rig
// (`avatar`), the clips those parameters choose, and after them the inverse-kinematics pass.
//
// Parameters are named; a float can be set with damping (it approaches the value over a damping
// time instead of jumping to it). The figure's rig reads "Run" (metres per second, or a bool),
// "Walk" (bool), "isCrouching" (bool), the "Scream" trigger (played once) and "Fear" (0..1).
//
// The inverse-kinematics pass: every frame, after the clips, for each layer whose `ikPass` is on,
// every component on the Animator's object gets OnAnimatorIK(layerIndex). Only then may it set
// goals for the feet and hands and the look-at; they are applied after the pass and forgotten
// before the next frame, so a goal not set in a frame leaves the clip's pose. Goals set in the
// passes of several layers are applied together, after the last one.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

template <class T>
class TypeBuilder;

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kAvatarIKGoalCount = 4;

// One layer of the controller. Scene files write {"name": "Base Layer", "ikPass": true}.
struct AnimatorLayer {
    std::string name = "Base Layer";
    bool ikPass = false;  // whether this layer runs the inverse-kinematics pass
    bool operator==(const AnimatorLayer&) const = default;
};

class Animator : public Component {
public:
    enum class ParamKind { Float, Bool, Trigger };

    float speed = 1;  // playback speed; 1 is normal
    // The rig the clips pose: "figure" (the tall humanoid), or "" for parameters only.
    std::string avatar;
    std::vector<AnimatorLayer> layers{AnimatorLayer{}};

    void SetFloat(std::string_view name, float value);
    // Moves the parameter towards `value` with a critically damped spring of `dampTime` seconds
    // over `deltaTime` (so it approaches instead of jumping).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // How many times a trigger was fired since the scene started (for tests and scripts).
    int TriggerCount(std::string_view name) const;

    struct Param {
        std::string name;
        ParamKind kind = ParamKind::Float;
        float value = 0;         // float value, or bool / trigger as 0 or 1
        float dampVelocity = 0;  // state of the damped approach
        int fired = 0;
    };
    const std::vector<Param>& Params() const { return params_; }
    const Param* FindParam(std::string_view name) const;

    // The controller's evaluation: consumes the triggers fired since the last one.
    void Evaluate(float deltaTime);

    // ---- inverse kinematics (only inside OnAnimatorIK) ----
    // World-space target of a goal; pulls the limb's end there by the position weight (0..1).
    void SetIKPosition(AvatarIKGoal goal, Vec3 position);
    // World-space rotation of the foot or hand; applied by the rotation weight (0..1).
    void SetIKRotation(AvatarIKGoal goal, Quat rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    // The position set in this pass, else where the clips put the ankle or wrist this frame.
    Vec3 GetIKPosition(AvatarIKGoal goal) const;
    // The rotation set in this pass, else the clips' rotation of the foot or hand this frame.
    Quat GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    // How much the figure turns to look at the look-at position: `weight` overall; `bodyWeight`
    // for the spine and chest, `headWeight` for the neck and head, `eyesWeight` for the eyes (the
    // figure has none); `clampWeight` 0 lets it turn freely, 1 not at all (0.5: up to 90 degrees).
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(Vec3 position);

    // ---- what the animation backend reads and drives ----
    struct IKGoal {
        Vec3 animatedPosition;
        Quat animatedRotation;
        Vec3 position;
        Quat rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
        bool positionSet = false;
        bool rotationSet = false;
    };
    struct LookAt {
        Vec3 position;
        float weight = 0, bodyWeight = 0, headWeight = 1, eyesWeight = 0, clampWeight = 0.5f;
        bool positionSet = false;
    };
    // Opens the pass with the clips' world-space ankle and wrist places, in AvatarIKGoal order.
    void BeginIKPass(const std::array<Vec3, kAvatarIKGoalCount>& positions,
                     const std::array<Quat, kAvatarIKGoalCount>& rotations);
    // Closes it and forgets this frame's goals, weights and look-at.
    void EndIKPass();
    bool InIKPass() const { return inIKPass_; }
    const IKGoal& Goal(AvatarIKGoal goal) const;
    const LookAt& LookAtGoal() const { return lookAt_; }

    static void Reflect(TypeBuilder<Animator>& t);

private:
    Param& Touch(std::string_view name, ParamKind kind);
    // Inside the pass, the goal to write; outside it, nullptr after one log line per Animator.
    IKGoal* Writable(AvatarIKGoal goal, const char* method);
    bool Writable(const char* method);

    std::vector<Param> params_;
    std::array<IKGoal, kAvatarIKGoalCount> goals_{};
    LookAt lookAt_;
    bool inIKPass_ = false;
    bool warnedOutsidePass_ = false;
};

template <>
struct FieldCodec<AnimatorLayer> {
    static std::string Name() { return "layer"; }
    static bool Decode(const Value& v, AnimatorLayer& out, DecodeContext& ctx, std::string& error) {
        if (!v.IsObject()) {
            error = std::string("expected a layer {\"name\": ..., \"ikPass\": ...}, got a ") + v.KindName();
            return false;
        }
        AnimatorLayer layer;
        for (const auto& [key, member] : v.AsObject()) {
            bool ok = true;
            if (key == "name") ok = FieldCodec<std::string>::Decode(member, layer.name, ctx, error);
            else if (key == "ikPass") ok = FieldCodec<bool>::Decode(member, layer.ikPass, ctx, error);
            else {
                error = "a layer has no \"" + key + "\" (it has name and ikPass)";
                return false;
            }
            if (!ok) {
                error = key + ": " + error;
                return false;
            }
        }
        out = std::move(layer);
        return true;
    }
    static Value Encode(const AnimatorLayer& l) {
        return Value::MakeObject({{"name", Value(l.name)}, {"ikPass", Value(l.ikPass)}});
    }
};

}  // namespace nw
