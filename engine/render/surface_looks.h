// How each common surface takes the bark texture and the light: one table that both the scene
// shader's GLSL tables are written from and the mesh library reads to tell which meshes need no
// texture at all.
#pragma once

#include <array>
#include <string>

#include "engine/render/mesh_builder.h"

namespace nw {

struct SurfaceLook {
    float tiling[2] = {1, 1};      // the bark texture's tiling
    float channel[4] = {0, 0, 0, 0};  // which of its channels it reads (r streaks, g clusters, b noise, a writing)
    float response[2] = {1, 0};    // the colour times offset + gain x that value
    float wrap = 0;                // how far light wraps round the surface
    float sheen = 0;               // a faint sheen where it turns away from the eye (dark cloth)
    float selfLit = 0;             // its own faint light, so it never quite sinks into the dark (bare skin)
};

inline constexpr int kSurfaceKinds = static_cast<int>(Surface::Flat) + 1;

const std::array<SurfaceLook, kSurfaceKinds>& SurfaceLooks();
// Whether the surface is its colour alone, lit: no bark texture, no sheen, no light of its own.
bool OnlyColour(Surface s);
// GLSL constant arrays kTiling, kChannel, kResponse, kWrap, kSheen and kSelfLit, indexed by surface id.
std::string SurfaceLookTables();

}  // namespace nw
