#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<Ref<Camera>>& cameras() {
    static std::vector<Ref<Camera>> list;
    return list;
}
}  // namespace

Camera* Camera::main() {
    auto& list = cameras();
    std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
    for (auto& c : list)
        if (c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

void Camera::OnEnable() { cameras().push_back(this); }

void Camera::OnDisable() {
    auto& list = cameras();
    std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

}  // namespace engine
