/*
 * Keeps one row of shading numbers per surface id and serves it in two forms: a test of whether a
 * surface is its colour alone, and GLSL text carrying the same numbers. The rows are built once,
 * on the first request, and stay constant afterwards. Because both readers share them, editing a
 * row changes the shader text and the test together.
 */
#include "engine/render/surface_looks.h"

#include <cstdio>

namespace nw {

const std::array<SurfaceLook, kSurfaceKinds>& SurfaceLooks() {
    static const std::array<SurfaceLook, kSurfaceKinds> looks = [] {
        std::array<SurfaceLook, kSurfaceKinds> l{};
        auto at = [&l](Surface s) -> SurfaceLook& { return l[static_cast<size_t>(s)]; };
        // Bark reads red alone, so a texel of 0.5 scales the colour by 0.45 + 1.1 x 0.5 = 1.0.
        // Surfaces not assigned here keep the struct's defaults and count as colour only.
        at(Surface::Bark) = {{2.0f, 0.5f}, {1, 0, 0, 0}, {0.45f, 1.1f}};
        at(Surface::Leaves) = {{1.5f, 0.6f}, {0, 1, 0, 0}, {0.5f, 1.0f}, 0.6f};
        at(Surface::Paper) = {{1, 1}, {0, 0, 0, 1}, {0, 1}};
        at(Surface::Plain) = {{2, 2}, {0, 0, 1, 0}, {0.6f, 0.8f}};
        at(Surface::Skin) = {{3.0f, 0.7f}, {0, 0, 1, 0}, {0.85f, 0.3f}, 0, 0.015f};
        at(Surface::Grass).wrap = 0.7f;
        at(Surface::Face) = {{3, 3}, {0, 0, 1, 0}, {0.92f, 0.16f}, 0.5f, 0, 0.045f};
        at(Surface::Twig) = {{1.0f, 0.5f}, {1, 0, 0, 0}, {0.62f, 1.0f}};
        return l;
    }();
    return looks;
}

bool OnlyColour(Surface s) {
    const int i = static_cast<int>(s);
    if (i < 0 || i >= kSurfaceKinds) return false;  // unknown: the full shading, never a lost texture
    const SurfaceLook& l = SurfaceLooks()[static_cast<size_t>(i)];
    const bool anyChannel = l.channel[0] != 0 || l.channel[1] != 0 || l.channel[2] != 0 || l.channel[3] != 0;
    // A channel matters only when its gain is not zero, and an offset other than 1 would change
    // the colour. The wrap is not tested because it alters the lighting alone, so Grass still
    // passes.
    return !(anyChannel && l.response[1] != 0) && l.response[0] == 1 && l.sheen == 0 && l.selfLit == 0;
}

namespace {

std::string Number(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
    std::string s = b;
    // A bare 1 is an integer in GLSL, so it becomes 1.0; 1e-05 is a float already.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

template <class Get>
std::string Table(const char* type, const char* name, int width, Get get) {
    std::string s = "const " + std::string(type) + " " + name + "[" + std::to_string(kSurfaceKinds) + "] = " + type +
                    "[" + std::to_string(kSurfaceKinds) + "](";
    for (int i = 0; i < kSurfaceKinds; ++i) {
        const float* v = get(SurfaceLooks()[static_cast<size_t>(i)]);
        if (i > 0) s += ", ";
        if (width > 1) s += std::string(type) + "(";
        for (int c = 0; c < width; ++c) s += (c ? ", " : "") + Number(v[c]);
        if (width > 1) s += ")";
    }
    return s + ");\n";
}

}  // namespace

std::string SurfaceLookTables() {
    std::string s;
    s += Table("vec2", "kTiling", 2, [](const SurfaceLook& l) { return l.tiling; });
    s += Table("vec4", "kChannel", 4, [](const SurfaceLook& l) { return l.channel; });
    s += Table("vec2", "kResponse", 2, [](const SurfaceLook& l) { return l.response; });
    s += Table("float", "kWrap", 1, [](const SurfaceLook& l) { return &l.wrap; });
    s += Table("float", "kSheen", 1, [](const SurfaceLook& l) { return &l.sheen; });
    s += Table("float", "kSelfLit", 1, [](const SurfaceLook& l) { return &l.selfLit; });
    return s;
}

}  // namespace nw
