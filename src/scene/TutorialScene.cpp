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

// The swipe to make: a bold arrow pointing along +x, its tail fading like a finger's trail. The
// hint turns the picture to the swipe's direction.
std::shared_ptr<const engine::Sprite> swipeArrowSprite() {
    constexpr int kSize = 128;
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f - 64;
            float a = 0;
            // The shaft, from a faint tail to the full white where the head begins.
            if (px >= 8 && px < 78 && std::fabs(py) < 13) a = std::min(1.0f, (px - 8) / 50);
            // The head: a triangle from x = 70 to the tip at x = 122, 80 pixels wide at its base.
            const float half = (122 - px) * (40.0f / 52.0f);
            if (px >= 70 && px <= 122 && std::fabs(py) <= half) a = std::max(a, std::min(1.0f, half - std::fabs(py)));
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
        // Letters wait under the bottom edge for their flight up. Each is drawn at the top of a
        // tall box whose middle stops at two fifths of the screen, so the title stands over the
        // horizon rather than over the track in front of the runner.
        GameObject* letter = at(std::string(1, words[i]), letters, {0.5f, 0},
                                {first + kPitch * static_cast<float>(i), -260}, {112, 460});
        write(letter, std::string(1, words[i]), 96, kGold, engine::TextAnchor::UpperCenter)->outlineColor =
            engine::Color::rgb(0x7A3B00);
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
    image->sprite = swipeArrowSprite();
    // Placed by its centre; off screen until the first hint places it.
    auto* hintRect = hint->GetComponent<engine::UIRect>();
    hintRect->pivot = {0.5f, 0.5f};
    hintRect->anchoredPosition = {-400, -400};
    buildTitle(overlay, "HOW TO PLAY");
    overlay->SetActive(false);
    if (auto* ui = world.findObjectOfType<UImanager>()) ui->UIHowToPlay = overlay;
}

}  // namespace scene
