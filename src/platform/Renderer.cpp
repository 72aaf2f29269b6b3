#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderers.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/EventSystem.h"
#include "platform/ShapeMesh.h"

namespace platform {
namespace {

using engine::Matrix4;
using engine::Vector3;
using engine::Vector4;

// Shapes arrive placed and lit; fog by view depth is linear in space, so interpolating it
// is exact. The pixel work is then a clamp and a mix, which keeps thousands of shapes cheap.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aEmissive;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uFog;
out vec4 vColor;
out float vFog;
flat out float vEmissive;
void main() {
    vColor = aColor;
    vEmissive = aEmissive;
    float depth = dot(aPosition - uCameraPosition, uCameraForward);
    vFog = uFog.z > 0.5 ? (uFog.y - depth) / max(uFog.y - uFog.x, 1e-4) : 1.0;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 vColor;
in float vFog;
flat in float vEmissive;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float f = clamp(vFog, 0.0, 1.0);
    // Glowing things shine through the haze: the fog takes at most half of them.
    f = mix(f, 0.5 + 0.5 * f, vEmissive);
    fragColor = vec4(mix(uFogColor, vColor.rgb, f), vColor.a);
}
)";

// The opaque shapes go in this many draws, each flushed, so the driver rasterises the near
// ones while it still sets up the far ones.
constexpr std::size_t kOpaqueParts = 8;
// Shapes of fewer pixels' radius than this take the coarsest mesh, and their triangles are
// checked for covering any pixel centre at all.
constexpr float kSmallPixels = 8;
constexpr std::uint32_t kUnsent = 0xffffffffu;
// A handle slot that has held no mesh renderer yet.
constexpr std::uint32_t kNoPlace = 0xffffffffu;
// A placed shape no frame showed for this long (gone, left behind, or on a screen not shown)
// gives back its vertices; it is placed again should it show again.
constexpr std::uint64_t kForgetAfterFrames = 120;

// True when no pixel centre lies within the screen box of the triangle: the GPU would make
// no pixel of it. Points behind the camera count as covering.
bool missesEveryPixel(const Vector3& a, const Vector3& b, const Vector3& c) {
    if (a.z <= 0 || b.z <= 0 || c.z <= 0) return false;
    // A hair of margin for the GPU's snapping of vertices to its sub-pixel grid.
    constexpr float margin = 1.0f / 64;
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = std::min({a[axis], b[axis], c[axis]}) - margin, hi = std::max({a[axis], b[axis], c[axis]}) + margin;
        if (std::ceil(lo - 0.5f) > std::floor(hi - 0.5f)) return true;
    }
    return false;
}
// A grid over the screen at the far plane, so only pixels no shape covered are shaded. The
// gradient is worked out at the grid's corners: it bends slowly enough that interpolating it
// across a cell is within a colour step, and the pixels then only copy a colour.
constexpr int kSkyColumns = 4;
constexpr int kSkyRows = 16;
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aScreen;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uFogOn;
uniform float uOrthographic;
out vec3 vSky;
out vec3 vDirection;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(aScreen, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(aScreen, 1.0, 1.0);
    vec3 direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // A view ray is linear across the screen, so the grid's corners carry it exactly.
    vDirection = uOrthographic > 0.5 ? vec3(0.0) : direction;
    float e = uOrthographic > 0.5 ? aScreen.y * 0.5 : normalize(direction).y;
    vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, 0.6, e));
    sky = mix(sky, uHorizon * 0.92, smoothstep(0.0, -0.4, e));
    // With fog the horizon melts into it, so far shapes fade into the sky without a seam.
    if (uFogOn > 0.5) sky = mix(uFogColor, sky, smoothstep(0.02, 0.4, e));
    vSky = sky;
    gl_Position = vec4(aScreen, 1.0, 1.0);
}
)";

