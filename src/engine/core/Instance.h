#pragma once
#include <cstddef>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// Every instance handle of the program, cleared together by resetRuntime().
void registerInstance(void* handle, void (*clear)(void*));
void clearInstances();
}  // namespace detail

// The one object of a class that the rest of the game reaches by the class's name
// (`Playermuving::player`). A weak handle like Ref: it reads as null once its object is destroyed,
// and engine::resetRuntime() clears every one of them, so no list of them is kept by hand.
template <class T>
class Instance : public Ref<T> {
public:
    Instance() { detail::registerInstance(this, &clear); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    Instance& operator=(T* object) {
        Ref<T>::operator=(Ref<T>(object));
        return *this;
    }
    Instance& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }
    Instance& operator=(const Ref<T>& object) { return *this = object.get(); }

private:
    static void clear(void* handle) { *static_cast<Instance*>(handle) = nullptr; }
};

}  // namespace engine
