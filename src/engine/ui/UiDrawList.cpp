/*
 * Turns the enabled canvases into a flat list of screen-space quads and labels. Build sorts the
 * canvases, walks the graphics below each one, projects their corners when the canvas has a
 * camera, and emits at most one command per graphic. For filled images FillRange picks the shown
 * part of the unit square and Lerp2 maps that part back onto the four corners, so geometry and uv
 * are cut alike.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/RectTransform.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMath.h"

namespace Engine {

namespace {

// The part of the unit square a filled image shows.
void FillRange(const Image& image, Vector2& lo, Vector2& hi) {
    const float amount = Math::Clamp01(image.fillAmount);
    const int axis = image.fillMethod == FillMethod::Vertical ? 1 : 0;
    // With fillAmount 0.25 on the horizontal axis, origin 0 shows x from 0 to 0.25 and any other
    // origin shows x from 0.75 to 1.
    if (image.fillOrigin == 0) hi[axis] = amount;
    else lo[axis] = 1.0f - amount;
}

Vector2 Lerp2(const std::array<Vector3, 4>& c, Vector2 uv) {
    // Bilinear over the rectangle's corners (bottom-left, top-left, top-right, bottom-right).
    const Vector3 bottom = Vector3::LerpUnclamped(c[0], c[3], uv.x);
    const Vector3 top = Vector3::LerpUnclamped(c[1], c[2], uv.x);
    const Vector3 p = Vector3::LerpUnclamped(bottom, top, uv.y);
    return {p.x, p.y};
}

}  // namespace

std::vector<UiDrawCommand> UiDrawList::Build() {
    std::vector<UiDrawCommand> commands;
    std::vector<Canvas*> canvases;
    for (Canvas* c : FindAll<Canvas>())
        if (c->enabled()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        const auto camera = canvas->EventCamera();
        const bool overlay = !camera;
        if (overlay && canvas->rootCanvas()->renderMode == RenderMode::WorldSpace) continue;
        for (Graphic* g : canvas->gameObject()->GetComponentsInChildren<Graphic>()) {
            // The search below a canvas can also reach graphics that belong to a nested canvas;
            // those are left to their own canvas, or they would be drawn twice. The negated alpha
            // test drops NaN as well.
            if (!g->enabled() || g->canvas() != canvas || !(g->color.a > 0.0f)) continue;
            auto* rect = dynamic_cast<RectTransform*>(g->transform());
            if (!rect) continue;
            std::array<Vector3, 4> world = RectMath::GetWorldCorners(*rect);
            if (!overlay)
                for (Vector3& p : world) p = camera->WorldToScreen(p);
            UiDrawCommand cmd;
            cmd.color = g->color;
            if (auto* image = dynamic_cast<Image*>(g)) {
                Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
                if (image->type == ImageType::Filled) FillRange(*image, lo, hi);
                // A fillAmount of 0 makes lo and hi meet on one axis, so there is no area to draw.
                if (!(hi.x > lo.x) || !(hi.y > lo.y)) continue;
                cmd.corners = {Lerp2(world, lo), Lerp2(world, {lo.x, hi.y}), Lerp2(world, hi),
                               Lerp2(world, {hi.x, lo.y})};
                cmd.sprite = image->sprite;
                cmd.uvMin = lo;
                cmd.uvMax = hi;
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                cmd.kind = UiDrawCommand::Kind::Label;
                for (int i = 0; i < 4; ++i) cmd.corners[static_cast<std::size_t>(i)] = {world[i].x, world[i].y};
                cmd.text = text->DisplayText();
                // The label's height in pixels follows the canvas scale: measure one canvas unit on screen.
                const float unitsHigh = RectMath::GetRect(*rect).height;
                // The left edge is measured, so a 50 unit high rectangle that covers 100 pixels
                // turns fontSize 14 into 28.
                const float pixelsHigh = (cmd.corners[1] - cmd.corners[0]).Magnitude();
                cmd.fontSize = static_cast<float>(text->fontSize) * (unitsHigh > 0.0f ? pixelsHigh / unitsHigh : 1.0f);
                cmd.alignment = text->alignment;
                if (cmd.text.empty()) continue;
            } else {
                for (int i = 0; i < 4; ++i) cmd.corners[static_cast<std::size_t>(i)] = {world[i].x, world[i].y};
            }
            commands.push_back(std::move(cmd));
        }
    }
    return commands;
}

}  // namespace Engine
