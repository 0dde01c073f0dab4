#include "packaging/icon/game_icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nw {

namespace {

struct Colour {
    float r, g, b;
};

Colour Mix(Colour a, Colour b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

bool InRoundedSquare(float x, float y, float radius) {
    const float dx = std::max({radius - x, x - (1 - radius), 0.0f});
    const float dy = std::max({radius - y, y - (1 - radius), 0.0f});
    return dx * dx + dy * dy <= radius * radius;
}

bool InCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// A pine: stacked triangles narrowing towards the top, on a short trunk.
bool InPine(float x, float y, float cx, float top, float height, float width) {
    const float t = (y - top) / height;
    if (t < 0 || t > 1) return false;
    if (t > 0.9f) return std::abs(x - cx) < width * 0.08f;
    const float tier = std::fmod(t * 3.0f, 1.0f);  // three tiers, each widening downwards
    const float half = width * 0.5f * (0.05f + 0.95f * t) * (0.3f + 0.7f * tier);
    return std::abs(x - cx) <= half;
}

// The faceless figure: a pale, featureless head over a long dark body with thin arms.
enum class Figure { None, Head, Body };

Figure InFigure(float x, float y) {
    constexpr float cx = 0.5f;
    if (InCircle(x, y, cx, 0.36f, 0.052f)) return Figure::Head;
    if (y > 0.41f && y < 0.93f) {
        const float t = (y - 0.41f) / 0.52f;
        const float half = 0.045f + 0.03f * t;
        if (std::abs(x - cx) <= half) return Figure::Body;
        // Arms hang to the knees, a little apart from the body.
        if (t < 0.68f && std::abs(std::abs(x - cx) - (half + 0.018f)) <= 0.009f + 0.002f * t) return Figure::Body;
    }
    return Figure::None;
}

// One sample of the picture: its colour and whether it is inside the icon's square.
bool Sample(float x, float y, Colour& out) {
    if (!InRoundedSquare(x, y, 0.18f)) return false;
    const Colour skyTop{0.07f, 0.10f, 0.20f}, skyLow{0.02f, 0.03f, 0.06f};
    out = Mix(skyTop, skyLow, y);
    // A soft glow around the moon, then the moon itself.
    const float moonDist = std::hypot(x - 0.72f, y - 0.24f);
    out = Mix(out, Colour{0.35f, 0.38f, 0.45f}, std::clamp(0.45f - moonDist * 1.6f, 0.0f, 0.45f));
    if (moonDist <= 0.11f) out = Colour{0.91f, 0.89f, 0.80f};
    constexpr std::array<std::array<float, 4>, 5> pines{{
        {0.12f, 0.40f, 0.62f, 0.26f},
        {0.28f, 0.50f, 0.50f, 0.22f},
        {0.74f, 0.46f, 0.54f, 0.24f},
        {0.90f, 0.36f, 0.66f, 0.28f},
        {0.60f, 0.62f, 0.38f, 0.18f},
    }};
    for (const auto& p : pines) {
        if (InPine(x, y, p[0], p[1], p[2], p[3])) out = Colour{0.01f, 0.015f, 0.02f};
    }
    if (y > 0.9f) out = Colour{0.01f, 0.015f, 0.02f};  // the forest floor
    switch (InFigure(x, y)) {
        case Figure::Head: out = Mix(Colour{0.93f, 0.93f, 0.95f}, Colour{0.70f, 0.70f, 0.76f}, (x - 0.45f) * 8.0f); break;
        case Figure::Body: out = Colour{0.10f, 0.10f, 0.13f}; break;
        case Figure::None: break;
    }
    return true;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<uint8_t> DrawGameIcon(int size) {
    if (size < 1 || size > 4096) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    // Small sizes take more samples a pixel, so their edges stay smooth; colours are averaged
    // weighted by coverage so the rounded corners fade to transparent without a dark fringe.
    const int grid = size <= 64 ? 6 : 3;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Colour sum{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < grid; ++sy) {
                for (int sx = 0; sx < grid; ++sx) {
                    const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / grid) / static_cast<float>(size);
                    const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / grid) / static_cast<float>(size);
                    Colour c{};
                    if (!Sample(x, y, c)) continue;
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    ++covered;
                }
            }
            uint8_t* p = &pixels[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4];
            if (covered == 0) continue;  // fully transparent, already zero
            const float n = static_cast<float>(covered);
            p[0] = Byte(sum.r / n);
            p[1] = Byte(sum.g / n);
            p[2] = Byte(sum.b / n);
            p[3] = Byte(n / static_cast<float>(grid * grid));
        }
    }
    return pixels;
}

}  // namespace nw
