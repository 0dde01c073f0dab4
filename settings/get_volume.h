// Sets the listener volume from the store every frame, so the volume slider is heard at once.
#pragma once

#include "platform/reflect.h"

namespace nw {

class GetVolume : public Component {
public:
    void Update() override;
    static void Reflect(TypeBuilder<GetVolume>& t);
};

}  // namespace nw
