// Applies the stored texture step 0..3 as the mipmap level textures are sampled from (3 full
// resolution .. 0 one eighth); other values leave the limit and `current` as they were.
#pragma once

#include <array>
#include <string>

#include "platform/reflect.h"
#include "settings/preference_keys.h"

namespace nw {

class GetTextureQuality : public Component {
public:
    enum class Currently { Low = 0, Medium = 1, High = 2, Ultra = 3 };

    std::string key{prefkeys::kQualityTexture.key};
    int dim = 0;
    Currently current = Currently::Low;

    void GetTexture();
    void Awake() override { GetTexture(); }
    static void Reflect(TypeBuilder<GetTextureQuality>& t);
};

template <>
struct EnumNames<GetTextureQuality::Currently> {
    static constexpr std::array names{"Low", "Medium", "High", "Ultra"};
};

}  // namespace nw
