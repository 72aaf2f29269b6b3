/*
 * Supplies the memory for coroutine frames and builds the states that waits suspend with. Frames
 * come from free lists shared by all threads under one mutex, and return there when a sequence is
 * destroyed. To stock a list ahead of time, beginMeasuring, one refused start and
 * keepMeasuredFrames must run in that order on one thread, since the measuring fields are
 * thread-local.
 */
#include "engine/core/Coroutine.h"

#include <array>
#include <mutex>
#include <new>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Finished sequences' frames, by size in steps of 64 bytes; larger frames come from the heap.
class FramePool {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 64;
    // While set, the next frame asked for is refused and its size kept in `measured`.
    static thread_local inline bool measuring = false;
    static thread_local inline std::size_t measured = 0;

    void* take(std::size_t size) {
        // Clearing the flag limits the refusal to one frame; the null result makes the coroutine
        // call return an empty Coroutine.
        if (measuring) {
            measuring = false;
            measured = size;
            return nullptr;
        }
        const std::size_t c = sizeClass(size);
        if (c >= kClasses) return ::operator new(size);
        {
            const std::lock_guard lock(mutex_);
            if (Free* f = free_[c]) {
                free_[c] = f->next;
                return f;
            }
        }
        // Rounded up to the full class size, so the block fits any later request of its class: 200
        // bytes gives class 3 and a 256-byte block.
        return ::operator new((c + 1) * kStep);
    }
    // Adds `count` free frames of the class of `size`.
    void keep(std::size_t size, std::size_t count) {
        const std::size_t c = sizeClass(size);
        if (c >= kClasses) return;
        for (std::size_t i = 0; i < count; ++i) give(::operator new((c + 1) * kStep), size);
    }
    void give(void* frame, std::size_t size) noexcept {
        const std::size_t c = sizeClass(size);
        if (c >= kClasses) {
            ::operator delete(frame);
            return;
        }
        const std::lock_guard lock(mutex_);
        // The link is written into the dead frame itself, so keeping it needs no allocation and
        // cannot fail.
        free_[c] = ::new (frame) Free{free_[c]};
    }

private:
    struct Free {
        Free* next;
    };
    static std::size_t sizeClass(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
    std::mutex mutex_;
    std::array<Free*, kClasses> free_{};
};

// Lives as long as the process: sequences may end while other static objects are destroyed.
FramePool& framePool() {
    static auto* pool = new FramePool;
    return *pool;
}

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) noexcept { return framePool().take(size); }

void Coroutine::beginMeasuring() {
    FramePool::measuring = true;
    FramePool::measured = 0;
}

void Coroutine::keepMeasuredFrames(std::size_t count) {
    // Cleared again in case start made no frame; otherwise the next real sequence on this thread
    // would be refused.
    FramePool::measuring = false;
    if (FramePool::measured) framePool().keep(FramePool::measured, count);
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept { framePool().give(frame, size); }

Wait seconds(float s) {
    WaitState w;
    // Such short waits store the current time instead of a deadline; at time 12, a wait of 0.5
    // takes the other branch and stores 12.5.
    if (s <= 0.001f) {
        w.kind = WaitState::Kind::TimeAdvanced;
        w.timeAtWait = Time::time;
    } else {
        w.kind = WaitState::Kind::Seconds;
        w.until = Time::time + static_cast<double>(s);
    }
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

Wait realSeconds(float s) {
    WaitState w;
    w.kind = WaitState::Kind::RealSeconds;
    w.until = Time::unscaledTime + static_cast<double>(s);
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

Wait nextFrame() {
    WaitState w;
    w.kind = WaitState::Kind::NextFrame;
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

Wait fixedStep() {
    WaitState w;
    w.kind = WaitState::Kind::FixedStep;
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

Wait until(std::function<bool()> condition) {
    WaitState w;
    w.kind = WaitState::Kind::Until;
    w.condition = std::move(condition);
    w.frameAtWait = Time::frameCount;
    return Wait(std::move(w));
}

}  // namespace engine
