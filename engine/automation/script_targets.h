// What a script's targets reach: the fields of components (registered, `enabled`, and the
// extras of Transform, GameObject, Animator and AudioSource), the engine's fields and the
// mixers' parameters. Reading and writing go through the same codecs as scene files.
#pragma once

#include <string>
#include <string_view>

#include "engine/automation/engine_fields.h"
#include "platform/value.h"

namespace nw {

class Engine;

class ScriptTargets {
public:
    explicit ScriptTargets(Engine& engine) : engine_(engine), fields_(engine) {}

    bool Read(std::string_view target, Value& out, std::string& error);
    bool Write(std::string_view target, const Value& value, std::string& error);
    // Calls a component's registered method; `arg` null for none.
    bool Call(std::string_view target, const Value* arg, std::string& error);

private:
    bool ReadEngine(std::string_view field, Value& out, std::string& error);
    bool WriteEngine(std::string_view field, const Value& value, std::string& error);

    Engine& engine_;
    EngineFields fields_;
};

}  // namespace nw
