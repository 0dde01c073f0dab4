#include "platform/math.h"

#include <algorithm>

namespace nw {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    if (a.SqrLength() == 0) return Identity();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
           AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

namespace {
// The quaternion of a rotation matrix given by its three columns.
Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrLength() == 0) {
        // Looking straight along `up`: any right axis perpendicular to it will do.
        r = Vec3::Cross(std::fabs(f.x) < 0.9f ? Vec3::Right() : Vec3::Forward(), f);
        r = Vec3::Cross(f, r).Normalized();
        if (r.SqrLength() == 0) return Identity();
    }
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Vec3 Quat::EulerAngles() const {
    // Near straight up or down, yaw and roll are each read from entries of the size of the pitch's
    // cosine; in float their rounding alone would turn a camera by tenths of a degree. Double
    // keeps the round trip through Euler() exact to float precision.
    double qx = x, qy = y, qz = z, qw = w;
    double l = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (l < 1e-12) return {};
    qx /= l, qy /= l, qz /= l, qw /= l;
    double r00 = 1 - 2 * (qy * qy + qz * qz);
    double r10 = 2 * (qx * qy + qz * qw);
    double r11 = 1 - 2 * (qx * qx + qz * qz);
    double r12 = 2 * (qy * qz - qx * qw);
    double r02 = 2 * (qx * qz + qy * qw);
    double r20 = 2 * (qx * qz - qy * qw);
    double r22 = 1 - 2 * (qx * qx + qy * qy);
    double cx = std::sqrt(r02 * r02 + r22 * r22);
    double ex = std::atan2(-r12, cx);
    double ey, ez;
    if (cx > 1e-6) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    auto wrap = [](double rad) {
        double d = std::fmod(rad * (180.0 / 3.14159265358979323846), 360.0);
        if (d < 0) d += 360.0;
        auto f = static_cast<float>(d);
        return f >= 359.9999f ? 0.0f : f;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

float PingPong(float t, float length) {
    if (length <= 0) return 0;
    float period = 2 * length;
    float m = std::fmod(t, period);
    if (m < 0) m += period;
    return m <= length ? m : period - m;
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians) {
    float lc = current.Length(), lt = target.Length();
    if (lc < 1e-6f || lt < 1e-6f) return target;
    Vec3 a = current / lc, b = target / lt;
    float cosAngle = Clamp(Vec3::Dot(a, b), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    if (angle <= maxRadians) return target;
    // AngleAxis ignores an axis too short to normalise, so "too short" must mean the same here.
    Vec3 axis = Vec3::Cross(a, b).Normalized();
    if (axis.SqrLength() == 0) {
        if (cosAngle > 0) return target;  // already all but there
        // Opposite directions: turn about any axis perpendicular to them.
        axis = Vec3::Cross(a, std::fabs(a.y) < 0.9f ? Vec3::Up() : Vec3::Right());
    }
    Vec3 dir = Quat::AngleAxis(maxRadians * kRad2Deg, axis) * a;
    return dir.Normalized() * lt;
}

// PCG32 (O'Neill): small, fast, and the same sequence on every platform.
namespace {
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void Seed(uint64_t seed) {
        state = 0;
        inc = (0xda3e39cb94b95bdbULL << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};
Pcg32 g_rng;
}  // namespace

namespace Random {
void InitState(uint64_t seed) { g_rng.Seed(seed); }

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every entry exactly equally likely.
    uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    uint32_t r;
    do {
        r = g_rng.Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Range(float minInclusive, float maxInclusive) {
    double u = static_cast<double>(g_rng.Next()) / 4294967295.0;  // 0..1, both ends reachable
    auto f = static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u);
    return std::min(std::max(f, std::min(minInclusive, maxInclusive)),
                    std::max(minInclusive, maxInclusive));
}
}  // namespace Random

}  // namespace nw
