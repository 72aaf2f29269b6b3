#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

// A banner for another of the studio's games over the results screen: a dark background and a
// picture that fade in, a button to the game's store page and a close button. When created it
// reads a small promotion file (picture address, store address, "1" to switch it on) and
// downloads the picture. While it is up the game stands still.
class youMyLike2 : public engine::Component {
public:
    // Scene editor: the promotion file, and the store page opened until the file names one.
    std::string uri;
    std::string goToLink;

    void Awake() override;

    void ShowBNR();
    void closeBNR();
    void GoToApp();

    // Whether ShowBNR puts the banner up: the file switched it on and its picture arrived.
    bool ready() const { return isEnable == "1" && pictureLoaded; }
    bool isShown() const;
    const std::string& storeLink() const { return goToLink; }

private:
    engine::Coroutine Check();
    engine::Coroutine GetChangeImg(std::string imageUri, std::string storeUri);
    // Fades the widget's opacity in real time, so it runs while the game stands still.
    engine::Coroutine FadeTo(engine::Ref<engine::Image> image, float alpha, float duration);
    void showChildren(bool shown);
    void stopFades();

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> img;
    bool isError = false;
    bool pictureLoaded = false;
    std::string imgUri;
    std::string appUri;
    std::string isEnable;
    engine::CoroutineId fadeBg, fadeImg;
};
