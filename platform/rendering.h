// Materials and their named properties. A material is shared by every object drawn with it, so
// writing "_MainColor" on it recolours all of its users.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene.h"

namespace nw {

template <class T>
class TypeBuilder;

class Material : public Asset {
public:
    std::string shader = "standard";

    void SetColor(std::string_view property, Color c);
    // The colour property, or transparent black when the material has none of that name.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const std::vector<std::pair<std::string, Color>>& Colors() const { return colors_; }
    const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }
    static void Reflect(TypeBuilder<Material>& t);

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace nw
