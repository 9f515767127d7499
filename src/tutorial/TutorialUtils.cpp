/*
 * Moves and poses the tutorial hand, finds the highlight canvas and tagged entities, and prunes
 * parked component values. The hand operations share one query over TutorialHandComp and differ in
 * what they switch on the finger image and the click effect; CycleHand builds on three of them.
 * The lookups let their query run to its end and keep a single match in a local. The one state
 * held here is the static map of parked values.
 */
#include "tutorial/TutorialUtils.h"

#include "ecs/Tag.h"
#include "engine/ui/RectMath.h"
#include "input/Finger.h"
#include "tutorial/TutorialHandComp.h"

namespace Tavro::Tutorial {

std::unordered_map<std::string, TutorialUtils::ParkedComp> TutorialUtils::disabledComps;

namespace {

// The hand operations go through this query, so a world without hands runs no action and several
// hands all get the same change.
template <class F>
void ForEachHand(Ecs::World& world, F&& action) {
    Ecs::FilterExtensions::Q(world).Include<TutorialHandComp>().For(
        [&](TutorialHandComp& hand) { action(hand); });
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void ShowFinger(TutorialHandComp& hand, bool show) {
    if (hand.fingerImage) hand.fingerImage->gameObject()->SetActive(show);
}

}  // namespace

void TutorialUtils::ShowHand(Ecs::World& world) {
    ForEachHand(world, [](TutorialHandComp& hand) {
        ShowFinger(hand, true);
        SetActive(hand.clickEffect, false);
    });
}

void TutorialUtils::HideHand(Ecs::World& world) {
    ForEachHand(world, [](TutorialHandComp& hand) {
        ShowFinger(hand, false);
        SetActive(hand.clickEffect, false);
    });
}

void TutorialUtils::HoverHand(Ecs::World& world) {
    ForEachHand(world, [](TutorialHandComp& hand) {
        ShowFinger(hand, true);
        if (hand.fingerImage) hand.fingerImage->sprite = hand.idle;
        SetActive(hand.clickEffect, false);
    });
}

void TutorialUtils::ClickHand(Ecs::World& world) {
    ForEachHand(world, [](TutorialHandComp& hand) {
        ShowFinger(hand, true);
        if (hand.fingerImage) hand.fingerImage->sprite = hand.down;
        SetActive(hand.clickEffect, true);
    });
}

void TutorialUtils::CycleHand(Ecs::World& world, Engine::Vector2 screenPos, Core::Timer& clickTimer,
                              float upDuration, float deltaTime) {
    MoveHand(world, screenPos);
    clickTimer.UpdateLooped(deltaTime);
    // The timer has already advanced, so the pose belongs to the new time. With upDuration 0.5, a
    // time of 0.49 hovers and exactly 0.5 already presses.
    if (clickTimer.TimePassed() < upDuration) HoverHand(world);
    else ClickHand(world);
}

void TutorialUtils::MoveHand(Ecs::World& world, Engine::Vector2 screenPos) {
    ForEachHand(world, [&](TutorialHandComp& hand) {
        if (!hand.rectTransform) return;
        // Laid out first, so the UI layer's next pass keeps the position (see Highlight::SetPosScreen).
        Engine::RectMath::Sync(*hand.rectTransform);
        hand.rectTransform->SetPosition({screenPos.x, screenPos.y, 0.0f});
    });
}

// 0.3937 is inches per centimetre, so 2 cm at 160 DPI gives about 126 pixels.
float TutorialUtils::CMtoScreen(float cm) { return cm * 0.3937f * Input::Finger::DPI(); }

HighlightUIComp TutorialUtils::HighlightCanvas(Ecs::World& world) {
    HighlightUIComp found;
    bool any = false;
    Ecs::FilterExtensions::Q(world).Include<HighlightUIComp>().For([&](HighlightUIComp& highlight) {
        // Returning here only skips this entity; the flag keeps later ones from overwriting the
        // first match.
        if (any) return;
        found = highlight;
        any = true;
    });
    if (!any) throw NullReferenceError("TutorialUtils::HighlightCanvas: the world has no HighlightUIComp entity.");
    return found;
}

Ecs::Entity TutorialUtils::GetEntityWithTag(Ecs::World& world, const std::string& tag) {
    Ecs::Entity last = Ecs::Entity::Null;
    Ecs::FilterExtensions::Q(world, Ecs::Tag::Hash(tag)).For([&](Ecs::Entity entity) { last = entity; });
    return last;
}

Ecs::Entity TutorialUtils::GetEntityWithTag(Ecs::Filter filter, const std::string& tag) {
    Ecs::Entity last = Ecs::Entity::Null;
    // Compares registered names instead of hashing `tag`, so searching for an unknown name
    // registers nothing, unlike the overload above.
    filter.Include<Ecs::TagComp>().For([&](Ecs::Entity entity, Ecs::TagComp& tagComp) {
        // A number no name was ever given (0 among them) names no tag rather than failing the search.
        const auto name = Ecs::Tag::tagHashToTagName.find(tagComp.tagHash);
        if (name != Ecs::Tag::tagHashToTagName.end() && name->second == tag) last = entity;
    });
    return last;
}

void TutorialUtils::DropOrphans() {
    // Only the owner's world is tested; IsAlive is not consulted.
    std::erase_if(disabledComps, [](const auto& entry) { return entry.second.owner.GetWorld() == nullptr; });
}

}  // namespace Tavro::Tutorial
