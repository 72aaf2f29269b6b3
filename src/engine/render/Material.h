#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Named number properties of a look that the renderer reads, such as the sky's "_Rotation" in
// degrees. Setting a property that already exists changes it in place, so a value driven every
// frame costs no allocation.
class Material {
public:
    explicit Material(std::string name) : name(std::move(name)) {}

    void SetFloat(std::string_view property, float value) {
        for (auto& [key, v] : floats_)
            if (key == property) {
                v = value;
                return;
            }
        floats_.emplace_back(std::string(property), value);
    }
    // `fallback` when the property was never set.
    float GetFloat(std::string_view property, float fallback = 0) const {
        for (const auto& [key, v] : floats_)
            if (key == property) return v;
        return fallback;
    }
    std::string name;

private:
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
