#include "scene/DecorScene.h"

#include <memory>

#include "decor/FontFix.h"
#include "decor/RotateSkyBox.h"
#include "decor/autoscale.h"
#include "decor/shader.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "runner/Playermuving.h"
#include "scene/ModelParts.h"
#include "scene/RunnerScene.h"
#include "ui/UImanager.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;

namespace scene {
namespace {

// Train roofs stand this high over the track's origin.
constexpr float kRoofTop = 3.1f;
// Above the ballast and the sleepers, so only the rails rise through the shadow.
constexpr float kOverSurface = 0.07f;

void sky() {
    auto material = std::make_shared<engine::Material>("sky");
    engine::RenderSettings::skybox = material;
    auto* turn = GameObject::Create("skybox")->AddComponent<RotateSkyBox>();
    turn->myMatSky = material;
    turn->setPictureOnly(true);
}

// A soft dark patch under the runner: a faint wide disc round a darker core.
void shadow(GameObject* runner) {
    GameObject* patch = GameObject::Create("shadow");
    patch->transform().setPosition(runner->transform().position());
    part("blur", patch, MeshShape::Cylinder, {0, 0, 0}, {1.1f, 0.005f, 0.9f}, Color(0, 0, 0, 0.18f));
    part("core", patch, MeshShape::Cylinder, {0, 0.004f, 0}, {0.7f, 0.005f, 0.55f}, Color(0, 0, 0, 0.28f));
    auto* follow = patch->AddComponent<shader>();
    follow->setPictureOnly(true);
    follow->playertaget = runner;
    follow->groundheight = startGroundTop() + kOverSurface;
    follow->roofheight = kRoofTop + kOverSurface;
}

// Texels read as they are only suit glyphs drawn no larger than the atlas holds them (48
// pixels): larger, their edges show the texels' steps. Only the regular face keeps to that
// (the consent dialogs' body text); every title and counter is bold.
void sharpFonts() {
    GameObject::Create("FontFix")->AddComponent<FontFix>()->fonts = {&engine::Font::regular()};
}

void counters(UImanager& flow) {
    if (!flow.panelcoin) return;
    auto* pad = flow.panelcoin->AddComponent<autoscale>();
    pad->distance = flow.cointxt;
    pad->valuecointxt = flow.coinmain;
}

}  // namespace

void buildDecor(engine::World& world) {
    sky();
    sharpFonts();
    if (auto* runner = world.findObjectOfType<Playermuving>()) shadow(&runner->gameObject());
    if (auto* flow = world.findObjectOfType<UImanager>()) counters(*flow);
}

}  // namespace scene
