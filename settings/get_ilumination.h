// Applies the stored light count as the number of lights shaded per pixel.
#pragma once

#include "platform/reflect.h"

namespace nw {

class GetIlumination : public Component {
public:
    void GetIlu();
    void Awake() override { GetIlu(); }
    static void Reflect(TypeBuilder<GetIlumination>& t);
};

}  // namespace nw
