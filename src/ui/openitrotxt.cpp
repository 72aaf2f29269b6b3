/*
 * Start collects the children of load as letters, and startopen launches their climbs 0.05 s
 * apart. The letter launched last also carries the ending: once its own climb is over and 1.5 s
 * have passed, it sends the letters away in the same order and sets exir.
 */
#include "ui/openitrotxt.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"

namespace {

// Letters are interface elements: their place is measured, and moved, in screen pixels.
float screenY(const engine::GameObject& letter) {
    const auto* rect = letter.GetComponent<engine::UIRect>();
    return rect ? rect->screenRect().center().y : 0;
}

void moveLetter(engine::GameObject& letter, engine::Vector2 pixels) {
    if (auto* rect = letter.GetComponent<engine::UIRect>())
        rect->anchoredPosition = rect->anchoredPosition + pixels * (1 / engine::Canvas::scaleFactor());
}

}  // namespace

void openitrotxt::Start() {
    amin = GetComponent<engine::Animator>();
    if (amin) amin->DeclareBools({"exir"});
    if (!load) return;
    for (engine::Transform* child : load->transform().children()) text.emplace_back(&child->gameObject());
    // The title's letters rise together, each in its own sequence.
    engine::Coroutine::keepFrames(text.size(), [this] { return Effctsitem({}); });
}

void openitrotxt::startopen() { StartCoroutine(Effcts()); }

void openitrotxt::off() { gameObject().SetActive(false); }

engine::Coroutine openitrotxt::Effcts() {
    for (const auto& letter : text) {
        StartCoroutine(Effctsitem(letter));
        co_await engine::seconds(0.05f);
    }
}

engine::Coroutine openitrotxt::Effctsitem(engine::Ref<engine::GameObject> oject) {
    ++x;
    const bool last = x == static_cast<int>(text.size());
    // The division comes first and drops the remainder: a height of 1085 gives 108 * 4 = 432.
    const float top = static_cast<float>((engine::Screen::height / 10) * 4);
    // The cap of 100 moves ends the climb for a letter without a UIRect, whose height reads 0 and
    // which moveLetter cannot move.
    for (int moves = 0; moves < 100 && oject && screenY(*oject) < top; ++moves) {
        moveLetter(*oject, {0, 15});
        co_await engine::seconds(0.001f);
    }
    if (!last) co_return;
    co_await engine::seconds(1.5f);
    for (const auto& letter : text) {
        StartCoroutine(Effctsback(letter));
        co_await engine::seconds(0.05f);
    }
    // exir is set 0.05 s after the last retreat starts, while letters may still be sliding.
    if (amin) amin->SetBool("exir", true);
}

engine::Coroutine openitrotxt::Effctsback(engine::Ref<engine::GameObject> oject) {
    for (int moves = 0; moves < 100 && oject; ++moves) {
        moveLetter(*oject, {-10, 0});
        co_await engine::seconds(0.01f);
    }
}
