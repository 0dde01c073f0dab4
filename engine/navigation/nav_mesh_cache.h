// Baked navigation meshes on disk, one file per geometry-and-settings hash, so that loading a
// scene whose static colliders and surface settings did not change reads the mesh back instead
// of baking it again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_baker.h"

namespace nw {

// The key of a bake: every input that shapes the mesh, and the file format.
uint64_t NavMeshKey(const std::vector<float>& vertices, const std::vector<int>& triangles, const NavBakeSettings& s);

// The same key made piece by piece, for geometry never held whole: the settings, then the count
// and the pieces of the vertices, then the count and the pieces of the triangles, each in order
// (a piece's indices counted from its own first vertex, at `base` in the whole).
class NavMeshKeyBuilder {
public:
    explicit NavMeshKeyBuilder(const NavBakeSettings& s);
    void Count(size_t n);
    void Vertices(const std::vector<float>& piece);
    void Triangles(const std::vector<int>& piece, int base);
    uint64_t Value() const { return hash_; }

private:
    void Bytes(const void* p, size_t n);
    uint64_t hash_;
};

class NavMeshCache {
public:
    // An empty folder keeps nothing on disk.
    explicit NavMeshCache(std::string folder) : folder_(std::move(folder)) {}

    // The folder a game run uses: $XDG_CACHE_HOME/nightwood/navmesh, else ~/.cache/...
    static std::string DefaultFolder();

    std::string PathOf(uint64_t key) const;
    // False when there is no entry (`why` empty) or it is anything but a cache file this game
    // wrote for `key` with tiles Detour can take (`why` says what; it is ignored and baked over).
    bool Read(uint64_t key, BakedNavMesh& out, std::string& why) const;
    // Written to a temporary file first and renamed over whatever is at the path (a link is
    // replaced, not followed), so a crash leaves no half file.
    bool Write(uint64_t key, const BakedNavMesh& mesh, std::string& problem) const;

private:
    std::string folder_;
};

}  // namespace nw
