// Sets the listener volume, the mono switch and the three group volumes from the store every
// frame, so each slider is heard at once.
#pragma once

#include "platform/reflect.h"

namespace nw {

class GetVolume : public Component {
public:
    void Update() override;
    static void Reflect(TypeBuilder<GetVolume>& t);
};

}  // namespace nw
