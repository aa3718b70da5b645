#pragma once
// Column-major 4x4 matrix for the GL renderer (world, view, projection).
#include "platform/core/Math.h"

namespace ct {

struct Mat4 {
    float m[16]{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    // Position, rotation, scale applied as the scene's transforms do:
    // scale first, then rotation, then translation.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    // The world-to-view matrix of a camera at `eye` looking along its
    // rotation's forward (+Z in the scene); GL looks down -Z, so the view
    // flips Z.
    static Mat4 View(Vec3 eye, Quat rotation);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    // The normal matrix (inverse transpose of the upper 3x3), row by row.
    void NormalMatrix(float out[9]) const;
};

}  // namespace ct
