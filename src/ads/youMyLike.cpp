/*
 * Downloads a promotion's text file, then its picture, and fades a panel in on request. OnEnable
 * starts fetchFile, which hands over to loadImage, and both report through the done and error
 * flags that changeImage and GoToApp read. Showing runs separately: ShowCanvas2 sets startOpacity
 * a frame later, and Update does the fading.
 */
#include "ads/youMyLike.h"

#include "ads/RemoteText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/web/Web.h"
#include "engine/web/WebWait.h"

void youMyLike::OnEnable() {
    // The flag is set even when change is off, so switching change on later starts no download.
    if (setUp) return;
    setUp = true;
    if (change) StartCoroutine(fetchFile());
}

engine::Coroutine youMyLike::fetchFile() {
    const auto request = engine::web().getText(txtFileLink);
    co_await engine::webRequest(request);
    LoadingTxtIsDone = true;
    // An oversized or non-text body ends up in the same error branch as a failed request.
    const auto lines = request->ok() ? RemoteText::lines(request->text()) : std::nullopt;
    if (lines && request->text() != "0") {
        txtContent = request->text();
        imgLink = lines->size() > 0 ? (*lines)[0] : std::string();
        appLink = lines->size() > 1 ? (*lines)[1] : std::string();
        if (lines->size() >= 3) enabledd = (*lines)[2];
    } else {
        errorYes = true;
    }
    startLoadImage = true;
    StartCoroutine(loadImage());
}

engine::Coroutine youMyLike::loadImage() {
    const auto request = engine::web().getTexture(imgLink);
    co_await engine::webRequest(request);
    LoadingImageIsDone = true;
    if (!request->ok()) errorYes = true;
}

void youMyLike::ShowCanvas2() {
    engine::Log::info("111111111111111111111111111111");
    StartCoroutine(ShowCanvas());
}

engine::Coroutine youMyLike::ShowCanvas() {
    engine::Log::info("222222222222222222222");
    co_await engine::nextFrame();
    // Only an exact "0" keeps the panel hidden; an empty enabledd, as before the file arrives,
    // lets it show.
    if (enabledd == "0") co_return;
    engine::Log::info("333333333333333333333333333" + enabledd);
    engine::Log::error(gameObject().name);
    if (CanvasToHide) CanvasToHide->SetActive(true);
    startOpacity = true;
}

void youMyLike::Update() {
    if (!startOpacity || banOpacity >= 1) return;
    banOpacity += 0.15f;
    if (img) img->color = engine::Color(1, 1, 1, banOpacity);
    // The background stops at 0.75, since the next step, 0.90, is past the limit; the picture goes
    // on to full opacity.
    if (banOpacity < 0.8f && blackBg) blackBg->color = engine::Color(0, 0, 0, banOpacity);
}

void youMyLike::close_youMyLike_Canvas() {
    if (CanvasToHide) CanvasToHide->SetActive(false);
    if (img) img->color = engine::Color(1, 1, 1, 0);
    if (blackBg) blackBg->color = engine::Color(0, 0, 0, 0);
    startOpacity = false;
    // Without this reset Update would return at once on the next showing and leave the picture
    // transparent.
    banOpacity = 0;
}

void youMyLike::GoToApp() {
    if (appLink.empty() || errorYes)
        engine::web().openURL("market://details?id=" + packageName);
    else
        engine::web().openURL(appLink);
}

void youMyLike::changeImage() {
    if (LoadingTxtIsDone && LoadingImageIsDone && !errorYes && !imageChnagedSuccessfully) imageChnagedSuccessfully = true;
}
