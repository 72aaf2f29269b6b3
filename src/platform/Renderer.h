#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Gl.h"
#include "platform/ShaderProgram.h"
#include "platform/ShapeMesh.h"

namespace engine {
class Camera;
}

namespace platform {

// Draws the scene's mesh renderers through the main camera: one instanced draw per shape,
// lit by the scene's directional light and ambient, fogged, over a sky gradient. Shapes the
// camera cannot see (outside the view, beyond the far clip or their layer's cull distance)
// are skipped on the CPU.
class Renderer {
public:
    struct Stats {
        int drawn = 0;
        int culled = 0;
        int drawCalls = 0;
    };

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the shapes and compiles every shader, then draws each pipeline state once, so the
    // driver has compiled all it needs before the first frame of the game. Needs a current
    // GL context; false with the reason in `error`.
    bool init(std::string& error);
    // Clears the `width`×`height` framebuffer and draws the scene of `world`.
    void draw(const engine::World& world, int width, int height);
    const Stats& stats() const { return stats_; }

private:
    static constexpr int kShapes = 5;
    static constexpr int kDetails = 3;
    // Shapes go in batches by shape, detail and handedness: a mirrored transform winds its
    // triangles the other way round. batch = (shape * kDetails + detail) * 2 + mirrored.
    static constexpr int kBatches = kShapes * kDetails * 2;

    struct Instance {
        float rows[3][4];  // the affine model matrix, row by row
        float color[4];
        // xyz: for a box, the side of each of its axes the camera is on (+1 or -1);
        // w: 1 for an emissive shape.
        float faces[4];
    };
    struct Item {
        float depth;
        int batch;
        Instance instance;
    };
    struct Mesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    struct View {
        engine::Matrix4 viewProjection{1.0f};
        engine::Vector3 position{0};
        engine::Vector3 forward{0, 0, 1};
        std::array<engine::Vector4, 6> planes{};
        float pixelsPerUnit = 1;  // at a depth of one unit (or any depth, orthographic)
        bool orthographic = false;
    };

    void buildMesh(engine::MeshShape shape, ShapeMesh::Detail detail);
    static View viewOf(const engine::Camera& camera, int width, int height);
    void gather(const engine::World& world, const engine::Camera& camera, const View& view);
    void setSceneUniforms(const View& view);
    void drawItems(const std::vector<Item>& items, bool transparent);
    void drawRun(int batch, std::size_t first, std::size_t count);
    void drawSky(const View& view);
    void warmUp();

    ShaderProgram meshProgram_;
    ShaderProgram skyProgram_;
    std::array<Mesh, kShapes * kDetails> meshes_{};
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint skyVao_ = 0;

    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<Instance> upload_;
    Stats stats_;

    struct MeshUniforms {
        GLint viewProjection, cameraPosition, cameraForward, toLight, lightColor, ambient, fog, fogColor, box;
    } mu_{};
    struct SkyUniforms {
        GLint inverseViewProjection, top, horizon, fogColor, fogOn, orthographic;
    } su_{};
};

}  // namespace platform
