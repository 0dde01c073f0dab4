#include "game/bench/bench_grove.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nw {

namespace {

// The grove's own random source: the wood must not change with the run's --seed or with the
// match's random draws.
struct GroveRng {
    uint64_t s;
    explicit GroveRng(uint64_t seed) : s(seed) {}
    uint64_t Next() {
        s += 0x9E3779B97F4A7C15ULL;
        uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    float Unit() { return static_cast<float>(Next() >> 40) / 16777216.0f; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};

}  // namespace

bool BenchGrove::Blocked(float x, float z) const {
    for (const Vec3& c : keepClear) {
        if (std::hypot(x - c.x, z - c.z) < c.y) return true;
    }
    return false;
}

void BenchGrove::Awake() {
    treesPlanted = 0;
    if (!Require<&BenchGrove::treeTemplate>()) return;
    if (!(treeSpacing > 0)) {
        ReportAuthoringError("treeSpacing", "must be above 0");
        return;
    }
    if (!(width > 2 * margin) || !(depth > 2 * margin)) {
        ReportAuthoringError("margin", "must leave room inside width and depth");
        return;
    }
    if (!(minRadius > 0) || minRadius > maxRadius) {
        ReportAuthoringError("minRadius", "must be above 0 and at most maxRadius");
        return;
    }
    const Vec3 centre = GetTransform().Position();
    const float left = centre.x - width * 0.5f, front = centre.z - depth * 0.5f;
    // A cell at least one spacing wide still finds every close trunk in the 3 x 3 around a
    // point; wider cells keep a fine spacing over a wide grove to about a million cells.
    constexpr float kMostCellsASide = 1024;
    const float cellSize = std::max({treeSpacing, width / kMostCellsASide, depth / kMostCellsASide});
    const int columns = static_cast<int>(std::ceil(width / cellSize)) + 1;
    const int rows = static_cast<int>(std::ceil(depth / cellSize)) + 1;
    const size_t want = static_cast<size_t>(std::max(0, treeCount));
    cellHead_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), -1);
    nextInCell_.clear();
    nextInCell_.reserve(want);
    placed_.clear();
    placed_.reserve(want);
    auto cellOf = [&](float x, float z, int& cx, int& cz) {
        cx = static_cast<int>(std::clamp((x - left) / cellSize, 0.0f, static_cast<float>(columns - 1)));
        cz = static_cast<int>(std::clamp((z - front) / cellSize, 0.0f, static_cast<float>(rows - 1)));
    };
    // Too close to a trunk already planted: a cell is one spacing wide, so the 3 x 3 cells
    // around the point hold every trunk that could be.
    auto crowded = [&](float x, float z) {
        int cx, cz;
        cellOf(x, z, cx, cz);
        for (int nz = std::max(0, cz - 1); nz <= std::min(rows - 1, cz + 1); ++nz) {
            for (int nx = std::max(0, cx - 1); nx <= std::min(columns - 1, cx + 1); ++nx) {
                for (int i = cellHead_[static_cast<size_t>(nz * columns + nx)]; i >= 0;
                     i = nextInCell_[static_cast<size_t>(i)]) {
                    const Vec3& q = placed_[static_cast<size_t>(i)];
                    if (std::hypot(q.x - x, q.z - z) < treeSpacing) return true;
                }
            }
        }
        return false;
    };

    GroveRng rng(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    // Dart throwing; the attempt cap only matters for a grove asked to be denser than fits.
    const long attempts = static_cast<long>(want) * 20;
    for (long a = 0; a < attempts && placed_.size() < want; ++a) {
        const float x = rng.Range(left + margin, left + width - margin);
        const float z = rng.Range(front + margin, front + depth - margin);
        const float radius = rng.Range(minRadius, maxRadius);
        const float yaw = rng.Range(0, 360);
        if (Blocked(x, z) || crowded(x, z)) continue;
        GameObject* tree = Scene::Instantiate(*treeTemplate, {x, centre.y, z}, Quat::Euler(0, yaw, 0));
        if (!tree) return;  // the template does not build: already logged
        if (auto* trunk = tree->GetComponent<CapsuleCollider>()) {
            trunk->radius = radius;
        } else {
            ReportAuthoringError("treeTemplate", "the tree carries no CapsuleCollider to size");
        }
        tree->GetTransform().SetParent(&GetTransform());
        int cx, cz;
        cellOf(x, z, cx, cz);
        const size_t cell = static_cast<size_t>(cz * columns + cx);
        nextInCell_.push_back(cellHead_[cell]);
        cellHead_[cell] = static_cast<int>(placed_.size());
        placed_.push_back({x, radius, z});
        ++treesPlanted;
    }
}

void BenchGrove::Reflect(TypeBuilder<BenchGrove>& t) {
    // Planting costs attempts x circles kept clear; a spacing of 0 is the guard's to report.
    NW_FIELD(t, seed);
    NW_FIELD(t, treeTemplate, Required("needs the tree template"));
    NW_FIELD(t, treeCount, Range(0, 20000));
    NW_FIELD(t, width, Range(0, 100000));
    NW_FIELD(t, depth, Range(0, 100000));
    NW_FIELD(t, margin, Range(0, 100000));
    NW_FIELD(t, treeSpacing, Range(0, 1000));
    NW_FIELD(t, minRadius, Range(0, 100));
    NW_FIELD(t, maxRadius, Range(0, 100));
    NW_FIELD(t, keepClear, Range(-1000000, 1000000), MaxEntries(256));
    NW_FIELD(t, treesPlanted, FieldAccess::Runtime);
    t.Rule("treeSpacing", "must be above 0", [](const BenchGrove& g) { return g.treeSpacing > 0; });
    t.Rule("margin", "must leave room inside width and depth",
           [](const BenchGrove& g) { return g.width > 2 * g.margin && g.depth > 2 * g.margin; });
    t.Rule("minRadius", "must be above 0 and at most maxRadius",
           [](const BenchGrove& g) { return g.minRadius > 0 && g.minRadius <= g.maxRadius; });
}

}  // namespace nw
