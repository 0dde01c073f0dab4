// The words the rebinding rows show for inputs: keys by their own names, the mouse's and the
// wheel's in the stored language, a pad's controls as the stored prompt scheme names them (XBX
// "A", "LB", "RT"; PS "Cross", "L1", "R2"), and the words of the wait. One per settings list;
// its rows name it.
#pragma once

#include <string>

#include "platform/input.h"
#include "platform/reflect.h"
#include "settings/translation.h"

namespace nw {

class BindingWords : public Component {
public:
    Translation* waiting = nullptr;  // "Press a key or button"
    Translation* mouseLeft = nullptr;
    Translation* mouseRight = nullptr;
    Translation* mouseMiddle = nullptr;
    Translation* wheelUp = nullptr;
    Translation* wheelDown = nullptr;
    Translation* mouseX = nullptr;  // the mouse moved left and right
    Translation* mouseY = nullptr;  // and up and down
    Color conflictColor{0.95f, 0.35f, 0.3f, 1};

    // The input's word; "--" for a side with nothing bound. `scheme` 1 XBX, 2 PS.
    std::string Word(const BindingName& name, int scheme, int language) const;
    std::string Waiting(int language) const;
    // `text` with each "{Run}" written as the keyboard side's word of that binding and each
    // "{Run:pad}" as the pad side's in the prompt scheme (XBX names without a pad scheme), so a
    // text that names the controls follows the player's bindings. A name the bindings do not
    // have is left as written and added to `unknown` (if given).
    std::string Expand(std::string_view text, int scheme, int language, std::string* unknown = nullptr) const;
    static void Reflect(TypeBuilder<BindingWords>& t);

    // A pad control's name in a prompt scheme; the file's word when the scheme has none.
    static std::string PadWord(std::string_view word, int scheme);

private:
    std::string Text(const Translation* t, int language, const char* fallback) const;
};

}  // namespace nw
