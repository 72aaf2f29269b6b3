/*
 * Builds the advertising object and two hidden privacy dialogs in code, with their pictures drawn
 * from formulas. buildAds makes the consent dialog first, because the withdraw dialog keeps a
 * pointer to it, then hands both to the UImanager if the world has one. Small helpers create an
 * element, place it by fractions of its parent and add text, a fill or a button; the two dialog
 * builders chain them and store the widgets in the dialog's component.
 */
#include "scene/AdsScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsMNGR.h"
#include "ads/GDPRASK.h"
#include "ads/GDPRManager.h"
#include "engine/config/ActiveConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "scene/DrawnPicture.h"
#include "ui/UImanager.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UIRect;
using engine::Vector2;

constexpr Color kShade = Color::rgb(0x000000, 0.72f);
constexpr Color kPanel = Color::rgb(0xFAFAFA);
constexpr Color kInk = Color::rgb(0x212121);
constexpr Color kMutedInk = Color::rgb(0x616161);
constexpr Color kLink = Color::rgb(0x1565C0);
constexpr Color kWhite = Color::rgb(0xFFFFFF);

// ---- pictures ----

// Distance from (u, v) to the segment from a to b.
float segmentDistance(float u, float v, Vector2 a, Vector2 b) {
    const Vector2 ab{b.x - a.x, b.y - a.y};
    // `t` is how far along the segment the nearest point lies, clamped so that points beyond an
    // end measure to that end. For (0.42, 0.52) and the segment (0.22, 0.52) to (0.42, 0.72) it is
    // 0.04 / 0.08 = 0.5, so the nearest point is (0.32, 0.62) and the distance about 0.14. The
    // ends must differ, or this divides by zero.
    const float t = engine::math::Clamp(((u - a.x) * ab.x + (v - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0, 1);
    const float dx = u - (a.x + ab.x * t), dy = v - (a.y + ab.y * t);
    return std::sqrt(dx * dx + dy * dy);
}

// The consent box: a white square with a dark frame, with or without a green tick.
std::shared_ptr<const engine::Sprite> tickBox(bool ticked) {
    return drawnPicture(64, 64, [ticked](float u, float v) {
        // Distance to the nearest side, so the frame is equally thick all round: 0.09 of 64
        // pixels, just under 6.
        const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
        if (edge < 0.09f) return Color::rgb(0x424242);
        if (ticked) {
            // The tick is two strokes sharing the point (0.42, 0.72); taking the smaller distance
            // joins them without a gap. The limit of 0.075 is half the stroke's width, about 10
            // pixels in all.
            const float d = std::min(segmentDistance(u, v, {0.22f, 0.52f}, {0.42f, 0.72f}),
                                     segmentDistance(u, v, {0.42f, 0.72f}, {0.80f, 0.28f}));
            if (d < 0.075f) return Color::rgb(0x2E7D32);
        }
        return kWhite;
    });
}

// The confirm button: a flat pill in the given colour with a darker rim.
std::shared_ptr<const engine::Sprite> pill(Color fill) {
    return drawnPicture(96, 32, [fill](float u, float v) {
        // The picture is three times as wide as it is high, so `u` is scaled by 3 to measure both
        // directions in heights. The rim is then 0.08 of 32 pixels, about 2.6, on all four sides.
        const float rim = std::min(std::min(u * 3, (1 - u) * 3), std::min(v, 1 - v));
        if (rim < 0.08f) return Color(fill.r * 0.7f, fill.g * 0.7f, fill.b * 0.7f);
        return fill;
    });
}

// ---- interface elements ----

GameObject* element(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<UIRect>();
    return go;
}

// Dereferences without a test, so pass only objects that carry a UIRect, such as those from
// element().
UIRect& rect(GameObject* go) { return *go->GetComponent<UIRect>(); }

// A fixed-size element centred on a point of its parent (fractions), in reference pixels.
GameObject* fixed(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size) {
    GameObject* go = element(name, parent);
    UIRect& r = rect(go);
    // With both anchors on one point the parent adds nothing to the size, so `sizeDelta` is the
    // whole size.
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    return go;
}

// An element over the fraction [min, max] of its parent.
GameObject* area(const std::string& name, GameObject* parent, Vector2 min, Vector2 max) {
    GameObject* go = element(name, parent);
    UIRect& r = rect(go);
    r.anchorMin = min;
    r.anchorMax = max;
    // Nothing is added to the anchored span, so the element follows its parent's size exactly.
    r.sizeDelta = {0, 0};
    return go;
}

engine::Text* label(GameObject* go, const std::string& text, float size, Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    t->outline = false;
    return t;
}

engine::Image* fill(GameObject* go, Color color, float cornerRadius = 0) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

template <class Action>
void bind(GameObject* go, const std::string& operation, Action action) {
    auto* button = go->AddComponent<engine::Button>();
    button->operation = operation;
    button->onClick = std::move(action);
}

// A hidden dialog: a shade over the whole screen that swallows taps, and a panel on it. The
// panel's height is part screen, part reference pixels, so it stays compact on a tall phone
// and still fits a landscape window.
GameObject* dialog(const std::string& name, GameObject*& panel, float screenHeight, float extraHeight) {
    GameObject* root = element(name, nullptr);
    rect(root).stretch();
    fill(root, kShade);
    // The anchors give the part that grows with the screen: a `screenHeight` of 0.4 spans 0.3 to
    // 0.7 of it.
    panel = area("Panel", root, {0.06f, 0.5f - screenHeight / 2}, {0.94f, 0.5f + screenHeight / 2});
    // Replaces the zero set by area(), so it has to come after that call; it adds the part in
    // reference pixels.
    rect(panel).sizeDelta = {0, extraHeight};
    fill(panel, kPanel, 24);
    // Switched off before the caller adds the dialog's own component and contents.
    root->SetActive(false);
    return root;
}

GameObject* buildConsentDialog(const engine::AppConfig& config) {
    GameObject* panel = nullptr;
    GameObject* root = dialog("GdprMng", panel, 0.4f, 350);
    auto* gdpr = root->AddComponent<GDPRManager>();
    // Both looks of the box and of the button are drawn once here and handed to the component; the
    // images made further down start as plain white fills.
    gdpr->IAcceptChecked = tickBox(true);
    gdpr->IAcceptNotChecked = tickBox(false);
    gdpr->OkGreen = pill(Color::rgb(0x43A047));
    gdpr->OkGrey = pill(Color::rgb(0xBDBDBD));
    gdpr->PPLink = config.privacyPolicyUrl;
    // The button actions outlive this function, so they capture this reference by value and test
    // it before each call.
    const engine::Ref<GDPRManager> manager(gdpr);

    label(area("Title", panel, {0.05f, 0.87f}, {0.95f, 0.97f}), "Your privacy", 40, kInk,
          engine::TextAnchor::MiddleCenter)->bold = true;
    label(area("GdprTxt1", panel, {0.05f, 0.57f}, {0.95f, 0.86f}), GDPRManager::consentStatement(config.companyName),
          34, kInk, engine::TextAnchor::UpperLeft);

    GameObject* box = fixed("IAcceptBTN", panel, {0.09f, 0.43f}, {84, 84});
    gdpr->IAcceptBTN = fill(box, kWhite);
    bind(box, "IAccept", [manager] { if (manager) manager->IAccept(); });
    // The note's band from 0.29 to 0.56 has its middle at 0.425, which keeps the text level with
    // the box at 0.43.
    label(area("GdprTxt2", panel, {0.16f, 0.29f}, {0.95f, 0.56f}), GDPRManager::withdrawalNote(config.companyName), 29,
          kMutedInk, engine::TextAnchor::MiddleLeft);

    GameObject* link = area("PrivacyPolicy", panel, {0.05f, 0.15f}, {0.5f, 0.27f});
    label(link, "Privacy Policy", 32, kLink);
    bind(link, "PrivacyPolicyUrl", [manager] { if (manager) manager->PrivacyPolicyUrl(); });

    GameObject* ok = fixed("okBTN", panel, {0.8f, 0.12f}, {260, 96});
    gdpr->okBTN = fill(ok, kWhite, 16);
    bind(ok, "OK", [manager] { if (manager) manager->OK(); });
    GameObject* okText = element("Text", ok);
    // Covers the whole button, so the centred caption sits in its middle.
    rect(okText).stretch();
    label(okText, "OK", 40, kWhite, engine::TextAnchor::MiddleCenter)->bold = true;

    // Starts empty; the component receives the pointer to the text.
    gdpr->DEV = label(area("DEV", panel, {0.05f, 0.03f}, {0.6f, 0.13f}), "", 26, kMutedInk);
    return root;
}

GameObject* buildWithdrawDialog(const engine::AppConfig& config, GameObject* consentDialog) {
    GameObject* panel = nullptr;
    GameObject* root = dialog("GdprAsk", panel, 0.36f, 320);
    auto* ask = root->AddComponent<GDPRASK>();
    ask->GdprMng = consentDialog;
    const engine::Ref<GDPRASK> withdraw(ask);

    label(area("Title", panel, {0.05f, 0.85f}, {0.95f, 0.96f}), "Privacy settings", 40, kInk,
          engine::TextAnchor::MiddleCenter)->bold = true;
    label(area("GdprTxt3", panel, {0.05f, 0.36f}, {0.95f, 0.84f}), GDPRManager::withdrawQuestion(config.companyName),
          32, kInk, engine::TextAnchor::MiddleLeft);
    ask->DEV = label(area("DEV", panel, {0.05f, 0.26f}, {0.95f, 0.35f}), "", 26, kMutedInk);

    // Captures by reference, which holds because it is called only while this function runs; the
    // action itself is moved into the button. `name` serves as both the object's name and the
    // button's operation.
    const auto button = [&](const std::string& name, const std::string& caption, float x, Color color,
                            std::function<void()> action) {
        GameObject* go = fixed(name, panel, {x, 0.13f}, {260, 96});
        fill(go, color, 16);
        bind(go, name, std::move(action));
        GameObject* text = element("Text", go);
        rect(text).stretch();
        label(text, caption, 40, kWhite, engine::TextAnchor::MiddleCenter)->bold = true;
    };
    // 0.3 and 0.7 put the two buttons at equal distances from the panel's middle.
    button("Yes", "Yes", 0.3f, Color::rgb(0xE53935), [withdraw] { if (withdraw) withdraw->Yes(); });
    button("No", "No", 0.7f, Color::rgb(0x43A047), [withdraw] { if (withdraw) withdraw->No(); });
    return root;
}

}  // namespace

void buildAds(engine::World& world) {
    const engine::AppConfig& config = engine::Config();
    GameObject* ads = GameObject::Create("AdsMNGR");
    ads->AddComponent<AdsMNGR>()->fileUrl = config.adConfigBaseUrl;
    GameObject* consent = buildConsentDialog(config);
    GameObject* withdraw = buildWithdrawDialog(config, consent);
    // The game flow opens them: the consent dialog after loading, the withdraw one from the settings.
    if (auto* ui = world.findObjectOfType<UImanager>()) {
        // The UImanager must already be in the world when this runs; otherwise both dialogs are
        // built but stay hidden and linked to no opener here.
        ui->GdprMng = consent;
        ui->GdprAsk = withdraw;
    }
}

}  // namespace scene
