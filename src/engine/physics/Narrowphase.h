#pragma once
#include "engine/physics/Shape.h"

namespace engine {

// Answers whether solid material other than the shape being tested lies at a world point. Lets a
// contact ignore a face that another collider continues (the seam between two joined ground boxes).
class SolidQuery {
public:
    virtual ~SolidQuery() = default;
    virtual bool solidAt(const Vector3& point) const = 0;
};

struct ContactResult {
    bool touching = false;  // within the contact offset: reported as a contact
    bool resolve = false;   // overlapping: the body must be pushed out by `depth` along `normal`
    Vector3 normal{0, 1, 0};  // from the other shape towards the body
    float depth = 0;
    Vector3 point{0, 0, 0};
};

namespace narrowphase {

// Width of the band around a face in which neighbouring solids are looked for.
inline constexpr float kSeamProbe = 1e-3f;

// Contact of a moving `body` shape against `other`. `offset` widens what counts as touching;
// `seams`, when given, is asked about the surroundings of `other` (a box) to drop faces it shares
// with a neighbour.
ContactResult contact(const Shape& body, const Shape& other, float offset, const SolidQuery* seams);

// Whether two shapes overlap (touching counts), for triggers.
bool overlap(const Shape& a, const Shape& b);

}  // namespace narrowphase
}  // namespace engine
