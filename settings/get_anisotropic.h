// Applies the stored anisotropic setting: 0 turns texture filtering's anisotropy off, 1 forces it
// on for every texture; other values leave the mode alone.
#pragma once

#include "platform/reflect.h"

namespace nw {

class GetAnisotropic : public Component {
public:
    void GetAniso();
    void Awake() override { GetAniso(); }
    static void Reflect(TypeBuilder<GetAnisotropic>& t);
};

}  // namespace nw
