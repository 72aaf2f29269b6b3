#include "scene/MainScene.h"

#include "scene/AdsScene.h"
#include "scene/AudioScene.h"
#include "scene/BoxScene.h"
#include "scene/CameraScene.h"
#include "scene/ChaserScene.h"
#include "scene/ControlButtons.h"
#include "scene/DecorScene.h"
#include "scene/PauseScene.h"
#include "scene/PowerupScene.h"
#include "scene/PromotionScene.h"
#include "scene/RunnerScene.h"
#include "scene/SaveScene.h"
#include "scene/SettingsScene.h"
#include "scene/ShopScene.h"
#include "scene/TrackScene.h"
#include "scene/TutorialScene.h"
#include "scene/UpgradeShopScene.h"
#include "scene/UiScene.h"

namespace scene {

void registerMainScene(engine::World& world) { world.registerScene("mainlv", buildMainlv); }

// Each subsystem's content is built by its own builder, in start-up order: save data first,
// then the track, the runner and its followers, the interface last.
void buildMainlv(engine::World& world) {
    buildSave(world);
    buildRunner(world);
    buildCameras(world);
    buildChaser(world);
    buildTrack(world);
    buildAudio(world);
    buildUi(world);
    buildPowerups(world);
    buildShop(world);
    buildUpgradeShop(world);
    buildBox(world);
    buildTutorial(world);
    buildPause(world);
    buildHeadstartButton(world);
    buildSettings(world);
    buildPromotion(world);
    buildDecor(world);
    // Last: the consent dialogs lie over every panel, and the notice of unsaved progress over them.
    buildAds(world);
    buildSaveNotice(world);
    markControlButtons(world);
}

}  // namespace scene
