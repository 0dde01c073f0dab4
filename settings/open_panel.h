// A button of a template that opens a panel of the scene through the scene's MenuStack: the
// settings list's "Controls" row opens the controls list beside it, which a template cannot
// name by reference. `panel` is the panel's path from the scene's roots.
#pragma once

#include <string>

#include "platform/reflect.h"

namespace nw {

class OpenPanel : public Component {
public:
    std::string panel;  // "Canvas/Controls"

    void Open();
    static void Reflect(TypeBuilder<OpenPanel>& t);
};

}  // namespace nw
