/*
 * Keeps named booleans in one vector searched by name, and stamps the played state with engine
 * time. Entries are appended but never removed or reordered, so an index handed out by slotOf()
 * stays valid for the animator's life.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& p : params_) {
        if (p.name == name) {
            if (p.value != value) ++changes_;
            p.value = value;
            return;
        }
    }
    params_.push_back({std::string(name), value});
    ++changes_;
}

// Leaves the change count alone: a parameter added here reads false, just as an unknown name does,
// so no reader would see a different value.
void Animator::DeclareBools(std::initializer_list<std::string_view> names) {
    params_.reserve(params_.size() + names.size());
    for (const std::string_view name : names)
        if (std::none_of(params_.begin(), params_.end(), [&](const Param& p) { return p.name == name; }))
            params_.push_back({std::string(name), false});
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name) return p.value;
    return false;
}

Animator::Slot Animator::slotOf(std::string_view name) {
    for (std::size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == name) return {static_cast<std::uint32_t>(i)};
    params_.push_back({std::string(name), false});
    return {static_cast<std::uint32_t>(params_.size() - 1)};
}

void Animator::Play(std::string_view state) {
    state_ = std::string(state);
    stateStart_ = Time::time;
}

}  // namespace engine
