/*
 * Keeps a fixed array of captions that Heard fills and Advance ages and frees. Only the first
 * capacity_ slots are given out, and a slot is free when its text is negative. Opacity works from
 * the same age, length, hold and fade that decide when Advance frees an entry.
 */
#include "audio/caption_board.h"

#include <algorithm>

namespace nw {

void CaptionBoard::SetCapacity(int capacity) {
    capacity_ = std::clamp(capacity, 1, kMaxEntries);
    // Heard never looks past the capacity, so entries left there could no longer be refreshed.
    for (size_t i = static_cast<size_t>(capacity_); i < entries_.size(); ++i) entries_[i] = {};
}

void CaptionBoard::SetTimes(float hold, float fade) {
    hold_ = std::max(0.0f, hold);
    fade_ = std::max(0.0f, fade);
}

void CaptionBoard::Heard(int text, Handle source, Vec3 position, bool placed, float length) {
    if (text < 0) return;
    CaptionEntry* slot = nullptr;
    for (int i = 0; i < capacity_; ++i) {
        CaptionEntry& e = entries_[static_cast<size_t>(i)];
        // A refresh leaves `since` alone, so the caption keeps its place in the order.
        if (e.Live() && e.text == text && e.source == source) {
            e.position = position;
            e.placed = placed;
            e.age = 0;
            e.length = std::max(0.0f, length);
            return;
        }
        // The scan goes on after a free slot, because a matching entry may still follow.
        if (!e.Live() && !slot) slot = &e;
    }
    if (!slot) {
        slot = &entries_[0];
        for (int i = 1; i < capacity_; ++i) {
            CaptionEntry& e = entries_[static_cast<size_t>(i)];
            // Age minus length is the time since the sound ended: 3 - 1 = 2 is replaced before 4 -
            // 3.5 = 0.5.
            if (e.age - e.length > slot->age - slot->length) slot = &e;
        }
    }
    *slot = CaptionEntry{text, source, position, placed, 0, std::max(0.0f, length), ++arrivals_};
}

void CaptionBoard::Advance(float seconds) {
    for (CaptionEntry& e : entries_) {
        if (!e.Live()) continue;
        e.age += std::max(0.0f, seconds);
        if (e.age >= e.length + hold_ + fade_) e = {};
    }
}

void CaptionBoard::Clear() { entries_.fill({}); }

float CaptionBoard::Opacity(const CaptionEntry& e) const {
    if (!e.Live()) return 0;
    const float fading = e.age - e.length - hold_;
    if (fading <= 0) return 1;
    // With a fade of 0.75, an entry 0.375 s into it gives 0.5. A zero fade skips the division.
    return fade_ > 0 ? Clamp01(1 - fading / fade_) : 0;
}

int CaptionBoard::LiveCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const CaptionEntry& e) { return e.Live(); }));
}

}  // namespace nw
