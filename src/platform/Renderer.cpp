#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "platform/ShapeMesh.h"

namespace platform {
namespace {

using engine::Matrix4;
using engine::Vector3;
using engine::Vector4;

// Lighting and fog are worked out per vertex: the shapes are flat-coloured and their faces
// flat, and fog by view depth is linear in space, so interpolating it is exact. The pixel
// work is then a clamp and a mix, which keeps thousands of shapes cheap.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iFaces;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFog;
uniform float uBox;
out vec4 vColor;
out float vFog;
flat out float vEmissive;
void main() {
    vec3 s = max(vec3(length(vec3(iRow0.x, iRow1.x, iRow2.x)), length(vec3(iRow0.y, iRow1.y, iRow2.y)),
                      length(vec3(iRow0.z, iRow1.z, iRow2.z))), vec3(1e-6));
    vec3 p = aPosition;
    vec3 normal = aNormal;
    if (uBox > 0.5) {
        // Turn each face to the camera's side: mirroring across the face's axis and one axis
        // within it maps the square onto itself and keeps its winding.
        vec3 axis = abs(aNormal);
        vec3 flip = mix(vec3(1.0), vec3(dot(iFaces.xyz, axis)), axis + axis.zxy);
        p *= flip;
        normal *= flip;
    }
    // Normals go through the inverse transpose of rotation times scale.
    vec3 n = normal / (s * s);
    if (aCap != 0.0) {
        // Keep the caps round: their radius follows the width, the straight part the height.
        float r = 0.25 * (s.x + s.z);
        p.y = aCap * max(0.0, 0.5 - r / s.y) + aPosition.y * min(1.0, 2.0 * r / s.y);
        n = normal / s;
    }
    vec4 lp = vec4(p, 1.0);
    vec3 world = vec3(dot(iRow0, lp), dot(iRow1, lp), dot(iRow2, lp));
    vec3 wn = normalize(vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n)));
    // Wrapped diffuse and a sky-to-ground ambient: soft shading with no pitch-black sides.
    float diffuse = max(0.0, dot(wn, uToLight) * 0.7 + 0.3);
    float hemi = 0.5 + 0.5 * wn.y;
    vec3 light = uAmbient * (0.55 + 0.55 * hemi) + uLightColor * diffuse * 0.7;
    vColor = vec4(mix(iColor.rgb * light, iColor.rgb, iFaces.w), iColor.a);
    vEmissive = iFaces.w;
    float depth = dot(world - uCameraPosition, uCameraForward);
    vFog = uFog.z > 0.5 ? (uFog.y - depth) / max(uFog.y - uFog.x, 1e-4) : 1.0;
    gl_Position = uViewProjection * vec4(world, 1.0);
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

// One triangle over the screen at the far plane, so only pixels no shape covered are shaded.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
out float vScreenY;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    vScreenY = p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
in float vScreenY;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uFogOn;
uniform float uOrthographic;
out vec4 fragColor;
void main() {
    float e = uOrthographic > 0.5 ? vScreenY * 0.5 : normalize(vDirection).y;
    vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, 0.6, e));
    sky = mix(sky, uHorizon * 0.92, smoothstep(0.0, -0.4, e));
    // With fog the horizon melts into it, so far shapes fade into the sky without a seam.
    if (uFogOn > 0.5) sky = mix(uFogColor, sky, smoothstep(0.02, 0.4, e));
    fragColor = vec4(sky, 1.0);
}
)";

Vector3 rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

int shapeIndex(engine::MeshShape shape) { return static_cast<int>(shape); }

}  // namespace

Renderer::~Renderer() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyVao_);
}

bool Renderer::init(std::string& error) {
    if (!meshProgram_.build("mesh", kMeshVertex, kMeshFragment, error)) return false;
    if (!skyProgram_.build("sky", kSkyVertex, kSkyFragment, error)) return false;
    const GLuint mesh = meshProgram_.id();
    mu_ = {glGetUniformLocation(mesh, "uViewProjection"), glGetUniformLocation(mesh, "uCameraPosition"),
           glGetUniformLocation(mesh, "uCameraForward"),  glGetUniformLocation(mesh, "uToLight"),
           glGetUniformLocation(mesh, "uLightColor"),     glGetUniformLocation(mesh, "uAmbient"),
           glGetUniformLocation(mesh, "uFog"),            glGetUniformLocation(mesh, "uFogColor"),
           glGetUniformLocation(mesh, "uBox")};
    const GLuint sky = skyProgram_.id();
    su_ = {glGetUniformLocation(sky, "uInverseViewProjection"), glGetUniformLocation(sky, "uTop"),
           glGetUniformLocation(sky, "uHorizon"),               glGetUniformLocation(sky, "uFogColor"),
           glGetUniformLocation(sky, "uFogOn"),                 glGetUniformLocation(sky, "uOrthographic")};
    glGenBuffers(1, &instanceBuffer_);
    for (auto shape : {engine::MeshShape::Box, engine::MeshShape::Cylinder, engine::MeshShape::Sphere,
                       engine::MeshShape::Capsule, engine::MeshShape::Plane})
        for (auto detail : {ShapeMesh::Detail::High, ShapeMesh::Detail::Low, ShapeMesh::Detail::Tiny}) buildMesh(shape, detail);
    glGenVertexArrays(1, &skyVao_);
    warmUp();
    return true;
}

