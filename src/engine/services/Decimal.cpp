#include "engine/services/Decimal.h"

#include <cstdlib>
#include <stdexcept>

namespace Engine {

namespace {
constexpr int kMaxDigits = 18;  // fits an int64 with room for one more multiplication by 10
}  // namespace

Decimal Decimal::Parse(std::string_view text) {
    auto fail = [&]() -> Decimal {
        throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\"");
    };
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    Decimal d;
    int digits = 0;
    bool point = false;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return fail();
        any = true;
        // Leading zeros don't count as significant: "0.05" ends with digits 1, units 5 and scale
        // 2.
        if (d.units != 0 || c != '0') ++digits;
        // Tested before the multiplication, so units stays below 10^18 and cannot overflow.
        if (digits > kMaxDigits) return fail();
        d.units = d.units * 10 + (c - '0');
        if (point) ++d.scale;
    }
    // Scale needs its own limit because zeros such as those in "0.000" raise it without raising
    // digits.
    if (!any || d.scale > kMaxDigits) return fail();
    if (negative) d.units = -d.units;
    return d;
}

std::string Decimal::ToString() const {
    const bool negative = units < 0;
    // Negating after the conversion to unsigned is defined even for the smallest int64.
    std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(units)
                                                 : static_cast<unsigned long long>(units));
    if (scale > 0) {
        // Pads so that a digit stands before the point: units 5 at scale 2 becomes "005", then
        // "0.05".
        if (digits.size() <= static_cast<std::size_t>(scale))
            digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

double Decimal::ToDouble() const noexcept { return std::strtod(ToString().c_str(), nullptr); }

bool operator==(const Decimal& a, const Decimal& b) noexcept {
    // Bring both to the larger scale; values come from Parse, so the wider one still fits in 128 bits.
    __int128 x = a.units;
    __int128 y = b.units;
    // At most one loop runs. For 1.5 and 1.50, x goes from 15 to 150 and matches y.
    for (int s = a.scale; s < b.scale; ++s) x *= 10;
    for (int s = b.scale; s < a.scale; ++s) y *= 10;
    return x == y;
}

}  // namespace Engine
