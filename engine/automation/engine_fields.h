// The engine's state as scripts see it (engine.scene, engine.timeScale, ...): the fields of a
// registered type, "Engine", over this view, so that print, set and expect read and write them
// through the same codecs as components' fields. The mixer's parameters (engine.mixer.NAME) are
// named by the assets, not by the type, and stay with the script's targets.
#pragma once

#include "platform/reflect.h"

namespace nw {

class Engine;

class EngineFields {
public:
    explicit EngineFields(Engine& engine) : engine_(engine) {}
    Engine& GetEngine() const { return engine_; }

    static void Reflect(TypeBuilder<EngineFields>& t);
    // The registered type, registered on first use: nothing in a scene names it.
    static const TypeInfo& Type();

private:
    Engine& engine_;
};

}  // namespace nw
