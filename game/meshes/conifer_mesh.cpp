#include "game/meshes/conifer_mesh.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace nw {

namespace {

constexpr float kTau = 6.28318530718f;

struct Random {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

glm::vec3 Around(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// The trunk's radius at a height, as a share of its radius at the foot.
float TrunkRadius(const ConiferShape& s, float y) { return 1.0f - 0.88f * std::clamp(y / s.height, 0.0f, 1.0f); }

void AddTrunk(MeshData& m, const ConiferShape& s) {
    const float levels[] = {0, s.crownBase, s.crownBase + 0.45f * (s.height - s.crownBase), s.height};
    for (int i = 0; i < 3; ++i) {
        AddTube(m, s.trunkSides, levels[i], levels[i + 1], TrunkRadius(s, levels[i]), TrunkRadius(s, levels[i + 1]),
                Surface::Bark, s.height);
    }
}

// Thin bare branches left where the crown has died back, pointing out and a little down.
void AddDeadTwigs(MeshData& m, const ConiferShape& s, Random& r) {
    for (int i = 0; i < s.deadTwigs; ++i) {
        const float y = r.Range(1.6f, s.crownBase - 0.2f), a = r.Range(0, kTau);
        const float length = r.Range(0.5f, 1.3f), drop = r.Range(-0.15f, 0.35f);
        const glm::vec3 root = Around(a, 0.1f, y), tip = Around(a + r.Range(-0.2f, 0.2f), length, y - drop * length);
        AddLimb(m, 3, root, tip, 0.025f, 0.0f, Surface::Twig, 0, 0.1f);
        // A side shoot off the outer half.
        const glm::vec3 fork = root + (tip - root) * r.Range(0.4f, 0.7f);
        AddLimb(m, 3, fork, fork + Around(a + r.Range(0.5f, 1.0f) * (r.Next() < 0.5f ? -1.0f : 1.0f), 0.35f, -0.1f),
                0.012f, 0.0f, Surface::Twig, 0, 0.1f);
    }
}

// One tier: branches radiating from the trunk and sagging to their tips, with notches between
// them, as one star-shaped skirt (its top, and its underside when asked).
void AddTier(MeshData& m, const ConiferShape& s, float y, float reach, int branches, float turn, Random& r) {
    const float g = static_cast<float>(Surface::Leaves);
    const float droop = reach * s.sag * r.Range(0.85f, 1.15f);
    auto sway = [&](float height, float out) {
        const float t = std::clamp(height / s.height, 0.0f, 1.0f);
        return t * t * (0.4f + 0.6f * out);
    };
    for (int side = 0; side < (s.undersides ? 2 : 1); ++side) {
        const bool under = side == 1;
        const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
        const glm::vec3 c{0, y + 0.12f, 0};
        m.vertices.push_back({c, {0, under ? -1.0f : 1.0f, 0}, {0.5f, 0.5f}, g, sway(y, 0)});
        Random local{r.state};  // both sides share their outline
        for (int k = 0; k < branches; ++k) {
            const float a = turn + kTau * static_cast<float>(k) / static_cast<float>(branches);
            const float length = reach * local.Range(0.8f, 1.15f);
            const float notchAngle = a + kTau * 0.5f / static_cast<float>(branches);
            const glm::vec3 mid = Around(a, length * 0.55f, y - droop * 0.22f);
            const glm::vec3 tip = Around(a, length, y - droop);
            const glm::vec3 notch = Around(notchAngle, length * s.fullness, y - droop * s.fullness * 0.3f);
            const glm::vec3 out = Around(a, 1, 0), outNotch = Around(notchAngle, 1, 0);
            const glm::vec3 up{0, under ? -1.0f : 1.0f, 0};
            const glm::vec3 nMid = glm::normalize(up + out * (under ? 0.2f : 0.55f));
            const glm::vec3 nTip = glm::normalize(up * 0.6f + out);
            const glm::vec3 nNotch = glm::normalize(up + outNotch * 0.4f);
            m.vertices.push_back({mid, nMid, {0.3f, 0.55f}, g, sway(mid.y, 0.55f)});
            m.vertices.push_back({tip, nTip, {0.0f, 1.0f}, g, sway(tip.y, 1)});
            m.vertices.push_back({notch, nNotch, {0.7f, 0.42f}, g, sway(notch.y, 0.42f)});
        }
        for (int k = 0; k < branches; ++k) {
            const uint32_t mid = centre + 1 + static_cast<uint32_t>(3 * k), tip = mid + 1, notch = mid + 2;
            const uint32_t before = centre + 1 + static_cast<uint32_t>(3 * ((k + branches - 1) % branches)) + 2;
            // As listed these face down, the underside's way; the top winds them the other way.
            // Straight branches skip the bend and use the two outer triangles' corners only.
            const uint32_t bentTris[4][3] = {{centre, before, mid}, {centre, mid, notch}, {before, tip, mid}, {mid, tip, notch}};
            const uint32_t straightTris[2][3] = {{centre, before, tip}, {centre, tip, notch}};
            const std::span<const uint32_t[3]> tris = s.bent ? std::span<const uint32_t[3]>(bentTris)
                                                             : std::span<const uint32_t[3]>(straightTris);
            for (const auto& t : tris) {
                if (under) {
                    m.indices.insert(m.indices.end(), {t[0], t[1], t[2]});
                } else {
                    m.indices.insert(m.indices.end(), {t[0], t[2], t[1]});
                }
            }
        }
    }
    r.Next();
}

}  // namespace

void AddConifer(MeshData& m, const ConiferShape& s) {
    Random r{s.seed * 2654435761u + 17};
    AddTrunk(m, s);
    AddDeadTwigs(m, s, r);
    float turn = 0;
    for (int i = 0; i < s.tiers; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(std::max(1, s.tiers - 1));
        // Tiers crowd together towards the top and shorten to a point.
        const float y = s.crownBase + (s.height - 0.8f - s.crownBase) * (1 - std::pow(1 - t, 1.3f));
        const float reach = 0.35f + (s.reach - 0.35f) * std::pow(1 - t, 0.85f);
        const int branches = std::max(4, s.branches - static_cast<int>(t * 2.5f));
        turn += 2.39996f + r.Range(-0.3f, 0.3f);  // the golden angle, roughened
        AddTier(m, s, y, reach, branches, turn, r);
    }
    // The leader: the bare tip above the last tier.
    AddLimb(m, 4, {0, s.height - 1.2f, 0}, {0, s.height + 0.6f, 0}, 0.08f, 0.0f, Surface::Leaves, 0.7f, 1);
}

}  // namespace nw
