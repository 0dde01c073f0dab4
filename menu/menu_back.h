// Goes back one panel: from a Back button, or when cancel (Escape, the pad's B) reaches the panel
// that carries it. It asks the scene's first MenuStack, so a template can carry it.
#pragma once

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class MenuBack : public Component {
public:
    void Back();
    uint32_t InterfaceEvents() const override { return UiEvents::Cancel; }
    void OnCancel() override { Back(); }
    static void Reflect(TypeBuilder<MenuBack>& t);
};

}  // namespace nw
