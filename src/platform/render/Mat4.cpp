/*
 * Builds the renderer's transforms and applies them to points, directions and normals. Vectors are
 * columns, so in a product the right-hand matrix acts first. Each builder starts from the identity
 * that the member defaults give and overwrites the entries it needs.
 */
#include "platform/render/Mat4.h"

#include <cmath>

namespace ct {

// Each column is a rotated axis times that axis's scale, so scaling comes first. The formula needs
// a unit quaternion; the bottom row stays 0, 0, 0, 1.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    r.at(0, 0) = t / (aspect > 0 ? aspect : 1);
    r.at(1, 1) = t;
    // After the divide by w = -z, the near plane lands on -1 and the far one on 1. With n = 1 and
    // f = 3 the two entries are -2 and -3, so z = -3 gives (6 - 3) / 3 = 1.
    r.at(2, 2) = (f + n) / (n - f);
    r.at(2, 3) = 2 * f * n / (n - f);
    r.at(3, 2) = -1;
    r.at(3, 3) = 0;
    return r;
}

Mat4 Mat4::Orthographic(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 2 / (rt - l);
    r.at(1, 1) = 2 / (t - b);
    r.at(2, 2) = -2 / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::View(Vec3 eye, Quat rotation) {
    Quat inv = rotation.Inverse();
    Mat4 r = TRS({}, inv, {1, 1, 1});
    Vec3 t = inv * (-eye);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    // Runs after the translation is written, since that must flip too: from an unrotated eye at
    // (0, 0, -5) the origin has z = 5 and ends at -5. The flip mirrors the scene, so triangles
    // whose (b - a) x (c - a) points at the camera show clockwise on screen.
    for (int c = 0; c < 4; ++c) r.at(2, c) = -r.at(2, c);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

// Skips the bottom row and the divide by w, so it suits affine matrices, not a perspective one.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::TransformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

void Mat4::NormalMatrix(float out[9]) const {
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    // A zero scale on any axis makes det 0; the floor keeps the division finite.
    if (std::fabs(det) < 1e-12f) det = 1e-12f;
    float inv = 1.0f / det;
    // Inverse transpose = cofactor matrix / det, stored row-major.
    out[0] = A * inv;
    out[1] = B * inv;
    out[2] = C * inv;
    out[3] = -(b * i - c * h) * inv;
    out[4] = (a * i - c * g) * inv;
    out[5] = -(a * h - b * g) * inv;
    out[6] = (b * f - c * e) * inv;
    out[7] = -(a * f - c * d) * inv;
    out[8] = (a * e - b * d) * inv;
}

}  // namespace ct