void Renderer::buildMesh(engine::MeshShape shape, ShapeMesh::Detail detail) {
    const ShapeMesh data = ShapeMesh::build(shape, detail);
    Mesh& m = meshes_[static_cast<std::size_t>(shapeIndex(shape) * kDetails + static_cast<int>(detail))];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, cap)));
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

Renderer::View Renderer::viewOf(const engine::Camera& camera, int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    View v;
    const engine::Transform& t = camera.transform();
    v.position = t.position();
    const engine::Quaternion rotation = t.rotation();
    v.forward = glm::normalize(rotation * Vector3(0, 0, 1));
    v.orthographic = camera.orthographic;
    // The game looks down +z; GL looks down -z, so the view mirrors z.
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), v.position) * glm::mat4_cast(rotation);
    const Matrix4 view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
    const float nearClip = std::max(camera.nearClipPlane, 1e-3f);
    const float farClip = std::max(camera.farClipPlane, nearClip * 2);
    Matrix4 projection;
    if (camera.orthographic) {
        const float h = std::max(camera.orthographicSize, 1e-4f);
        projection = glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
        v.pixelsPerUnit = static_cast<float>(height) / (2 * h);
    } else {
        const float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
        projection = glm::perspective(fov, aspect, nearClip, farClip);
        v.pixelsPerUnit = static_cast<float>(height) / (2 * std::tan(fov / 2));
    }
    v.viewProjection = projection * view;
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

void Renderer::gather(const engine::World& world, const engine::Camera& camera, const View& view) {
    opaque_.clear();
    transparent_.clear();
    for (const auto& object : world.objects()) {
        if (!object || !object->activeInHierarchy() || object->isPendingDestroy()) continue;
        for (const auto& component : object->components()) {
            const auto* mr = dynamic_cast<const engine::MeshRenderer*>(component.get());
            if (!mr || !mr->enabled() || mr->isDestroyed() || mr->color.a <= 0) continue;
            const Matrix4& m = object->transform().localToWorld();
            const Vector3 centre(m[3]);
            const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
            if (scale <= 0) continue;
            // A sphere round the unit shape's corners holds every shape.
            const float radius = 0.87f * scale;
            bool visible = true;
            for (const Vector4& p : view.planes)
                if (glm::dot(Vector3(p), centre) + p.w < -radius) visible = false;
            const float depth = glm::dot(centre - view.position, view.forward);
            const int layer = object->layer;
            const float layerDistance = layer >= 0 && layer < 32 ? camera.layerCullDistances[static_cast<std::size_t>(layer)] : 0;
            if (layerDistance > 0 && depth - radius > layerDistance) visible = false;
            if (!visible) {
                ++stats_.culled;
                continue;
            }
            const glm::mat3 basis(m);
            const bool mirrored = glm::determinant(basis) < 0;
            // Round shapes a few dozen pixels across take a coarser mesh, a few pixels the coarsest.
            const float pixels = 0.5f * scale * view.pixelsPerUnit / (view.orthographic ? 1.0f : std::max(depth, 1e-3f));
            const int detail = pixels < 8 ? 2 : pixels < 24 ? 1 : 0;
            Item item;
            item.depth = depth;
            item.batch = ((shapeIndex(mr->shape) * kDetails + detail) * 2) + (mirrored ? 1 : 0);
            if (mr->shape == engine::MeshShape::Box) {
                const Vector3 toCamera = glm::inverse(basis) * (view.orthographic ? -view.forward : view.position - centre);
                for (int a = 0; a < 3; ++a) item.instance.faces[a] = toCamera[a] < 0 ? -1.0f : 1.0f;
            } else {
                std::fill(item.instance.faces, item.instance.faces + 3, 1.0f);
            }
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) item.instance.rows[r][c] = m[c][r];
            item.instance.color[0] = mr->color.r;
            item.instance.color[1] = mr->color.g;
            item.instance.color[2] = mr->color.b;
            item.instance.color[3] = mr->color.a;
            item.instance.faces[3] = mr->emissive ? 1.0f : 0.0f;
            (mr->color.a < 0.999f ? transparent_ : opaque_).push_back(item);
        }
    }
    // Near to far within each shape lets the depth test reject hidden pixels early; see-through
    // shapes are blended far to near.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Item& a, const Item& b) { return a.batch != b.batch ? a.batch < b.batch : a.depth < b.depth; });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void Renderer::setSceneUniforms(const View& view) {
    using engine::RenderSettings;
    meshProgram_.use();
    glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(mu_.cameraPosition, 1, &view.position[0]);
    glUniform3fv(mu_.cameraForward, 1, &view.forward[0]);
    Vector3 toLight = -RenderSettings::lightDirection;
    toLight = glm::length(toLight) > 0 ? glm::normalize(toLight) : Vector3(0, 1, 0);
    glUniform3fv(mu_.toLight, 1, &toLight[0]);
    const Vector3 lightColor = rgb(RenderSettings::lightColor);
    glUniform3fv(mu_.lightColor, 1, &lightColor[0]);
    const Vector3 ambient = rgb(RenderSettings::ambientLight);
    glUniform3fv(mu_.ambient, 1, &ambient[0]);
    glUniform3f(mu_.fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fog ? 1.0f : 0.0f);
    const Vector3 fogColor = rgb(RenderSettings::fogColor);
    glUniform3fv(mu_.fogColor, 1, &fogColor[0]);
}

