#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

// What a contact callback learns about the other side. Valid for the duration of the callback.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Vector3 normal{0, 1, 0};           // from the other towards this body
    Vector3 point{0, 0, 0};
    Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus this one's, before the contact
};

}  // namespace engine
