#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "ui/TabMark.h"

// The interface's building blocks in the game's look, for every screen and panel: chunky rounded
// cards and buttons in a bright palette that reads over the moving 3D scene, bold outlined text,
// coin, key and gear icons.
namespace scene::ui {

constexpr engine::Color kWhite = engine::Color::rgb(0xFFFFFF);
constexpr engine::Color kNavy = engine::Color::rgb(0x15224A);
constexpr engine::Color kGlass = engine::Color::rgb(0x0B1433, 0.72f);
constexpr engine::Color kShade = engine::Color::rgb(0x000000, 0.5f);
constexpr engine::Color kLightShade = engine::Color::rgb(0x000000, 0.3f);
constexpr engine::Color kBlue = engine::Color::rgb(0x1E88E5);
constexpr engine::Color kDeepBlue = engine::Color::rgb(0x1151B5);
constexpr engine::Color kSky = engine::Color::rgb(0x7FC8FF);
constexpr engine::Color kOrange = engine::Color::rgb(0xFF7A00);
constexpr engine::Color kDeepOrange = engine::Color::rgb(0xB34700);
constexpr engine::Color kGreen = engine::Color::rgb(0x2EBD59);
constexpr engine::Color kDeepGreen = engine::Color::rgb(0x1B7A38);
constexpr engine::Color kRed = engine::Color::rgb(0xE53935);
constexpr engine::Color kDeepRed = engine::Color::rgb(0x9E1F1C);
constexpr engine::Color kGold = engine::Color::rgb(0xFFC400);
constexpr engine::Color kDarkGold = engine::Color::rgb(0xC88A00);
constexpr engine::Color kPurple = engine::Color::rgb(0x5E35B1);
constexpr engine::Color kRing = engine::Color::rgb(0xFFB300);
constexpr engine::Color kInkOutline = engine::Color::rgb(0x0A1230, 0.9f);

inline engine::UIRect& rect(engine::GameObject* go) { return *go->GetComponent<engine::UIRect>(); }

inline engine::GameObject* element(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::UIRect>();
    return go;
}

// A fixed-size element whose pivot sits on the same point of its parent, `offset` away.
inline engine::GameObject* at(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                              engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject* go = element(name, parent);
    rect(go).place(anchor, offset, size);
    return go;
}

inline engine::GameObject* over(const std::string& name, engine::GameObject* parent, float inset = 0) {
    engine::GameObject* go = element(name, parent);
    rect(go).stretch(inset, inset, inset, inset);
    return go;
}

inline engine::Image* paint(engine::GameObject* go, engine::Color color, float radius = 0, bool blocksTaps = true) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = blocksTaps;
    return image;
}

inline engine::Text* write(engine::GameObject* go, const std::string& text, float size, engine::Color color = kWhite,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    t->bold = bold;
    t->outlineColor = kInkOutline;
    return t;
}

inline engine::Text* label(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 offset, engine::Vector2 size, const std::string& text, float fontSize,
                           engine::Color color = kWhite,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return write(at(name, parent, anchor, offset, size), text, fontSize, color, alignment);
}

// A rounded card with a coloured rim: the rim is the card, the face an inset child "Face".
inline engine::GameObject* card(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                engine::Vector2 offset, engine::Vector2 size, engine::Color rim, engine::Color face,
                                float radius = 44) {
    engine::GameObject* go = at(name, parent, anchor, offset, size);
    paint(go, rim, radius);
    paint(over("Face", go, 6), face, radius - 6, false);
    return go;
}

// A big rounded button: a darker lip under a bright face "Face" with a shine, and a caption.
inline engine::GameObject* bigButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                     engine::Vector2 offset, engine::Vector2 size, engine::Color face,
                                     engine::Color lip, const std::string& caption, float fontSize) {
    engine::GameObject* go = at(name, parent, anchor, offset, size);
    paint(go, lip, size.y * 0.32f);
    engine::GameObject* top = element("Face", go);
    rect(top).stretch(0, 10, 0, 0);
    paint(top, face, size.y * 0.3f, false);
    engine::GameObject* shine = element("Shine", top);
    rect(shine).anchorMin = {0.06f, 0.58f};
    rect(shine).anchorMax = {0.94f, 0.9f};
    rect(shine).sizeDelta = {0, 0};
    paint(shine, engine::Color(1, 1, 1, 0.18f), size.y * 0.14f, false);
    if (!caption.empty()) write(over("Caption", top), caption, fontSize);
    return go;
}