// With a sky look, a band of clouds low over the horizon, turned about the upright axis by its rotation.
constexpr const char* kSkyFragment = R"(
in vec3 vSky;
in vec3 vDirection;
uniform vec2 uTurn;
out vec4 fragColor;
void main() {
    vec3 sky = vSky;
    float len = length(vDirection);
    if (len > 0.0 && dot(uTurn, uTurn) > 0.5) {
        vec3 d = vDirection / len;
        float band = smoothstep(0.03, 0.1, d.y) * (1.0 - smoothstep(0.22, 0.42, d.y));
        if (band > 0.0) {
            float a = atan(uTurn.y * d.x + uTurn.x * d.z, uTurn.x * d.x - uTurn.y * d.z);
            float puff = 0.5 + 0.5 * sin(a * 6.0 + 1.5 * sin(a * 3.0));
            puff *= 0.75 + 0.25 * sin(a * 17.0 + d.y * 30.0);
            sky = mix(sky, vec3(1.0), 0.8 * band * smoothstep(0.45, 0.8, puff));
        }
    }
    fragColor = vec4(sky, 1.0);
}
)";

Vector3 rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

// The corners of the triangle at `first` in a shape's indices, the last two swapped for a
// mirrored placing.
std::array<std::uint16_t, 3> corners(const std::vector<std::uint16_t>& indices, std::size_t first, bool mirrored) {
    return mirrored ? std::array{indices[first], indices[first + 2], indices[first + 1]}
                    : std::array{indices[first], indices[first + 1], indices[first + 2]};
}

int shapeIndex(engine::MeshShape shape) { return static_cast<int>(shape); }

// Whether the eye lies behind, or in, the plane of the triangle a, b, c: its outward side is
// the one from which the corners run anticlockwise.
bool facesAway(const float* a, const float* b, const float* c, const Vector4& eye) {
    const Vector3 pa(a[0], a[1], a[2]), pb(b[0], b[1], b[2]), pc(c[0], c[1], c[2]);
    const Vector3 normal = glm::cross(pb - pa, pc - pa);
    return glm::dot(Vector4(normal, -glm::dot(normal, pa)), eye) <= 0;
}

}  // namespace

Renderer::~Renderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &sceneVao_);
    glDeleteBuffers(1, &skyVertices_);
    glDeleteBuffers(1, &skyIndices_);
    glDeleteVertexArrays(1, &skyVao_);
}

bool Renderer::init(std::string& error) {
    if (!meshProgram_.build("mesh", kMeshVertex, kMeshFragment, error)) return false;
    if (!skyProgram_.build("sky", kSkyVertex, kSkyFragment, error)) return false;
    const GLuint mesh = meshProgram_.id();
    mu_ = {glGetUniformLocation(mesh, "uViewProjection"), glGetUniformLocation(mesh, "uCameraPosition"),
           glGetUniformLocation(mesh, "uCameraForward"), glGetUniformLocation(mesh, "uFog"),
           glGetUniformLocation(mesh, "uFogColor")};
    const GLuint sky = skyProgram_.id();
    su_ = {glGetUniformLocation(sky, "uInverseViewProjection"), glGetUniformLocation(sky, "uTop"),
           glGetUniformLocation(sky, "uHorizon"),               glGetUniformLocation(sky, "uFogColor"),
           glGetUniformLocation(sky, "uFogOn"),                 glGetUniformLocation(sky, "uOrthographic"),
           glGetUniformLocation(sky, "uTurn")};
    for (auto shape : {engine::MeshShape::Box, engine::MeshShape::Cylinder, engine::MeshShape::Sphere,
                       engine::MeshShape::Capsule, engine::MeshShape::Plane})
        for (auto detail : {ShapeMesh::Detail::High, ShapeMesh::Detail::Low, ShapeMesh::Detail::Tiny})
            shapes_[static_cast<std::size_t>(shapeIndex(shape) * kDetails + static_cast<int>(detail))] = ShapeMesh::build(shape, detail);

    glGenVertexArrays(1, &sceneVao_);
    glBindVertexArray(sceneVao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, emissive)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));

    std::vector<float> grid;
    for (int row = 0; row <= kSkyRows; ++row)
        for (int column = 0; column <= kSkyColumns; ++column)
            grid.insert(grid.end(), {-1.0f + 2.0f * static_cast<float>(column) / kSkyColumns, -1.0f + 2.0f * static_cast<float>(row) / kSkyRows});
    std::vector<std::uint16_t> cells;
    for (int row = 0; row < kSkyRows; ++row)
        for (int column = 0; column < kSkyColumns; ++column) {
            const auto a = static_cast<std::uint16_t>(row * (kSkyColumns + 1) + column);
            const auto b = static_cast<std::uint16_t>(a + kSkyColumns + 1);
            cells.insert(cells.end(), {a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1), a,
                                       static_cast<std::uint16_t>(b + 1), b});
        }
    skyIndexCount_ = static_cast<GLsizei>(cells.size());
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    glGenBuffers(1, &skyVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &skyIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(std::uint16_t)), cells.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    warmUp();
    return true;
}

