// Sets the listener volume and the mono switch from the store every frame, so both sliders are
// heard at once.
#pragma once

#include "platform/reflect.h"

namespace nw {

class GetVolume : public Component {
public:
    void Update() override;
    static void Reflect(TypeBuilder<GetVolume>& t);
};

}  // namespace nw
