#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended timed sequence is waiting for.
struct WaitState {
    enum class Kind : std::uint8_t { None, NextFrame, TimeAdvanced, Seconds, RealSeconds, FixedStep, Until };
    Kind kind = Kind::None;
    double until = 0;            // Seconds / RealSeconds: clock value to reach
    double timeAtWait = 0;       // TimeAdvanced: engine time when the wait began
    std::uint64_t frameAtWait = 0;
    std::function<bool()> condition;  // Until
};

// A timed sequence: a C++20 coroutine owned by a component. It starts running at once and
// runs until its first wait; the world resumes it when the wait is over.
class Coroutine {
public:
    struct promise_type {
        WaitState wait;
        // Sequences that run again and again (a lane change, a blink) reuse the frames of the
        // finished ones instead of going to the heap each time.
        static void* operator new(std::size_t size) noexcept;
        static void operator delete(void* frame, std::size_t size) noexcept;
        // A frame refused while its size is being measured (see keepFrames): the sequence
        // does not start.
        static Coroutine get_return_object_on_allocation_failure() { return {}; }
        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { reset(); }

    // Puts `count` frames the size of the sequence `start` returns into the pool, so that the
    // first runs of a sequence that recurs in play take them instead of going to the heap.
    // `start` is called with its frame refused: the sequence neither starts nor runs. The pool
    // lives as long as the process, so each call site keeps its frames once, however many
    // scenes are built.
    template <class Start>
    static void keepFrames(std::size_t count, Start&& start) {
        [[maybe_unused]] static const bool kept = [&] {
            beginMeasuring();
            const Coroutine refused = start();
            keepMeasuredFrames(count);
            return true;
        }();
    }

    Handle release() { return std::exchange(handle_, {}); }
    bool done() const { return !handle_ || handle_.done(); }

private:
    static void beginMeasuring();
    static void keepMeasuredFrames(std::size_t count);
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaiter behind every wait. Made only through the factory functions below.
class Wait {
public:
    explicit Wait(WaitState state) : state_(std::move(state)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(state_); }
    void await_resume() const noexcept {}

private:
    WaitState state_;
};

// Seconds of engine time (stretched by the time scale, frozen at 0). 0.001 s or less: the
// next frame in which engine time moves on.
Wait seconds(float s);
// Seconds of real time, unaffected by the time scale.
Wait realSeconds(float s);
// The next frame, whatever the time scale.
Wait nextFrame();
// The end of the next physics step.
Wait fixedStep();
// The first frame in which the condition holds (tested once per frame). Name the
// condition before the co_await; never pass a capturing lambda temporary.
Wait until(std::function<bool()> condition);

// Identifies a running sequence, so it can be stopped or waited for.
struct CoroutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CoroutineId&) const = default;
};

}  // namespace engine
