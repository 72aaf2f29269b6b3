#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A template: a named builder that makes a fresh hierarchy each time it is copied.
struct Prefab {
    std::string name;
    std::function<GameObject*()> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
