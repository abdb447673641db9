// Small value types for positions, colors and transforms. Euler angles are degrees, applied
// Z, then X, then Y (the usual game-engine order), matrices are column-major 4x4.
#pragma once

#include <array>
#include <cmath>

namespace engine {

// Supplies the float arithmetic behind placement: vectors, a color that defaults to opaque white,
// interpolation and 4x4 transforms. Points are treated as columns, so in A * B the matrix B acts
// first, and a parent's matrix belongs to the left of a child's. Each matrix builder starts from
// the identity that Mat4 defaults to and overwrites just the cells that differ. TRS gives in one
// pass what Translation, Euler and Scale give when multiplied, and AffineInverse undoes such a
// matrix as long as its scale has not collapsed.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// t is not clamped, so values outside 0 to 1 extrapolate: Lerp(2, 6, 0.25) is 3 and Lerp(2, 6,
// 1.5) is 8.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Wraps each angle into [0, 360).
inline float WrapDegrees(float deg) {
    // fmod keeps the sign of its first argument, so -90 stays -90 here and becomes 270 on the next
    // line.
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative remainder such as -0.000001 rounds to exactly 360 when 360 is added in
    // float; this keeps the upper bound exclusive.
    if (w >= 360.0f) w = 0.0f;
    return w;
}
inline Vec3 WrapDegrees(Vec3 e) { return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)}; }

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Column-major storage: at(0, 3), the x translation, is m[12]. Indices are not checked and
    // must be 0 to 3.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
    // The product of two affine matrices (bottom row 0 0 0 1), without the terms that are zero;
    // equal to operator* for them.
    Mat4 AffineTimes(const Mat4& o) const {
        // The identity already holds the bottom row 0 0 0 1, so the loops fill just the upper
        // three rows.
        Mat4 r;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 3; ++i) {
                float s = at(i, 0) * o.at(0, j) + at(i, 1) * o.at(1, j) + at(i, 2) * o.at(2, j);
                // The other matrix has 1 at the bottom of column 3 and 0 below the rest, so this
                // matrix's translation enters that column alone.
                r.at(i, j) = j == 3 ? s + at(i, 3) : s;
            }
        return r;
    }
    // Takes the point's fourth coordinate as 1 and ignores the bottom row, so there is no
    // perspective divide.
    Vec3 TransformPoint(Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    // Leaves the translation out, as suits directions and offsets; AffineInverse relies on that.
    Vec3 TransformVector(Vec3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    static Mat4 Translation(Vec3 t) {
        Mat4 r;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    static Mat4 Scale(Vec3 s) {
        Mat4 r;
        r.at(0, 0) = s.x;
        r.at(1, 1) = s.y;
        r.at(2, 2) = s.z;
        return r;
    }
    static Mat4 RotationX(float deg);
    static Mat4 RotationY(float deg);
    static Mat4 RotationZ(float deg);
    // Z first, then X, then Y: R = Ry * Rx * Rz.
    static Mat4 Euler(Vec3 deg) { return RotationY(deg.y) * RotationX(deg.x) * RotationZ(deg.z); }
    // Translation(t) * Euler(eulerDeg) * Scale(s), written out: world matrices are built from it
    // every frame. The products are summed in the order of the full multiplication, so the result
    // is the same to the bit.
    static Mat4 TRS(Vec3 t, Vec3 eulerDeg, Vec3 s);
    // Inverse of an affine matrix (rotation, scale, translation).
    Mat4 AffineInverse() const;
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Positive angles turn +y toward +z: at 90 degrees (0, 1, 0) becomes about (0, 0, 1).
inline Mat4 Mat4::RotationX(float deg) {
    Mat4 r;
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    r.at(1, 1) = c;
    r.at(1, 2) = -s;
    r.at(2, 1) = s;
    r.at(2, 2) = c;
    return r;
}
// Positive angles turn +z toward +x, which is why the minus sign sits below the diagonal here,
// unlike in the X and Z rotations.
inline Mat4 Mat4::RotationY(float deg) {
    Mat4 r;
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    r.at(0, 0) = c;
    r.at(0, 2) = s;
    r.at(2, 0) = -s;
    r.at(2, 2) = c;
    return r;
}
inline Mat4 Mat4::RotationZ(float deg) {
    Mat4 r;
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    r.at(0, 0) = c;
    r.at(0, 1) = -s;
    r.at(1, 0) = s;
    r.at(1, 1) = c;
    return r;
}
inline Mat4 Mat4::TRS(Vec3 t, Vec3 eulerDeg, Vec3 s) {
    const float cx = std::cos(eulerDeg.x * kDegToRad), sx = std::sin(eulerDeg.x * kDegToRad);
    const float cy = std::cos(eulerDeg.y * kDegToRad), sy = std::sin(eulerDeg.y * kDegToRad);
    const float cz = std::cos(eulerDeg.z * kDegToRad), sz = std::sin(eulerDeg.z * kDegToRad);
    // Ry * Rx first, then times Rz.
    const float syx = sy * sx, cyx = cy * sx;
    Mat4 r;
    // Scale is the rightmost factor, so each column, the image of one local axis, is multiplied by
    // that axis's own scale. Column 2 has no cz or sz because a turn about Z leaves the z axis in
    // place.
    r.at(0, 0) = (cy * cz + syx * sz) * s.x;
    r.at(0, 1) = (cy * -sz + syx * cz) * s.y;
    r.at(0, 2) = (sy * cx) * s.z;
    r.at(1, 0) = (cx * sz) * s.x;
    r.at(1, 1) = (cx * cz) * s.y;
    r.at(1, 2) = -sx * s.z;
    r.at(2, 0) = (-sy * cz + cyx * sz) * s.x;
    r.at(2, 1) = (-sy * -sz + cyx * cz) * s.y;
    r.at(2, 2) = (cy * cx) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

inline Mat4 Mat4::AffineInverse() const {
    // 3x3 inverse by cofactors, then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    // Signed cofactors of the first row; they give the determinant and, divided by it, the first
    // column of the inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // A matrix flattened on some axis has no inverse, and the identity is returned instead:
    // Scale({0, 1, 1}) has determinant 0. The limit applies to the product of the scales, so a
    // uniform scale of 0.00005 (about 1.25e-13) also falls under it.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.0f / det;
    r.at(0, 0) = A * inv;
    r.at(0, 1) = -(b * i - c * h) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv;
    r.at(2, 1) = -(a * h - b * g) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    // From p = M * x + t follows x = inverse(M) * p - inverse(M) * t, so the 3x3 part must be
    // complete before this step. With scale 2 and translation 6, the inverse has scale 0.5 and
    // translation -3.
    Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
    Vec3 it = r.TransformVector(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

}  // namespace engine
