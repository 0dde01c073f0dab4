/*
 * Measures how far a point lies from a shape's edge and turns that distance into pixels. Each
 * shape function returns a signed distance, so callers can combine several before anything is
 * drawn. Cell::Paint asks the resulting function once per pixel centre and blends the colour into
 * the sheet it shares with the other cells, so a later paint lies over an earlier one.
 */
#include "engine/ui/sprite_shapes.h"

#include <algorithm>
#include <cmath>

namespace nw::shapes {

namespace {
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

float Circle(Vec2 p, Vec2 centre, float radius) { return (p - centre).Length() - radius; }

// The box is shrunk by the corner radius, measured, then grown back, which rounds the corners.
// With half size 10 and radius 2, a point 13 right of the centre gives d = {5, -8}, and 5 - 2 = 3
// pixels outside.
float Box(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) {
    const Vec2 d{std::fabs(p.x - centre.x) - halfSize.x + cornerRadius, std::fabs(p.y - centre.y) - halfSize.y + cornerRadius};
    const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - cornerRadius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = Dot(ab, ab);
    // A segment of no length is measured as a dot at a, avoiding a division by zero.
    const float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length() - width * 0.5f;
}

float Arc(Vec2 p, Vec2 centre, float radius, float fromDeg, float toDeg, float width) {
    const Vec2 d = p - centre;
    float angle = std::atan2(d.y, d.x) * kRad2Deg;
    // atan2 answers from -180 to 180, so the angle is raised by whole turns to reach fromDeg: for
    // an arc from 200 to 300, -90 becomes 270 and is inside.
    auto inside = [&](float a) {
        while (a < fromDeg) a += 360;
        return a <= toDeg;
    };
    if (inside(angle)) return std::fabs(d.Length() - radius) - width * 0.5f;
    // Past the ends: the distance to the nearer end cap.
    auto end = [&](float deg) {
        const Vec2 e{centre.x + radius * std::cos(deg * kDeg2Rad), centre.y + radius * std::sin(deg * kDeg2Rad)};
        return (p - e).Length() - width * 0.5f;
    };
    return std::min(end(fromDeg), end(toDeg));
}

float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // The largest signed distance to the three edges' lines (exact inside, close enough outside
    // for a one-pixel edge).
    const Vec2 v[3] = {a, b, c};
    // The sign of the winding turns the edge normals outward whichever way round the corners are
    // given.
    const float winding = Cross(b - a, c - a) >= 0 ? 1.0f : -1.0f;
    float d = -1e9f;
    for (int i = 0; i < 3; ++i) {
        const Vec2 e = v[(i + 1) % 3] - v[i];
        const Vec2 n = Vec2{e.y, -e.x} * (winding / std::max(e.Length(), 1e-6f));
        d = std::max(d, Dot(p - v[i], n));
    }
    return d;
}

void Cell::Paint(const std::function<float(Vec2)>& distance, Color colour) {
    for (int py = 0; py < size_; ++py) {
        for (int px = 0; px < size_; ++px) {
            // A pixel centre right on the edge gets half coverage; half a pixel further in is full
            // and half a pixel further out is none.
            const float coverage = std::clamp(0.5f - distance({px + 0.5f, py + 0.5f}), 0.0f, 1.0f);
            if (coverage <= 0) continue;
            // Rows of the sheet run from the top; the cell's y runs up.
            const size_t row = static_cast<size_t>(y_ + size_ - 1 - py);
            uint8_t* t = &sheet_.rgba[(row * static_cast<size_t>(sheet_.width) + static_cast<size_t>(x_ + px)) * 4];
            const float a = colour.a * coverage;
            const float under = t[3] / 255.0f;
            const float outA = a + under * (1 - a);
            // The sheet's colours are not premultiplied, so the blend is divided by the resulting
            // alpha. Half-covered white over a clear pixel stays 255 with alpha 128, not grey.
            auto mix = [&](uint8_t dst, float src) {
                if (outA <= 0) return uint8_t{0};
                const float v = (src * a + (dst / 255.0f) * under * (1 - a)) / outA;
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            t[0] = mix(t[0], colour.r);
            t[1] = mix(t[1], colour.g);
            t[2] = mix(t[2], colour.b);
            t[3] = static_cast<uint8_t>(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
        }
    }
}

}  // namespace nw::shapes