Renderer::View Renderer::viewOf(const engine::Camera& camera, int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    View v;
    v.viewport = {static_cast<float>(width), static_cast<float>(height)};
    const engine::Transform& t = camera.transform();
    v.position = t.position();
    const engine::Quaternion rotation = t.rotation();
    v.forward = glm::normalize(rotation * Vector3(0, 0, 1));
    v.orthographic = camera.orthographic;
    v.eye = camera.orthographic ? Vector4(-v.forward, 0) : Vector4(v.position, 1);
    const float pixels = static_cast<float>(height);
    if (camera.orthographic)
        v.pixelsPerUnit = pixels / (2 * std::max(camera.orthographicSize, 1e-4f));
    else
        v.pixelsPerUnit = pixels / (2 * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) / 2));
    v.viewProjection = camera.viewProjection(aspect);
    // The six clip planes, pointing inwards (Gribb and Hartmann).
    const Matrix4& m = v.viewProjection;
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    v.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vector4& p : v.planes) p /= glm::length(Vector3(p));
    return v;
}

void Renderer::updateLighting() {
    using engine::RenderSettings;
    Lighting now;
    now.toLight = -RenderSettings::lightDirection;
    now.toLight = glm::length(now.toLight) > 0 ? glm::normalize(now.toLight) : Vector3(0, 1, 0);
    now.color = rgb(RenderSettings::lightColor);
    now.ambient = rgb(RenderSettings::ambientLight);
    // Shapes keep their lit colours until the light changes.
    if (now == lighting_) return;
    lighting_ = now;
    ++lightingRevision_;
}

void Renderer::place(Placed& placed, const engine::MeshRenderer& renderer, int mesh) {
    const engine::Transform& transform = renderer.transform();
    const Matrix4& m = transform.localToWorld();
    const glm::mat3 basis(m);
    const Vector3 s = glm::max(Vector3(glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])), Vector3(1e-6f));
    const glm::mat3 normals = glm::inverseTranspose(glm::abs(glm::determinant(basis)) > 1e-18f ? basis : glm::mat3(1.0f));
    const bool capsule = renderer.shape == engine::MeshShape::Capsule;
    // Keep a capsule's caps round: their radius follows the width, the straight part the height.
    const float capRadius = 0.25f * (s.x + s.z);
    const ShapeMesh& shape = shapes_[static_cast<std::size_t>(mesh)];
    const engine::Color& c = renderer.color;
    // Kept at the shape's size: thousands of shapes are kept placed.
    placed.vertices.clear();
    placed.vertices.reserve(shape.vertices.size());
    for (const MeshVertex& v : shape.vertices) {
        Vector3 p(v.position[0], v.position[1], v.position[2]);
        const Vector3 normal(v.normal[0], v.normal[1], v.normal[2]);
        Vector3 n = normals * normal;
        if (capsule) {
            p.y = v.cap * std::max(0.0f, 0.5f - capRadius / s.y) + p.y * std::min(1.0f, 2.0f * capRadius / s.y);
            n = basis * (normal / s);
        }
        const Vector3 world(m * Vector4(p, 1));
        n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
        // Wrapped diffuse and a sky-to-ground ambient: soft shading with no pitch-black sides.
        const float diffuse = std::max(0.0f, glm::dot(n, lighting_.toLight) * 0.7f + 0.3f);
        const float hemi = 0.5f + 0.5f * n.y;
        const Vector3 light = lighting_.ambient * (0.55f + 0.55f * hemi) + lighting_.color * diffuse * 0.7f;
        const Vector3 lit = renderer.emissive ? Vector3(c.r, c.g, c.b) : Vector3(c.r, c.g, c.b) * light;
        placed.vertices.push_back({{world.x, world.y, world.z}, {lit.x, lit.y, lit.z}});
    }
    // A mirrored transform turns the triangles inside out; they are wound back as they are sent.
    placed.mirrored = glm::determinant(basis) < 0;
    placed.generation = renderer.handleGeneration();
    placed.worldVersion = transform.worldVersion();
    placed.lighting = lightingRevision_;
    placed.mesh = mesh;
    placed.color = c;
    placed.emissive = renderer.emissive;
}

