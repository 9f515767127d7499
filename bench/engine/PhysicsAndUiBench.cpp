// Ray casts and UI hit tests over N objects, each beside a hand-written baseline from the same run.
//
// PhysicsRaycast casts one ray through the scene's box colliders (lookup of active colliders, layer mask, current
// transforms); its baseline runs the same box test over a plain array of matrices. UiHitTest finds the top
// graphic under a point among N buttons on a canvas; its baseline tests the same rectangles from a plain array.

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/testing/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvents.h"

namespace {

using namespace Engine;

// Boxes in a row along x, the ray along z through the last one: every collider is tested, one is hit.
Vector3 BoxPosition(int i) { return {static_cast<float>(i) * 2.0f, 0.0f, 10.0f}; }

void BM_PhysicsRaycast(benchmark::State& state) {
    Testing::Host host;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("box");
        object->transform()->localPosition = BoxPosition(i);
        object->AddComponent<BoxCollider>();
    }
    const Ray ray{BoxPosition(count - 1) - Vector3{0, 0, 10}, Vector3::forward};
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
        benchmark::DoNotOptimize(hit.distance);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_PhysicsRaycastBaseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Matrix4x4> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back(Matrix4x4::Translate(BoxPosition(i)));
    const Ray ray{BoxPosition(count - 1) - Vector3{0, 0, 10}, Vector3::forward};
    for (auto _ : state) {
        float best = Math::Infinity;
        for (const Matrix4x4& m : boxes)
            if (const auto hit = ShapeRaycast::Box(ray, Math::Infinity, m, {}, Vector3::one))
                best = std::min(best, hit->distance);
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Buttons 10 x 10 on a grid; the point is on the first one, so every later (higher) one is tested first.
Vector2 ButtonPosition(int i) {
    return {static_cast<float>(i % 50) * 20.0f + 20.0f, static_cast<float>(i / 50) * 20.0f + 20.0f};
}

void BM_UiHitTest(benchmark::State& state) {
    Testing::Host host;
    const int count = static_cast<int>(state.range(0));
    GameObject* root = GameObject::CreateWithRect("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<UIRaycaster>();
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::CreateWithRect("button");
        object->transform()->SetParent(root->transform(), false);
        auto& rect = object->rectTransform();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = {10, 10};
        rect.anchoredPosition = ButtonPosition(i);
        object->AddComponent<Image>();
        object->AddComponent<Button>();
    }
    host.Step();
    const Vector2 point = ButtonPosition(0) + Vector2{5, 5};
    for (auto _ : state) benchmark::DoNotOptimize(UIEvents::Raycast(point));
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_UiHitTestBaseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Rect> rects;
    for (int i = 0; i < count; ++i) rects.push_back({ButtonPosition(i).x, ButtonPosition(i).y, 10, 10});
    const Vector2 point = ButtonPosition(0) + Vector2{5, 5};
    for (auto _ : state) {
        int found = -1;
        for (int i = count - 1; i >= 0 && found < 0; --i)
            if (rects[static_cast<std::size_t>(i)].Contains(point)) found = i;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_PhysicsRaycast)->Arg(16)->Arg(256);
BENCHMARK(BM_PhysicsRaycastBaseline)->Arg(16)->Arg(256);
BENCHMARK(BM_UiHitTest)->Arg(16)->Arg(256);
BENCHMARK(BM_UiHitTestBaseline)->Arg(16)->Arg(256);
