#include "platform/ShapeMesh.h"

#include <cmath>

#include "engine/core/Math.h"

namespace platform {
namespace {

using engine::Vector3;

constexpr float kPi = 3.14159265358979f;

class Builder {
public:
    Builder(int segmentCount, int ringCount) : segments(segmentCount), rings(ringCount) {}

    std::uint16_t vertex(const Vector3& p, const Vector3& n, float cap = 0) {
        mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, cap});
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    }
    // Winds the triangle so it faces along its vertices' normals, whatever order it came in.
    void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const Vector3 pa = at(a), pb = at(b), pc = at(c);
        const Vector3 n = normalAt(a) + normalAt(b) + normalAt(c);
        if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // Rings of a round solid from bottom to top: ring i has segments + 1 vertices (the seam
    // is doubled), joined to the next ring by quads.
    void joinRings(std::uint16_t first, int ringCount) {
        const int stride = segments + 1;
        for (int r = 0; r + 1 < ringCount; ++r)
            for (int s = 0; s < segments; ++s) {
                const auto a = static_cast<std::uint16_t>(first + r * stride + s);
                const auto b = static_cast<std::uint16_t>(a + stride);
                if (degenerate(a, a + 1, b + 1)) triangle(a, b + 1, b);
                else if (degenerate(a, b + 1, b)) triangle(a, a + 1, b + 1);
                else quad(a, a + 1, b + 1, b);
            }
    }

    // A flat cap as a polygon: segments - 2 triangles, no centre vertex.
    void disc(float y, float ny) {
        const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            vertex({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, ny, 0});
        }
        for (int s = 1; s + 1 < segments; ++s)
            triangle(first, static_cast<std::uint16_t>(first + s), static_cast<std::uint16_t>(first + s + 1));
    }

    // Latitude rings from `fromLat` to `toLat` (radians) on a sphere of diameter 1.
    void sphereRings(float fromLat, float toLat, float cap) {
        const std::uint16_t first = static_cast<std::uint16_t>(mesh.vertices.size());
        for (int r = 0; r <= rings; ++r) {
            const float lat = fromLat + (toLat - fromLat) * static_cast<float>(r) / static_cast<float>(rings);
            for (int s = 0; s <= segments; ++s) {
                const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const Vector3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
                vertex(n * 0.5f, n, cap);
            }
        }
        joinRings(first, rings + 1);
    }

    ShapeMesh mesh;
    const int segments;
    const int rings;

private:
    // Where the vertex ends up on a tall shape: capsule caps are drawn apart, so the band
    // between their equators, flat here, has its true winding.
    Vector3 at(std::uint16_t i) const {
        const auto& v = mesh.vertices[i];
        return {v.position[0], v.position[1] + v.cap * 0.5f, v.position[2]};
    }
    Vector3 normalAt(std::uint16_t i) const {
        const auto& v = mesh.vertices[i];
        return {v.normal[0], v.normal[1], v.normal[2]};
    }
    // Pole vertices of a ring sit on one point; a quad there is a single triangle.
    bool degenerate(int a, int b, int c) const {
        const Vector3 pa = at(static_cast<std::uint16_t>(a)), pb = at(static_cast<std::uint16_t>(b)), pc = at(static_cast<std::uint16_t>(c));
        return glm::length(glm::cross(pb - pa, pc - pa)) < 1e-7f;
    }
};

void box(Builder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n(0), u(0), v(0);
            n[axis] = side;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const Vector3 c = n * 0.5f;
            b.quad(b.vertex(c - u - v, n), b.vertex(c + u - v, n), b.vertex(c + u + v, n), b.vertex(c - u + v, n));
        }
}

void cylinder(Builder& b) {
    const std::uint16_t first = static_cast<std::uint16_t>(b.mesh.vertices.size());
    for (float y : {-0.5f, 0.5f})
        for (int s = 0; s <= b.segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(b.segments);
            const Vector3 n(std::cos(a), 0, std::sin(a));
            b.vertex({0.5f * n.x, y, 0.5f * n.z}, n);
        }
    b.joinRings(first, 2);
    b.disc(-0.5f, -1);
    b.disc(0.5f, 1);
}

void capsule(Builder& b) {
    // Two hemispheres whose equators are joined by the straight band; the vertex shader moves
    // the caps apart to the capsule's height.
    const std::uint16_t first = static_cast<std::uint16_t>(b.mesh.vertices.size());
    const int half = b.rings / 2;
    for (int r = 0; r <= 2 * half + 1; ++r) {
        const bool upper = r > half;
        const int k = upper ? r - 1 : r;
        const float lat = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(2 * half);
        for (int s = 0; s <= b.segments; ++s) {
            const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(b.segments);
            const Vector3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
            b.vertex(n * 0.5f, n, upper ? 1.0f : -1.0f);
        }
    }
    b.joinRings(first, 2 * half + 2);
}

void plane(Builder& b) {
    const Vector3 n(0, 1, 0);
    b.quad(b.vertex({-0.5f, 0, -0.5f}, n), b.vertex({0.5f, 0, -0.5f}, n), b.vertex({0.5f, 0, 0.5f}, n),
           b.vertex({-0.5f, 0, 0.5f}, n));
}

}  // namespace

ShapeMesh ShapeMesh::build(engine::MeshShape shape, Detail detail) {
    // Low-poly facets suit the flat-coloured look close up; far away, where a shape is a few
    // pixels across, fewer look the same and cost a fraction.
    const int segments[] = {12, 8, 6};
    const int rings[] = {8, 6, 4};
    const auto level = static_cast<std::size_t>(detail);
    Builder b(segments[level], rings[level]);
    switch (shape) {
        case engine::MeshShape::Box: box(b); break;
        case engine::MeshShape::Cylinder: cylinder(b); break;
        case engine::MeshShape::Sphere: b.sphereRings(-kPi / 2, kPi / 2, 0); break;
        case engine::MeshShape::Capsule: capsule(b); break;
        case engine::MeshShape::Plane: plane(b); break;
    }
    return std::move(b.mesh);
}

}  // namespace platform
