#include "scene/TutorialScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "scene/UiParts.h"
#include "ui/IntroTitleAnimation.h"
#include "ui/UImanager.h"
#include "ui/howtoplay.h"
#include "ui/openitrotxt.h"

using engine::GameObject;

namespace scene {
namespace {

using namespace ui;

// A fingertip on the glass: a solid white dot in a soft ring. It reads the same whichever way
// it sweeps, and the hint's colour fades all of it.
std::shared_ptr<const engine::Sprite> touchSprite() {
    constexpr int kSize = 128;
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 63.5f, static_cast<float>(y) - 63.5f);
            float a = 0;
            if (d < 34) a = 1;
            else if (d < 36) a = 36 - d;
            else if (d >= 46 && d < 58) a = 0.55f * std::min(1.0f, std::min(d - 46, 58 - d) / 2);
            else if (d >= 58 && d < 64) a = 0.2f * (64 - d) / 6;
            rgba[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    return engine::Sprite::Create(std::make_shared<engine::Texture>(kSize, kSize, std::move(rgba)));
}

void buildTitle(GameObject* overlay, const std::string& words) {
    GameObject* title = over("Title", overlay);
    auto* intro = title->AddComponent<openitrotxt>();
    title->AddComponent<engine::Animator>();
    title->AddComponent<IntroTitleAnimation>();
    GameObject* letters = over("load", title);
    intro->load = letters;
    constexpr float kPitch = 88;
    const float first = -kPitch * static_cast<float>(words.size() - 1) / 2;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == ' ') continue;
        // Letters wait under the bottom edge for their flight up.
        GameObject* letter = at(std::string(1, words[i]), letters, {0.5f, 0},
                                {first + kPitch * static_cast<float>(i), -90}, {112, 120});
        write(letter, std::string(1, words[i]), 96, kGold)->outlineColor = engine::Color::rgb(0x7A3B00);
    }
}

}  // namespace

void buildTutorial(engine::World& world) {
    // No image on the overlay: swipes pass through to the game.
    GameObject* overlay = over("UIHowToPlay", nullptr);
    overlay->AddComponent<howtoplay>();
    GameObject* hint = at("stylemuving", overlay, {0, 0}, {0, 0}, {150, 150});
    GameObject* hand = over("img", hint);
    auto* image = paint(hand, kWhite, 0, false);
    image->sprite = touchSprite();
    // Placed by its centre; off screen until the first hint places it.
    auto* hintRect = hint->GetComponent<engine::UIRect>();
    hintRect->pivot = {0.5f, 0.5f};
    hintRect->anchoredPosition = {-400, -400};
    buildTitle(overlay, "HOW TO PLAY");
    overlay->SetActive(false);
    if (auto* ui = world.findObjectOfType<UImanager>()) ui->UIHowToPlay = overlay;
}

}  // namespace scene
