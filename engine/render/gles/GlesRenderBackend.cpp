/*
 * Turns a RenderList into GL calls: each camera pass clears, streams its instance data, then draws
 * opaque meshes, transparent meshes and effects; the UI goes over all passes at the end.
 * Initialize has to succeed before Draw does anything, since it loads the call table, builds the
 * three programs and creates the buffers. GL state such as depth writes, culling and the bound
 * buffer carries over from one step to the next, so the order of the calls matters.
 */
#include "engine/render/gles/GlesRenderBackend.h"

#include "engine/render/gles/GlBufferOffset.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <functional>

namespace engine {

namespace {

// One instance per mesh drawn: its model matrix, normal matrix and colour come in as
// per-instance attributes, so every copy of a mesh in a pass is one draw call.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;         // locations 2 to 5
layout(location = 6) in mat3 aNormalMatrix;  // locations 6 to 8
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
})";

// The normal is normalised again because interpolation and scaling change its length. The light
// direction points away from the light, hence the minus; it is not normalised here, so its length
// scales the diffuse term.
const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
})";

// There is no model matrix here: effect vertices must already be in world space.
const char* kUnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

const char* kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";

// Maps pixels to clip space with the origin at the bottom left: on a target 800 wide, x = 0 gives
// -1, 400 gives 0 and 800 gives 1.
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
})";

// uMode 0: vertex colour; 1: RGBA texture times colour; 2: coverage texture (text).
const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    if (uMode == 0) fragColor = vColor;
    else if (uMode == 1) fragColor = texture(uTexture, vUv) * vColor;
    else fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
})";

// Colour blends by source alpha; the framebuffer's alpha only ever grows towards 1, so
// an opaque background stays opaque under blended draws (and in screenshots).
void SetBlending() {
    Gl().Enable(GL_BLEND);
    // Source alpha 0.5 over a stored alpha of 1 gives 0.5 + 1 * 0.5 = 1; with GL_SRC_ALPHA as the
    // third factor it would drop to 0.75.
    Gl().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Points the instance attributes of the bound vertex array at `first` in the bound
// instance buffer.
void BindInstanceAttributes(std::size_t first) {
    // ES 3.0 instanced draws take no first instance, so the start of the run goes into the
    // attribute offsets instead.
    const auto at = [first](std::size_t member) { return GlBufferOffset(first * sizeof(MeshInstance) + member); };
    constexpr auto stride = GLsizei(sizeof(MeshInstance));
    // A mat4 attribute takes four locations, one per column: column 2 is location 4, two vec4 into
    // the model matrix. Divisor 1 advances it once per instance rather than once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        Gl().EnableVertexAttribArray(2 + column);
        Gl().VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                 at(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
        Gl().VertexAttribDivisor(2 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        Gl().EnableVertexAttribArray(6 + column);
        Gl().VertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, stride,
                                 at(offsetof(MeshInstance, normal) + column * sizeof(glm::vec3)));
        Gl().VertexAttribDivisor(6 + column, 1);
    }
    Gl().EnableVertexAttribArray(9);
    Gl().VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    Gl().VertexAttribDivisor(9, 1);
}

}  // namespace

// The zero checks matter when Initialize failed or never ran: the GL table may then hold null
// pointers, and no call is made through it.
GlesRenderBackend::~GlesRenderBackend() {
    if (_effectVao) Gl().DeleteVertexArrays(1, &_effectVao);
    if (_uiVao) Gl().DeleteVertexArrays(1, &_uiVao);
    if (_effectBuffer) Gl().DeleteBuffers(1, &_effectBuffer);
    if (_uiBuffer) Gl().DeleteBuffers(1, &_uiBuffer);
    if (_instanceBuffer) Gl().DeleteBuffers(1, &_instanceBuffer);
}

