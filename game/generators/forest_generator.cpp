#include "game/generators/forest_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/rendering.h"

namespace nw {

namespace {

// The forest's own random source: the wood must not change when the match's random draws do.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 16);
    }
    float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / 16777216.0f; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};

float Hash(int x, int z, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// A lattice cell of the noise. Far beyond any terrain the lattice stops (2^30 cells out), so a
// ground placed a billion metres away still reads a number instead of overflowing an int.
int Lattice(float v) {
    constexpr float kLimit = 1 << 30;
    return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit)));
}

// Value noise in 0..1.
float Noise(float x, float z, int seed) {
    int xi = Lattice(x), zi = Lattice(z);
    float fx = Smooth(std::clamp(x - static_cast<float>(xi), 0.0f, 1.0f));
    float fz = Smooth(std::clamp(z - static_cast<float>(zi), 0.0f, 1.0f));
    float a = Hash(xi, zi, seed), b = Hash(xi + 1, zi, seed);
    float c = Hash(xi, zi + 1, seed), d = Hash(xi + 1, zi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

float DistanceToSegment(float px, float pz, float ax, float az, float bx, float bz, float& t) {
    float dx = bx - ax, dz = bz - az;
    float len2 = dx * dx + dz * dz;
    t = len2 > 0 ? Clamp(((px - ax) * dx + (pz - az) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    float cx = ax + dx * t - px, cz = az + dz * t - pz;
    return std::sqrt(cx * cx + cz * cz);
}

// Wear samples per side over the terrain: about 0.8 m apart on the 400 m forest, fine enough
// for a trodden line down the middle of a 3.5 m path.
constexpr int kWearResolution = 512;

// Where feet have worn the ground: a trodden line wandering down the middle of every path, the
// middles of the clearings, and the places kept clear, all with ragged edges. Written into the
// terrain's drawing.
void PaintWear(const std::vector<Vec3>& clearings, const std::vector<Vec3>& keepClear, float pathWidth,
               const TerrainCollider& ground, int seed, Terrain& out) {
    const Vec3 origin = ground.GetTransform().Position();
    const float width = ground.width, depth = ground.depth;
    const int n = kWearResolution;
    out.wearResolution = n;
    out.wear.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0f);
    const size_t count = clearings.size();
    const float half = pathWidth * 0.5f;
    for (int zi = 0; zi < n; ++zi) {
        for (int xi = 0; xi < n; ++xi) {
            const float x = origin.x + width * static_cast<float>(xi) / static_cast<float>(n - 1);
            const float z = origin.z + depth * static_cast<float>(zi) / static_cast<float>(n - 1);
            const float ragged = Noise(x * 0.35f, z * 0.35f, seed + 401) - 0.5f;
            float wear = 0;
            for (size_t i = 0; i < count && count > 1; ++i) {
                const Vec3& a = clearings[i];
                const Vec3& b = clearings[(i + 1) % count];
                if (x < std::min(a.x, b.x) - pathWidth || x > std::max(a.x, b.x) + pathWidth ||
                    z < std::min(a.z, b.z) - pathWidth || z > std::max(a.z, b.z) + pathWidth) {
                    continue;  // too far from this path to be worn by it
                }
                float t;
                float d = DistanceToSegment(x, z, a.x, a.z, b.x, b.z, t);
                // The line wanders a little either side of the cleared strip's middle.
                d = std::fabs(d - half * 0.35f * (Noise(t * 9.0f, static_cast<float>(i) * 3.7f, seed + 402) - 0.5f));
                const float edge = half * (0.6f + 0.25f * ragged);
                wear = std::max(wear, 1.0f - Smooth(Clamp((d - edge * 0.5f) / edge, 0.0f, 1.0f)));
            }
            for (const Vec3& c : clearings) {
                const float d = std::hypot(x - c.x, z - c.z) / std::max(c.y, 1.0f);
                wear = std::max(wear, 0.3f * (1.0f - Smooth(Clamp((d - 0.2f + 0.3f * ragged) / 0.5f, 0.0f, 1.0f))));
            }
            // The places kept clear are bare: nothing grows through a floor, a pad or the water.
            for (const Vec3& c : keepClear) {
                const float d = std::hypot(x - c.x, z - c.z) / std::max(c.y, 0.5f);
                wear = std::max(wear, 1.0f - Smooth(Clamp((d - 0.8f + 0.15f * ragged) / 0.3f, 0.0f, 1.0f)));
            }
            out.wear[static_cast<size_t>(zi) * static_cast<size_t>(n) + static_cast<size_t>(xi)] = wear;
        }
    }
}

}  // namespace

float ForestGenerator::RawHeight(float x, float z) const {
    float h = 0, amp = 0.55f, freq = 1.0f / std::max(hillScale, 1.0f), total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        // Unsigned: a seed near the top of int must wrap, not overflow.
        const int octaveSeed = static_cast<int>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(octave) * 31u);
        h += Noise(x * freq, z * freq, octaveSeed) * amp;
        total += amp;
        amp *= 0.5f;
        freq *= 2.1f;
    }
    return (h / total - 0.5f) * hillHeight;
}