void Renderer::gather(const engine::World& world, const engine::Camera& camera, const View& view) {
    ++frames_;
    opaque_.clear();
    transparent_.clear();
    for (const engine::MeshRenderer* mr : engine::MeshRenderers::of(world).shown()) {
        const engine::GameObject& object = mr->gameObject();
        // Destroyed at the end of this frame: already gone for the player.
        if (object.isPendingDestroy() || mr->color.a <= 0) continue;
        const Matrix4& m = object.transform().localToWorld();
        const Vector3 centre(m[3]);
        const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
        if (scale <= 0) continue;
        // The unit shapes fit the unit cube, but for a capsule squashed below its width,
        // whose caps stay round.
        Vector3 half(0.5f);
        if (mr->shape == engine::MeshShape::Capsule)
            half.y = std::max(0.5f, 0.25f * (glm::length(Vector3(m[0])) + glm::length(Vector3(m[2]))) /
                                        std::max(glm::length(Vector3(m[1])), 1e-6f));
        const Vector3 axes[3] = {Vector3(m[0]) * half.x, Vector3(m[1]) * half.y, Vector3(m[2]) * half.z};
        // How far the placed box reaches along a direction, each side of its centre.
        const auto reach = [&axes](const Vector3& d) {
            return std::abs(glm::dot(d, axes[0])) + std::abs(glm::dot(d, axes[1])) + std::abs(glm::dot(d, axes[2]));
        };
        bool visible = true;
        for (const Vector4& p : view.planes)
            if (glm::dot(Vector3(p), centre) + p.w < -reach(Vector3(p))) {
                visible = false;
                break;
            }
        const float depth = glm::dot(centre - view.position, view.forward);
        const int layer = object.layer;
        const float layerDistance = layer >= 0 && layer < 32 ? camera.layerCullDistances[static_cast<std::size_t>(layer)] : 0;
        if (layerDistance > 0 && depth - reach(view.forward) > layerDistance) visible = false;
        if (!visible) {
            ++stats_.culled;
            continue;
        }
        // Round shapes a few dozen pixels across take a coarser mesh, a few pixels the coarsest.
        const float pixels = 0.5f * scale * view.pixelsPerUnit / (view.orthographic ? 1.0f : std::max(depth, 1e-3f));
        const bool round = mr->shape != engine::MeshShape::Box && mr->shape != engine::MeshShape::Plane;
        const int detail = !round || pixels >= 24 ? 0 : pixels >= kSmallPixels ? 1 : 2;
        const int mesh = shapeIndex(mr->shape) * kDetails + detail;
        const std::uint32_t slot = mr->handleIndex();
        if (slot >= placedOfSlot_.size()) placedOfSlot_.resize(slot + 1, kNoPlace);
        std::uint32_t& index = placedOfSlot_[slot];
        if (index == kNoPlace) {
            index = static_cast<std::uint32_t>(placed_.size());
            placed_.emplace_back();
        }
        Placed& placed = placed_[index];
        if (placed.generation != mr->handleGeneration() || placed.worldVersion != object.transform().worldVersion() ||
            placed.lighting != lightingRevision_ || placed.mesh != mesh || placed.emissive != mr->emissive ||
            placed.color.r != mr->color.r || placed.color.g != mr->color.g || placed.color.b != mr->color.b ||
            placed.color.a != mr->color.a) {
            place(placed, *mr, mesh);
            ++stats_.placed;
        }
        placed.shownInFrame = frames_;
        (mr->color.a < 0.999f ? transparent_ : opaque_).push_back({depth, index, pixels < kSmallPixels});
    }
    if (frames_ % kForgetAfterFrames == 0) forgetUnseen();
    // Near to far lets the depth test reject hidden pixels early; see-through shapes are
    // blended far to near.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void Renderer::forgetUnseen() {
    for (Placed& placed : placed_) {
        if (placed.mesh < 0 || placed.shownInFrame + kForgetAfterFrames > frames_) continue;
        std::vector<PlacedVertex>().swap(placed.vertices);
        placed.mesh = -1;
    }
}

