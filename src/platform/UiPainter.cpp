/*
 * Turns interface elements into textured quads and draws them over the scene in as few GL calls as
 * order allows. paint walks the elements in draw order, and the drawing calls reduce fills,
 * pictures and glyphs to quads that push appends to one vertex batch. The batch goes out through
 * flush when it is full, when the clip or bound picture changes, when the font asks for it, and at
 * end. Drawing relies on state that begin sets: the vertex array stays bound and texture unit 0
 * stays active with the font atlas on it. Pixel coordinates start at the bottom left.
 */
#include "platform/UiPainter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "platform/AdOverlay.h"

namespace platform {
namespace {

using engine::Color;
using engine::Rect;

// A quad has four vertices of its own, so 16384 quads use 65536 vertices, numbered 0 to 65535, the
// full range of a 16-bit index. A larger value would make the indices wrap to earlier quads.
constexpr std::size_t kMaxQuads = 16384;  // 16-bit indices
// The index store starts with room for this many quads a draw and grows with the largest.
constexpr std::size_t kFirstIndexedQuads = 1024;
// A downloaded picture no element showed for this many frames leaves the GPU.
constexpr std::uint64_t kTextureIdleFrames = 600;

// The attribute locations must match the pointers set up in init. Positions arrive in pixels and
// are mapped to clip space: on a screen 800 wide, x = 400 becomes 400 / 800 * 2 - 1 = 0, the
// middle.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec4 vOutline;
out vec4 vShape;
out vec4 vParams;
void main() {
    vUV = aUV;
    vColor = aColor;
    vOutline = aOutline;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program for every kind of quad, chosen by its mode: 0 fills a rounded rect, 1 tints a
// picture within one, 2 draws a distance-field glyph with its outline. Output is premultiplied.
constexpr const char* kFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec4 vOutline;
in vec4 vShape;
in vec4 vParams;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 fragColor;
float rounded(float alpha) {
    float r = vParams.x;
    vec2 q = abs(vShape.xy) - vShape.zw + r;
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return alpha * clamp(0.5 - dist, 0.0, 1.0);
}
void main() {
    if (vParams.y > 1.5) {
        // A glyph has no corners: its first parameter says whether its font reads the nearest texel.
        float d = vParams.x > 0.5 ? texelFetch(uAtlas, ivec2(vUV * vec2(textureSize(uAtlas, 0))), 0).r
                                  : texture(uAtlas, vUV).r;
        float w = max(vParams.z * 0.7, 0.004);
        float fill = smoothstep(0.5 - w, 0.5 + w, d) * vColor.a;
        float edge = 0.5 - vParams.w * vParams.z;
        float ring = vParams.w > 0.0 ? smoothstep(edge - w, edge + w, d) * vOutline.a * (1.0 - fill) : 0.0;
        fragColor = vec4(vColor.rgb * fill + vOutline.rgb * ring, fill + ring);
    } else {
        vec4 c = vParams.y > 0.5 ? vColor * texture(uImage, vUV) : vColor;
        float a = rounded(c.a);
        fragColor = vec4(c.rgb * a, a);
    }
}
)";

// Clamping first keeps colours outside 0 to 1 from wrapping round in the byte; 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The comparison is exact. Two rects that differ by a rounding error count as different, which
// costs an extra flush but draws the same picture.
bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A button that cannot be pressed is drawn faded, as phone toolkits do.
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

}  // namespace

// Needs the GL context still current. GL ignores the name 0, so members that init did not reach do
// no harm here.
UiPainter::~UiPainter() {
    for (auto& [revision, cached] : textures_) glDeleteTextures(1, &cached.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

// The program comes first because the sampler uniforms are set on it, and the vertex array is
// bound before the buffers so that it records them. A failure of the program or the font returns
// before the painter's own buffers exist.
bool UiPainter::init(std::string& error) {
    if (!program_.build("interface", kVertex, kFragment, error)) return false;
    program_.use();
    // Samplers hold texture unit numbers, not texture names: the atlas is read from unit 0 and the
    // current picture from unit 1, as begin and bindImage bind them.
    glUniform1i(program_.uniform("uAtlas"), 0);
    glUniform1i(program_.uniform("uImage"), 1);
    screenUniform_ = program_.uniform("uScreen");
    if (!font_.init(error)) return false;
    // Batched glyph quads already hold atlas coordinates, so they must be drawn before the font
    // changes where glyphs lie. The callback keeps this painter's address, which stays valid
    // because the class cannot be copied.
    font_.setBeforeMove([this] { flush(); });

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The element buffer binding belongs to the vertex array, unlike the array buffer binding.
    // That is why flush binds the vertex buffer again but not this one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    indexQuads(kFirstIndexedQuads);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, outline)));
    glEnableVertexAttribArray(4);
    // One four-float attribute reads local and half together, and the next reads radius, mode,
    // pixelRange and outlineWidth. These Vertex fields must stay adjacent and in this order, or
    // the shader gets the wrong values.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, local)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, radius)));
    glBindVertexArray(0);

    // A single white texel keeps a valid texture on the picture unit until the first picture of a
    // frame is bound.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and a texture without them would be
    // incomplete; hence a filter that reads the base level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Replaces the whole store in the element buffer of the bound vertex array, so the list is rebuilt
// from quad 0 rather than extended.
void UiPainter::indexQuads(std::size_t quads) {
    // The same two triangles for every quad; the store grows with the largest draw so far.
    if (quads <= indexedQuads_) return;
    // Doubling keeps regrowth rare: with room for 1024 quads, a draw of 1500 makes room for 2048.
    // The cap is enough because push flushes at kMaxQuads.
    indexedQuads_ = std::min(kMaxQuads, std::max(quads, indexedQuads_ * 2));
    std::vector<std::uint16_t> indices;
    indices.reserve(indexedQuads_ * 6);
    for (std::size_t q = 0; q < indexedQuads_; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        // Corners run round the quad, so the triangles 0-1-2 and 0-2-3 share its diagonal. Quad 2
        // starts at vertex 8 and gets 8, 9, 10, 8, 10, 11.
        indices.insert(indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                                       static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void UiPainter::warmUp() {
    // Every mode, with and without a clip rect, so that no screen met later costs a frame. The
    // glyphs wait: the first screens rasterise the few they show, and the rest of printable
    // ASCII follows a few at a time between frames (warmGlyphs).
    begin(8, 8);
    TextStyle style;
    style.pixelSize = 4;
    style.outlinePixels = 1;
    text({0, 0, 8, 8}, "0", style);
    fillRect({0, 0, 4, 4}, {1, 1, 1, 1}, 1);
    const engine::Texture blank(1, 1, {255, 255, 255, 255});
    image({0, 0, 4, 4}, blank, {0, 0, 1, 1}, {1, 1, 1, 1});
    setClip({0, 0, 2, 2});
    fillRect({0, 0, 4, 4}, {1, 1, 1, 1});
    end();
    // Waits until the driver has carried out the draws, so their cost falls here and not in a
    // later frame.
    glFinish();
    // The blank picture is a local that no later frame draws, so its upload is dropped now instead
    // of idling in the cache.
    if (const auto found = textures_.find(blank.revision()); found != textures_.end()) {
        glDeleteTextures(1, &found->second.id);
        textures_.erase(found);
    }
}

// nextWarmGlyph_ carries the position from call to call: 0 to 94 are the regular characters 32 to
// 126, 95 to 189 the bold ones. Position 100 is bold character 32 + 5 = 37. The clock is read
// after a glyph is done, so a call makes progress even with a tiny budget and can overrun it by
// one glyph.
void UiPainter::warmGlyphs(double budgetSeconds) {
    // Both weights of every printable ASCII character, in turn.
    constexpr int kFirst = 32, kCount = 127 - kFirst;
    const auto start = std::chrono::steady_clock::now();
    while (nextWarmGlyph_ < 2 * kCount) {
        font_.glyph(static_cast<std::uint32_t>(kFirst + nextWarmGlyph_ % kCount), nextWarmGlyph_ >= kCount);
        ++nextWarmGlyph_;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds) break;
    }
}

void UiPainter::begin(int width, int height) {
    width_ = width;
    height_ = height;
    drawCalls_ = 0;
    // The frame number dates texture use, so it must advance before the first textureFor of the
    // frame.
    ++frame_;
    batch_.clear();
    clip_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    clipping_ = false;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The shader outputs colour already multiplied by alpha, so the source factor is one; using
    // source alpha here would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float screen[2] = {static_cast<float>(width), static_cast<float>(height)};
    program_.use();
    program_.set(screenUniform_, screen, 2);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    // Other drawing may have changed unit 1 since the last frame. Forgetting the remembered name
    // makes bindImage really bind the white texture.
    boundImage_ = 0;
    bindImage(white_);
}

void UiPainter::end() {
    // The last quads go out while blending, scissor and vertex array are still set, and before
    // evictTextures can delete a texture.
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    evictTextures();
}

// Draws the batch with whatever clip and picture are bound at this moment, so callers that change
// either must flush first. An empty batch costs no draw call. Expects the vertex array from begin
// to be bound.
void UiPainter::flush() {
    if (batch_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    program_.use();
    indexQuads(batch_.size() / 4);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
    // Four vertices make six indices: a batch of 3 quads has 12 vertices and draws 18 indices. The
    // null pointer is offset 0 in the bound index store.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    batch_.clear();
}

void UiPainter::setClip(const Rect& clip) {
    const Rect screen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    const bool clipping = !sameRect(clip, screen);
    // Without clipping the stored rect does not matter, so two full-screen requests in a row count
    // as equal. Skipping unchanged clips lets neighbouring elements share a batch.
    if (clipping == clipping_ && (!clipping || sameRect(clip, clip_))) return;
    flush();
    clip_ = clip;
    clipping_ = clipping;
    if (!clipping) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards so that partly covered pixels stay visible: x = 10.4 with width 20.3 ends at
    // 30.7, giving pixels 10 to 31 and a scissor width of 21.
    const auto x0 = static_cast<GLint>(std::floor(clip.x)), y0 = static_cast<GLint>(std::floor(clip.y));
    const auto x1 = static_cast<GLint>(std::ceil(clip.x + clip.width)), y1 = static_cast<GLint>(std::ceil(clip.y + clip.height));
    // glScissor rejects negative sizes, so an inverted clip becomes an empty one.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Batched quads sample the picture bound when they are drawn, so they go out before it changes.
// Unit 0 is made active again because textureFor uploads through the active unit.
void UiPainter::bindImage(GLuint texture) {
    if (texture == boundImage_) return;
    flush();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    boundImage_ = texture;
}

// Expands a quad into four vertices, anticlockwise from the bottom left. Empty and negative rects
// are dropped, so callers need not test for them.
void UiPainter::push(const Quad& q) {
    if (q.rect.width <= 0 || q.rect.height <= 0) return;
    if (batch_.size() / 4 >= kMaxQuads) flush();
    const engine::Vector2 centre = q.shape.center();
    const float hx = q.shape.width * 0.5f, hy = q.shape.height * 0.5f;
    const float xs[2] = {q.rect.x, q.rect.x + q.rect.width};
    const float ys[2] = {q.rect.y, q.rect.y + q.rect.height};
    const float us[2] = {q.u0, q.u1};
    // v0 belongs to the top edge: pictures and the atlas are stored top row first.
    const float vs[2] = {q.v1, q.v0};
    const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A glyph's first parameter is its font's filter, not a corner, so it is not fitted to the quad.
    const float radius = q.mode == 2 ? q.radius : std::min({q.radius, hx, hy});
    // The double remainder brings negative turns into 0 to 3: -1 becomes 3. With one turn, the
    // bottom left corner (k = 0) takes the coordinates of corner 3, the picture's top left, as an
    // anticlockwise turn does.
    const int turns = ((q.quarterTurns % 4) + 4) % 4;
    for (int k = 0; k < 4; ++k) {
        const auto& c = corners[k];
        // Turned anticlockwise, each corner shows the picture's corner that many places before it.
        const auto& from = corners[(k + 4 - turns) % 4];
        Vertex v{};
        v.x = xs[c[0]];
        v.y = ys[c[1]];
        v.u = us[from[0]];
        v.v = vs[from[1]];
        v.color[0] = byte(q.color.r);
        v.color[1] = byte(q.color.g);
        v.color[2] = byte(q.color.b);
        v.color[3] = byte(q.color.a);
        v.outline[0] = byte(q.outline.r);
        v.outline[1] = byte(q.outline.g);
        v.outline[2] = byte(q.outline.b);
        v.outline[3] = byte(q.outline.a);
        // Measured from the centre of the shape, not of the quad. A quad narrower than its shape
        // therefore shows just a slice of the rounded rect, corners included where they fall
        // inside it.
        v.local[0] = v.x - centre.x;
        v.local[1] = v.y - centre.y;
        v.half[0] = hx;
        v.half[1] = hy;
        v.radius = std::max(0.0f, radius);
        v.mode = q.mode;
        v.pixelRange = q.pixelRange;
        v.outlineWidth = q.outlineWidth;
        batch_.push_back(v);
    }
}

// Binds no picture, since a fill does not sample one; it joins the current batch whatever picture
// is bound.
void UiPainter::fillRect(const Rect& r, const Color& color, float radius) {
    if (color.a <= 0) return;
    Quad q;
    q.rect = q.shape = r;
    q.color = color;
    q.radius = radius;
    push(q);
}

void UiPainter::image(const Rect& r, const engine::Texture& texture, const engine::SpriteRect& part, const Color& tint,
                      float radius, int quarterTurns) {
    // Returning on an empty texture also keeps the divisions by its size below from dividing by
    // zero.
    if (tint.a <= 0 || texture.width() <= 0 || texture.height() <= 0) return;
    // Must come before push: the bind may flush the earlier quads, and this one has to land in the
    // batch drawn with its own picture.
    bindImage(textureFor(texture));
    Quad q;
    q.rect = q.shape = r;
    const auto w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    // Turns texels into fractions of the texture: a part at x = 32, 64 wide, in a texture 128 wide
    // spans 0.25 to 0.75.
    q.u0 = static_cast<float>(part.x) / w;
    q.u1 = static_cast<float>(part.x + part.width) / w;
    q.v0 = static_cast<float>(part.y) / h;
    q.v1 = static_cast<float>(part.y + part.height) / h;
    q.color = tint;
    q.radius = radius;
    q.mode = 1;
    q.quarterTurns = quarterTurns;
    push(q);
}

// Uploads are keyed by revision, so a texture that reports a new one is uploaded afresh while the
// old copy idles until evictTextures. A new entry starts with id 0, which marks it as not
// uploaded.
GLuint UiPainter::textureFor(const engine::Texture& texture) {
    CachedTexture& cached = textures_[texture.revision()];
    cached.lastFrame = frame_;
    if (cached.id != 0) return cached.id;
    glGenTextures(1, &cached.id);
    glBindTexture(GL_TEXTURE_2D, cached.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The upload took the atlas's place on unit 0, so the atlas goes back for the glyphs. Zeroing
    // boundImage_ makes the next bindImage flush and bind.
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    boundImage_ = 0;
    return cached.id;
}

void UiPainter::evictTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last used in frame 100 survives frame 700, where the difference is exactly
        // 600, and goes at the end of frame 701.
        if (frame_ - it->second.lastFrame > kTextureIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Adds up scaled advances and kerning over the bytes from begin to end. decodeUtf8 moves `at` past
// the character it reads. text() steps its pen by the same sums, and the two must agree or centred
// and right-aligned lines drift.
float UiPainter::advance(std::string_view text, std::size_t begin, std::size_t end, float size, bool bold) {
    const float s = size / FontAtlas::kBaseSize;
    float x = 0;
    std::uint32_t previous = 0;
    for (std::size_t at = begin; at < end;) {
        const std::uint32_t cp = FontAtlas::decodeUtf8(text, at);
        if (previous) x += font_.kerning(previous, cp, bold) * s;
        x += font_.glyph(cp, bold).advance * s;
        previous = cp;
    }
    return x;
}

void UiPainter::layout(std::string_view text, float maxWidth, const TextStyle& style, std::vector<Line>& lines) {
    // Words wrap at spaces when a line would overflow its rect; a newline always breaks.
    lines.clear();
    std::size_t lineStart = 0;
    // The comparison includes the end of the text, so a trailing newline yields a last, empty line
    // and even empty text yields one line. The callers' size() - 1 relies on that.
    while (lineStart <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', lineStart);
        if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
        std::size_t begin = lineStart;
        while (true) {
            std::size_t end = paragraphEnd;
            float width = advance(text, begin, end, style.pixelSize, style.bold);
            // Drops words from the end until the line fits. With characters 10 wide and a limit of
            // 50, "aa bb cc" measures 80, is cut at the space at 5 and fits at 50. A single word
            // that is too wide has no space to cut at and overflows.
            while (width > maxWidth) {
                const std::size_t space = text.rfind(' ', end - 1);
                if (space == std::string_view::npos || space <= begin) break;
                end = space;
                width = advance(text, begin, end, style.pixelSize, style.bold);
            }
            lines.push_back({begin, end, width});
            if (end >= paragraphEnd) break;
            // Skips the space the line broke at, so it counts towards neither line.
            begin = end + 1;
        }
        lineStart = paragraphEnd + 1;
    }
}

UiPainter::TextStyle UiPainter::styleOf(const engine::Text& t, float scale) {
    TextStyle style;
    style.pixelSize = t.fontSize * scale;
    style.color = t.color;
    style.alignment = t.alignment;
    style.bold = t.bold;
    style.nearest = engine::Font::of(t.bold).mainTexture.filterMode == engine::FilterMode::Point;
    // A tenth of the text size but at least 1.5 pixels: 10-pixel text gets 1.5, 40-pixel text gets
    // 4.
    style.outlinePixels = t.outline ? std::max(1.5f, style.pixelSize * 0.1f) : 0.0f;
    style.outlineColor = t.outlineColor;
    return style;
}

UiPainter::TextBlock UiPainter::measure(std::string_view text, float maxWidth, const TextStyle& style) {
    TextBlock block;
    if (text.empty() || style.pixelSize <= 0) return block;
    std::vector<Line> lines;
    layout(text, maxWidth, style, lines);
    const float s = style.pixelSize / FontAtlas::kBaseSize;
    const float ascent = font_.ascent(style.bold) * s, descent = font_.descent(style.bold) * s;
    const float lineHeight = ascent - descent + font_.lineGap(style.bold) * s;
    for (const Line& line : lines) block.width = std::max(block.width, line.width);
    block.lines = lines.size();
    // The line gap counts between lines but not after the last, so one line is just ascent minus
    // descent high. Must stay the same sum as in text().
    block.height = (ascent - descent) + lineHeight * static_cast<float>(lines.size() - 1);
    return block;
}

void UiPainter::text(const Rect& r, std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0 || (style.color.a <= 0 && style.outlineColor.a <= 0)) return;
    layout(text, r.width, style, lines_);
    const bool bold = style.bold;
    const float s = style.pixelSize / FontAtlas::kBaseSize;
    const float ascent = font_.ascent(bold) * s, descent = font_.descent(bold) * s;
    const float lineHeight = ascent - descent + font_.lineGap(bold) * s;
    const float block = (ascent - descent) + lineHeight * static_cast<float>(lines_.size() - 1);
    // The anchor's value counts across rows of three: 5 gives column 2 and row 1, right-aligned in
    // the middle row.
    const int anchor = static_cast<int>(style.alignment);
    const int column = anchor % 3, row = anchor / 3;  // upper, middle, lower
    float top = r.y + r.height;
    // In a rect 100 high at y = 0, a block of 40 gets its top at 70, leaving 30 above and 30
    // below.
    if (row == 1) top = r.y + (r.height + block) * 0.5f;
    if (row == 2) top = r.y + block;
    // Distance-field value per screen pixel, and the outline in screen pixels, which the
    // padding round each glyph can hold.
    const float pixelRange = FontAtlas::kDistanceScale / s;
    // Small text shrinks the padding along with the glyph, so the outline is limited to 90% of it;
    // a wider one would be cut off at the quad's edge.
    const float outline = std::min(style.outlinePixels, 0.9f * FontAtlas::kPadding * s);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        float x = r.x;
        if (column == 1) x = r.x + (r.width - line.width) * 0.5f;
        if (column == 2) x = r.x + r.width - line.width;
        // The line's start and baseline snap to whole pixels; the pen then moves by fractions, so
        // the spacing stays true to the measured width.
        x = std::round(x);
        const float baseline = std::round(top - ascent - lineHeight * static_cast<float>(i));
        std::uint32_t previous = 0;
        for (std::size_t at = line.begin; at < line.end;) {
            const std::uint32_t cp = FontAtlas::decodeUtf8(text, at);
            if (previous) x += font_.kerning(previous, cp, bold) * s;
            previous = cp;
            const FontAtlas::Glyph& g = font_.glyph(cp, bold);
            if (g.visible) {
                Quad q;
                q.rect = {x + g.left * s, baseline + g.bottom * s, (g.right - g.left) * s, (g.top - g.bottom) * s};
                q.shape = q.rect;
                q.u0 = g.u0;
                q.v0 = g.v0;
                q.u1 = g.u1;
                q.v1 = g.v1;
                q.color = style.color;
                q.outline = style.outlineColor;
                q.mode = 2;
                q.radius = style.nearest ? 1.0f : 0.0f;
                q.pixelRange = pixelRange;
                q.outlineWidth = outline;
                push(q);
            }
            x += g.advance * s;
        }
    }
}

// The element must have a UIRect. Picture, slider and text are painted in that order, so a label
// lies on top of its own background.
void UiPainter::paintElement(engine::GameObject& element, float scale) {
    const auto* rect = element.GetComponent<engine::UIRect>();
    const Rect r = rect->screenRect();
    setClip(engine::EventSystem::clipRect(element));
    if (const auto* img = element.GetComponent<engine::Image>(); img && img->isActiveAndEnabled()) {
        Color tint = img->color;
        if (const auto* button = element.GetComponent<engine::Button>(); button && button->isActiveAndEnabled()) {
            if (!button->interactable) tint = multiply(tint, kDisabledTint);
            else if (button->isPressed()) tint = multiply(tint, button->pressedTint);
        }
        const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
        const float radius = img->cornerRadius * scale;
        const engine::Sprite* sprite = img->sprite.get();
        if (sprite && sprite->texture) {
            engine::SpriteRect part = sprite->rect();
            // Cuts the source by the same share as the quad, so a partial fill reveals the picture
            // instead of squeezing it: 64 texels at 0.25 become 16.
            part.width = static_cast<int>(std::lround(static_cast<float>(part.width) * fill));
            // A picture turned about z by quarter turns (a hint's arrow) is drawn turned.
            const int turns = static_cast<int>(std::lround(element.transform().localEulerAngles().z / 90.0f));
            image({r.x, r.y, r.width * fill, r.height}, *sprite->texture, part, tint, radius, turns);
        } else if (fill > 0) {
            Quad q;
            q.rect = {r.x, r.y, r.width * fill, r.height};
            // A partial fill keeps the full rect as its shape, so its cut end is straight and the
            // right corners appear as the fill reaches them.
            q.shape = fill < 1 ? r : q.rect;
            q.color = tint;
            q.radius = radius;
            if (tint.a > 0) push(q);
        }
    }
    if (const auto* slider = element.GetComponent<engine::Slider>(); slider && slider->isActiveAndEnabled()) {
        const float radius = r.height * 0.5f;
        fillRect(r, slider->backgroundColor, radius);
        const float t = slider->normalized();
        // On a slider 100 wide and 20 high, a value of 0.05 draws a quad 5 wide from a shape 20
        // wide: the first 5 pixels of a round end.
        if (t > 0) {
            Color fillColor = slider->fillColor;
            if (!slider->interactable) fillColor = multiply(fillColor, kDisabledTint);
            Quad q;
            q.rect = {r.x, r.y, r.width * t, r.height};
            // The fill keeps its round end even when short.
            q.shape = {r.x, r.y, std::max(r.width * t, r.height), r.height};
            q.color = fillColor;
            q.radius = radius;
            push(q);
        }
    }
    if (const auto* t = element.GetComponent<engine::Text>(); t && t->isActiveAndEnabled()) text(r, t->text, styleOf(*t, scale));
}

void UiPainter::paint(int width, int height, const AdOverlay* adverts) {
    begin(width, height);
    engine::EventSystem::get().drawOrder(order_);
    const float scale = engine::Canvas::scaleFactor();
    for (engine::GameObject* element : order_) paintElement(*element, scale);
    // Lifts the clip left by the last element, which would otherwise cut the adverts.
    setClip({0, 0, static_cast<float>(width), static_cast<float>(height)});
    if (adverts) adverts->paint(*this, width, height);
    end();
    // Runs after end, when the batch is empty, so a flush asked for by the font has nothing to
    // draw.
    warmGlyphs(kWarmGlyphsPerFrame);
}

}  // namespace platform
