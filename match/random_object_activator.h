// Switches on one object, chosen at random from a list, just before its first frame.
#pragma once

#include <vector>

#include "platform/reflect.h"

namespace nw {

class RandomObjectActivator : public Component {
public:
    std::vector<Ref<GameObject>> objects;  // candidates; exactly one is activated

    void Start() override;
    static void Reflect(TypeBuilder<RandomObjectActivator>& t);
};

}  // namespace nw
