#pragma once

namespace engine::ads {

// Where on the screen a banner sits; the frontend anchors it to that edge, centred across.
enum class AdPosition { Top, Bottom };

}  // namespace engine::ads
