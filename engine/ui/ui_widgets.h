// Which registered widget types are graphics (drawn, hit by the pointer) and which are
// selectables: the toolkit's lookups by type, without RTTI.
#pragma once

#include "platform/ui.h"

namespace nw {

inline const Graphic* AsGraphic(const Component& c) {
    const TypeId t = c.Type().id;
    if (t == TypeIdOf<Image>()) return static_cast<const Image*>(&c);
    if (t == TypeIdOf<RawImage>()) return static_cast<const RawImage*>(&c);
    if (t == TypeIdOf<Text>()) return static_cast<const Text*>(&c);
    return nullptr;
}

inline Selectable* AsSelectable(Component& c) {
    const TypeId t = c.Type().id;
    if (t == TypeIdOf<Button>()) return static_cast<Button*>(&c);
    if (t == TypeIdOf<Slider>()) return static_cast<Slider*>(&c);
    return nullptr;
}

// The first selectable on `obj`, or nullptr.
inline Selectable* SelectableOn(const GameObject& obj) {
    for (const auto& c : obj.Components()) {
        if (Selectable* s = AsSelectable(*c)) return s;
    }
    return nullptr;
}

// Every selectable type, for walking them all.
inline constexpr TypeId kSelectableTypes[] = {TypeIdOf<Button>(), TypeIdOf<Slider>()};

}  // namespace nw
