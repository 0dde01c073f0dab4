// One row of the controls in the settings list: it shows the keyboard-and-mouse input and the pad
// input (as the prompt scheme names it) of one binding, and choosing the row waits for the next
// press to become the binding of that press's side. While it waits the row says so; a side
// whose input another binding read at the same time also has is marked in the conflict colour,
// on both rows. The labels are written again only when the bindings, the language or the scheme
// change; their colour follows the row's label, so they read on the selected row too.
#pragma once

#include <string>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "settings/binding_words.h"

namespace nw {

class RebindControl : public Component {
public:
    std::string binding;  // "Run", "Horizontal+", "Mouse X"
    Ref<Text> txt;        // the inputs
    Ref<Text> label;      // the row's name, whose colour the inputs take
    Ref<BindingWords> words;

    // Waits for the next press (the row's click).
    void Listen();
    // The row's binding back as shipped.
    void ResetToDefault();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Reflect(TypeBuilder<RebindControl>& t);

private:
    void Relabel();
    bool Waiting() const;
    unsigned shownVersion_ = 0;
    int shownLanguage_ = -1;
    int shownScheme_ = -1;
    bool shown_ = false;
};

}  // namespace nw