void Renderer::appendFacing(const std::vector<Item>& items, const View& view) {
    // Triangles facing away from the camera are dropped here, and those of small shapes that
    // would cover no pixel: the GPU would only set them up to make nothing of them.
    for (const Item& item : items) {
        const Placed& placed = placed_[item.placed];
        sent_.assign(placed.vertices.size(), kUnsent);
        if (item.small) {
            onScreen_.clear();
            for (const PlacedVertex& v : placed.vertices) {
                const Vector4 clip = view.viewProjection * Vector4(v.position[0], v.position[1], v.position[2], 1);
                const float w = clip.w;
                onScreen_.emplace_back(w > 1e-6f ? (Vector3(clip.x / w, clip.y / w, 0) * 0.5f + 0.5f) * Vector3(view.viewport, 0) +
                                                      Vector3(0, 0, w)
                                                : Vector3(0, 0, -1));
            }
        }
        const std::vector<std::uint16_t>& indices = shapes_[static_cast<std::size_t>(placed.mesh)].indices;
        const float emissive = placed.emissive ? 1.0f : 0.0f;
        for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
            const std::array<std::uint16_t, 3> tri = corners(indices, first, placed.mirrored);
            if (facesAway(placed.vertices[tri[0]].position, placed.vertices[tri[1]].position, placed.vertices[tri[2]].position,
                          view.eye))
                continue;
            if (item.small && missesEveryPixel(onScreen_[tri[0]], onScreen_[tri[1]], onScreen_[tri[2]])) continue;
            for (std::size_t k = 0; k < 3; ++k) {
                std::uint32_t& sent = sent_[tri[k]];
                if (sent == kUnsent) {
                    sent = static_cast<std::uint32_t>(vertices_.size());
                    const PlacedVertex& v = placed.vertices[tri[k]];
                    vertices_.push_back({{v.position[0], v.position[1], v.position[2]}, emissive,
                                         {v.color[0], v.color[1], v.color[2], placed.color.a}});
                }
                indices_.push_back(sent);
            }
        }
    }
    stats_.drawn += static_cast<int>(items.size());
}

