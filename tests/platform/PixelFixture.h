/*
 * Gives tests a scene to draw and the pixels of the drawn frame to look at. SetUp makes a world
 * with a camera on the shared window, helpers add shapes and interface elements, and frame() plays
 * one pass of the game loop and returns its picture. Render settings and font textures are static
 * and would leak into later tests, so they are saved or cleared before a test and put back after
 * it.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "OffscreenFrontend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/image/Texture.h"
#include "engine/ui/UIRect.h"

// A fresh world on the shared offscreen window, a camera at (0, 1, -5) looking down +z, and
// frames taken as PNG files and read back, as a player's screenshot would be.
class PixelTest : public ::testing::Test {
public:
    // Owns its decoded image, so an earlier picture stays valid after the next frame has
    // overwritten the file.
    struct Picture {
        std::shared_ptr<engine::Texture> image;
        // (x, y) in screen pixels from the bottom-left corner, like the engine's interface.
        engine::Color at(int x, int y) const {
            // The image stores its top row first: with a height of 360, y 0 is row 359 and y 215
            // is row 144. Neither coordinate is checked, so both must lie inside the picture.
            const int row = image->height() - 1 - y;
            // Four bytes per pixel in the order r, g, b, a.
            const auto* p = image->pixels().data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(image->width()) +
                                                      static_cast<std::size_t>(x)) * 4;
            return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        }
        int width() const { return image->width(); }
        int height() const { return image->height(); }
    };

protected:
    void SetUp() override {
        std::string why;
        frontend = testing_support::offscreenFrontend(why);
        if (!frontend) GTEST_SKIP() << "no GL context could be made at all: " << why;
        // Has to come before a test can change a setting, and it also removes the skybox, so a
        // test starts without a sky.
        saveRenderSettings();
        engine::Time::reset();
        engine::Input::reset();
        world = std::make_unique<engine::World>();
        frontend->pumpEvents(*world);
        camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        camera->transform().setPosition({0, 1, -5});
    }
    void TearDown() override {
        // After a skip nothing was saved, and restoring would overwrite the real settings with the
        // defaults of the members below.
        if (!frontend) return;
        world.reset();
        restoreRenderSettings();
        std::filesystem::remove(shotPath());
    }

    engine::GameObject* shape(const char* name, engine::MeshShape kind, const engine::Vector3& position,
                              const engine::Vector3& scale, const engine::Color& color) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().setPosition(position);
        go->transform().setLocalScale(scale);
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->shape = kind;
        mr->color = color;
        return go;
    }

    // An interface element at a screen rect (pixels, origin bottom-left).
    engine::GameObject* element(const char* name, const engine::Rect& r, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* rect = go->AddComponent<engine::UIRect>();
        // Turns screen pixels into canvas units, relative to the parent's corner if there is one.
        // At a factor of 0.5 the rect (320, 60, 300, 260) is placed at (640, 120) with size 600 by
        // 520. A parent must carry a UIRect of its own.
        const float k = engine::Canvas::scaleFactor();
        engine::Rect origin{0, 0, 0, 0};
        if (parent) origin = parent->GetComponent<engine::UIRect>()->screenRect();
        rect->place({0, 0}, {(r.x - origin.x) / k, (r.y - origin.y) / k}, {r.width / k, r.height / k});
        return go;
    }

    // One frame of the game loop, its picture written to a PNG and decoded again.
    Picture frame() {
        frontend->pumpEvents(*world);
        world->step(frontend->frameTime());
        frontend->render(*world);
        // The picture is taken after drawing and before present(), because the back buffer's
        // content is no longer defined once the buffers are swapped.
        EXPECT_TRUE(frontend->writeScreenshot(shotPath()));
        frontend->present();
        std::ifstream in(shotPath(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        Picture p{engine::Texture::decode(bytes, error)};
        EXPECT_TRUE(p.image) << error;
        return p;
    }

    // The process id keeps test binaries running side by side from overwriting each other's
    // picture; within one process the same file is used again for each frame.
    static std::filesystem::path shotPath() {
        return std::filesystem::temp_directory_path() / ("railrunner-pixels-" + std::to_string(::getpid()) + ".png");
    }

    platform::DesktopFrontend* frontend = nullptr;
    std::unique_ptr<engine::World> world;
    // Belongs to its game object in the world, so it is valid until TearDown.
    engine::Camera* camera = nullptr;

private:
    void saveRenderSettings() {
        using engine::RenderSettings;
        fog_ = RenderSettings::fog;
        fogColor_ = RenderSettings::fogColor;
        fogStart_ = RenderSettings::fogStartDistance;
        fogEnd_ = RenderSettings::fogEndDistance;
        lightColor_ = RenderSettings::lightColor;
        ambient_ = RenderSettings::ambientLight;
        lightDirection_ = RenderSettings::lightDirection;
        skybox_ = RenderSettings::skybox;
        RenderSettings::skybox = nullptr;
        // Puts the fonts back to default texture settings, such as the filter mode that a test may
        // have changed.
        for (engine::Font* font : {&engine::Font::regular(), &engine::Font::bold()}) font->mainTexture = {};
    }
    void restoreRenderSettings() {
        using engine::RenderSettings;
        RenderSettings::fog = fog_;
        RenderSettings::fogColor = fogColor_;
        RenderSettings::fogStartDistance = fogStart_;
        RenderSettings::fogEndDistance = fogEnd_;
        RenderSettings::lightColor = lightColor_;
        RenderSettings::ambientLight = ambient_;
        RenderSettings::lightDirection = lightDirection_;
        RenderSettings::skybox = skybox_;
        // The fonts get the defaults again, as their earlier settings were not saved.
        for (engine::Font* font : {&engine::Font::regular(), &engine::Font::bold()}) font->mainTexture = {};
    }
    bool fog_ = false;
    engine::Color fogColor_;
    float fogStart_ = 0, fogEnd_ = 0;
    engine::Color lightColor_, ambient_;
    engine::Vector3 lightDirection_{0};
    std::shared_ptr<engine::Material> skybox_;
};

// Compares channel by channel and leaves out alpha. The default tolerance is two and a half steps
// of 255, so 100 against 102 passes and 100 against 103 does not.
inline bool closeTo(const engine::Color& a, const engine::Color& b, float tolerance = 2.5f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Colours in failure messages (found by argument lookup, hence the engine namespace).
namespace engine {
// Leaves out alpha, which closeTo does not compare either.
inline std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
}  // namespace engine
