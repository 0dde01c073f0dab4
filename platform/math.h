// Vectors, rotations, colours, easing and the game's one random source.
//
// World units are metres, y is up, +z is forward and +x is right. Rotations are unit quaternions;
// a positive angle about +y turns forward towards right, a positive angle about +x tilts forward
// downwards (so a camera pitch of +10 degrees looks 10 degrees down).
#pragma once

#include <cmath>
#include <cstdint>

namespace nw {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    // A vector shorter than 1e-5 normalises to zero instead of to NaNs.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? *this / l : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation by Euler angles in degrees, applied z first, then x, then y (roll, pitch, yaw).
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // The rotation whose forward axis points along `forward` and whose up axis leans towards `up`.
    // A zero `forward` gives the identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quat a, Quat b);  // degrees between two rotations

    Quat Normalized() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Vec3 EulerAngles() const;  // degrees, each in 0..360, the inverse of Euler()

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * w + Vec3::Cross(q, t);
    }
};

// Colour channels are normally 0..1; values above 1 are legal for high-dynamic-range colours.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
};

inline float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// lerp(a, b, t) = a + (b - a) * t with t first clamped to 0..1. Called once per frame with
// t = dt * rate it closes that fraction of the remaining gap and never overshoots.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Moves `current` towards `target` by at most `maxDelta`, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// 0 up to `length` and back to 0 as t runs from 0 to 2 * length, repeating.
float PingPong(float t, float length);
// Turns `current` towards `target` by at most `maxRadians`, taking on the target's length at once.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians);

// The game's one random source. Reseeding it (engine start, --seed, the script's `seed`) makes
// every later draw repeat exactly, on every platform: the generator and the mapping to ranges are
// our own, not the standard library's implementation-defined distributions.
namespace Random {
void InitState(uint64_t seed);
// An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive], both ends reachable.
float Range(float minInclusive, float maxInclusive);
}  // namespace Random

}  // namespace nw
