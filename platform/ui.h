// User-interface widgets. The drawing and the pointer events arrive with the UI toolkit; these
// are the states components write.
#pragma once

#include <string>

#include "platform/scene.h"

namespace nw {

template <class T>
class TypeBuilder;

// A text label. `text` may carry colour markup: <color=red>word</color>.
class Text : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 32;  // canvas units
    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace nw
