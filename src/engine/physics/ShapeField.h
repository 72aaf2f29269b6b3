#pragma once
#include <cstdint>

namespace engine {

// Changes to any collider's shaping fields so far.
inline std::uint64_t shapeFieldChanges = 0;

// A field that shapes a collider (its centre, size, radius, height, direction, trigger flag).
// It reads and assigns like the value it holds; an assignment that changes it is counted, so the
// physics looks through the fields of its colliders only in a step after one of them changed.
template <class T>
class ShapeField {
public:
    ShapeField(const T& value) : value_(value) {}  // NOLINT(google-explicit-constructor): set like the value
    ShapeField& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            ++shapeFieldChanges;
        }
        return *this;
    }
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor): read like the value
    const T& value() const { return value_; }
    friend bool operator==(const ShapeField& field, const T& value) { return field.value_ == value; }

private:
    T value_;
};

}  // namespace engine
