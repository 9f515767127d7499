#include "engine/ui/UiRenderer.h"

#include <imgui.h>

#include <algorithm>

#include "engine/Screen.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

namespace {

ImU32 ToImColor(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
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
            list->AddQuadFilled(gui(cmd.corners[0]), gui(cmd.corners[1]), gui(cmd.corners[2]), gui(cmd.corners[3]),
                                color);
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
