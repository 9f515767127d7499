/*
 * Bookkeeping that keeps earned amounts out of the shown value until they are released.
 */
#include "ui/CurrencyComponents.h"

namespace Tavro::UI {

void CurrencyDataComp::Init(const mpz_class& realValue, const mpz_class& newlyEarnedValue) {
    value = realValue;
    notReadyToBeDisplayed = newlyEarnedValue;
    liveParticleValues = 0;
}

void CurrencyDataComp::Update(const mpz_class& newlyEarnedValue) {
    // Both sums grow together, so DisplayValue stays put: 100 with 20 held back shows 80, and
    // after earning 5 it is 105 - 25, still 80.
    value += newlyEarnedValue;
    notReadyToBeDisplayed += newlyEarnedValue;
}

bool CurrencyReferenceComp::Update(const mpz_class& newValue, bool& firstAssignment) {
    firstAssignment = !assigned;
    assigned = true;
    // `assigned` is already set here, so a first value equal to the stored one reports
    // firstAssignment but returns false.
    if (value == newValue) return false;
    value = newValue;
    return true;
}

}  // namespace Tavro::UI
