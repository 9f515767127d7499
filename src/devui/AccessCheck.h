#pragma once
// The console's access code transform and its comparison.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tavro::DevelopmentUI {

/// The access transform: PBKDF2-HMAC-SHA1 (1000 iterations) derives 48 bytes from the pass phrase (its UTF-8
/// bytes) and the salt, the first 32 the AES-256 key and the next 16 the IV; the UTF-16LE bytes of the text are
/// encrypted with AES-256-CBC and PKCS#7 padding; the result is standard Base64 with padding.
class AccessCheck {
public:
    /// Fails with std::runtime_error only when the crypto library itself fails.
    [[nodiscard]] static std::string Encrypt(std::string_view clearText, std::string_view passPhrase,
                                             const std::vector<std::uint8_t>& salt);

    /// UTF-8 to UTF-16LE bytes; each byte of an invalid sequence becomes U+FFFD.
    [[nodiscard]] static std::string ToUtf16Le(std::string_view utf8);

    /// Equal texts, compared in time that does not depend on where they differ.
    [[nodiscard]] static bool ConstantTimeEquals(std::string_view a, std::string_view b) noexcept;
};

/// Tests typed access codes against a check value, recomputing the transform only when the text changes (the
/// console asks in every GUI pass). Fails closed: without a pass phrase, a salt and a check value nothing matches.
class AccessCodeCheck {
public:
    AccessCodeCheck(std::string passPhrase, std::vector<std::uint8_t> salt, std::string checkValue);

    [[nodiscard]] bool Matches(std::string_view typed);
    /// How often the transform ran; lets a test see the cache work.
    [[nodiscard]] int Computations() const noexcept { return computations_; }

private:
    std::string passPhrase_;
    std::vector<std::uint8_t> salt_;
    std::string checkValue_;
    std::string lastTyped_;
    bool lastResult_ = false;
    bool hasLast_ = false;
    int computations_ = 0;
};

}  // namespace Tavro::DevelopmentUI
