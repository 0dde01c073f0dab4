// Applies the stored shadow step: 0 turns shadows off (the map resolution stays as it was),
// 1..4 turn hard and soft shadows on at map resolution low..very high; other values do nothing.
#pragma once

#include "platform/reflect.h"

namespace nw {

class GetShadowsQuality : public Component {
public:
    void GetShadows();
    void Awake() override { GetShadows(); }
    static void Reflect(TypeBuilder<GetShadowsQuality>& t);
};

}  // namespace nw
