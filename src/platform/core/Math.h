/*
 * Plain value types that are copied freely, with the arithmetic the engine uses on them. Cross(Up,
 * Forward) is Right, and rotations follow the same axes. Angles are degrees at the interface and
 * radians only inside the trigonometry. Quat methods mostly assume unit length, which Normalized
 * restores after drift.
 */
#pragma once
// Small value types for positions, rotations and colours.
#include <algorithm>
#include <cmath>

namespace ct {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison by component, without tolerance, so results of different calculations may
    // differ in the last bit.
    constexpr bool operator==(const Vec2&) const = default;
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
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root; compare it with a squared distance.
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        // Vectors too short to have a reliable direction become zero instead of dividing by almost
        // nothing, so callers must expect a zero result.
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: swapping a and b flips the sign. Parallel vectors give zero.
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// t is not clamped: Lerp(10, 20, 1.5) gives 25. Use Clamp01 on t where overshoot is unwanted.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Needs lo <= hi; otherwise hi wins whatever v is. A NaN passes through.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

// Rotation as a unit quaternion; Euler angles are degrees, applied Z, X, Y
// (roll, pitch, yaw) as the scene files and the game's cameras expect.
struct Quat {
    // The defaults are the identity rotation, which Identity() relies on.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);
    Vec3 EulerAngles() const;  // degrees, each in [0, 360)
    // The conjugate, which equals the inverse only at unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        // A quaternion with no length has no rotation to keep, so it becomes the identity.
        if (l < 1e-9f) return Identity();
        return {x / l, y / l, z / l, w / l};
    }
    // a * b applies b first, then a, so a parent's rotation goes on the left of a child's. The
    // product is not normalised, and long chains drift from unit length.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        // Gives q * v * inverse(q) with two cross products instead of two quaternion products. For
        // 90 degrees about Up and v = Forward, t is (1.414, 0, 0), t * w is (1, 0, 0) and Cross(q,
        // t) is (0, 0, -1), so the sum is (1, 0, 0), Right.
        Vec3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }
};

float Angle(Quat a, Quat b);  // degrees between two rotations

struct Color {
    // Defaults to opaque white, so a colour nobody sets leaves a multiplied tint unchanged.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with zero alpha, so blending towards it darkens as well as fades.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left origin, y grows downwards
    // All four edges count as inside: with x = 0 and w = 10, a point at x = 10 is in this rect and
    // also in a neighbour starting there. A rect of zero size still contains its corner.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

}  // namespace ct
