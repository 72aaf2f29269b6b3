#pragma once
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// Shows or hides a scene object, or the object a component (a panel's text, button, slider or
// image) sits on; a missing or destroyed one is skipped.
template <class T>
void show(const Ref<T>& element, bool shown) {
    if (T* e = element.get()) {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            e->SetActive(shown);
        } else {
            e->gameObject().SetActive(shown);
        }
    }
}

}  // namespace engine
