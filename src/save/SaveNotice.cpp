/*
 * Retries unsaved settings at an interval and shows the notice while some remain.
 */
#include "save/SaveNotice.h"

#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"

void SaveNotice::Update() {
    engine::SettingsStore& store = engine::Store();
    if (store.unsaved()) {
        sinceTry_ += engine::Time::unscaledDeltaTime;
        if (sinceTry_ >= retryEvery) {
            sinceTry_ = 0;
            store.Save();
        }
    } else {
        sinceTry_ = 0;
    }
    // Asked again, since the try above may have changed the answer.
    const bool show = store.unsaved();
    if (notice && notice->activeSelf() != show) notice->SetActive(show);
}