inline engine::GameObject* faceOf(engine::GameObject* button) { return &button->transform().Find("Face")->gameObject(); }

inline void coinIcon(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 offset, float size) {
    engine::GameObject* coin = at("CoinIcon", parent, anchor, offset, {size, size});
    paint(coin, kDarkGold, size * 0.5f, false);
    engine::GameObject* face = over("Face", coin, size * 0.1f);
    paint(face, kGold, size * 0.4f, false);
    write(over("Mark", face), "$", size * 0.55f, kDarkGold)->outline = false;
}

inline void keyIcon(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 offset, float size) {
    engine::GameObject* key = at("KeyIcon", parent, anchor, offset, {size, size});
    engine::GameObject* bow = at("Bow", key, {0, 0.5f}, {0, 0}, {size * 0.5f, size * 0.5f});
    paint(bow, kGold, size * 0.25f, false);
    paint(at("Hole", bow, {0.5f, 0.5f}, {0, 0}, {size * 0.2f, size * 0.2f}), kNavy, size * 0.1f, false);
    paint(at("Shaft", key, {1, 0.5f}, {0, 0}, {size * 0.56f, size * 0.14f}), kGold, size * 0.05f, false);
    paint(at("Tooth", key, {1, 0.5f}, {-size * 0.06f, -size * 0.12f}, {size * 0.1f, size * 0.16f}), kGold, 0, false);
    paint(at("Tooth2", key, {1, 0.5f}, {-size * 0.22f, -size * 0.1f}, {size * 0.08f, size * 0.12f}), kGold, 0, false);
}

// A cog wheel of `size` pixels centred on its parent; `hub` is the colour seen through its hole.
inline void gearIcon(engine::GameObject* parent, float size, engine::Color hub) {
    engine::GameObject* gear = at("Gear", parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    // Two crossed bars stick out of the ring as its teeth.
    for (float w : {0.28f, 1.0f})
        paint(at("Tooth", gear, {0.5f, 0.5f}, {0, 0}, {size * w, size * (1.28f - w)}), kWhite, size * 0.08f, false);
    paint(at("Ring", gear, {0.5f, 0.5f}, {0, 0}, {size * 0.74f, size * 0.74f}), kWhite, size * 0.37f, false);
    paint(at("Hole", gear, {0.5f, 0.5f}, {0, 0}, {size * 0.32f, size * 0.32f}), hub, size * 0.16f, false);
}

using IconMaker = void (*)(engine::GameObject*, engine::Vector2, engine::Vector2, float);

// A dark glass chip with an icon on the left and a number on the right.
inline engine::Text* balanceChip(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                 engine::Vector2 offset, engine::Vector2 size, IconMaker icon, engine::Color valueColor) {
    engine::GameObject* chip = at(name, parent, anchor, offset, size);
    paint(chip, kGlass, size.y * 0.5f);
    icon(chip, {0, 0.5f}, {size.y * 0.2f, 0}, size.y * 0.7f);
    engine::GameObject* value = element("Value", chip);
    rect(value).stretch(size.y, 0, size.y * 0.35f, 0);
    return write(value, "0", size.y * 0.5f, valueColor, engine::TextAnchor::MiddleRight);
}

// Makes a big button a tab of its top bar: orange and underlined in gold while `page` is open,
// slate while another tab's page is.
inline void markTab(engine::GameObject* tab, engine::GameObject* page) {
    const float width = rect(tab).sizeDelta.x;
    engine::GameObject* underline = at("Underline", tab, {0.5f, 0}, {0, -12}, {width - 40, 8});
    paint(underline, kGold, 4, false);
    auto* mark = tab->AddComponent<TabMark>();
    mark->page = page;
    mark->lip = tab->GetComponent<engine::Image>();
    mark->face = faceOf(tab)->GetComponent<engine::Image>();
    mark->caption = faceOf(tab)->FindChild("Caption")->GetComponent<engine::Text>();
    mark->underline = underline;
    mark->selectedLook = {kOrange, kDeepOrange, kWhite};
    mark->otherLook = {engine::Color::rgb(0x34416E), engine::Color::rgb(0x222B4D), engine::Color::rgb(0xAEB9DC)};
}

}  // namespace scene::ui
