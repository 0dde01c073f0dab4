#include "engine/navigation/nav_mesh_cache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace nw {

namespace {

constexpr char kMagic[8] = {'N', 'W', 'N', 'A', 'V', 'M', '0', '2'};
constexpr uint32_t kMaxTileBytes = 64u << 20;  // far above any tile; guards against a corrupt size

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

// Reads fixed-size values from a byte buffer, refusing to run past its end.
class Reader {
public:
    Reader(const std::string& bytes, size_t end) : bytes_(bytes), end_(end) {}
    template <class T>
    bool Value(T& v) {
        return Bytes(&v, sizeof(v));
    }
    bool Bytes(void* out, size_t n) {
        if (n > end_ - at_) return false;
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == end_; }

private:
    const std::string& bytes_;
    size_t end_;
    size_t at_ = 0;
};

template <class T>
void Append(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

}  // namespace

uint64_t NavMeshKey(const std::vector<float>& vertices, const std::vector<int>& triangles, const NavBakeSettings& s) {
    Fnv f;
    f.Bytes(kMagic, sizeof(kMagic));
    f.Value(s.agentRadius);
    f.Value(s.agentHeight);
    f.Value(s.agentClimb);
    f.Value(s.agentSlope);
    f.Value(s.cellSize);
    f.Value(s.cellHeight);
    f.Value(s.tileSize);
    f.Value(vertices.size());
    f.Bytes(vertices.data(), vertices.size() * sizeof(float));
    f.Value(triangles.size());
    f.Bytes(triangles.data(), triangles.size() * sizeof(int));
    return f.h;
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

bool NavMeshCache::Read(uint64_t key, BakedNavMesh& out) const {
    std::string path = PathOf(key);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file ends with a checksum of everything before it: Detour trusts tile data blindly.
    uint64_t sum = 0;
    if (bytes.size() < sizeof(kMagic) + sizeof(sum)) return false;
    size_t body = bytes.size() - sizeof(sum);
    std::memcpy(&sum, bytes.data() + body, sizeof(sum));
    if (sum != Checksum(bytes.data(), body)) return false;

    Reader r(bytes, body);
    char magic[sizeof(kMagic)];
    uint64_t storedKey = 0;
    uint32_t count = 0;
    BakedNavMesh mesh;
    if (!r.Bytes(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) return false;
    if (!r.Value(storedKey) || storedKey != key) return false;
    if (!r.Value(mesh.params) || !r.Value(count)) return false;
    if (mesh.params.maxTiles < 0 || count > static_cast<uint32_t>(mesh.params.maxTiles)) return false;
    mesh.tiles.resize(count);
    for (auto& t : mesh.tiles) {
        int32_t x = 0, y = 0;
        uint32_t size = 0;
        if (!r.Value(x) || !r.Value(y) || !r.Value(size) || size == 0 || size > kMaxTileBytes) return false;
        t.x = x;
        t.y = y;
        t.bytes.resize(size);
        if (!r.Bytes(t.bytes.data(), size)) return false;
    }
    if (!r.AtEnd()) return false;
    out = std::move(mesh);
    return true;
}

bool NavMeshCache::Write(uint64_t key, const BakedNavMesh& mesh, std::string& problem) const {
    std::string path = PathOf(key);
    if (path.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        problem = "cannot make " + folder_ + ": " + ec.message();
        return false;
    }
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

    std::string temp = path + ".tmp" + std::to_string(::getpid());
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        written = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    if (!written) {
        problem = "cannot write " + temp;
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        problem = "cannot rename " + temp + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace nw
