/*
 * Default values are ready to use: vectors are zero, colours opaque white, quaternions and
 * matrices the identity. Angles cross the interface in degrees, while rotations are held as
 * quaternions whose inverse and product with a vector count on unit length. Matrices act on column
 * vectors, so in a product the right-hand factor applies first, just as with quaternions. The
 * matrix type treats points and vectors separately, because only points pick up translation and
 * the perspective divide.
 */
#pragma once
// Small vector, quaternion and matrix types for the engine and the game. Vectors are
// three 32-bit reals in world units; screen positions are pixels from the lower left.
#include <cmath>
#include <cstdint>

namespace darts {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 57.29578f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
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
    // Compares components exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root where only a comparison is needed; the limit must then be squared too,
    // so 1e-12 here means a length of 1e-6.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const;
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order matters: Cross(Up(), Forward()) is Right(), and swapping the arguments flips the sign.
// LookRotation() builds its axes on this.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// t is not clamped, so values outside 0 to 1 extrapolate: Lerp(0, 10, 1.5) is 15. Pass t through
// Clamp01() where overshoot is unwanted.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Expects lo <= hi. A NaN passes through, as both comparisons are false.
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Ping-pong of t between 0 and length: rises, falls back, repeats.
float PingPong(float t, float length);
float Repeat(float t, float length);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // From a 0xRRGGBB literal, as the art direction writes colours.
    static constexpr Color Hex(uint32_t rgb, float a = 1) {
        // Bits above the lowest 24 are ignored, so alpha comes only from the second argument.
        // 0xFF8000 gives red 1, green 128 / 255 = 0.502 and blue 0.
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
    }
};

// Unit quaternion for rotations; Euler angles in degrees are applied z, then x, then y.
struct Quat {
    // w starts at 1 because four zeros would not describe a rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Rotation that turns +z towards forward with +y as close to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    Vec3 EulerAngles() const;  // degrees, each in [0, 360)
    // Flipping the vector part inverts only a unit quaternion; normalize first if the length may
    // have drifted.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    Quat operator*(const Quat& q) const;
    Vec3 operator*(Vec3 v) const;
    // q and -q compare unequal although they rotate alike; AngleBetween() treats them as the same.
    bool operator==(const Quat&) const = default;
};

float AngleBetween(Quat a, Quat b);  // degrees
Quat Slerp(Quat a, Quat b, float t);

// Column-major 4x4 matrix, as the renderer uploads it.
struct Mat4 {
    // Ortho() and the failure path of Inverse() rely on this identity start, while Perspective()
    // has to clear it.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;  // with perspective divide
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
    // Columns lie one after another, so the translation at At(0, 3), At(1, 3) and At(2, 3) is
    // m[12], m[13] and m[14]. Inverse() indexes m directly and depends on the same layout.
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace darts
