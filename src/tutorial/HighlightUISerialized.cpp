/*
 * Turns the authored highlight canvas into its runtime component by adding pools for the chosen
 * window shape and hiding what should not show at the start.
 */
#include "tutorial/HighlightUISerialized.h"

#include "base/Errors.h"

namespace {

constexpr int kWarmCount = 2;
constexpr std::size_t kCapacity = 2;

std::shared_ptr<Tavro::Core::GameObjectPool> PoolOf(const Engine::Ref<Engine::GameObject>& prefab, const char* name) {
    if (!prefab) throw NullReferenceError(std::string("HighlightUISerialized: ") + name + " must not be null");
    return std::make_shared<Tavro::Core::GameObjectPool>(*prefab, kWarmCount, kCapacity);
}

}  // namespace

HighlightUIComp HighlightUISerialized::GetComponent() {
    // Works on a copy: the pools go into the returned value, the authored component stays without
    // them, and a further call makes new pools.
    HighlightUIComp value = component;
    value.maskPool = rectMask ? PoolOf(rectMaskInsidePrefab, "rectMaskInsidePrefab")
                              : PoolOf(circleMaskInsidePrefab, "circleMaskInsidePrefab");
    value.borderPool = rectMask ? PoolOf(rectMaskOutsidePrefab, "rectMaskOutsidePrefab")
                                : PoolOf(circleMaskOutsidePrefab, "circleMaskOutsidePrefab");
    if (value.tint) value.tint->gameObject()->SetActive(false);
    if (value.swipeUI) value.swipeUI->SetActive(false);
    return value;
}
