/*
 * Fetches a picture and puts it in the image on the same object.
 */
#include "ads/RemotePicture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"
#include "engine/web/Web.h"
#include "engine/web/WebWait.h"

void RemotePicture::OnEnable() {
    if (!done_ && !url.empty()) StartCoroutine(fetch());
}

engine::Coroutine RemotePicture::fetch() {
    const auto request = engine::web().getTexture(url);
    co_await engine::webRequest(request);
    // Set before the result is checked, so a failed fetch is not repeated when the object is shown
    // again.
    done_ = true;
    if (!request->ok()) co_return;
    if (auto* image = GetComponent<engine::Image>()) image->sprite = engine::Sprite::Create(request->texture());
}
