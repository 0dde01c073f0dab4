/*
 * Picks the rules text by a language index and writes it to the label, with binding names filled
 * in when there is a words component. Enabling and choosing a clip both end in ShowText, which
 * uses the index kept from the last enable.
 */
#include "services/game_rules_viewer.h"

#include "platform/prefs.h"

namespace nw {

void GameRulesViewer::OnEnable() {
    langValue = Prefs::GetInt(key, prefkeys::kLanguage.defaultValue);
    ShowText();
}

void GameRulesViewer::WatchVideo(VideoClip* mainclip) {
    if (VideoPlayer* player = Require<&GameRulesViewer::vp>()) player->clip = mainclip;
    // The text is built again here, even without a video player, so a controller scheme changed
    // since then shows up.
    ShowText();
}

void GameRulesViewer::ShowText() {
    Text* label = Require<&GameRulesViewer::txtInfo>();
    const auto* texts = Require<&GameRulesViewer::descriptionTextLanguage>();
    if (!label || !texts) return;
    // A stored index beyond the list (a store written by other means) leaves the text as it is.
    if (langValue < 0 || static_cast<size_t>(langValue) >= texts->size()) return;
    const std::string& text = (*texts)[static_cast<size_t>(langValue)];
    const BindingWords* w = words.Get();
    if (!w) {
        // Without `words` the text is shown raw, braces included.
        label->text = text;
        return;
    }
    std::string unknown;
    label->text = w->Expand(text, prefkeys::ReadInt(prefkeys::kSchemeController), langValue, &unknown);
    // Reported after the label is set, so a bad name does not hold back the text.
    if (!unknown.empty()) ReportAuthoringError("descriptionTextLanguage", "names no binding: " + unknown);
}

void GameRulesViewer::Reflect(TypeBuilder<GameRulesViewer>& t) {
    NW_FIELD(t, key);
    NW_FIELD(t, langValue, FieldAccess::Runtime);
    NW_FIELD(t, vp, Required("needs the video player that shows the rules"));
    NW_FIELD(t, txtInfo, Required("needs the label that shows the rules text"));
    NW_FIELD(t, descriptionTextLanguage, Required("needs the rules text of each language"));
    NW_FIELD(t, words);
    NW_METHOD(t, WatchVideo);
}

}  // namespace nw
