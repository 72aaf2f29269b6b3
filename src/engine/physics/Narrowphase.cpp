#include "engine/physics/Narrowphase.h"

#include <limits>

namespace engine::narrowphase {
namespace {

// Parameter in [0, 1] of the point of segment a + t·d nearest to the box [-h, h]. The squared
// distance is convex and piecewise quadratic between the points where the segment crosses a face
// plane, so each piece is solved exactly. Where the segment runs alongside a face (the distance is
// flat) the middle of that stretch is taken, so the contact sits in the middle of what touches.
float segmentBoxParameter(const Vector3& a, const Vector3& d, const Vector3& h) {
    float ts[8];
    int n = 0;
    ts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        const float t0 = (-h[i] - a[i]) / d[i];
        const float t1 = (h[i] - a[i]) / d[i];
        if (t0 > 0 && t0 < 1) ts[n++] = t0;
        if (t1 > 0 && t1 < 1) ts[n++] = t1;
    }
    ts[n++] = 1;
    for (int i = 2; i < n - 1; ++i)
        for (int j = i; j > 1 && ts[j - 1] > ts[j]; --j) std::swap(ts[j - 1], ts[j]);

    const float dd = glm::dot(d, d);
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = ts[k];
        const float t1 = ts[k + 1];
        const float mid = 0.5f * (t0 + t1);
        // Half the derivative of the squared distance on this piece: A·t + B.
        float A = 0;
        float B = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = a[i] + mid * d[i];
            if (x > h[i]) {
                A += d[i] * d[i];
                B += d[i] * (a[i] - h[i]);
            } else if (x < -h[i]) {
                A += d[i] * d[i];
                B += d[i] * (a[i] + h[i]);
            }
        }
        if (A <= 1e-9f * dd || dd == 0) return mid;
        const float fp1 = A * t1 + B;
        if (fp1 <= 0 && k + 2 < n) continue;
        const float fp0 = A * t0 + B;
        if (fp0 >= 0) return t0;
        if (fp1 <= 0) return t1;
        return math::Clamp(-B / A, t0, t1);
    }
    return 0;
}

