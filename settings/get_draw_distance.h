// Applies the stored draw distance as the level-of-detail bias, unclamped.
#pragma once

#include "platform/reflect.h"

namespace nw {

class GetDrawDistance : public Component {
public:
    void GetDraw();
    void Awake() override { GetDraw(); }
    static void Reflect(TypeBuilder<GetDrawDistance>& t);
};

}  // namespace nw
