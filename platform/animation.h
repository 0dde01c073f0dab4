// The animation controller's parameters and playback speed. Parameters are named; a float can be
// set with damping (it approaches the value over a damping time instead of jumping to it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace nw {

template <class T>
class TypeBuilder;

class Animator : public Component {
public:
    enum class ParamKind { Float, Bool, Trigger };

    float speed = 1;  // playback speed; 1 is normal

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

    static void Reflect(TypeBuilder<Animator>& t);

private:
    Param& Touch(std::string_view name, ParamKind kind);
    std::vector<Param> params_;
};

}  // namespace nw
