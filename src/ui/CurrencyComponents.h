#pragma once
// Currency amounts and their display. Earned amounts are held back and fly in as particles, each adding its share
// to the shown value on arrival. Amounts are GMP integers; the pools copy and move them as values, so they keep
// their value across archetype moves.

#include <gmpxx.h>

#include "bridge/EcsReflect.h"
#include "core/FloatRange.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/RectTransform.h"
#include "ui/UIReflect.h"

namespace Tavro::UI {

/// One currency. Invariant: liveParticleValues <= notReadyToBeDisplayed; the amount that may still spawn
/// particles is their difference.
struct CurrencyDataComp : Ecs::IComponent {
    /// The real amount, earnings included at once.
    mpz_class value;
    /// Earned and not yet shown (waiting for or riding on particles).
    mpz_class notReadyToBeDisplayed;
    /// The part of notReadyToBeDisplayed in flight now.
    mpz_class liveParticleValues;

    /// value - notReadyToBeDisplayed.
    [[nodiscard]] mpz_class DisplayValue() const { return value - notReadyToBeDisplayed; }
    /// Starts at realValue with newlyEarnedValue still to fly in.
    void Init(const mpz_class& realValue, const mpz_class& newlyEarnedValue);
    /// Adds the amount to the real value and to what is still to be shown.
    void Update(const mpz_class& newlyEarnedValue);

    // Big integers are authored as decimal text by CurrencyDataSerialized.
    ENGINE_REFLECT(CurrencyDataComp)
};

/// A display of a currency: redraw only when Update says the value changed.
struct CurrencyReferenceComp : Ecs::IComponent {
    Ecs::Entity currencyDataEntity;
    /// The value last shown.
    mpz_class value;
    /// A value has been shown once.
    bool assigned;

    /// `firstAssignment` = not assigned before; stores newValue and returns true when it differs from `value`.
    bool Update(const mpz_class& newValue, bool& firstAssignment);

    ENGINE_REFLECT(CurrencyReferenceComp, assigned)
};

/// A particle source. Only the spawners of the highest active priority spawn; a spawner is active while its
/// currency has a pending amount or it has particles in flight (paused or not).
struct CurrencySpawnerComp : Ecs::IComponent {
    Engine::Ref<Engine::RectTransform> container;
    Engine::Ref<Engine::RectTransform> spawnPos;
    Engine::Ref<Engine::RectTransform> targetPos;
    Engine::Ref<Engine::GameObject> prefab;
    Core::FloatRange movementDuration;
    /// Amount per particle; 0 or less spawns nothing.
    int currencyPerCurrencyParticle;
    int priority;
    Ecs::Entity currencyDataEntity;
    int liveParticles;
    bool pause;

    ENGINE_REFLECT(CurrencySpawnerComp, container, spawnPos, targetPos, prefab, movementDuration,
                   currencyPerCurrencyParticle, priority, currencyDataEntity, liveParticles, pause)
};

}  // namespace Tavro::UI
