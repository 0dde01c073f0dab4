// The captions on show and how long each lasts: plain state that Captions fills from the sounds
// it reads and draws every frame. One entry per text and source: a sound that repeats (a figure's
// steps) keeps its one caption alive and moves it to where it was last heard, instead of
// stacking a new line for each step. An entry is held while its last sound lasts and `hold`
// seconds after, then fades over `fade` seconds and goes.
#pragma once

#include <array>
#include <cstdint>

#include "platform/math.h"
#include "platform/scene.h"

namespace nw {

struct CaptionEntry {
    int text = -1;  // which caption text; -1: the entry is free
    Handle source;
    Vec3 position;  // where it was last heard
    bool placed = false;
    float age = 0;     // seconds since its last sound started
    float length = 0;  // how long that sound lasts, seconds
    uint64_t since = 0;  // when it first showed, to keep the lines in the order they came
    bool Live() const { return text >= 0; }
};

class CaptionBoard {
public:
    static constexpr int kMaxEntries = 4;

    // How many can show at once (the lines the HUD has), 1..kMaxEntries.
    void SetCapacity(int capacity);
    int Capacity() const { return capacity_; }
    void SetTimes(float hold, float fade);

    // A sound of caption `text` from `source`, `length` seconds long, started: the live entry of
    // both refreshes, else a free one is taken, else the one nearest its end makes room.
    void Heard(int text, Handle source, Vec3 position, bool placed, float length);
    // Ages every entry by `seconds`; the ones past their hold and fade are freed.
    void Advance(float seconds);
    void Clear();

    // 1 while its sound lasts and is held, then down to 0 across the fade.
    float Opacity(const CaptionEntry& e) const;
    const std::array<CaptionEntry, kMaxEntries>& Entries() const { return entries_; }
    int LiveCount() const;

private:
    std::array<CaptionEntry, kMaxEntries> entries_{};
    int capacity_ = kMaxEntries;
    float hold_ = 2.5f;
    float fade_ = 0.75f;
    uint64_t arrivals_ = 0;
};

}  // namespace nw