// Clearings are levelled to the height at their centre and paths to the height along their
// middle line, each fading back into the hills over a few metres.
float ForestGenerator::Shaped(float x, float z) const {
    float h = RawHeight(x, z);
    const size_t n = clearings.size();
    for (size_t i = 0; i < n && n > 1; ++i) {
        const Vec3& a = clearings[i];
        const Vec3& b = clearings[(i + 1) % n];
        float t;
        float d = DistanceToSegment(x, z, a.x, a.z, b.x, b.z, t);
        float half = pathWidth * 0.5f;
        if (d < half + 4) {
            float line = RawHeight(a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t);
            float w = d <= half ? 1.0f : 1.0f - Smooth((d - half) / 4);
            h += (line - h) * w;
        }
    }
    for (const Vec3& c : clearings) {
        float d = std::hypot(x - c.x, z - c.z);
        float r = c.y;
        if (d < r * 1.6f) {
            float level = RawHeight(c.x, c.z);
            float w = d <= r ? 1.0f : 1.0f - Smooth((d - r) / (r * 0.6f));
            h += (level - h) * w;
        }
    }
    return h;
}

void ForestGenerator::ShapeTerrain() {
    TerrainCollider* t = Require<&ForestGenerator::terrain>();
    if (!t) return;
    if (t->resolution < 2) {
        ReportAuthoringError("terrain", "the terrain needs a resolution of at least 2");
        return;
    }
    const Transform& tf = t->GetTransform();
    originX_ = tf.Position().x;
    originZ_ = tf.Position().z;
    baseY_ = tf.Position().y;
    width_ = t->width;
    depth_ = t->depth;
    resolution_ = t->resolution;
    heights_.assign(static_cast<size_t>(resolution_) * static_cast<size_t>(resolution_), 0.0f);
    // Heights above the object: lift everything so the lowest dip sits at 0.
    float lowest = 0;
    for (int zi = 0; zi < resolution_; ++zi) {
        for (int xi = 0; xi < resolution_; ++xi) {
            float x = originX_ + width_ * static_cast<float>(xi) / static_cast<float>(resolution_ - 1);
            float z = originZ_ + depth_ * static_cast<float>(zi) / static_cast<float>(resolution_ - 1);
            float h = Shaped(x, z) + hillHeight * 0.5f;
            heights_[static_cast<size_t>(zi * resolution_ + xi)] = h;
            lowest = std::min(lowest, h);
        }
    }
    for (float& h : heights_) h -= lowest;
    t->heights = heights_;
    t->MarkShapeChanged();
}

float ForestGenerator::GroundHeight(float x, float z) const {
    if (resolution_ < 2 || heights_.empty()) return baseY_;
    // Bilinear between the samples, as the height field's triangles nearly are.
    float fx = Clamp((x - originX_) / width_, 0.0f, 1.0f) * static_cast<float>(resolution_ - 1);
    float fz = Clamp((z - originZ_) / depth_, 0.0f, 1.0f) * static_cast<float>(resolution_ - 1);
    int x0 = std::min(static_cast<int>(fx), resolution_ - 2);
    int z0 = std::min(static_cast<int>(fz), resolution_ - 2);
    float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    auto at = [&](int xi, int zi) { return heights_[static_cast<size_t>(zi * resolution_ + xi)]; };
    float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
    float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
    return baseY_ + a + (b - a) * tz;
}

bool ForestGenerator::Blocked(float x, float z, float margin) const {
    for (const Vec3& c : clearings) {
        if (std::hypot(x - c.x, z - c.z) < c.y + margin) return true;
    }
    for (const Vec3& c : keepClear) {
        if (std::hypot(x - c.x, z - c.z) < c.y + margin) return true;
    }
    const size_t n = clearings.size();
    for (size_t i = 0; i < n && n > 1; ++i) {
        const Vec3& a = clearings[i];
        const Vec3& b = clearings[(i + 1) % n];
        float t;
        if (DistanceToSegment(x, z, a.x, a.z, b.x, b.z, t) < pathWidth * 0.5f + margin) return true;
    }
    return false;
}

