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

// Draws the shown mesh renderers (the world's `engine::MeshRenderers`) through the main
// camera, lit by the scene's directional light and ambient, fogged, with the sky gradient over
// what no shape covers. Each shape is placed and lit on the CPU once and kept until its
// transform, look or level of detail changes; a frame then sends only the triangles that face
// the camera of the shapes it can see, all opaque ones in one draw, near to far. Shapes outside the view, beyond the far clip or
// their layer's cull distance are skipped.
class Renderer {
public:
    struct Stats {
        int drawn = 0;
        int culled = 0;
        int drawCalls = 0;
        long triangles = 0;
        int placed = 0;  // shapes placed and lit anew in this frame
    };
    // How a frame's draws reach the GPU. A desktop driver rasterises the near shapes while it
    // still sets up the far ones when the opaque shapes go in parts, each flushed. A browser
    // sends the page's commands to its GPU process once the animation frame returns, so there
    // one draw and no flush cost the page's main thread least.
    enum class Submission { FlushedParts, OneBatch };

    explicit Renderer(Submission submission = Submission::FlushedParts) : submission_(submission) {}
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

    struct Vertex {
        float position[3];  // world space
        float emissive;
        float color[4];     // lit
    };
    // A placed shape's vertex: what its shape alone does not say, in world space and lit.
    struct PlacedVertex {
        float position[3];
        float color[3];
    };
    // One mesh renderer's shape in the world, kept for the renderer's handle slot.
    struct Placed {
        std::uint32_t generation = 0;
        std::uint64_t worldVersion = 0;
        std::uint64_t lighting = 0;
        int mesh = -1;
        engine::Color color;
        bool emissive = false;
        bool mirrored = false;  // its triangles wind the other way round than the shape's
        std::uint64_t shownInFrame = 0;
        // Its alpha and glow are the shape's; which way each triangle faces is worked out from
        // these as the triangle is sent.
        std::vector<PlacedVertex> vertices;
    };
    struct Item {
        float depth;
        std::uint32_t placed;  // in placed_
        bool small;  // a few pixels across: its triangles may fall between pixel centres
    };
    struct Lighting {
        engine::Vector3 toLight{0};
        engine::Vector3 color{0};
        engine::Vector3 ambient{0};
        bool operator==(const Lighting&) const = default;
    };
    struct View {
        engine::Matrix4 viewProjection{1.0f};
        engine::Vector3 position{0};
        engine::Vector3 forward{0, 0, 1};
        std::array<engine::Vector4, 6> planes{};
        // What a triangle's plane is tested against: the camera's position (w = 1), or the
        // way back along the view for an orthographic camera (w = 0).
        engine::Vector4 eye{0, 0, 0, 1};
        float pixelsPerUnit = 1;  // at a depth of one unit (or any depth, orthographic)
        engine::Vector2 viewport{1, 1};  // pixels
        bool orthographic = false;
    };

    static View viewOf(const engine::Camera& camera, int width, int height);
    void updateLighting();
    void gather(const engine::World& world, const engine::Camera& camera, const View& view);
    void place(Placed& placed, const engine::MeshRenderer& renderer, int mesh);
    void forgetUnseen();
    void appendFacing(const std::vector<Item>& items, const View& view);
    void upload();
    void setSceneUniforms(const View& view);
    void drawRange(std::size_t first, std::size_t count, bool transparent);
    void drawSky(const View& view);
    void warmUp();

    Submission submission_;
    ShaderProgram meshProgram_;
    ShaderProgram skyProgram_;
    std::array<ShapeMesh, kShapes * kDetails> shapes_{};
    GLuint sceneVao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    GLuint skyVao_ = 0, skyVertices_ = 0, skyIndices_ = 0;
    GLsizei skyIndexCount_ = 0;

    // Handle slots are shared by every object of the world, most of them no mesh renderer:
    // each slot that has held one gets a place in placed_, found through placedOfSlot_.
    std::vector<Placed> placed_;
    std::vector<std::uint32_t> placedOfSlot_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    // Per vertex of the shape being appended: its index in vertices_ (or kUnsent) and, for
    // small shapes, its place on the screen.
    std::vector<std::uint32_t> sent_;
    std::vector<engine::Vector3> onScreen_;
    Lighting lighting_;
    std::uint64_t lightingRevision_ = 1;
    Stats stats_;
    std::uint64_t frames_ = 0;  // drawn with the camera

    struct MeshUniforms {
        GLint viewProjection, cameraPosition, cameraForward, fog, fogColor;
    } mu_{};
    struct SkyUniforms {
        GLint inverseViewProjection, top, horizon, fogColor, fogOn, orthographic, turn;
    } su_{};
};

}  // namespace platform
