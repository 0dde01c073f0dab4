/*
 * Reads newly started sounds by serial number, turns their caption names into indices and passes
 * them to the board, then draws the board's live entries onto the HUD lines. LateUpdate runs these
 * steps in order: age, take, draw. seen_ marks how far the reading has come, and the board holds
 * all timing, so drawing keeps nothing between frames.
 */
#include "audio/captions.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "settings/preference_keys.h"

namespace nw {

void Captions::Awake() {
    // The board limits this to its own range, so lines beyond its maximum stay hidden.
    board_.SetCapacity(static_cast<int>(lines.size()));
    board_.SetTimes(hold, fade);
    // Sounds of the scene before this one are not this HUD's to caption.
    seen_ = CaptionedSounds::Newest();
    HideAll();
}

void Captions::LateUpdate() {
    if (prefkeys::ReadInt(prefkeys::kAudioCaptions) == 0) {
        board_.Clear();
        HideAll();
        // Sounds that start while captions are off count as read, so turning captions on does not
        // bring up old ones.
        seen_ = CaptionedSounds::Newest();
        return;
    }
    // Ageing comes before taking, so a new sound is drawn at age 0.
    board_.Advance(Time::DeltaTime());
    Take();
    Draw();
}

void Captions::Take() {
    const uint64_t newest = CaptionedSounds::Newest();
    const uint64_t kept = static_cast<uint64_t>(CaptionedSounds::kKept);
    uint64_t first = seen_ + 1;
    // Skips serials too old to be kept. If 8 were kept, with 5 seen and 20 the newest, reading
    // would start at 13 and cover 13 to 20.
    if (newest >= kept && first + kept <= newest) first = newest - kept + 1;
    for (uint64_t serial = first; serial <= newest; ++serial) {
        const CaptionedSound* s = CaptionedSounds::Find(serial);
        if (!s) continue;
        const int text = TextOf(s->Caption());
        if (text >= 0) board_.Heard(text, s->source, s->position, s->placed, s->length);
    }
    seen_ = newest;
}

int Captions::TextOf(std::string_view caption) {
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] && texts[i]->name == caption) return static_cast<int>(i);
    }
    // Reported once per component, since an unknown name may come back with each sound.
    if (!reportedUnknown_) {
        reportedUnknown_ = true;
        ReportAuthoringError("texts", "holds no caption named \"" + std::string(caption) + "\"");
    }
    return -1;
}

void Captions::Draw() {
    // The live entries in the order they came, so a line does not jump when another refreshes.
    std::array<const CaptionEntry*, CaptionBoard::kMaxEntries> order{};
    size_t count = 0;
    for (const CaptionEntry& e : board_.Entries()) {
        if (!e.Live()) continue;
        size_t at = count++;
        // Insertion sort by arrival: later entries shift one place down until the new one fits.
        for (; at > 0 && order[at - 1]->since > e.since; --at) order[at] = order[at - 1];
        order[at] = &e;
    }

    const Transform* ear = view.Get();
    // A missing view costs only the side marks; the texts still show.
    if (!ear) Require<&Captions::view>();
    const int language = prefkeys::ReadInt(prefkeys::kLanguage);
    const int sizeStep = prefkeys::ReadInt(prefkeys::kAudioCaptionSize);
    // The stored step is clamped to the list: with three sizes, step 5 uses the last. An empty
    // list gives 28.
    const float fontSize = sizes.empty() ? 28.0f : sizes[static_cast<size_t>(std::clamp(sizeStep, 0, static_cast<int>(sizes.size()) - 1))];
    const bool withBox = prefkeys::ReadInt(prefkeys::kAudioCaptionBackground) != 0;

    for (size_t row = 0; row < lines.size(); ++row) {
        CaptionLine* line = lines[row].Get();
        if (!line) continue;
        if (row >= count) {
            line->Hide();
            continue;
        }
        const CaptionEntry& e = *order[row];
        const Translation* text = static_cast<size_t>(e.text) < texts.size() ? texts[static_cast<size_t>(e.text)] : nullptr;
        if (!text || text->texts.empty()) {
            line->Hide();
            continue;
        }
        const auto& words = text->texts;
        // A language without its own entry falls back to the first text.
        const size_t index = language >= 0 && static_cast<size_t>(language) < words.size() ? static_cast<size_t>(language) : 0;
        const CaptionSide side = e.placed && ear ? SideOf(ear->Position(), ear->Right(), e.position) : CaptionSide::Unplaced;
        line->Show(words[index], side, board_.Opacity(e), fontSize, withBox);
    }
}

void Captions::HideAll() {
    for (const Ref<CaptionLine>& l : lines) {
        if (CaptionLine* line = l.Get()) line->Hide();
    }
}

void Captions::Reflect(TypeBuilder<Captions>& t) {
    NW_FIELD(t, view, Required("needs the player's camera to tell a sound's side"));
    NW_FIELD(t, texts);
    NW_FIELD(t, lines, Required("needs the HUD's caption lines"));
    NW_FIELD(t, hold);
    NW_FIELD(t, fade);
    NW_FIELD(t, sizes);
}

}  // namespace nw