int ForestGenerator::Scatter(Template* tmpl, int count, float spacing, float minScale, float maxScale,
                             std::vector<Vec3>& placed) {
    if (!tmpl || count <= 0) return 0;
    Rng rng(static_cast<uint64_t>(seed) * 7919u + placed.size() + static_cast<uint64_t>(count));
    // A grid of cells one spacing wide answers "is a trunk too close?" by looking at 9 cells.
    // Cells count from the terrain's corner: the ranges of width, depth and spacing keep them
    // within an int wherever the terrain stands.
    std::unordered_map<int64_t, std::vector<Vec3>> grid;
    auto cell = [&](float v, float origin) {
        return static_cast<int>(std::floor(std::clamp((v - origin) / spacing, -1e9f, 1e9f)));
    };
    auto key = [](int cx, int cz) {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) |
                                    static_cast<uint32_t>(cz));
    };
    for (const Vec3& p : placed) grid[key(cell(p.x, originX_), cell(p.z, originZ_))].push_back(p);
    const float margin = 4;
    int made = 0;
    const long long attempts = static_cast<long long>(count) * 6;
    for (long long attempt = 0; attempt < attempts && made < count; ++attempt) {
        float x = rng.Range(originX_ + margin, originX_ + width_ - margin);
        float z = rng.Range(originZ_ + margin, originZ_ + depth_ - margin);
        float yaw = rng.Range(0, 360);
        float scale = rng.Range(minScale, maxScale);
        if (Blocked(x, z, 1.5f)) continue;
        bool near = false;
        const int cx = cell(x, originX_), cz = cell(z, originZ_);
        for (int dz = -1; dz <= 1 && !near; ++dz) {
            for (int dx = -1; dx <= 1 && !near; ++dx) {
                auto it = grid.find(key(cx + dx, cz + dz));
                if (it == grid.end()) continue;
                for (const Vec3& q : it->second) {
                    if (std::hypot(q.x - x, q.z - z) < spacing) {
                        near = true;
                        break;
                    }
                }
            }
        }
        if (near) continue;
        Vec3 pos{x, GroundHeight(x, z) - 0.15f, z};
        // Trees grow to their own heights and lean a few degrees each, so the wood is no
        // plantation; rocks only turn and scale.
        const bool tree = tmpl == treeTemplate;
        const float stretch = tree ? rng.Range(0.82f, 1.25f) : 1.0f;
        const float leanX = tree ? rng.Range(-4.0f, 4.0f) : 0.0f, leanZ = tree ? rng.Range(-4.0f, 4.0f) : 0.0f;
        GameObject* obj = Scene::Instantiate(*tmpl, pos, Quat::Euler(leanX, yaw, leanZ));
        if (!obj) return made;  // the template does not build: already logged
        obj->GetTransform().SetLocalScale(Vec3{scale, scale * stretch, scale});
        obj->GetTransform().SetParent(&GetTransform());
        Vec3 mark{x, 0, z};
        placed.push_back(mark);
        grid[key(cx, cz)].push_back(mark);
        ++made;
    }
    return made;
}

void ForestGenerator::Awake() {
    ShapeTerrain();
    if (heights_.empty()) return;
    if (TerrainCollider* ground = terrain.Get()) {
        if (Terrain* drawn = ground->GetComponent<Terrain>()) PaintWear(clearings, keepClear, pathWidth, *ground, seed, *drawn);
    }
    for (const auto& ref : snapToGround) {
        if (Transform* t = ref.Get()) {
            Vec3 p = t->Position();
            t->SetPosition({p.x, GroundHeight(p.x, p.z) + p.y, p.z});
        }
    }
    std::vector<Vec3> placed;
    placed.reserve(static_cast<size_t>(std::max(0, treeCount)) + static_cast<size_t>(std::max(0, rockCount)));
    treesPlanted = Scatter(treeTemplate, treeCount, treeSpacing, 0.8f, 1.3f, placed);
    rocksPlaced = Scatter(rockTemplate, rockCount, 1.2f, 0.5f, 1.6f, placed);
}

void ForestGenerator::Reflect(TypeBuilder<ForestGenerator>& t) {
    // Shaping costs samples x clearings and scattering costs attempts x places kept free: the
    // bounds keep both within a second or so at the terrain's largest resolution.
    NW_FIELD(t, seed);
    NW_FIELD(t, terrain, Required("needs the terrain to shape"));
    NW_FIELD(t, hillHeight, Range(0, 1000));
    NW_FIELD(t, hillScale, Range(1, 100000));
    NW_FIELD(t, clearings, Range(-1000000, 1000000), MaxEntries(64));
    NW_FIELD(t, keepClear, Range(-1000000, 1000000), MaxEntries(256));
    NW_FIELD(t, pathWidth, Range(0, 1000));
    NW_FIELD(t, treeTemplate);
    NW_FIELD(t, treeCount, Range(0, 20000));
    NW_FIELD(t, treeSpacing, Range(0.1, 1000));
    NW_FIELD(t, rockTemplate);
    NW_FIELD(t, rockCount, Range(0, 20000));
    NW_FIELD(t, snapToGround);
    NW_FIELD(t, treesPlanted, FieldAccess::Runtime);
    NW_FIELD(t, rocksPlaced, FieldAccess::Runtime);
}

}  // namespace nw