Result<> GlesRenderBackend::Initialize(GlProcAddress address) {
    // Loading comes first because the program builds and everything after them call through Gl().
    // Any early return leaves _ready false, and Draw then only resets its statistics.
    if (Result<> found = GlesLibrary::Load(address); !found) return found;
    if (Result<> lit = _lit.Build("lit", kLitVertex, kLitFragment); !lit) return lit;
    if (Result<> unlit = _unlit.Build("unlit", kUnlitVertex, kUnlitFragment); !unlit) return unlit;
    if (Result<> ui = _ui.Build("ui", kUiVertex, kUiFragment); !ui) return ui;

    Gl().GenVertexArrays(1, &_effectVao);
    Gl().GenBuffers(1, &_effectBuffer);
    // VertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
    // both are bound first; later draws need only the vertex array.
    Gl().BindVertexArray(_effectVao);
    Gl().BindBuffer(GL_ARRAY_BUFFER, _effectBuffer);
    Gl().EnableVertexAttribArray(0);
    Gl().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                             GlBufferOffset(offsetof(EffectVertex, position)));
    Gl().EnableVertexAttribArray(1);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    Gl().VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(EffectVertex),
                             GlBufferOffset(offsetof(EffectVertex, color)));

    // The instance buffer gets no vertex array of its own: its attributes are set on each mesh's
    // vertex array when a run is drawn.
    Gl().GenBuffers(1, &_instanceBuffer);
    Gl().GenVertexArrays(1, &_uiVao);
    Gl().GenBuffers(1, &_uiBuffer);
    Gl().BindVertexArray(_uiVao);
    Gl().BindBuffer(GL_ARRAY_BUFFER, _uiBuffer);
    Gl().EnableVertexAttribArray(0);
    Gl().VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiDrawVertex),
                             GlBufferOffset(offsetof(UiDrawVertex, position)));
    Gl().EnableVertexAttribArray(1);
    Gl().VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiDrawVertex),
                             GlBufferOffset(offsetof(UiDrawVertex, uv)));
    Gl().EnableVertexAttribArray(2);
    Gl().VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiDrawVertex),
                             GlBufferOffset(offsetof(UiDrawVertex, color)));
    Gl().BindVertexArray(0);

    // GL keeps an error until it is read, so one check here covers the calls above.
    if (const GLenum e = Gl().GetError(); e != GL_NO_ERROR)
        return Failure("OpenGL ES set-up failed (GL error " + std::to_string(e) + ")");
    _ready = true;
    return {};
}

// Leaves the buffer bound to GL_ARRAY_BUFFER. That binding is not part of vertex array state, so
// the bound vertex array is not changed.
void GlesRenderBackend::StreamInto(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    Gl().BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // At least doubling keeps reallocations rare: with capacity 1000, a need of 1200 allocates
        // 2000 and a need of 5000 allocates 5000. The old contents are dropped, which is fine as
        // the data is written from offset 0 below.
        capacity = std::max(bytes, capacity * 2);
        Gl().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    Gl().BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void GlesRenderBackend::Draw(const RenderList& list) {
    _stats = {};
    if (!_ready) return;
    // Kept for DrawUi and for a ReadPixels after the frame.
    _size = list.targetSize;
    Gl().Viewport(0, 0, _size.x, _size.y);
    // Clears obey the scissor box and the depth mask, and DrawUi turns depth writes off, so both
    // are reset before anything is cleared.
    Gl().Disable(GL_SCISSOR_TEST);
    Gl().Disable(GL_CULL_FACE);
    Gl().DepthMask(GL_TRUE);
    // Without a pass nothing else would clear the target before the UI is drawn.
    if (list.passes.empty()) {
        Gl().ClearColor(list.emptyColor.r, list.emptyColor.g, list.emptyColor.b, list.emptyColor.a);
        Gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : list.passes) DrawPass(list, pass);
    DrawUi(list);
    // Element buffer bindings live in the bound vertex array, so one left bound could be altered
    // by a later index upload.
    Gl().BindVertexArray(0);
    // Meshes freed by the game leave the GPU a few times a second, not every frame.
    if (++_frames % 120 == 0) _resources.Sweep();
}

void GlesRenderBackend::DrawPass(const RenderList& list, const CameraPass& pass) {
    if (pass.clearColor) {
        Gl().ClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        Gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The colour of earlier passes stays, but their depth must not hide what this camera draws
        // on top.
        Gl().Clear(GL_DEPTH_BUFFER_BIT);
    }
    Gl().Enable(GL_DEPTH_TEST);
    Gl().DepthFunc(GL_LEQUAL);
    Gl().UseProgram(_lit.id());
    Gl().Uniform3fv(_lit.Uniform("uLightDirection"), 1, glm::value_ptr(list.lightDirection));
    Gl().Uniform3fv(_lit.Uniform("uLightColor"), 1, glm::value_ptr(list.lightColor));
    Gl().Uniform3fv(_lit.Uniform("uAmbient"), 1, glm::value_ptr(list.ambient));
    const glm::mat4 viewProjection = pass.projection * pass.view;
    Gl().UniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Fills _runs for the loop below and uploads the instances that its offsets refer to.
    BuildInstances(list, pass);
    // An earlier pass or the last frame's UI may have left blending on.
    Gl().Disable(GL_BLEND);
    Gl().DepthMask(GL_TRUE);
    bool blending = false;  // opaque runs come first; no GL state query mid-frame
    for (const InstanceRun& run : _runs) {
        if (run.transparent && !blending) {
            blending = true;
            // Transparent meshes blend over what is drawn and hide nothing behind them.
            // Their back faces are culled, so a half-faded object shows one layer, not
            // two: meshes wind clockwise seen from outside, and this view keeps that.
            Gl().Enable(GL_CULL_FACE);
            Gl().FrontFace(GL_CW);
            Gl().CullFace(GL_BACK);
            SetBlending();
            Gl().DepthMask(GL_FALSE);
        }
        // A first upload binds buffers of its own: the instance buffer is bound after it.
        const GlMesh& gpu = _resources.MeshFor(list.meshes[run.meshIndex].mesh);
        Gl().BindVertexArray(gpu.vao);
        Gl().BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // Set again for every run, because the mesh's vertex array still holds the offsets of the
        // last run drawn with it.
        BindInstanceAttributes(run.first);
        Gl().DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(run.count));
        ++_stats.drawCalls;
        _stats.meshes += int(run.count);
    }
    // Effects are drawn without culling, so their triangles show from both sides. The depth test
    // stays on, and opaque meshes still hide them.
    Gl().Disable(GL_CULL_FACE);
    DrawEffects(list, pass);
    // The next pass's depth clear would do nothing with depth writes off.
    Gl().DepthMask(GL_TRUE);
}

