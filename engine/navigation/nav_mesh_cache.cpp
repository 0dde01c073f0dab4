#include "engine/navigation/nav_mesh_cache.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/navigation/nav_tile_check.h"

namespace nw {

namespace {

constexpr char kMagic[8] = {'N', 'W', 'N', 'A', 'V', 'M', '0', '2'};
// The forest's mesh takes under 2 MB; a file far past that was not written by the game.
constexpr size_t kMaxCacheBytes = 256u << 20;

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof(v));
    }
};

uint64_t Checksum(const char* data, size_t n) {
    Fnv f;
    f.Bytes(data, n);
    return f.h;
}

// The checksum of the file's first `n` bytes, read in pieces.
bool ChecksumOf(FileReader& file, size_t n, uint64_t& sum) {
    Fnv f;
    std::array<char, 16384> piece{};
    while (n > 0) {
        const size_t take = std::min(n, piece.size());
        if (!file.Read(piece.data(), take)) return false;
        f.Bytes(piece.data(), take);
        n -= take;
    }
    sum = f.h;
    return true;
}

// Reads fixed-size values from the file, refusing to run past `end`.
class Reader {
public:
    Reader(FileReader& file, size_t end) : file_(file), end_(end) {}
    template <class T>
    bool Value(T& v) {
        return Bytes(&v, sizeof(v));
    }
    bool Bytes(void* out, size_t n) { return n <= Left() && file_.Read(out, n); }
    bool AtEnd() const { return file_.Position() == end_; }
    size_t Left() const { return end_ - file_.Position(); }

private:
    FileReader& file_;
    size_t end_;
};

template <class T>
void Append(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

}  // namespace

NavMeshKeyBuilder::NavMeshKeyBuilder(const NavBakeSettings& s) {
    Fnv f;
    f.Bytes(kMagic, sizeof(kMagic));
    f.Value(s.agentRadius);
    f.Value(s.agentHeight);
    f.Value(s.agentClimb);
    f.Value(s.agentSlope);
    f.Value(s.cellSize);
    f.Value(s.cellHeight);
    f.Value(s.tileSize);
    hash_ = f.h;
}

void NavMeshKeyBuilder::Bytes(const void* p, size_t n) {
    Fnv f{hash_};
    f.Bytes(p, n);
    hash_ = f.h;
}

void NavMeshKeyBuilder::Count(size_t n) { Bytes(&n, sizeof n); }

void NavMeshKeyBuilder::Vertices(const std::vector<float>& piece) { Bytes(piece.data(), piece.size() * sizeof(float)); }

void NavMeshKeyBuilder::Triangles(const std::vector<int>& piece, int base) {
    Fnv f{hash_};
    for (int index : piece) f.Value(index + base);
    hash_ = f.h;
}

uint64_t NavMeshKey(const std::vector<float>& vertices, const std::vector<int>& triangles, const NavBakeSettings& s) {
    NavMeshKeyBuilder key(s);
    key.Count(vertices.size());
    key.Vertices(vertices);
    key.Count(triangles.size());
    key.Triangles(triangles, 0);
    return key.Value();
}

std::string NavMeshCache::DefaultFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/nightwood/navmesh";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cache/nightwood/navmesh";
    return {};
}

std::string NavMeshCache::PathOf(uint64_t key) const {
    if (folder_.empty()) return {};
    char name[32];
    std::snprintf(name, sizeof(name), "%016llx.navmesh", static_cast<unsigned long long>(key));
    return folder_ + "/" + name;
}

bool NavMeshCache::Read(uint64_t key, BakedNavMesh& out, std::string& why) const {
    std::string path = PathOf(key);
    why.clear();
    if (path.empty()) return false;
    // Only a regular file of a sane size: a FIFO would hang the load, a device or a huge sparse
    // file would never end. The tiles are read straight into their own buffers, so the mesh is
    // not held twice over: a first pass checks the checksum, a second reads (one descriptor, so
    // one file even if the cache is replaced meanwhile).
    FileReader file;
    switch (file.Open(path, kMaxCacheBytes, why)) {
        case atomic_file::ReadResult::Missing: return false;
        case atomic_file::ReadResult::Failed: return false;
        case atomic_file::ReadResult::Ok: break;
    }
    // The file ends with a checksum of everything before it. It finds damage, not forgery:
    // every field is checked as well before Detour sees it.
    uint64_t sum = 0;
    uint64_t stored = 0;
    if (file.Size() < sizeof(kMagic) + sizeof(sum)) return why = "cut short", false;
    const size_t body = file.Size() - sizeof(sum);
    if (!ChecksumOf(file, body, sum) || !file.Read(&stored, sizeof(stored)) || !file.Rewind()) {
        return why = "cut short while read", false;
    }
    if (sum != stored) return why = "damaged (its checksum differs)", false;

    Reader r(file, body);
    char magic[sizeof(kMagic)];
    uint64_t storedKey = 0;
    uint32_t count = 0;
    BakedNavMesh mesh;
    if (!r.Bytes(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) return why = "not a cache file", false;
    if (!r.Value(storedKey) || storedKey != key) return why = "made for other geometry", false;
    if (!r.Value(mesh.params) || !r.Value(count)) return why = "cut short", false;
    if (!CheckNavMeshParams(mesh.params, why)) return false;
    if (count > static_cast<uint32_t>(mesh.params.maxTiles)) return why = "more tiles than the mesh holds", false;
    mesh.tiles.resize(count);
    for (auto& t : mesh.tiles) {
        int32_t x = 0, y = 0;
        uint32_t size = 0;
        if (!r.Value(x) || !r.Value(y) || !r.Value(size) || size == 0 || size > r.Left()) return why = "cut short", false;
        t.x = x;
        t.y = y;
        t.bytes.resize(size);
        if (!r.Bytes(t.bytes.data(), size)) return why = "cut short", false;
        std::string tileWhy;
        if (!CheckNavMeshTile(t.bytes.data(), size, mesh.params, x, y, tileWhy)) {
            return why = "tile " + std::to_string(x) + "," + std::to_string(y) + ": " + tileWhy, false;
        }
    }
    if (!r.AtEnd()) return why = "longer than its tiles", false;
    out = std::move(mesh);
    return true;
}

bool NavMeshCache::Write(uint64_t key, const BakedNavMesh& mesh, std::string& problem) const {
    std::string path = PathOf(key);
    if (path.empty()) return true;
    std::string bytes(kMagic, sizeof(kMagic));
    Append(bytes, key);
    Append(bytes, mesh.params);
    Append(bytes, static_cast<uint32_t>(mesh.tiles.size()));
    for (const auto& t : mesh.tiles) {
        Append(bytes, static_cast<int32_t>(t.x));
        Append(bytes, static_cast<int32_t>(t.y));
        Append(bytes, static_cast<uint32_t>(t.bytes.size()));
        bytes.append(reinterpret_cast<const char*>(t.bytes.data()), t.bytes.size());
    }
    Append(bytes, Checksum(bytes.data(), bytes.size()));
    if (bytes.size() > kMaxCacheBytes) {
        problem = "the mesh takes " + std::to_string(bytes.size()) + " bytes, more than a cache file may";
        return false;
    }
    // Whatever stands at the path (a damaged file, a link, a FIFO) is replaced, never written
    // into; a folder there stays, and the mesh is baked again next time.
    if (auto error = atomic_file::ReplaceFileAtomically(path, bytes, atomic_file::Links::Replace)) {
        problem = *error;
        return false;
    }
    return true;
}

}  // namespace nw
