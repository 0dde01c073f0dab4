// Handing an interface event to components: to the enabled components of one object that take it,
// or to the nearest object from there up to the root whose components take it. A component that
// throws is reported and the others still hear the event.
#pragma once

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

inline bool Takes(const Component& c, uint32_t event) {
    return c.IsActiveAndEnabled() && (c.InterfaceEvents() & event) != 0;
}

// The nearest object from `from` up whose components take `event`, or nullptr.
inline GameObject* HandlerOf(GameObject* from, uint32_t event) {
    for (GameObject* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (Takes(*c, event)) return o;
        }
    }
    return nullptr;
}

template <class F>
void Send(GameObject& obj, uint32_t event, Log& log, F&& f) {
    for (const auto& c : obj.Components()) {
        if (!Takes(*c, event)) continue;
        try {
            f(*c);
        } catch (const std::exception& e) {
            log.Write(Log::Level::Error, obj.Path() + ":" + c->Type().name + " threw in an interface event: " + e.what());
        }
    }
}

}  // namespace nw
