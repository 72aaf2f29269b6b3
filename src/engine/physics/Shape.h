#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

// A collider placed in the world. Spheres and capsules are both "round": a segment swept by a
// radius (a sphere's segment has no length). Boxes are oriented boxes with unit axes.
struct Shape {
    enum class Kind : std::uint8_t { Round, Box };

    Kind kind = Kind::Round;
    bool axisAligned = true;
    Vector3 center{0, 0, 0};
    // Round
    Vector3 axis{0, 1, 0};
    float halfLength = 0;
    float radius = 0;
    // Box: columns are the box's axes in world space
    glm::mat3 basis{1.0f};
    Vector3 half{0, 0, 0};
    // World bounds
    Vector3 lo{0, 0, 0};
    Vector3 hi{0, 0, 0};

    static Shape Round(const Vector3& c, const Vector3& axisDir, float halfLen, float r) {
        Shape s;
        s.kind = Kind::Round;
        s.center = c;
        s.axis = axisDir;
        s.halfLength = halfLen;
        s.radius = r;
        s.placeBounds();
        return s;
    }

    static Shape Box(const Vector3& c, const glm::mat3& axes, const Vector3& halfSize) {
        Shape s;
        s.kind = Kind::Box;
        s.center = c;
        s.basis = axes;
        s.half = halfSize;
        // A box turned by quarter turns (a train facing back, a barrier across the track) still
        // fills its bounds exactly: each of its axes lies along one of the world's.
        const auto alongWorldAxis = [](const Vector3& a) {
            return std::fabs(a.x) > 0.999999f || std::fabs(a.y) > 0.999999f || std::fabs(a.z) > 0.999999f;
        };
        s.axisAligned = alongWorldAxis(axes[0]) && alongWorldAxis(axes[1]) && alongWorldAxis(axes[2]);
        s.placeBounds();
        return s;
    }

    // How far the world bounds reach from the centre along each axis.
    Vector3 extent() const {
        Vector3 e(0);
        if (kind == Kind::Round) {
            e = glm::abs(axis) * halfLength + Vector3(radius);
        } else {
            for (int j = 0; j < 3; ++j) e += glm::abs(basis[j]) * half[j];
        }
        return e;
    }

    // The same shape with its centre at c, its extent as given by extent(): its axes and size
    // stay as they are.
    void moveTo(const Vector3& c, const Vector3& e) {
        center = c;
        lo = c - e;
        hi = c + e;
    }

    Vector3 segmentStart() const { return center - axis * halfLength; }
    Vector3 segmentEnd() const { return center + axis * halfLength; }

    // Half of the thinnest dimension: how far the shape may move in one go without skipping a wall.
    float thickness() const {
        if (kind == Kind::Round) return radius;
        return std::min(half.x, std::min(half.y, half.z));
    }

    void translate(const Vector3& d) {
        center += d;
        lo += d;
        hi += d;
    }

    Bounds bounds() const { return Bounds::FromMinMax(lo, hi); }

    bool boundsOverlap(const Shape& o, float margin) const {
        return lo.x <= o.hi.x + margin && o.lo.x <= hi.x + margin && lo.y <= o.hi.y + margin &&
               o.lo.y <= hi.y + margin && lo.z <= o.hi.z + margin && o.lo.z <= hi.z + margin;
    }

    bool contains(const Vector3& p) const;

private:
    void placeBounds() { moveTo(center, extent()); }
};

}  // namespace engine
