#pragma once
#include "platform/Frontend.h"

namespace platform {

// No window, no sound card: a fixed frame time (so runs repeat exactly), nothing drawn, and
// sounds that play out silently in step with the engine's real time.
class HeadlessFrontend final : public Frontend {
public:
    explicit HeadlessFrontend(double frameTime = 1.0 / 60.0) : frameTime_(frameTime) {}

    bool pumpEvents(engine::World& world) override { return !world.quitRequested(); }
    double frameTime() override { return frameTime_; }
    void render(engine::World&) override {}
    void present() override;
    bool writeScreenshot(const std::filesystem::path& path) override;

private:
    double frameTime_;
};

}  // namespace platform
