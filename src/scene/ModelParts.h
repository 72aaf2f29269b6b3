#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace scene {

// An empty object placed in its parent: a joint, a holder or a point.
inline engine::GameObject* node(const char* name, engine::GameObject* parent, const engine::Vector3& local,
                                const engine::Vector3& euler = {0, 0, 0}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().setLocalPosition(local);
    go->transform().setLocalEulerAngles(euler);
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