// The pass's slice of list.order holds indices into list.meshes: opaque ones in [orderBegin,
// opaqueEnd), transparent ones in [opaqueEnd, orderEnd).
void GlesRenderBackend::BuildInstances(const RenderList& list, const CameraPass& pass) {
    // Opaque meshes need no order among themselves: grouped by mesh, each group is one
    // draw. Transparent ones keep their far-to-near order; only neighbours that share a
    // mesh are drawn together (instances are drawn in order).
    _opaque.assign(list.order.begin() + pass.orderBegin, list.order.begin() + pass.opaqueEnd);
    std::sort(_opaque.begin(), _opaque.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Mesh* ma = list.meshes[a].mesh.get();
        const Mesh* mb = list.meshes[b].mesh.get();
        // std::less orders unrelated pointers consistently, which plain < does not promise. The
        // index breaks ties, so copies of a mesh keep a fixed order.
        return ma != mb ? std::less<>()(ma, mb) : a < b;
    });
    _instances.clear();
    _runs.clear();
    auto add = [&](std::uint32_t meshIndex, bool transparent) {
        const MeshDraw& draw = list.meshes[meshIndex];
        InstanceRun* last = _runs.empty() ? nullptr : &_runs.back();
        // Only the last run can grow. Transparent meshes A, A, B, A give runs of 2, 1 and 1, while
        // opaque A, B, A were sorted to A, A, B and give 2 and 1. The flag keeps a mesh used both
        // ways in separate runs.
        if (last && last->transparent == transparent && list.meshes[last->meshIndex].mesh == draw.mesh) {
            ++last->count;
        } else {
            // The size is read before the instance is pushed below, so it is that instance's
            // index.
            _runs.push_back({_instances.size(), 1, meshIndex, transparent});
        }
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // turns normal (1, 1, 0) into (0.5, 1, 0), still at right angles to the stretched tangent
        // (2, -1, 0).
        _instances.push_back({draw.model, glm::transpose(glm::inverse(glm::mat3(draw.model))), draw.color});
    };
    for (std::uint32_t meshIndex : _opaque) add(meshIndex, false);
    for (std::uint32_t i = pass.opaqueEnd; i < pass.orderEnd; ++i) add(list.order[i], true);
    StreamInto(_instanceBuffer, _instanceCapacity, _instances.data(), _instances.size() * sizeof(MeshInstance));
}

