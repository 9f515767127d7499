/*
 * Draws lit meshes, round dots and trail strips with OpenGL into offscreen targets, then copies
 * the picture to the window's framebuffer. A frame runs from BeginFrame through clears and draws
 * to an optional BeginOverlay and then EndFrame, and the inFrame and overlay flags reject scene
 * calls made out of that order. With multisampling on, the scene goes to one target and
 * BeginOverlay resolves it into the single-sampled one, which EndFrame shows and ReadFrame reads
 * back. Meshes and textures are uploaded when first drawn and again when their version or the GL
 * context changes. Without graphics the order checks still run, but nothing is drawn.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "engine/platform/Platform.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuObjects.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Set only after construction has succeeded, so a constructor that fails while building its GL
// objects leaves it null and another attempt can be made.
Renderer* current = nullptr;

// Locations 0 to 3 must match the Attribute calls in Impl::Upload for meshes. The normal leaves
// here at whatever length the matrix gives it; the fragment shader divides that length out per
// pixel.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Light is ambient plus a diffuse part, and max cuts the diffuse part to 0 on surfaces turned away
// from the light. With ambient 0.35, light colour 1 and a dot product of 0.5, the base colour is
// multiplied by 0.85. Alpha is left unlit.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uUseTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uUseTexture) base *= texture(uTexture, vUv);
    // A mesh without normals is drawn unlit rather than black.
    vec3 light = vec3(1.0);
    float len = length(vNormal);
    if (len > 1e-5) light = uAmbient + uLightColor * max(dot(vNormal / len, uToLight), 0.0);
    fragColor = vec4(base.rgb * light, base.a);
}
)";

// Turns a world-space diameter into pixels by dividing by clip.w, which is the view depth under a
// perspective projection. With a viewport 1000 pixels high and a projection y scale of 2,
// uPixelScale is 1000, so a dot of size 0.1 at depth 5 is 20 pixels wide. The floor of 1 keeps
// distant dots from vanishing, and the 1e-4 keeps the divisor above zero.
constexpr const char* kDotVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uPixelScale;
out vec4 vColor;
void main() {
    vec4 clip = uViewProjection * vec4(aPosition, 1.0);
    gl_Position = clip;
    gl_PointSize = max(1.0, aSize * uPixelScale / max(clip.w, 1e-4));
    vColor = aColor;
}
)";

// A GL point is a square. Its coordinates are mapped from 0..1 to -1..1 and fragments outside the
// unit circle are dropped, so a corner, where the dot product is 2, goes, while the middle of an
// edge, where it is 1, stays.
constexpr const char* kDotFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 d = gl_PointCoord * 2.0 - 1.0;
    if (dot(d, d) > 1.0) discard;
    fragColor = vColor;
}
)";

constexpr const char* kStripVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

constexpr const char* kStripFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The caller owns the returned shader and must delete it. On failure the shader is deleted here,
// after its log has been read, and the exception carries the log and the name given in what.
GLuint CompileShader(GLenum type, const char* source, const char* what) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw PlatformError(std::string("Compiling the ") + what + " shader failed: " + log);
    }
    return shader;
}

/// A linked program; deleted with the renderer (the context outlives it).
struct Program {
    GLuint name = 0;

    void Build(const char* vertex, const char* fragment, const char* what) {
        GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, what);
        GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, what);
        name = glCreateProgram();
        glAttachShader(name, vs);
        glAttachShader(name, fs);
        glLinkProgram(name);
        // A shader that is still attached is only marked for deletion and goes away with its
        // program, so both can be given up here whether or not the link succeeded.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = GL_FALSE;
        glGetProgramiv(name, GL_LINK_STATUS, &ok);
        // On a failed link, name stays set, so the ReleaseGlObjects call in the Renderer
        // constructor's handler still deletes the program.
        if (ok != GL_TRUE) {
            char log[1024] = {};
            glGetProgramInfoLog(name, sizeof log, nullptr, log);
            throw PlatformError(std::string("Linking the ") + what + " shader failed: " + log);
        }
    }
    // Gives -1 when the linked program has no active uniform of that name; GL silently ignores
    // values set at location -1.
    [[nodiscard]] GLint Uniform(const char* uniform) const { return glGetUniformLocation(name, uniform); }
};

/// A colour and depth target, multisampled or not.
struct Target {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;

    // The new names overwrite the members, so Release must come first on a target already in use.
    // They are stored before the completeness check, which lets a later Release free them even if
    // this throws. A sample count of 0 gives ordinary single-sampled storage. The new framebuffer
    // is left bound.
    void Create(int width, int height, int samples, const char* what) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        Gl::Check(what);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            throw PlatformError(std::string(what) + " framebuffer is incomplete (status " + std::to_string(status) +
                                ")");
        }
    }
    void Release() noexcept {
        // The framebuffer name stands for all three objects, and zeroing them below makes a second
        // Release do nothing.
        if (framebuffer == 0) return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        framebuffer = color = depth = 0;
    }
};

/// A vertex array over one streaming buffer, rewritten for every draw of dots or strips.
struct StreamBuffer {
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    std::size_t capacity = 0;

    // Leaves the vertex array bound on return; DrawDots and DrawStrip rely on that and do not bind
    // it themselves.
    void Upload(const void* data, std::size_t bytes) {
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        if (bytes > capacity) {
            // Growing by at least half keeps a slowly rising size from enlarging the storage at
            // each draw: from 1000 bytes, a request for 1100 reserves 1500, and requests up to
            // 1500 then fit.
            capacity = std::max(bytes, capacity * 3 / 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        } else {
            // Orphaning: the driver hands out fresh storage instead of waiting for the last draw to finish.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
};

// Stride and offset are counted in floats: stride 8 and offset 3 become 32 and 12 bytes. GL
// records the setting in the bound vertex array together with the buffer bound to GL_ARRAY_BUFFER,
// so both must be bound before this call.
void Attribute(GLuint index, int components, int strideFloats, int offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, strideFloats * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetFloats) * sizeof(float)));
}

constexpr int kMeshStride = 12;  // position 3, normal 3, uv 2, colour 4

// Fills a mesh's vertex or index buffer and keeps the caller's capacity in step with the storage.
// A streaming buffer grows with room to spare, while a static one is sized exactly to its data on
// each upload.
void UploadBuffer(GLenum target, GLuint buffer, const void* data, std::size_t bytes, std::size_t& capacity,
                  bool streaming) {
    glBindBuffer(target, buffer);
    if (streaming && bytes <= capacity && capacity > 0) {
        // Rewritten in place: same storage size, orphaned so the GPU may still read last frame's copy.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        return;
    }
    capacity = streaming ? std::max(bytes, capacity * 3 / 2) : bytes;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, streaming ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// GL_FALSE means no transposition, so GL takes the sixteen floats as column-major.
void SetMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }

}  // namespace

struct Renderer::Impl {
    Platform& platform;
    bool graphics;
    bool inFrame = false;
    bool overlay = false;
    // Tells ReadFrame that the frame target holds a finished picture. EndFrame sets it, and
    // rebuilding the target in EnsureTargets clears it because the new storage has no picture yet.
    bool frameFinished = false;
    RenderStats stats;

    Program lit;
    GLint litModel = -1, litViewProjection = -1, litNormalMatrix = -1, litColor = -1, litToLight = -1,
          litLightColor = -1, litAmbient = -1, litUseTexture = -1, litTexture = -1;
    Program dots;
    GLint dotViewProjection = -1, dotPixelScale = -1;
    Program strip;
    GLint stripViewProjection = -1;
    StreamBuffer dotBuffer;
    StreamBuffer stripBuffer;
    // Vertex data for dots and strips, cleared at the start of each draw but kept allocated, so
    // later draws can reuse the memory.
    std::vector<float> scratch;

    Target frame;     // single-sampled: what the window shows and ReadFrame reads
    Target msaa;      // multisampled scene target when multisampling is on
    int width = 0;
    int height = 0;
    // Sample count the msaa target was built with. 0 means the scene is drawn straight into frame;
    // -1 marks a count that is not settled after the frame target was rebuilt.
    int samples = 0;
    int maxSamples = 0;

    explicit Impl(Platform& p) : platform(p), graphics(p.HasGraphics()) {}

    void CreateGlObjects() {
        lit.Build(kLitVertex, kLitFragment, "lit");
        litModel = lit.Uniform("uModel");
        litViewProjection = lit.Uniform("uViewProjection");
        litNormalMatrix = lit.Uniform("uNormalMatrix");
        litColor = lit.Uniform("uColor");
        litToLight = lit.Uniform("uToLight");
        litLightColor = lit.Uniform("uLightColor");
        litAmbient = lit.Uniform("uAmbient");
        litUseTexture = lit.Uniform("uUseTexture");
        litTexture = lit.Uniform("uTexture");
        dots.Build(kDotVertex, kDotFragment, "particle dot");
        dotViewProjection = dots.Uniform("uViewProjection");
        dotPixelScale = dots.Uniform("uPixelScale");
        strip.Build(kStripVertex, kStripFragment, "trail strip");
        stripViewProjection = strip.Uniform("uViewProjection");

        for (StreamBuffer* stream : {&dotBuffer, &stripBuffer}) {
            glGenVertexArrays(1, &stream->vertexArray);
            glGenBuffers(1, &stream->buffer);
        }
        glBindVertexArray(dotBuffer.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, dotBuffer.buffer);
        // Eight floats per dot: position 3, size 1, colour 4. The order must match what DrawDots
        // puts into scratch.
        Attribute(0, 3, 8, 0);
        Attribute(1, 1, 8, 3);
        Attribute(2, 4, 8, 4);
        glBindVertexArray(stripBuffer.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, stripBuffer.buffer);
        // Seven floats per vertex: position 3, colour 4, in the order DrawStrip writes them.
        Attribute(0, 3, 7, 0);
        Attribute(1, 4, 7, 3);
        glBindVertexArray(0);
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        Gl::Check("Creating the renderer's GL objects");
    }

    // Also works on a half-built set, because GL ignores the name 0 in these delete calls. The
    // constructor depends on this when CreateGlObjects throws part way.
    void ReleaseGlObjects() noexcept {
        frame.Release();
        msaa.Release();
        for (StreamBuffer* stream : {&dotBuffer, &stripBuffer}) {
            glDeleteBuffers(1, &stream->buffer);
            glDeleteVertexArrays(1, &stream->vertexArray);
        }
        glDeleteProgram(lit.name);
        glDeleteProgram(dots.name);
        glDeleteProgram(strip.name);
    }

    void EnsureTargets() {
        // A drawable size of 0 is raised to 1, since a framebuffer attachment without area would
        // be incomplete.
        const int w = std::max(1, platform.DrawableWidth());
        const int h = std::max(1, platform.DrawableHeight());
        int wanted = Graphics::MsaaSamples();
        // A setting of 1 or less turns multisampling off, and a larger one is capped by the
        // driver's limit: 8 wanted with a limit of 4 gives 4.
        wanted = wanted <= 1 ? 0 : std::min(wanted, maxSamples);
        if (w != width || h != height || frame.framebuffer == 0) {
            frame.Release();
            msaa.Release();
            frame.Create(w, h, 0, "Frame");
            width = w;
            height = h;
            // wanted is never negative, so -1 forces the comparison below to fail and the msaa
            // target to be rebuilt at the new size, even when the sample count has not changed.
            // The resolve in BeginOverlay needs both targets to have equal sizes.
            samples = -1;
            frameFinished = false;
        }
        if (wanted != samples) {
            msaa.Release();
            if (wanted > 0) msaa.Create(w, h, wanted, "Multisampled scene");
            samples = wanted;
        }
    }

    [[nodiscard]] GLuint SceneFramebuffer() const { return samples > 0 ? msaa.framebuffer : frame.framebuffer; }

    // Turns the normalised rectangle into whole pixels of at least 1 by 1. On a target 1280 wide,
    // x 0.5 and width 0.5 give a start of 640 and a width of 640. The scissor box is set as well
    // because glClear ignores the viewport; it takes effect only while ClearView has the scissor
    // test on.
    void ApplyViewport(const RenderView& view) const {
        const auto x = static_cast<GLint>(std::lround(view.viewport.x * static_cast<float>(width)));
        const auto y = static_cast<GLint>(std::lround(view.viewport.y * static_cast<float>(height)));
        const auto w = static_cast<GLsizei>(std::lround(view.viewport.width * static_cast<float>(width)));
        const auto h = static_cast<GLsizei>(std::lround(view.viewport.height * static_cast<float>(height)));
        glViewport(x, y, std::max(w, 1), std::max(h, 1));
        glScissor(x, y, std::max(w, 1), std::max(h, 1));
    }

    [[nodiscard]] float ViewportHeightPixels(const RenderView& view) const {
        return view.viewport.height * static_cast<float>(height);
    }

    void Upload(const Mesh& mesh) {
        const std::uint64_t generation = Platform::ContextGeneration();
        // GL names from an earlier context mean nothing in the present one, so the record is
        // dropped and the buffers are made anew.
        if (mesh.gpu && mesh.gpu->generation != generation) mesh.gpu.reset();
        if (!mesh.gpu) {
            mesh.gpu = std::make_unique<GpuMesh>();
            GpuMesh& gpu = *mesh.gpu;
            gpu.generation = generation;
            glGenVertexArrays(1, &gpu.vertexArray);
            glGenBuffers(1, &gpu.vertexBuffer);
            glGenBuffers(1, &gpu.indexBuffer);
            glBindVertexArray(gpu.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
            // Offsets 0, 3, 6 and 8 must agree with the order of values in the packing loop below
            // and with the inputs of kLitVertex.
            Attribute(0, 3, kMeshStride, 0);
            Attribute(1, 3, kMeshStride, 3);
            Attribute(2, 2, kMeshStride, 6);
            Attribute(3, 4, kMeshStride, 8);
            // The vertex array remembers its index buffer, so binding the array is enough for
            // drawing later. Unbinding the array comes last, or this binding would not be recorded
            // in it.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
            glBindVertexArray(0);
        }
        GpuMesh& gpu = *mesh.gpu;
        // An unchanged mesh stops here, so drawing it many times costs one upload.
        if (gpu.uploadedVersion == mesh.Version()) return;

        const std::size_t n = mesh.vertices.size();
        // An attribute list counts only if it has one entry per vertex. Otherwise the mesh gets
        // zero normals, which the fragment shader draws unlit, zero texture coordinates or white.
        const bool hasNormals = mesh.normals.size() == n;
        const bool hasUv = mesh.uv.size() == n;
        const bool hasColors = mesh.colors.size() == n;
        gpu.scratch.resize(n * kMeshStride);
        float* out = gpu.scratch.data();
        for (std::size_t i = 0; i < n; ++i, out += kMeshStride) {
            const Vector3 p = mesh.vertices[i];
            const Vector3 nn = hasNormals ? mesh.normals[i] : Vector3{};
            const Vector2 t = hasUv ? mesh.uv[i] : Vector2{};
            const Color c = hasColors ? mesh.colors[i] : Color::white;
            const float values[kMeshStride] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a};
            std::memcpy(out, values, sizeof values);
        }
        // A mesh marked dynamic late gets a streaming buffer from its next upload on.
        gpu.streaming = mesh.IsDynamic();
        // Must precede the index upload: binding GL_ELEMENT_ARRAY_BUFFER changes whichever vertex
        // array is bound at that moment.
        glBindVertexArray(gpu.vertexArray);
        UploadBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer, gpu.scratch.data(), gpu.scratch.size() * sizeof(float),
                     gpu.vertexCapacityBytes, gpu.streaming);
        UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer, mesh.triangles.data(),
                     mesh.triangles.size() * sizeof(std::uint32_t), gpu.indexCapacityBytes, gpu.streaming);
        glBindVertexArray(0);
        gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
        gpu.uploadedVersion = mesh.Version();
        ++stats.meshUploads;
    }

    // Leaves the texture bound to the active texture unit even when nothing needs uploading, which
    // is what DrawMeshes uses; it ignores the returned name.
    GLuint Upload(const Texture& texture) {
        const std::uint64_t generation = Platform::ContextGeneration();
        if (texture.gpu && texture.gpu->generation != generation) texture.gpu.reset();
        if (!texture.gpu) {
            texture.gpu = std::make_unique<GpuTexture>();
            texture.gpu->generation = generation;
            glGenTextures(1, &texture.gpu->name);
        }
        GpuTexture& gpu = *texture.gpu;
        glBindTexture(GL_TEXTURE_2D, gpu.name);
        if (gpu.uploadedVersion != texture.Version()) {
            // Files store the top row first; GL's texture origin is the bottom-left corner.
            const std::size_t row = static_cast<std::size_t>(texture.width) * 4;
            std::vector<std::uint8_t> flipped(texture.pixels.size());
            // In a picture 4 rows high, row 0 of the copy comes from row 3 of the source and row 3
            // from row 0.
            for (int y = 0; y < texture.height; ++y) {
                std::memcpy(flipped.data() + static_cast<std::size_t>(y) * row,
                            texture.pixels.data() + static_cast<std::size_t>(texture.height - 1 - y) * row, row);
            }
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         flipped.data());
            // The smaller levels are derived from the image just loaded, so they must be remade
            // after each upload; the mipmap filter set below would otherwise sample old ones.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gpu.uploadedVersion = texture.Version();
            ++stats.textureUploads;
        }
        return gpu.name;
    }
};

Renderer::Renderer(Platform& platform) {
    if (current != nullptr) throw InvalidOperationError("Only one Renderer can exist at a time");
    impl = std::make_unique<Impl>(platform);
    if (impl->graphics) {
        // A destructor does not run for an object whose constructor throws, so the GL objects made
        // so far are released here before the error travels on.
        try {
            impl->CreateGlObjects();
        } catch (...) {
            impl->ReleaseGlObjects();
            throw;
        }
    }
    current = this;
}

Renderer::~Renderer() {
    if (impl->graphics && Platform::ContextGeneration() != 0) impl->ReleaseGlObjects();
    current = nullptr;
}

Renderer* Renderer::Current() noexcept { return current; }
bool Renderer::HasGraphics() const noexcept { return impl->graphics; }
RenderStats Renderer::Stats() const noexcept { return impl->stats; }
// The clamp hides the -1 that samples keeps if building the msaa target fails after a resize.
int Renderer::ActiveMsaaSamples() const noexcept { return impl->graphics ? std::max(impl->samples, 0) : 0; }

void Renderer::BeginFrame(Color clearColor) {
    if (impl->inFrame) throw InvalidOperationError("Renderer::BeginFrame called twice without EndFrame");
    // Targets first: a frame whose framebuffers cannot be made never starts, so the next BeginFrame may retry.
    if (impl->graphics) impl->EnsureTargets();
    impl->inFrame = true;
    impl->overlay = false;
    impl->stats = RenderStats{};
    if (!impl->graphics) return;
    glBindFramebuffer(GL_FRAMEBUFFER, impl->SceneFramebuffer());
    glViewport(0, 0, impl->width, impl->height);
    // glClear obeys both the scissor test and the depth mask. Either one left over from earlier
    // drawing would keep part of the old contents, so both are reset before the clear.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::ClearView(const RenderView& view) {
    if (!impl->inFrame || impl->overlay) throw InvalidOperationError("Renderer::ClearView outside the scene pass");
    if (!impl->graphics) return;
    impl->ApplyViewport(view);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    if (view.clearColor) {
        glClearColor(view.clearColor->r, view.clearColor->g, view.clearColor->b, view.clearColor->a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    glClear(mask);
    // Blits are clipped by the scissor test too, so leaving it on would cut the copies in
    // BeginOverlay and EndFrame down to this view.
    glDisable(GL_SCISSOR_TEST);
}

// Sets all the state it depends on, since the dot, strip and overlay passes change depth, culling
// and blending. Items are drawn in the order given, without sorting, so the caller's order decides
// how translucent ones blend.
void Renderer::DrawMeshes(const RenderView& view, const DirectionalLight& light, std::span<const DrawItem> items) {
    if (!impl->inFrame || impl->overlay) throw InvalidOperationError("Renderer::DrawMeshes outside the scene pass");
    if (!impl->graphics) return;
    Impl& r = *impl;
    r.ApplyViewport(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles that appear clockwise on screen are front faces, and the others are culled.
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up: alpha 0.5 over an opaque
    // pixel gives 0.5 + 1 * 0.5 = 1. With the colour factors it would fall to 0.75 and leave a
    // see-through spot.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(r.lit.name);
    SetMatrix(r.litViewProjection, view.projection * view.view);
    // The record holds the direction in which light travels, while the shader wants the direction
    // towards the light, hence the minus sign.
    const Vector3 toLight = -Vector3::Normalize(light.direction);
    glUniform3f(r.litToLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(r.litLightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(r.litAmbient, light.ambient.r, light.ambient.g, light.ambient.b);
    // The sampler reads unit 0, and Upload binds to the active unit, so unit 0 must be selected
    // before the loop.
    glUniform1i(r.litTexture, 0);
    glActiveTexture(GL_TEXTURE0);

    for (const DrawItem& item : items) {
        if (item.mesh == nullptr || item.material == nullptr || item.mesh->Triangles().empty()) continue;
        r.Upload(*item.mesh);
        SetMatrix(r.litModel, item.model);
        // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
        const Matrix4x4 inverse = Matrix4x4::Inverse(item.model);
        float normalMatrix[9];
        for (int c = 0; c < 3; ++c) {
            // GL reads the nine floats column by column, so storing inverse(c, row) at column c
            // does the transposing. For a model scaled by 2 along x, the x part of a normal is
            // halved.
            for (int row = 0; row < 3; ++row) normalMatrix[c * 3 + row] = inverse(c, row);
        }
        glUniformMatrix3fv(r.litNormalMatrix, 1, GL_FALSE, normalMatrix);
        const Color color = item.material->color;
        glUniform4f(r.litColor, color.r, color.g, color.b, color.a);
        const bool textured = item.material->texture != nullptr;
        glUniform1i(r.litUseTexture, textured ? 1 : 0);
        if (textured) r.Upload(*item.material->texture);
        glBindVertexArray(item.mesh->gpu->vertexArray);
        glDrawElements(GL_TRIANGLES, item.mesh->gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++r.stats.drawCalls;
    }
    glBindVertexArray(0);
}

void Renderer::DrawDots(const RenderView& view, std::span<const ParticleDot> dots) {
    if (!impl->inFrame || impl->overlay) throw InvalidOperationError("Renderer::DrawDots outside the scene pass");
    if (!impl->graphics || dots.empty()) return;
    Impl& r = *impl;
    r.ApplyViewport(view);
    r.scratch.clear();
    for (const ParticleDot& d : dots) {
        r.scratch.insert(r.scratch.end(), {d.position.x, d.position.y, d.position.z, d.size, d.color.r, d.color.g,
                                           d.color.b, d.color.a});
    }
    r.dotBuffer.Upload(r.scratch.data(), r.scratch.size() * sizeof(float));
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_DEPTH_TEST);
    // Dots are tested against the depth buffer but do not write to it, so meshes already drawn
    // hide them while overlapping dots blend instead of cutting each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(r.dots.name);
    SetMatrix(r.dotViewProjection, view.projection * view.view);
    // Pixels per world unit at distance 1: half the viewport height times the projection's y scale.
    glUniform1f(r.dotPixelScale, r.ViewportHeightPixels(view) * view.projection(1, 1) * 0.5f);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(dots.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++r.stats.drawCalls;
}

void Renderer::DrawStrip(const RenderView& view, std::span<const StripPoint> points) {
    if (!impl->inFrame || impl->overlay) throw InvalidOperationError("Renderer::DrawStrip outside the scene pass");
    // Fewer than two points span no segment, so there is nothing to draw.
    if (!impl->graphics || points.size() < 2) return;
    Impl& r = *impl;
    r.ApplyViewport(view);
    r.scratch.clear();
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = points[i].position;
        // The direction at a point runs from its previous neighbour to its next, which smooths the
        // bends. Of three points, the middle one uses points[2] - points[0]; the ends fall back to
        // their single segment.
        const Vector3 tangent = points[std::min(i + 1, n - 1)].position - points[i == 0 ? 0 : i - 1].position;
        const Vector3 toCamera = view.position - p;
        // The cross product is at right angles to both the trail and the line to the camera, which
        // turns the strip's flat side to the viewer. Half the width goes to each side.
        const Vector3 side = Vector3::Normalize(Vector3::Cross(tangent, toCamera)) * (points[i].width * 0.5f);
        const Color c = points[i].color;
        // The two sides must alternate in the same order at each point for the triangle strip to
        // join up. Three points give 6 vertices and 4 triangles.
        for (Vector3 v : {p - side, p + side}) r.scratch.insert(r.scratch.end(), {v.x, v.y, v.z, c.r, c.g, c.b, c.a});
    }
    r.stripBuffer.Upload(r.scratch.data(), r.scratch.size() * sizeof(float));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Which way the strip's triangles wind depends on how the trail runs across the view, so
    // culling would make parts of it disappear.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(r.strip.name);
    SetMatrix(r.stripViewProjection, view.projection * view.view);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(n * 2));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++r.stats.drawCalls;
}

void Renderer::BeginOverlay() {
    if (!impl->inFrame) throw InvalidOperationError("Renderer::BeginOverlay outside a frame");
    // A repeated call does nothing, which lets EndFrame call this whether or not the caller
    // already has.
    if (impl->overlay) return;
    impl->overlay = true;
    if (!impl->graphics) return;
    Impl& r = *impl;
    if (r.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.msaa.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.frame.framebuffer);
        // Copying from a multisampled to a single-sampled framebuffer resolves the samples, and GL
        // requires equal rectangles for that. Only colour is copied, so the scene's depth is not
        // carried into frame. Without multisampling the scene is already there and this step is
        // skipped.
        glBlitFramebuffer(0, 0, r.width, r.height, 0, 0, r.width, r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, r.frame.framebuffer);
    glViewport(0, 0, r.width, r.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void Renderer::EndFrame() {
    if (!impl->inFrame) throw InvalidOperationError("Renderer::EndFrame without BeginFrame");
    // Makes sure the scene has been resolved into frame even when no overlay was drawn.
    BeginOverlay();
    impl->inFrame = false;
    if (!impl->graphics) return;
    Impl& r = *impl;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.frame.framebuffer);
    // Framebuffer 0 is the window's own. The picture is only copied there, and frame keeps it for
    // ReadFrame. No buffer swap happens here.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, r.width, r.height, 0, 0, r.width, r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    r.frameFinished = true;
}

void Renderer::WaitIdle() const {
    if (impl->graphics) glFinish();
}

FrameImage Renderer::ReadFrame() const {
    if (!impl->graphics || !impl->frameFinished) {
        throw InvalidOperationError("No frame has been rendered yet (headless mode renders none)");
    }
    const Impl& r = *impl;
    FrameImage image;
    image.width = r.width;
    image.height = r.height;
    image.rgba.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4);
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    GLint previous = 0;
    // The read binding is saved and put back, so reading the picture does not disturb a copy or a
    // pass set up by other code.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.frame.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    Gl::Check("Reading the frame");
    const std::size_t row = static_cast<std::size_t>(r.width) * 4;
    // GL returns the bottom row first, while FrameImage promises the top row first, so the rows
    // are copied in reverse order.
    for (int y = 0; y < r.height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(r.height - 1 - y) * row, row);
    }
    return image;
}

// Four bytes per pixel, row by row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 =
// 92. Access through at throws std::out_of_range past the end of the data, but an x beyond the
// width can still land in the next row.
Color FrameImage::Pixel(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color::FromBytes(rgba.at(i), rgba.at(i + 1), rgba.at(i + 2), rgba.at(i + 3));
}

}  // namespace Engine
