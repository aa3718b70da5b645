/*
 * Builds quaternions from an axis and angle, Euler degrees or a view direction, turns them back
 * into Euler angles, and blends or compares them. Sines and cosines take half the angle, as unit
 * quaternions need. A quaternion and its negative are the same rotation, which Slerp and Angle
 * both allow for.
 */
#include "platform/core/Math.h"

namespace ct {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    // 90 degrees about Up gives h = 45 degrees and (0, 0.707, 0, 0.707).
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Yaw * pitch * roll (roll first, then pitch, then yaw), multiplied out.
    const float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    const float px = cy * sx, py = sy * cx, pz = -sy * sx, pw = cy * cx;  // yaw * pitch
    return {px * cz + py * sz, py * cz - px * sz, pw * sz + pz * cz, pw * cz - pz * sz};
}

static float Wrap360(float deg) {
    // fmod keeps the sign: -30 stays -30 and becomes 330 below.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative value plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the value just past 1, where asin gives NaN.
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and can't be
    // told apart. Roll is then set to 0 and yaw takes the whole turn: Euler(90, 30, 10) comes back
    // as about (90, 20, 0).
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-9f) return Identity();
    Vec3 r = Cross(up, f).Normalized();
    // Up parallel to forward gives no cross product, so a fixed right axis stands in.
    if (r.SqrLength() < 1e-9f) r = Vec3::Right();
    Vec3 u = Cross(f, r);
    // Rotation matrix columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component that is not near zero. For a half turn about Y
    // the trace is -1 and w is 0, so the m11 branch runs: s = 4 and y = 1.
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

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) {
        // Flipping b keeps the rotation but takes the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) nears zero and the division below loses precision, so a
    // normalised straight blend is used.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Angle(Quat a, Quat b) {
    // The dot product is the cosine of half the angle: 0.707 means 45 degrees, doubled to 90.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = Clamp(d, 0.0f, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

}  // namespace ct
