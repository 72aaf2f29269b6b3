#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Widgets.h"

// Building blocks of the overlay panels (pause, settings, tutorial), in the interface's house
// style: rounded cards with a coloured rim, chunky buttons with a lip, bold outlined text.
namespace scene::panel {

inline constexpr engine::Color kWhite = engine::Color::rgb(0xFFFFFF);
inline constexpr engine::Color kNavy = engine::Color::rgb(0x15224A);
inline constexpr engine::Color kShade = engine::Color::rgb(0x000000, 0.55f);
inline constexpr engine::Color kSky = engine::Color::rgb(0x7FC8FF);
inline constexpr engine::Color kBlue = engine::Color::rgb(0x1E88E5);
inline constexpr engine::Color kDeepBlue = engine::Color::rgb(0x1151B5);
inline constexpr engine::Color kGreen = engine::Color::rgb(0x2EBD59);
inline constexpr engine::Color kDeepGreen = engine::Color::rgb(0x1B7A38);
inline constexpr engine::Color kOrange = engine::Color::rgb(0xFF7A00);
inline constexpr engine::Color kDeepOrange = engine::Color::rgb(0xB34700);
inline constexpr engine::Color kRed = engine::Color::rgb(0xE53935);
inline constexpr engine::Color kDeepRed = engine::Color::rgb(0x9E1F1C);
inline constexpr engine::Color kGold = engine::Color::rgb(0xFFC400);
inline constexpr engine::Color kInkOutline = engine::Color::rgb(0x0A1230, 0.9f);

// An element of `size` reference pixels whose pivot sits on `anchor` of its parent, `offset` away.
engine::GameObject* at(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                       engine::Vector2 offset, engine::Vector2 size);
// An element covering its parent, `inset` pixels in from each edge.
engine::GameObject* over(const std::string& name, engine::GameObject* parent, float inset = 0);
engine::Image* paint(engine::GameObject* go, engine::Color color, float radius = 0, bool blocksTaps = true);
engine::Text* write(engine::GameObject* go, const std::string& text, float size, engine::Color color = kWhite);
// A rounded card: the rim is the card, the face an inset child.
engine::GameObject* card(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size, engine::Color rim, engine::Color face);
// A big button: a darker lip under a bright face with a shine, and an optional caption.
engine::GameObject* bigButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                              engine::Vector2 offset, engine::Vector2 size, engine::Color face, engine::Color lip,
                              const std::string& caption, float fontSize);
// A cog wheel of `size` pixels centred on its parent; `hub` is the colour seen through its hole.
void gearIcon(engine::GameObject* parent, float size, engine::Color hub);
// The face of a big button, where its caption and icons go.
engine::GameObject* faceOf(engine::GameObject* button);

}  // namespace scene::panel