void Renderer::drawRun(int batch, std::size_t first, std::size_t count) {
    const int meshIndex = batch / 2;
    const Mesh& mesh = meshes_[static_cast<std::size_t>(meshIndex)];
    glFrontFace(batch % 2 ? GL_CCW : GL_CW);
    glUniform1f(mu_.box, meshIndex / kDetails == shapeIndex(engine::MeshShape::Box) ? 1.0f : 0.0f);
    glBindVertexArray(mesh.vao);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    for (GLuint r = 0; r < 3; ++r)
        glVertexAttribPointer(3 + r, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, rows) + r * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, faces)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    ++stats_.drawCalls;
}

void Renderer::drawItems(const std::vector<Item>& items, bool transparent) {
    if (items.empty()) return;
    // Every item goes into one buffer per pass; each run of one batch is one instanced draw.
    upload_.clear();
    for (const Item& item : items) upload_.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = upload_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // A fresh store each pass, so the driver never waits for the previous frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    std::size_t start = 0;
    for (std::size_t i = 1; i <= items.size(); ++i) {
        if (i < items.size() && items[i].batch == items[start].batch) continue;
        drawRun(items[start].batch, start, i - start);
        start = i;
    }
    stats_.drawn += static_cast<int>(items.size());
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void Renderer::drawSky(const View& view) {
    using engine::RenderSettings;
    skyProgram_.use();
    const Matrix4 inverse = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(su_.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    const Vector3 top = rgb(RenderSettings::skyTop), horizon = rgb(RenderSettings::skyHorizon), fog = rgb(RenderSettings::fogColor);
    glUniform3fv(su_.top, 1, &top[0]);
    glUniform3fv(su_.horizon, 1, &horizon[0]);
    glUniform3fv(su_.fogColor, 1, &fog[0]);
    glUniform1f(su_.fogOn, RenderSettings::fog ? 1.0f : 0.0f);
    glUniform1f(su_.orthographic, view.orthographic ? 1.0f : 0.0f);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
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
    const engine::Camera* camera = engine::Camera::main();
    const engine::Color clear = camera ? camera->backgroundColor : engine::Color{0.05f, 0.06f, 0.08f, 1};
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || width <= 0 || height <= 0) return;
    const View view = viewOf(*camera, width, height);
    gather(world, *camera, view);
    setSceneUniforms(view);
    drawItems(opaque_, false);
    drawSky(view);
    meshProgram_.use();
    drawItems(transparent_, true);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::warmUp() {
    // One small shape per batch, opaque and blended, and the sky: the driver compiles the
    // program variants now instead of in the middle of a run.
    View view;
    view.viewProjection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f);
    view.planes = {};
    glViewport(0, 0, 8, 8);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    opaque_.clear();
    for (int batch = 0; batch < kBatches; ++batch) {
        Item item{};
        item.batch = batch;
        const float sign = batch % 2 ? -1.0f : 1.0f;
        const float rows[3][4] = {{sign * 0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}};
        std::copy(&rows[0][0], &rows[0][0] + 12, &item.instance.rows[0][0]);
        std::fill(item.instance.color, item.instance.color + 4, 0.5f);
        std::fill(item.instance.faces, item.instance.faces + 3, 1.0f);
        opaque_.push_back(item);
    }
    setSceneUniforms(view);
    drawItems(opaque_, false);
    drawSky(view);
    meshProgram_.use();
    drawItems(opaque_, true);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFinish();
    opaque_.clear();
}

}  // namespace platform