void GlesRenderBackend::DrawEffects(const RenderList& list, const CameraPass& pass) {
    const std::uint32_t count = pass.effectEnd - pass.effectBegin;
    if (count == 0) return;
    SetBlending();
    Gl().DepthMask(GL_FALSE);
    Gl().UseProgram(_unlit.id());
    const glm::mat4 viewProjection = pass.projection * pass.view;
    // Uniform values belong to a program, so the matrix set on the lit one does not reach this
    // one.
    Gl().UniformMatrix4fv(_unlit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    Gl().BindVertexArray(_effectVao);
    // Only this pass's vertices are copied, to the start of the buffer, so the draw begins at 0
    // and not at effectBegin.
    StreamInto(_effectBuffer, _effectCapacity, list.effects.data() + pass.effectBegin, count * sizeof(EffectVertex));
    Gl().DrawArrays(GL_TRIANGLES, 0, GLsizei(count));
    ++_stats.drawCalls;
    _stats.effectTriangles += int(count / 3);
}

void GlesRenderBackend::DrawUi(const RenderList& list) {
    if (list.uiBatches.empty()) return;
    Gl().Disable(GL_DEPTH_TEST);
    Gl().DepthMask(GL_FALSE);
    SetBlending();
    Gl().UseProgram(_ui.id());
    Gl().Uniform2f(_ui.Uniform("uScreenSize"), float(_size.x), float(_size.y));
    Gl().Uniform1i(_ui.Uniform("uTexture"), 0);
    const GLint modeAt = _ui.Uniform("uMode");
    Gl().ActiveTexture(GL_TEXTURE0);
    Gl().BindVertexArray(_uiVao);
    // All batches share one upload; each draws its own range of it through batch.first.
    StreamInto(_uiBuffer, _uiCapacity, list.ui.data(), list.ui.size() * sizeof(UiDrawVertex));
    for (const UiBatch& batch : list.uiBatches) {
        if (batch.clipped) {
            Gl().Enable(GL_SCISSOR_TEST);
            // Rounding outwards keeps partly covered pixels: a clip from 10.3 to 20.6 becomes 10
            // to 21, 11 pixels wide.
            const glm::ivec2 lo = glm::ivec2(glm::floor(batch.clip.min()));
            const glm::ivec2 hi = glm::ivec2(glm::ceil(batch.clip.max()));
            // A negative size is a GL error that would leave the previous box in force; clamped to
            // 0, an inverted clip draws nothing. No y flip is needed, as UI positions and the
            // scissor box both count from the bottom left.
            Gl().Scissor(lo.x, lo.y, std::max(hi.x - lo.x, 0), std::max(hi.y - lo.y, 0));
        } else {
            Gl().Disable(GL_SCISSOR_TEST);
        }
        if (batch.texture) {
            Gl().BindTexture(GL_TEXTURE_2D, _resources.TextureFor(*batch.texture));
            // One-channel textures hold coverage and use mode 2; the others are multiplied by the
            // vertex colour in mode 1.
            Gl().Uniform1i(modeAt, batch.texture->channels == 1 ? 2 : 1);
        } else {
            Gl().Uniform1i(modeAt, 0);
        }
        Gl().DrawArrays(GL_TRIANGLES, GLint(batch.first), GLsizei(batch.count));
        ++_stats.drawCalls;
    }
    Gl().Disable(GL_SCISSOR_TEST);
    _stats.uiTriangles = int(list.ui.size() / 3);
}

// Uses the size of the last Draw that got past the _ready check; before one, the size is 0 by 0
// and rgba comes back empty.
void GlesRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
    size = _size;
    const std::size_t row = std::size_t(size.x) * 4;
    rgba.resize(row * std::size_t(size.y));
    if (rgba.empty()) return;
    // Rows are written without padding, matching the row size computed above.
    Gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    Gl().ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL gives the bottom row first; images want the top row first.
    std::vector<std::uint8_t> swap(row);
    // Stops at the middle: with 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays in place.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = rgba.data() + std::size_t(y) * row;
        std::uint8_t* b = rgba.data() + std::size_t(size.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace engine
