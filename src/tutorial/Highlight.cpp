/*
 * Places a mask and a border together on screen and works out the window that frames something in
 * the world. A box is expanded into its corners, the corners are projected through a camera, and
 * the window is sized around the projected centre; the result can go straight into SetPosSize.
 * Computing a window changes nothing on screen, so the two steps can be used apart.
 */
#include "tutorial/Highlight.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/Errors.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"
#include "ui/UIMath.h"

void Highlight::SetPosScreen(Engine::Vector2 positionScreen) const {
    const Engine::Vector3 position{positionScreen.x, positionScreen.y, 0.0f};
    // Laid out first, so the UI layer's next pass takes the new position as a move instead of laying the
    // just-taken rect over it.
    Engine::RectMath::Sync(*maskRect);
    Engine::RectMath::Sync(*borderRect);
    maskRect->SetPosition(position);
    borderRect->SetPosition(position);
}

void Highlight::SetSize(Engine::Vector2 sizeDelta) const {
    maskRect->sizeDelta = sizeDelta;
    borderRect->sizeDelta = sizeDelta;
}

void Highlight::SetPosSize(const HighlightPosSize& posSize) const {
    SetPosScreen(posSize.posScreen);
    SetSize(posSize.sizeDelta);
}

HighlightPosSize Highlight::WorldToScreenPosSize(Engine::Vector3 center, Engine::Vector3 size, bool makeSquare,
                                                 const Engine::Camera* cam) const {
    // Corners lie half the size either way from the centre: centre x 5 with size x 2 gives 4 and
    // 6.
    const Engine::Vector3 half = size * 0.5f;
    std::vector<Engine::Vector3> corners;
    corners.reserve(8);
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            for (const float sz : {-1.0f, 1.0f})
                corners.push_back({center.x + sx * half.x, center.y + sy * half.y, center.z + sz * half.z});
    return WorldToScreenPosSizeWithCorner(center, corners, makeSquare, cam);
}

HighlightPosSize Highlight::WorldToScreenPosSizeWithCorner(Engine::Vector3 centerWorld,
                                                           const std::vector<Engine::Vector3>& pointsWorld,
                                                           bool makeSquare, const Engine::Camera* cam) const {
    if (!cam) cam = Engine::Camera::Main();
    if (!cam) throw NullReferenceError("Highlight::WorldToScreenPosSizeWithCorner: no camera and no main camera.");
    constexpr float kMax = std::numeric_limits<float>::max();
    // The limits start inverted so that the first projected point replaces all four.
    float minX = kMax, minY = kMax, maxX = -kMax, maxY = -kMax;
    for (const Engine::Vector3& point : pointsWorld) {
        const Engine::Vector3 screen = cam->WorldToScreen(point);
        minX = std::min(minX, screen.x);
        maxX = std::max(maxX, screen.x);
        minY = std::min(minY, screen.y);
        maxY = std::max(maxY, screen.y);
    }
    // The centre is projected by itself, since under perspective it need not fall midway between
    // the extremes. The farther side is therefore doubled, which keeps the window centred and
    // still covers the nearer side.
    const Engine::Vector3 c = cam->WorldToScreen(centerWorld);
    const float scale = canvas->scaleFactor;
    // With the centre at 100, extremes of 70 and 120 and a scale factor of 2, the width is 2 *
    // max(30, 20) / 2 = 30 canvas units.
    float width = 2.0f * std::max(c.x - minX, maxX - c.x) / scale;
    float height = 2.0f * std::max(c.y - minY, maxY - c.y) / scale;
    if (makeSquare) width = height = std::max(width, height);
    return {{c.x, c.y}, {width, height}};
}

Engine::Vector2 Highlight::ScreenToRectLocal(Engine::Canvas& canvas, Engine::RectTransform& parentRectTransform,
                                             Engine::Vector2 screenPoint) {
    return Tavro::UI::UIMath::ScreenToRectLocal(canvas, parentRectTransform, screenPoint);
}
