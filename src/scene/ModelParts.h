#pragma once
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace scene {

// The turn of a part from its angles. Models are built from runs of parts turned alike (a coin's
// rim and inner disc, a car's wheels), so the unturned and the last other turn are kept.
inline engine::Quaternion partTurn(const engine::Vector3& euler) {
    const auto same = [](const engine::Vector3& a, const engine::Vector3& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    static const engine::Vector3 kUnturned{0, 0, 0};
    static const engine::Quaternion kUnturnedTurn = engine::math::Euler(kUnturned);
    if (same(euler, kUnturned)) return kUnturnedTurn;
    static engine::Vector3 lastEuler = kUnturned;
    static engine::Quaternion lastTurn = kUnturnedTurn;
    if (!same(euler, lastEuler)) {
        lastEuler = euler;
        lastTurn = engine::math::Euler(euler);
    }
    return lastTurn;
}

// An empty object placed in its parent: a joint, a holder or a point.
inline engine::GameObject* node(const char* name, engine::GameObject* parent, const engine::Vector3& local,
                                const engine::Vector3& euler = {0, 0, 0}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().setLocalPosition(local);
    go->transform().setLocalRotation(partTurn(euler));
    return go;
}

// One flat-coloured unit shape of a procedural model, scaled to size.
inline engine::GameObject* part(const char* name, engine::GameObject* parent, engine::MeshShape shape,
                                const engine::Vector3& local, const engine::Vector3& size, engine::Color color,
                                const engine::Vector3& euler = {0, 0, 0}, bool glow = false) {
    engine::GameObject* go = node(name, parent, local, euler);
    go->transform().setLocalScale(size);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->shape = shape;
    mesh->color = color;
    mesh->emissive = glow;
    return go;
}

}  // namespace scene
