// The title's prompt in the family of the stored control scheme: of `variants` (by scheme index:
// 0 no pad glyphs, 1 "XBX", 2 "PS") it shows the stored scheme's while a pad (or the keyboard)
// is connected and variant 0 on the touch path, and follows a pad that comes or goes. A scheme
// beyond the list shows variant 0.
#pragma once

#include <vector>

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class TitlePrompt : public Component {
public:
    std::vector<Ref<GameObject>> variants;
    int shown = -1;  // the variant shown, -1 before the first frame

    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<TitlePrompt>& t);

private:
    int Wanted() const;
    void Show(int variant);
};

}  // namespace nw
