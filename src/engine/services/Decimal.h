#pragma once
// An exact decimal number for prices: an integer count of 10^-scale units, printed with its scale kept
// ("1.50" stays "1.50").

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// Plain value; Decimal{} is 0. Equality compares the value, not the scale (1.5 == 1.50).
struct Decimal {
    std::int64_t units = 0;
    int scale = 0;  // digits after the point, 0..18

    /// Parses "[-]digits[.digits]". Throws std::invalid_argument naming the text when it is not such a number
    /// or has more than 18 significant digits.
    [[nodiscard]] static Decimal Parse(std::string_view text);
    /// The digits with scale places after the point ("0.99", "-2.50", "3").
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] double ToDouble() const noexcept;
};

[[nodiscard]] bool operator==(const Decimal& a, const Decimal& b) noexcept;

}  // namespace Engine
