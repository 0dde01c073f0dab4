// Rotations, easing and the random source: the conversions scenes and scripts rely on, the
// degenerate inputs that would otherwise turn into NaNs, and the repeatability of the dice.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/math.h"

namespace nw {
namespace {

std::string Show(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// How far apart two rotations are, in degrees: the largest angle between where they send the
// three axes. Works on the vectors a rotation moves, so it has no trouble with small angles.
double AxisDeviationDeg(Quat a, Quat b) {
    double worst = 0;
    for (Vec3 axis : {Vec3::Right(), Vec3::Up(), Vec3::Forward()}) {
        Vec3 pa = (a * axis).Normalized(), pb = (b * axis).Normalized();
        double cross = Vec3::Cross(pa, pb).Length();
        double dot = Vec3::Dot(pa, pb);
        worst = std::max(worst, std::atan2(cross, dot) * 180.0 / 3.14159265358979323846);
    }
    return worst;
}

double AngleBetweenDeg(Vec3 a, Vec3 b) {
    return std::atan2(Vec3::Cross(a, b).Length(), Vec3::Dot(a, b)) * 180.0 / 3.14159265358979323846;
}

bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

float Norm(Quat q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

// ---- Euler angles ----

TEST(EulerConversion, AxesFollowTheGameConvention) {
    // +yaw turns forward to the right, +pitch tilts it down, +roll leans up towards the left.
    struct Case {
        Vec3 euler;
        Vec3 axis, expected;
    } cases[] = {
        {{0, 90, 0}, Vec3::Forward(), Vec3::Right()},
        {{90, 0, 0}, Vec3::Forward(), -Vec3::Up()},
        {{0, 0, 90}, Vec3::Up(), -Vec3::Right()},
        // Roll first, then pitch, then yaw: the pitched-down forward axis is then yawed right.
        {{90, 90, 0}, Vec3::Forward(), -Vec3::Up()},
        {{45, 90, 0}, Vec3::Forward(), Vec3(1, -1, 0).Normalized()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.euler));
        Vec3 got = Quat::Euler(c.euler) * c.axis;
        EXPECT_LT(AngleBetweenDeg(got, c.expected), 1e-3) << Show(got);
    }
}

TEST(EulerConversion, RoundTripGivesTheSameRotation) {
    const Vec3 cases[] = {
        {0, 0, 0},       {10, 20, 30},     {-10, -20, -30},  {45, 180, 0},   {0, 359, 0},
        {30, 0, 170},    {89, 30, 45},     {89.8f, 30, 170}, {89.9f, 30, 90}, {89.99f, 200, 45},
        {90, 30, 0},     {90, 30, 60},     {-89.8f, 30, 170}, {-89.95f, 10, 90}, {-90, 0, 45},
        {120, 45, 10},   {270, 10, 0},     {400, -30, 720},
    };
    for (Vec3 in : cases) {
        SCOPED_TRACE(Show(in));
        Quat q = Quat::Euler(in);
        Vec3 e = q.EulerAngles();
        EXPECT_LT(AxisDeviationDeg(q, Quat::Euler(e)), 0.01) << "came back as " << Show(e);
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
}

TEST(EulerConversion, PlainAnglesComeBackAsWritten) {
    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -90, -45}, {0, 270, 315}},
        {{0, 0.001f, 0}, {0, 0.001f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.in));
        Vec3 e = Quat::Euler(c.in).EulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3);
        EXPECT_NEAR(e.y, c.out.y, 1e-3);
        EXPECT_NEAR(e.z, c.out.z, 1e-3);
    }
}

// ---- LookRotation ----

TEST(LookRotation, ForwardAxisPointsAlongTheGivenDirection) {
    const Vec3 directions[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-3, 0, 0}, {1, 1, 1},
                               {0.2f, -0.9f, 0.1f}, {0, 5, 0.001f}, {100, -2, 40}};
    for (Vec3 d : directions) {
        SCOPED_TRACE(Show(d));
        Quat q = Quat::LookRotation(d);
        EXPECT_NEAR(Norm(q), 1.0f, 1e-5);
        EXPECT_LT(AngleBetweenDeg(q * Vec3::Forward(), d), 0.01);
    }
}

TEST(LookRotation, UpAxisLeansTowardsTheGivenUp) {
    struct Case {
        Vec3 forward, up;
    } cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 1}, {0, 1, 0}},   {{0, -1, 1}, {0, 1, 0}},
        {{0, 0, 1}, {1, 1, 0}},  {{0, 0, 1}, {0, -1, 0}},  {{1, 2, 3}, {0, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.forward) + " up " + Show(c.up));
        Quat q = Quat::LookRotation(c.forward, c.up);
        Vec3 up = q * Vec3::Up(), right = q * Vec3::Right();
        // The result's up lies in the plane of forward and the wanted up, on the wanted side.
        EXPECT_GT(Vec3::Dot(up, c.up), 0.0f);
        EXPECT_NEAR(Vec3::Dot(right, c.up.Normalized()), 0.0f, 1e-5);
        EXPECT_LT(AngleBetweenDeg(q * Vec3::Forward(), c.forward), 0.01);
    }
    // Looking level with the world's up gives no roll at all.
    EXPECT_LT(AxisDeviationDeg(Quat::LookRotation({1, 0, 0}), Quat::Euler(0, 90, 0)), 1e-3);
}

