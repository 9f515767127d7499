/*
 * Turns authored currency data into runtime components. Amounts are parsed from text, while
 * references to authored objects are replaced by the entities those objects carry.
 */
#include "ui/CurrencySerialized.h"

#include <stdexcept>

namespace Tavro::UI {
namespace {

mpz_class ParseAmount(const std::string& text) {
    if (text.empty()) return 0;
    // The explicit base 10 keeps leading zeros harmless: "010" is 10, whereas base detection would
    // read it as octal 8.
    return mpz_class(text, 10);  // std::invalid_argument for text that is no integer
}

}  // namespace

CurrencyDataComp CurrencyDataSerialized::GetComponent() {
    // Nothing is taken from `component` here; liveParticleValues keeps GMP's default of 0, as no
    // particle flies yet.
    CurrencyDataComp result;
    result.value = ParseAmount(value);
    result.notReadyToBeDisplayed = ParseAmount(notReadyToBeDisplayed);
    return result;
}

CurrencyReferenceComp CurrencyReferenceSerialized::GetComponent() {
    CurrencyReferenceComp result = component;
    result.currencyDataEntity = intDisplayDataEntity->entity;
    return result;
}

CurrencySpawnerComp CurrencySpawnerSerialized::GetComponent() {
    CurrencySpawnerComp result = component;
    result.currencyDataEntity = currencyDataEntity->entity;
    return result;
}

std::optional<std::string> CurrencySpawnerSerialized::CH_Validate() const {
    // CurrencyUISystem spawns nothing for such an amount, so the currency would stay pending.
    if (component.currencyPerCurrencyParticle <= 0) return "currencyPerCurrencyParticle must be greater than 0";
    return std::nullopt;
}

}  // namespace Tavro::UI
