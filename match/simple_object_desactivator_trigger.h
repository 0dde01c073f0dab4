// Hides a list of objects while the player is inside this object's trigger volume and shows them
// again when he leaves (for example the branches overhead in a low passage).
#pragma once

#include <vector>

#include "platform/reflect.h"

namespace nw {

class SimpleObjectDesactivatorTrigger : public Component {
public:
    std::vector<Ref<GameObject>> objectsAttached;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    static void Reflect(TypeBuilder<SimpleObjectDesactivatorTrigger>& t);

private:
    void SetAll(bool active);
};

}  // namespace nw
