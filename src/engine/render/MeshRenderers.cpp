#include "engine/render/MeshRenderers.h"

#include <algorithm>
#include <iterator>

#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Objects keep their order among the world's objects and components among its components as
// the world packs its lists, so a list sorted by these stays sorted.
bool inSceneOrder(const MeshRenderer* a, const MeshRenderer* b) {
    const std::size_t objectA = a->gameObject().sceneOrder(), objectB = b->gameObject().sceneOrder();
    return objectA != objectB ? objectA < objectB : a->sceneOrder() < b->sceneOrder();
}

}  // namespace

MeshRenderers& MeshRenderers::of(const World& world) { return *world.system<MeshRenderers>(); }

void MeshRenderers::join(MeshRenderer& renderer) {
    if (renderer.listedAt_ != MeshRenderer::kNotListed) return;
    renderer.listedAt_ = static_cast<std::uint32_t>(list_.size());
    list_.push_back(&renderer);
}

void MeshRenderers::leave(MeshRenderer& renderer) {
    if (renderer.listedAt_ == MeshRenderer::kNotListed) return;
    list_[renderer.listedAt_] = nullptr;
    renderer.listedAt_ = MeshRenderer::kNotListed;
    ++holes_;
    // A world that is never drawn (a headless run) never asks for the list: keep it from
    // filling up with holes all the same.
    if (holes_ >= 64 && holes_ * 2 >= list_.size()) pack();
}

void MeshRenderers::pack() {
    std::size_t kept = 0, orderedKept = 0;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        MeshRenderer* renderer = list_[i];
        if (!renderer) continue;
        if (i < ordered_) ++orderedKept;
        renderer->listedAt_ = static_cast<std::uint32_t>(kept);
        list_[kept++] = renderer;
    }
    list_.resize(kept);
    ordered_ = orderedKept;
    holes_ = 0;
}

const std::vector<MeshRenderer*>& MeshRenderers::shown() {
    if (holes_ == 0 && ordered_ == list_.size()) return list_;
    const auto begin = list_.begin(), middle = begin + static_cast<std::ptrdiff_t>(ordered_);
    const auto orderedEnd = std::remove(begin, middle, nullptr);
    const auto joinedEnd = std::remove(middle, list_.end(), nullptr);
    std::sort(middle, joinedEnd, inSceneOrder);
    merged_.clear();
    std::merge(begin, orderedEnd, middle, joinedEnd, std::back_inserter(merged_), inSceneOrder);
    list_.swap(merged_);
    for (std::size_t i = 0; i < list_.size(); ++i) list_[i]->listedAt_ = static_cast<std::uint32_t>(i);
    ordered_ = list_.size();
    holes_ = 0;
    return list_;
}

}  // namespace engine