void Renderer::upload() {
    // A fresh store when the data outgrows the old one, so the driver never waits for the
    // previous frame's draws; otherwise the same store is rewritten.
    const std::size_t vertexBytes = vertices_.size() * sizeof(Vertex), indexBytes = indices_.size() * sizeof(std::uint32_t);
    glBindVertexArray(sceneVao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (vertexBytes > vertexCapacity_) {
        vertexCapacity_ = std::max(vertexBytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices_.data());
    if (indexBytes > indexCapacity_) {
        indexCapacity_ = std::max(indexBytes, indexCapacity_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices_.data());
}

void Renderer::setSceneUniforms(const View& view) {
    using engine::RenderSettings;
    meshProgram_.use();
    meshProgram_.set(mu_.viewProjection, &view.viewProjection[0][0], 16);
    meshProgram_.set(mu_.cameraPosition, &view.position[0], 3);
    meshProgram_.set(mu_.cameraForward, &view.forward[0], 3);
    const Vector3 fog(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fog ? 1.0f : 0.0f);
    meshProgram_.set(mu_.fog, &fog[0], 3);
    const Vector3 fogColor = rgb(RenderSettings::fogColor);
    meshProgram_.set(mu_.fogColor, &fogColor[0], 3);
}

void Renderer::drawRange(std::size_t first, std::size_t count, bool transparent) {
    if (count == 0) return;
    meshProgram_.use();
    glBindVertexArray(sceneVao_);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long>(count / 3);
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void Renderer::drawSky(const View& view) {
    using engine::RenderSettings;
    skyProgram_.use();
    const Matrix4 inverse = glm::inverse(view.viewProjection);
    skyProgram_.set(su_.inverseViewProjection, &inverse[0][0], 16);
    const Vector3 top = rgb(RenderSettings::skyTop), horizon = rgb(RenderSettings::skyHorizon), fog = rgb(RenderSettings::fogColor);
    skyProgram_.set(su_.top, &top[0], 3);
    skyProgram_.set(su_.horizon, &horizon[0], 3);
    skyProgram_.set(su_.fogColor, &fog[0], 3);
    const float fogOn = RenderSettings::fog ? 1.0f : 0.0f, orthographic = view.orthographic ? 1.0f : 0.0f;
    skyProgram_.set(su_.fogOn, &fogOn, 1);
    skyProgram_.set(su_.orthographic, &orthographic, 1);
    // Without a sky look the sky is the bare gradient: (0, 0) draws no clouds.
    engine::Vector2 turn(0, 0);
    if (RenderSettings::skybox) {
        const float angle = glm::radians(RenderSettings::skybox->GetFloat("_Rotation"));
        turn = {std::cos(angle), std::sin(angle)};
    }
    skyProgram_.set(su_.turn, &turn[0], 2);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_SHORT, nullptr);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats_.drawCalls;
}

void Renderer::draw(const engine::World& world, int width, int height) {
    stats_ = {};
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors z, so outward faces wind clockwise on the screen.
    glFrontFace(GL_CW);
    const engine::Camera* camera = engine::Camera::main();
    // Under an opaque full-screen panel (the loading screen) the scene would be drawn for nothing.
    if (!camera || width <= 0 || height <= 0 || engine::EventSystem::get().screenCovered()) {
        const engine::Color clear = camera ? camera->backgroundColor : engine::Color{0.05f, 0.06f, 0.08f, 1};
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The sky covers every pixel no shape does, so only depth needs clearing; the driver clears
    // it while the shapes are gathered.
    glClear(GL_DEPTH_BUFFER_BIT);
    const bool flushing = submission_ == Submission::FlushedParts;
    if (flushing) glFlush();
    const View view = viewOf(*camera, width, height);
    updateLighting();
    gather(world, *camera, view);
    vertices_.clear();
    indices_.clear();
    appendFacing(opaque_, view);
    const std::size_t opaqueIndices = indices_.size();
    appendFacing(transparent_, view);
    upload();
    setSceneUniforms(view);
    const std::size_t parts = flushing ? kOpaqueParts : 1;
    const std::size_t part = (opaqueIndices / 3 / parts + 1) * 3;
    for (std::size_t first = 0; first < opaqueIndices; first += part) {
        drawRange(first, std::min(part, opaqueIndices - first), false);
        if (flushing) glFlush();
    }
    drawSky(view);
    drawRange(opaqueIndices, indices_.size() - opaqueIndices, true);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // The shapes are rasterised while the interface is laid out.
    if (flushing) glFlush();
}

void Renderer::warmUp() {
    // One triangle opaque and one blended, and the sky: the driver compiles the program
    // variants now instead of in the middle of a run.
    View view;
    view.viewProjection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f);
    vertices_.assign({{{-0.5f, -0.5f, 0}, 0, {0.5f, 0.5f, 0.5f, 1}}, {{0.5f, -0.5f, 0}, 0, {0.5f, 0.5f, 0.5f, 1}},
                      {{0, 0.5f, 0}, 0, {0.5f, 0.5f, 0.5f, 1}}});
    indices_.assign({0, 1, 2});
    glViewport(0, 0, 8, 8);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    upload();
    setSceneUniforms(view);
    drawRange(0, 3, false);
    drawSky(view);
    drawRange(0, 3, true);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFinish();
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