TEST(LookRotation, DegenerateInputsGiveAUsableRotation) {
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
    EXPECT_EQ(Quat::LookRotation({1e-7f, 0, 0}), Quat::Identity());
    // Forward along up, or no up at all: the forward axis still points where asked.
    struct Case {
        Vec3 forward, up;
    } cases[] = {
        {{0, 1, 0}, {0, 1, 0}}, {{0, -2, 0}, {0, 1, 0}}, {{1, 0, 0}, {3, 0, 0}},
        {{0, 0, 1}, {0, 0, 0}}, {{0, 1, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.forward) + " up " + Show(c.up));
        Quat q = Quat::LookRotation(c.forward, c.up);
        ASSERT_TRUE(Finite(q));
        EXPECT_NEAR(Norm(q), 1.0f, 1e-5);
        EXPECT_LT(AngleBetweenDeg(q * Vec3::Forward(), c.forward), 0.01);
    }
}

// ---- Slerp ----

TEST(Slerp, EndpointsAndHalfway) {
    struct Case {
        Quat a, b;
    } cases[] = {
        {Quat::Identity(), Quat::Euler(0, 90, 0)},
        {Quat::Euler(10, 20, 30), Quat::Euler(-40, 170, 5)},
        {Quat::Euler(0, 0, 0), Quat::Euler(0, 0.5f, 0)},  // close enough for the straight blend
    };
    for (const Case& c : cases) {
        EXPECT_LT(AxisDeviationDeg(Quat::Slerp(c.a, c.b, 0), c.a), 1e-3);
        EXPECT_LT(AxisDeviationDeg(Quat::Slerp(c.a, c.b, 1), c.b), 1e-3);
        Quat mid = Quat::Slerp(c.a, c.b, 0.5f);
        EXPECT_NEAR(Norm(mid), 1.0f, 1e-5);
        float whole = Quat::Angle(c.a, c.b);
        EXPECT_NEAR(Quat::Angle(c.a, mid), whole / 2, 0.05);
        EXPECT_NEAR(Quat::Angle(mid, c.b), whole / 2, 0.05);
    }
    // A quarter of the way along a 90 degree yaw is 22.5 degrees of yaw.
    Quat quarter = Quat::Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.25f);
    EXPECT_LT(AxisDeviationDeg(quarter, Quat::Euler(0, 22.5f, 0)), 0.01);
}

TEST(Slerp, TakesTheShorterArc) {
    Quat a = Quat::Identity();
    // 270 degrees one way is 90 the other: halfway is 45 degrees back, not 135 forwards.
    Quat b = Quat::AngleAxis(270, Vec3::Up());
    EXPECT_LT(AxisDeviationDeg(Quat::Slerp(a, b, 0.5f), Quat::AngleAxis(-45, Vec3::Up())), 0.01);
    // The same rotation written with all signs flipped blends the same way.
    Quat c = Quat::Euler(0, 60, 0);
    Quat flipped{-c.x, -c.y, -c.z, -c.w};
    EXPECT_LT(AxisDeviationDeg(Quat::Slerp(a, flipped, 0.5f), Quat::Euler(0, 30, 0)), 0.01);
}

TEST(Slerp, TIsClamped) {
    Quat a = Quat::Euler(0, 10, 0), b = Quat::Euler(0, 80, 0);
    EXPECT_LT(AxisDeviationDeg(Quat::Slerp(a, b, -1), a), 1e-3);
    EXPECT_LT(AxisDeviationDeg(Quat::Slerp(a, b, 2), b), 1e-3);
    EXPECT_LT(AxisDeviationDeg(Quat::Slerp(a, b, 1e6f), b), 1e-3);
}

// ---- RotateTowards ----