// Closest points of segments p1-q1 and p2-q2.
void closestSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                     Vector3& c2) {
    constexpr float kEps = 1e-12f;
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= kEps && e <= kEps) {
        s = t = 0;
    } else if (a <= kEps) {
        t = math::Clamp(f / e, 0, 1);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = math::Clamp(-c / a, 0, 1);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEps ? math::Clamp((b * f - c * e) / denom, 0, 1) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = math::Clamp(-c / a, 0, 1);
            } else if (t > 1) {
                t = 1;
                s = math::Clamp((b - c) / a, 0, 1);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// A point just beyond face (axis, side) of a box of half size h, near local point q and pulled
// inside the face's rectangle, where a neighbour continuing the box would be.
Vector3 probeBeyondFace(const Vector3& q, const Vector3& h, int axis, float side) {
    Vector3 x;
    for (int k = 0; k < 3; ++k) {
        const float inset = h[k] - kSeamProbe;
        x[k] = inset > 0 ? math::Clamp(q[k], -inset, inset) : 0.0f;
    }
    x[axis] = side * (h[axis] + kSeamProbe);
    return x;
}

// The point of a round shape's core segment nearest to a box, in the box's frame.
Vector3 nearestCorePoint(const Shape& round, const Shape& box, const glm::mat3& Rt) {
    const Vector3 a = Rt * (round.segmentStart() - box.center);
    if (round.halfLength == 0) return a;
    const Vector3 d = Rt * (round.segmentEnd() - box.center) - a;
    return a + d * segmentBoxParameter(a, d, box.half);
}

bool roundBoxOverlap(const Shape& round, const Shape& box) {
    const Vector3 p = nearestCorePoint(round, box, glm::transpose(box.basis));
    const Vector3 diff = p - glm::clamp(p, -box.half, box.half);
    return glm::dot(diff, diff) <= round.radius * round.radius;
}

ContactResult roundBox(const Shape& round, const Shape& box, float offset, const SolidQuery* seams) {
    ContactResult out;
    const glm::mat3& R = box.basis;
    const glm::mat3 Rt = glm::transpose(R);
    const Vector3& h = box.half;
    const Vector3 p = nearestCorePoint(round, box, Rt);
    const Vector3 q = glm::clamp(p, -h, h);
    const Vector3 diff = p - q;
    const float dist2 = glm::dot(diff, diff);
    const float r = round.radius;
    const float reach = r + offset;
    if (dist2 > reach * reach) return out;
    out.touching = true;
    const float dist = std::sqrt(dist2);

    if (dist > 1e-5f) {
        out.point = box.center + R * q;
        out.normal = R * (diff / dist);
        out.depth = r - dist;
        if (out.depth <= 0) return out;
        // Faces of this box that a neighbouring solid continues do not block: a capsule sliding
        // over the seam of two joined boxes must not catch on the edge between them.
        Vector3 kept = diff;
        if (seams) {
            for (int i = 0; i < 3; ++i)
                if (diff[i] != 0 && seams->solidAt(box.center + R * probeBeyondFace(q, h, i, sign(diff[i]))))
                    kept[i] = 0;
        }
        const float keptLen = glm::length(kept);
        if (keptLen <= 1e-6f) return out;  // wholly inside joined solids: the neighbour pushes
        out.normal = R * (kept / keptLen);
        out.depth = r - keptLen;
        out.resolve = out.depth > 0;
        return out;
    }

    // The core segment is inside the box: leave through the face needing the shortest push,
    // skipping faces a neighbour continues unless every face is covered.
    const Vector3 c = Rt * (round.center - box.center);
    const Vector3 dl = Rt * round.axis;
    float best = std::numeric_limits<float>::max();
    bool bestOpen = false;
    int bestAxis = 1;
    float bestSide = 1;
    Vector3 bestProbe(0);
    for (int i = 0; i < 3; ++i) {
        const float extent = std::fabs(dl[i]) * round.halfLength + r;
        for (const float side : {1.0f, -1.0f}) {
            const float depth = h[i] + extent - side * c[i];
            const Vector3 probe = probeBeyondFace(c, h, i, side);
            const bool open = !seams || !seams->solidAt(box.center + R * probe);
            if ((open && !bestOpen) || (open == bestOpen && depth < best)) {
                best = depth;
                bestOpen = open;
                bestAxis = i;
                bestSide = side;
                bestProbe = probe;
            }
        }
    }
    bestProbe[bestAxis] = bestSide * h[bestAxis];
    out.normal = R[bestAxis] * bestSide;
    out.depth = best;
    out.point = box.center + R * bestProbe;
    out.resolve = true;
    return out;
}

ContactResult roundRound(const Shape& body, const Shape& other, float offset) {
    ContactResult out;
    Vector3 c1;
    Vector3 c2;
    closestSegments(body.segmentStart(), body.segmentEnd(), other.segmentStart(), other.segmentEnd(), c1, c2);
    const Vector3 diff = c1 - c2;
    const float dist2 = glm::dot(diff, diff);
    const float radii = body.radius + other.radius;
    const float reach = radii + offset;
    if (dist2 > reach * reach) return out;
    out.touching = true;
    const float dist = std::sqrt(dist2);
    if (dist > 1e-6f) {
        out.normal = diff / dist;
    } else {
        const Vector3 centers = body.center - other.center;
        const float len = glm::length(centers);
        out.normal = len > 1e-6f ? centers / len : Vector3(0, 1, 0);
    }
    out.depth = radii - dist;
    out.resolve = out.depth > 0;
    out.point = c2 + out.normal * other.radius;
    return out;
}

// Separating axes of two boxes; the axis of least overlap is the push-out direction.
ContactResult boxBox(const Shape& body, const Shape& other, float offset) {
    ContactResult out;
    const Vector3 t = body.center - other.center;
    float best = std::numeric_limits<float>::max();
    float bestReach = 0;
    Vector3 bestAxis(0, 1, 0);
    auto test = [&](Vector3 axis, float bias) {
        const float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) return true;
        axis /= std::sqrt(len2);
        float ra = 0;
        float rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += std::fabs(glm::dot(body.basis[i], axis)) * body.half[i];
            rb += std::fabs(glm::dot(other.basis[i], axis)) * other.half[i];
        }
        const float dist = glm::dot(t, axis);
        const float overlap = ra + rb - std::fabs(dist);
        if (overlap < -offset) return false;
        if (overlap + bias < best) {
            best = overlap + bias;
            bestReach = ra;
            bestAxis = dist >= 0 ? axis : -axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(body.basis[i], 0) || !test(other.basis[i], 0)) return out;
    if (!(body.axisAligned && other.axisAligned)) {
        // Edge axes only win by a clear margin, so rounding never tips a face contact onto an edge.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (!test(glm::cross(body.basis[i], other.basis[j]), 1e-4f)) return out;
    }
    out.touching = true;
    out.normal = bestAxis;
    out.depth = best;
    out.resolve = best > 0;
    out.point = body.center - bestAxis * (bestReach - best * 0.5f);
    return out;
}

// A round shape wholly within an axis-aligned box overlaps it: the common case of a coin deep
// inside one of the volumes that travel with the runner, settled without the exact test.
bool insideAlignedBox(const Shape& round, const Shape& box) {
    return box.axisAligned && glm::all(glm::greaterThanEqual(round.lo, box.lo)) &&
           glm::all(glm::lessThanEqual(round.hi, box.hi));
}

}  // namespace

ContactResult contact(const Shape& body, const Shape& other, float offset, const SolidQuery* seams) {
    using K = Shape::Kind;
    if (body.kind == K::Round && other.kind == K::Round) return roundRound(body, other, offset);
    if (body.kind == K::Round) return roundBox(body, other, offset, seams);
    if (other.kind == K::Round) {
        ContactResult flipped = roundBox(other, body, offset, nullptr);
        flipped.normal = -flipped.normal;
        return flipped;
    }
    return boxBox(body, other, offset);
}

bool overlap(const Shape& a, const Shape& b) {
    if (!a.boundsOverlap(b, 0)) return false;
    using K = Shape::Kind;
    if (a.kind == K::Box && b.kind == K::Box && a.axisAligned && b.axisAligned) return true;
    if (a.kind == K::Round && b.kind == K::Box) return insideAlignedBox(a, b) || roundBoxOverlap(a, b);
    if (a.kind == K::Box && b.kind == K::Round) return insideAlignedBox(b, a) || roundBoxOverlap(b, a);
    return contact(a, b, 0, nullptr).touching;
}

}  // namespace engine::narrowphase
