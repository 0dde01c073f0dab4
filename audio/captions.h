// Captions on the HUD for the sounds that matter: each sound a source with a caption starts
// (CaptionedSounds, platform/audio.h) shows its text in the player's language on a line, with a
// mark for the side it came from relative to where the player looks, recomputed every frame so
// turning moves the mark. The settings are read every frame: captions on or off (off clears
// them), their size and whether a dim box sits behind them.
//
// Off by default: a hearing player gets the figure's side from the sound itself, and an arrow on
// screen would take from the dread of something unseen coming; one row in the settings turns them
// on for those who need them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "audio/caption_board.h"
#include "audio/caption_line.h"
#include "platform/reflect.h"
#include "settings/translation.h"

namespace nw {

class Captions : public Component {
public:
    Ref<Transform> view;               // where the player looks from: his camera
    std::vector<Translation*> texts;   // the captions sources may name, by their name in the table
    std::vector<Ref<CaptionLine>> lines;  // the HUD's lines, top first; as many show at once
    float hold = 1.5f;  // seconds a caption stays after its sound has ended
    float fade = 0.75f;  // seconds it then takes to fade out
    std::vector<float> sizes{22, 28, 36};  // font size (canvas units) by the size setting

    void Awake() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<Captions>& t);

    const CaptionBoard& Board() const { return board_; }

private:
    void Take();
    int TextOf(std::string_view caption);
    void Draw();
    void HideAll();

    CaptionBoard board_;
    uint64_t seen_ = 0;  // the newest captioned sound taken
    bool reportedUnknown_ = false;
};

}  // namespace nw