TEST(RotateTowards, TurnsByAtMostTheStepAndTakesTheTargetLength) {
    struct Case {
        Vec3 current, target;
        float maxRadians;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 0.1f},
        {{0, 0, 2}, {0, 5, 5}, 0.3f},
        {{1, 1, 0}, {-1, 0.5f, 3}, 1.0f},
        {{0, 0, 0.5f}, {0, 0, -4}, 0.2f},             // exactly opposite
        {{0, 0, 1}, {3e-6f, 0, -1}, 0.2f},            // all but opposite
        {{0, 1, 0}, {0, -1, 0}, 0.5f},                // opposite along up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.current) + " -> " + Show(c.target));
        Vec3 r = RotateTowards(c.current, c.target, c.maxRadians);
        ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
        EXPECT_NEAR(r.Length(), c.target.Length(), 1e-4 * c.target.Length());
        EXPECT_NEAR(AngleBetweenDeg(c.current, r), c.maxRadians * kRad2Deg, 0.01);
        // Turned towards the target, not away from it.
        double before = AngleBetweenDeg(c.current, c.target);
        EXPECT_NEAR(AngleBetweenDeg(r, c.target), before - c.maxRadians * kRad2Deg, 0.01);
    }
}

TEST(RotateTowards, WithinTheStepItArrives) {
    Vec3 target{0, 3, 3};
    EXPECT_EQ(RotateTowards({0, 0, 1}, target, kPi / 2), target);
    EXPECT_EQ(RotateTowards({0, 0, 1}, target, 10), target);
    EXPECT_EQ(RotateTowards({0, 0, 0}, target, 0.01f), target);  // no direction to turn from
    Vec3 same = RotateTowards({0, 0, 1}, {0, 0, 7}, 0);           // same direction, longer
    EXPECT_NEAR(same.z, 7, 1e-5);
}

// ---- easing ----

TEST(PingPong, RisesAndFallsRepeatedly) {
    struct Case {
        float t, length, expected;
    } cases[] = {
        {0, 2, 0},   {0.5f, 2, 0.5f}, {2, 2, 2},    {3, 2, 1},     {4, 2, 0},
        {5, 2, 1},   {9.5f, 2, 1.5f}, {-1, 2, 1},   {-3, 2, 1},    {1, 0, 0},
        {1, -2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PingPong(c.t, c.length), c.expected, 1e-5) << "t " << c.t << " length " << c.length;
    }
}

TEST(Lerp, TIsClampedSoItNeverOvershoots) {
    struct Case {
        float a, b, t, expected;
    } cases[] = {
        {0, 10, 0.25f, 2.5f}, {0, 10, -1, 0}, {0, 10, 1.5f, 10}, {10, 0, 0.5f, 5}, {-4, 4, 1, 4},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
    }
    Vec3 v = Lerp(Vec3{0, 0, 0}, Vec3{2, 4, -6}, 3);
    EXPECT_EQ(v, (Vec3{2, 4, -6}));
    Color col = Lerp(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, -2);
    EXPECT_EQ(col, (Color{0, 0, 0, 0}));
}

// ---- random ----

TEST(RandomSource, SameSeedSameSequence) {
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) {
            v.push_back(static_cast<float>(Random::Range(0, 1000)));
            v.push_back(Random::Range(-1.0f, 1.0f));
        }
        return v;
    };
    EXPECT_EQ(draw(1), draw(1));
    EXPECT_EQ(draw(12345), draw(12345));
    EXPECT_NE(draw(1), draw(2));
}

TEST(RandomSource, IntRangeCoversEveryValueButNeverTheMaximum) {
    Random::InitState(7);
    struct Case {
        int lo, hi;
    } cases[] = {{0, 5}, {-3, 2}, {10, 11}, {0, 2}};
    for (const Case& c : cases) {
        std::vector<int> seen(static_cast<size_t>(c.hi - c.lo), 0);
        for (int i = 0; i < 2000; ++i) {
            int r = Random::Range(c.lo, c.hi);
            ASSERT_GE(r, c.lo);
            ASSERT_LT(r, c.hi);
            ++seen[static_cast<size_t>(r - c.lo)];
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_GT(seen[i], 0) << c.lo + static_cast<int>(i) << " never drawn from [" << c.lo << ", " << c.hi << ")";
        }
    }
    for (int i = 0; i < 1000; ++i) {
        int r = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
    }
}

TEST(RandomSource, EmptyIntRangeGivesTheMinimum) {
    Random::InitState(3);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(-1, -8), -1);
}

TEST(RandomSource, FloatRangeStaysWithinBothEnds) {
    Random::InitState(11);
    struct Case {
        float lo, hi;
    } cases[] = {{0, 1}, {-5, 5}, {2, 2}, {1e-3f, 2e-3f}, {-100, -99}};
    for (const Case& c : cases) {
        float low = c.hi, high = c.lo;
        for (int i = 0; i < 5000; ++i) {
            float r = Random::Range(c.lo, c.hi);
            ASSERT_GE(r, c.lo);
            ASSERT_LE(r, c.hi);
            low = std::min(low, r);
            high = std::max(high, r);
        }
        // Spread over the whole range, not stuck at one end.
        EXPECT_LE(low, c.lo + (c.hi - c.lo) * 0.01f);
        EXPECT_GE(high, c.hi - (c.hi - c.lo) * 0.01f);
    }
}

}  // namespace
}  // namespace nw
