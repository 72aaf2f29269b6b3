#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "engine/web/WebRequest.h"

// The first promotion panel, kept for scenes that bind it: it reads its promotion file when
// created and fades its panel in when asked, a fixed step each frame.
class youMyLike : public engine::Component {
public:
    // Scene editor.
    std::string txtFileLink;
    engine::Ref<engine::GameObject> CanvasToHide;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Image> blackBg;
    std::string packageName;
    bool change = true;

    void OnEnable() override;
    void Update() override;

    void ShowCanvas2();
    void close_youMyLike_Canvas();
    void GoToApp();
    void changeImage();

    bool imageChanged() const { return imageChnagedSuccessfully; }
    const std::string& enabledLine() const { return enabledd; }

private:
    engine::Coroutine fetchFile();
    engine::Coroutine loadImage();
    engine::Coroutine ShowCanvas();

    bool setUp = false;
    bool startLoadImage = false;
    bool LoadingTxtIsDone = false;
    bool LoadingImageIsDone = false;
    bool errorYes = false;
    bool imageChnagedSuccessfully = false;
    std::string txtContent;
    std::string imgLink;
    std::string appLink;
    bool startOpacity = false;
    float banOpacity = 0;
    std::string enabledd;
};
