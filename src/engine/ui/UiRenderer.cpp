#include "engine/ui/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

namespace {

ImU32 ToImColor(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// GL textures of sprites by path, made on first draw. The names belong to the context of `renderer`; a new
// renderer (a new context) starts the cache again, and glIsTexture guards against a name that did not survive.
struct SpriteCache {
    const Renderer* renderer = nullptr;
    std::map<std::string, GLuint> textures;
};

SpriteCache& Sprites() {
    static SpriteCache cache;
    return cache;
}

GLuint Upload(const Texture& texture) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top first, so texture row 0 is the image's top: the GUI's uv (0, 0) is top-left too.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return id;
}

// The texture of a sprite, or 0 to draw its colour (headless, or a file that cannot be read, logged once).
GLuint SpriteTexture(const std::string& path) {
    const Renderer* renderer = Renderer::Current();
    if (path.empty() || !renderer || !renderer->HasGraphics()) return 0;
    SpriteCache& cache = Sprites();
    if (cache.renderer != renderer) cache = SpriteCache{renderer, {}};
    if (const auto it = cache.textures.find(path); it != cache.textures.end())
        if (it->second == 0 || glIsTexture(it->second)) return it->second;
    GLuint id = 0;
    try {
        id = Upload(*Texture::Load(detail::AssetsRoot() + "/" + path));
    } catch (const std::exception& e) {
        Log::Error(std::string("UI sprite '") + path + "': " + e.what());
    }
    cache.textures[path] = id;
    return id;
}

}  // namespace

void UiRenderer::Draw() {
    if (!ImGui::GetCurrentContext()) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float height = static_cast<float>(Screen::Height());
    // Screen space has y up; the GUI's has y down.
    auto gui = [&](Vector2 p) { return ImVec2(p.x, height - p.y); };
    for (const UiDrawCommand& cmd : UiDrawList::Build()) {
        const ImU32 color = ToImColor(cmd.color);
        if (cmd.kind == UiDrawCommand::Kind::Quad) {
            if (const GLuint texture = SpriteTexture(cmd.sprite)) {
                // uv in the command runs from the sprite's bottom-left; the texture's from its top-left.
                const ImVec2 uvBottomLeft(cmd.uvMin.x, 1.0f - cmd.uvMin.y);
                const ImVec2 uvTopLeft(cmd.uvMin.x, 1.0f - cmd.uvMax.y);
                const ImVec2 uvTopRight(cmd.uvMax.x, 1.0f - cmd.uvMax.y);
                const ImVec2 uvBottomRight(cmd.uvMax.x, 1.0f - cmd.uvMin.y);
                list->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)),
                                   gui(cmd.corners[0]), gui(cmd.corners[1]), gui(cmd.corners[2]),
                                   gui(cmd.corners[3]), uvBottomLeft, uvTopLeft, uvTopRight, uvBottomRight, color);
            } else {
                list->AddQuadFilled(gui(cmd.corners[0]), gui(cmd.corners[1]), gui(cmd.corners[2]),
                                    gui(cmd.corners[3]), color);
            }
            continue;
        }
        ImFont* font = ImGui::GetFont();
        const float size = std::max(1.0f, cmd.fontSize);
        const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, cmd.text.c_str());
        const ImVec2 topLeft = gui(cmd.corners[1]);
        const ImVec2 bottomRight = gui(cmd.corners[3]);
        const int anchor = static_cast<int>(cmd.alignment);
        const float ax = static_cast<float>(anchor % 3) * 0.5f;
        const float ay = static_cast<float>(anchor / 3) * 0.5f;
        const ImVec2 at(topLeft.x + (bottomRight.x - topLeft.x - extent.x) * ax,
                        topLeft.y + (bottomRight.y - topLeft.y - extent.y) * ay);
        list->AddText(font, size, at, color, cmd.text.c_str());
    }
}

}  // namespace Engine
