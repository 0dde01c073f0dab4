// The rules screen: when enabled it shows the rules text of the player's stored language, and
// its buttons hand a clip to the video player (WatchVideo), which shows the same text again. The
// clip is the button's choice, not the language's. With `words`, the text's "{Run}" and
// "{Run:pad}" name the player's own bindings (see BindingWords::Expand), so the rules still
// name the right keys after a rebind.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/ui.h"
#include "platform/video.h"
#include "settings/binding_words.h"
#include "settings/preference_keys.h"

namespace nw {

class GameRulesViewer : public Component {
public:
    std::string key{prefkeys::kLanguage.key};  // the language index's preference key
    int langValue = 0;                         // the index read when last enabled
    Ref<VideoPlayer> vp;                       // shows the rules video
    Ref<Text> txtInfo;                         // shows the rules text
    Ref<BindingWords> words;                   // names the bindings in the text; optional
    // One rules text per language index, in the language order of the settings (English,
    // Spanish, Chinese, Vietnamese, Arabic, French, Russian, Korean, Thai, Japanese, Italian,
    // Portuguese).
    std::vector<std::string> descriptionTextLanguage;

    // For the rules screen's buttons: `mainclip` becomes the player's clip.
    void WatchVideo(VideoClip* mainclip);

    void OnEnable() override;
    static void Reflect(TypeBuilder<GameRulesViewer>& t);

private:
    void ShowText();
};

}  // namespace nw
