// Materials (platform/rendering.h): named colour and float properties shared by every object
// drawn with the material.
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

// Overwrites the entry of that name or appends one, so a name is not added twice. The search is
// linear.
void Material::SetColor(std::string_view property, Color c) {
    for (auto& [key, v] : colors_) {
        if (key == property) {
            v = c;
            return;
        }
    }
    colors_.emplace_back(std::string(property), c);
}

// An unknown name gives a default-built Color, not an error.
Color Material::GetColor(std::string_view property) const {
    for (const auto& [key, v] : colors_) {
        if (key == property) return v;
    }
    return {};
}

void Material::SetFloat(std::string_view property, float f) {
    for (auto& [key, v] : floats_) {
        if (key == property) {
            v = f;
            return;
        }
    }
    floats_.emplace_back(std::string(property), f);
}

// An unknown name reads as 0, the same as a stored 0; HasProperty tells the two apart.
float Material::GetFloat(std::string_view property) const {
    for (const auto& [key, v] : floats_) {
        if (key == property) return v;
    }
    return 0;
}

// Colours and floats are separate lists, so one name may stand in both; either is enough.
bool Material::HasProperty(std::string_view property) const {
    for (const auto& [key, v] : colors_) {
        if (key == property) return true;
    }
    for (const auto& [key, v] : floats_) {
        if (key == property) return true;
    }
    return false;
}

// Only the shader is registered; the named properties are not.
void Material::Reflect(TypeBuilder<Material>& t) { NW_FIELD(t, shader); }

}  // namespace nw
