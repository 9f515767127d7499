#pragma once
// Authoring forms of the currency components.

#include <optional>
#include <string>

#include "bridge/GameObjectEntity.h"
#include "bridge/SerializedComponent.h"
#include "ui/CurrencyComponents.h"

namespace Tavro::UI {

/// The amounts as decimal text (a file cannot hold integers of any size); std::invalid_argument at binding for
/// text that is no integer. Empty text is 0.
class CurrencyDataSerialized : public EcsOrvex::SerializedComponent<CurrencyDataComp> {
public:
    std::string value;
    std::string notReadyToBeDisplayed;

    CurrencyDataComp GetComponent() override;
    TAVRO_SERIALIZED(CurrencyDataSerialized, value, notReadyToBeDisplayed)
};

/// Stores the entity of `intDisplayDataEntity` as the currency shown.
class CurrencyReferenceSerialized : public EcsOrvex::SerializedComponent<CurrencyReferenceComp> {
public:
    Engine::Ref<EcsOrvex::GameObjectEntity> intDisplayDataEntity;

    CurrencyReferenceComp GetComponent() override;
    TAVRO_SERIALIZED(CurrencyReferenceSerialized, intDisplayDataEntity)
};

/// Stores the entity of the authored `currencyDataEntity` object.
class CurrencySpawnerSerialized : public EcsOrvex::SerializedComponent<CurrencySpawnerComp> {
public:
    Engine::Ref<EcsOrvex::GameObjectEntity> currencyDataEntity;

    CurrencySpawnerComp GetComponent() override;
    /// Edit-time check of the amount per particle.
    [[nodiscard]] std::optional<std::string> CH_Validate() const;

    TAVRO_SERIALIZED(CurrencySpawnerSerialized, currencyDataEntity)
};

}  // namespace Tavro::UI
