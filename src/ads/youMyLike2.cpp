/*
 * Prepares a promotion banner from a downloaded file and shows it over a halted game. Awake finds
 * the two images and starts Check, which reads the file and, if it is switched on, passes its
 * addresses to GetChangeImg. ShowBNR does nothing until that picture has arrived, then freezes
 * time, activates the children and starts two fades. closeBNR undoes this and sets time running
 * again.
 */
#include "ads/youMyLike2.h"

#include <vector>

#include "ads/RemoteText.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/web/Web.h"
#include "engine/web/WebWait.h"

namespace {

// Looks at direct children only, and the first one with the name decides: the result is null if it
// has no Image.
engine::Image* childImage(engine::Transform& parent, const std::string& name) {
    for (engine::Transform* child : parent.children())
        if (child->gameObject().name == name) return child->gameObject().GetComponent<engine::Image>();
    return nullptr;
}

}  // namespace

void youMyLike2::Awake() {
    bg = childImage(transform(), "blackBg");
    img = childImage(transform(), "ban");
    StartCoroutine(Check());
}

engine::Coroutine youMyLike2::Check() {
    const auto request = engine::web().getText(uri);
    co_await engine::webRequest(request);
    if (!request->ok()) {
        isError = true;
        co_return;
    }
    const auto lines = RemoteText::lines(request->text());
    if (!lines) {
        isError = true;
        engine::Log::info("Promotion file ignored: it is not a short text file");
        co_return;
    }
    // Missing lines read as empty, so a two-line file leaves isEnable empty and the banner off.
    const auto line = [&](std::size_t i) { return i < lines->size() ? (*lines)[i] : std::string(); };
    imgUri = line(0);
    appUri = line(1);
    isEnable = line(2);
    if (isEnable == "1") StartCoroutine(GetChangeImg(imgUri, appUri));
}

// The strings are taken by value because they must outlive the wait for the download.
engine::Coroutine youMyLike2::GetChangeImg(std::string imageUri, std::string storeUri) {
    const auto request = engine::web().getTexture(imageUri);
    co_await engine::webRequest(request);
    if (!request->ok()) {
        isError = true;
        co_return;
    }
    if (img) img->sprite = engine::Sprite::Create(request->texture());
    // The scene's own link stays in use until the picture has arrived, so picture and link change
    // together.
    goToLink = std::move(storeUri);
    pictureLoaded = true;
}

void youMyLike2::ShowBNR() {
    if (!ready()) return;
    engine::Time::timeScale = 0;
    engine::Analytics::CustomEvent("YMLIKE_Bnr_Showed", {{"YMLIKE_Bnr:Showed", goToLink}});
    showChildren(true);
    // A fade left from an earlier showing would write the same opacity as the new one.
    stopFades();
    fadeBg = StartCoroutine(FadeTo(bg, 0.8f, 0.2f));
    fadeImg = StartCoroutine(FadeTo(img, 1.0f, 0.2f));
}

void youMyLike2::closeBNR() {
    engine::Analytics::CustomEvent("YMLIKE_Bnr:Closed", {{"YMLIKE_Bnr:Closed", goToLink}});
    // Stopped before the opacity is cleared, or a running fade could raise it again.
    stopFades();
    showChildren(false);
    if (bg) bg->color.a = 0;
    engine::Time::timeScale = 0.8f;
}

void youMyLike2::GoToApp() {
    engine::Analytics::CustomEvent("YMLIKEgotoApp:clicked", {{"YMLIKEgotoApp:clicked", goToLink}});
    engine::web().openURL(goToLink);
}

bool youMyLike2::isShown() const {
    for (engine::Transform* child : transform().children())
        if (child->gameObject().activeSelf()) return true;
    return false;
}

engine::Coroutine youMyLike2::FadeTo(engine::Ref<engine::Image> image, float alpha, float duration) {
    if (!image) co_return;
    const float start = image->color.a;
    // Progress t runs from 0 towards 1: fading from 0 to 0.8 over 0.2 s, after 0.1 s t is 0.5 and
    // the opacity 0.4. Scaled time would never advance here, as ShowBNR sets timeScale to 0.
    for (float t = 0; t < 1; t += engine::Time::unscaledDeltaTime / duration) {
        // Checked again after each wait, since the image may be destroyed between frames.
        if (!image) co_return;
        image->color.a = start + (alpha - start) * t;
        co_await engine::nextFrame();
    }
}

void youMyLike2::showChildren(bool shown) {
    // Copied first: showing a child may start its components, which may add objects.
    const auto children = transform().children();
    for (engine::Transform* child : children) child->gameObject().SetActive(shown);
}

void youMyLike2::stopFades() {
    StopCoroutine(fadeBg);
    StopCoroutine(fadeImg);
    fadeBg = fadeImg = {};
}
