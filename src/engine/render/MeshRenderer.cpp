/*
 * Lists a shape with its world's registry while it is enabled, looking that registry up only once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderers.h"

namespace engine {

void MeshRenderer::OnEnable() {
    if (!registry_) registry_ = &MeshRenderers::of(gameObject().world());
    registry_->join(*this);
}

void MeshRenderer::OnDisable() {
    if (registry_) registry_->leave(*this);
}

}  // namespace engine
