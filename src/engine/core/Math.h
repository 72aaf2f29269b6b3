/*
 * Colour, angle and rotation helpers over glm, taking Euler angles in degrees and converting to
 * radians inside. Euler and EulerAngles share one convention, y * x * z, so a change of order in
 * one must be matched in the other. The interpolations clamp t to 0..1 and so don't extrapolate.
 */
#pragma once
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Takes 0xRRGGBB: 0xff8000 gives r = 1, g = 128 / 255, about 0.502, and b = 0.
    static constexpr Color rgb(unsigned hex, float alpha = 1) {
        return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
    }
    bool operator==(const Color&) const = default;
};

namespace math {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp(t, 0, 1); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp(t, 0, 1); }

// Shortest signed difference between two angles in degrees, in [-180, 180).
inline float DeltaAngle(float current, float target) {
    // From 350 to 10, fmod gives -340 and adding 360 gives 20, the short way round.
    float d = std::fmod(target - current, 360.0f);
    if (d < -180.0f) d += 360.0f;
    if (d >= 180.0f) d -= 360.0f;
    return d;
}
// The result isn't wrapped: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp(t, 0, 1); }

// Euler angles in degrees, applied z first, then x, then y.
inline Quaternion Euler(const Vector3& deg) {
    const Quaternion qx = glm::angleAxis(deg.x * kDeg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(deg.y * kDeg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(deg.z * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }

// Inverse of Euler(): angles in [0, 360).
inline Vector3 EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[col][row].
    const float sx = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 the y and z turns share an axis and only their combination is known,
        // so y takes all of it and z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) {
        float d = rad * kRad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // A tiny negative angle plus 360 would read as nearly a full turn, so it snaps to 0.
        if (d >= 359.9999f) d = 0;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

// Rotation whose forward (+z) looks along `forward` with `up` as the up hint.
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0)) {
    if (glm::length(forward) < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // `up` is parallel to forward, so the x axis stands in: forward (0, 1, 0) gives r = (0, 0, 1).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

inline Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp(t, 0, 1)); }

inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // Returns the target itself, so a step doesn't overshoot; the zero test guards the division
    // when maxDelta is negative.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

}  // namespace math
}  // namespace engine
