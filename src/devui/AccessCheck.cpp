/*
 * Turns a typed code into Base64 cipher text and compares that with a stored check value, so
 * nothing is ever decrypted here. Matches calls Encrypt, which derives the key and IV, converts
 * the text with ToUtf16Le, encrypts and encodes it; ConstantTimeEquals then gives the verdict. The
 * whole transform is deterministic, since the IV is derived along with the key, and the comparison
 * depends on that. Matches remembers its last text and result.
 */
#include "devui/AccessCheck.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Tavro::DevelopmentUI {
namespace {

constexpr int kIterations = 1000;
constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 16;

// Low byte first: the unit 0x20AC is stored as AC 20.
void PutUnit(std::string& out, std::uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFFu));
    out.push_back(static_cast<char>((unit >> 8) & 0xFFu));
}

}  // namespace

std::string AccessCheck::ToUtf16Le(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        // The lead byte's high bits give the sequence length. 0 marks a byte that cannot start a
        // sequence, such as a stray continuation byte.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        std::uint32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
        // The length test keeps the loop below from reading past the end when the text stops in
        // the middle of a sequence.
        bool valid = length != 0 && i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k) {
            if ((s[i + k] & 0xC0u) != 0x80u) valid = false;
            else cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
        if (!valid) {
            PutUnit(out, 0xFFFD);
            // Only one byte is skipped, so decoding can pick up again at a valid character inside
            // the rejected sequence.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose top
            // ten bits give D83D and low ten bits DE00.
            cp -= 0x10000;
            PutUnit(out, 0xD800 + (cp >> 10));
            PutUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            PutUnit(out, cp);
        }
        i += length;
    }
    return out;
}

std::string AccessCheck::Encrypt(std::string_view clearText, std::string_view passPhrase,
                                 const std::vector<std::uint8_t>& salt) {
    unsigned char derived[kKeyBytes + kIvBytes];
    if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                          static_cast<int>(salt.size()), kIterations, EVP_sha1(), sizeof derived, derived) != 1)
        throw std::runtime_error("Access check: key derivation failed");

    const std::string plain = ToUtf16Le(clearText);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds between 1 and 16 bytes, so one extra block is always enough room.
    std::string cipher(plain.size() + kIvBytes, '\0');
    int written = 0;
    int tail = 0;
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, derived, derived + kKeyBytes) == 1 &&
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &written,
                          reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + written, &tail) == 1;
    // Wiped before the result is tested, so the key and IV are also cleared when encryption has
    // failed.
    OPENSSL_cleanse(derived, sizeof derived);
    if (!ok) throw std::runtime_error("Access check: encryption failed");
    cipher.resize(static_cast<std::size_t>(written + tail));

    // Each started group of 3 bytes takes 4 characters, and EVP_EncodeBlock also writes a closing
    // NUL: 32 bytes need 4 * 11 + 1 = 45. The resize below drops the NUL.
    std::string base64(4 * ((cipher.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                       reinterpret_cast<const unsigned char*>(cipher.data()),
                                       static_cast<int>(cipher.size()));
    base64.resize(static_cast<std::size_t>(length));
    return base64;
}

bool AccessCheck::ConstantTimeEquals(std::string_view a, std::string_view b) noexcept {
    // The lengths are public (a check value is always 44 characters); only the contents must not leak.
    if (a.size() != b.size()) return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

AccessCodeCheck::AccessCodeCheck(std::string passPhrase, std::vector<std::uint8_t> salt, std::string checkValue)
    : passPhrase_(std::move(passPhrase)), salt_(std::move(salt)), checkValue_(std::move(checkValue)) {}

bool AccessCodeCheck::Matches(std::string_view typed) {
    if (passPhrase_.empty() || salt_.empty() || checkValue_.empty()) return false;
    // hasLast_ tells "nothing tested yet" from a tested empty text, since lastTyped_ is empty in
    // both cases.
    if (hasLast_ && typed == lastTyped_) return lastResult_;
    ++computations_;
    // If Encrypt throws, the remembered text and result stay as they were, still a matching pair.
    lastResult_ = AccessCheck::ConstantTimeEquals(AccessCheck::Encrypt(typed, passPhrase_, salt_), checkValue_);
    lastTyped_.assign(typed);
    hasLast_ = true;
    return lastResult_;
}

}  // namespace Tavro::DevelopmentUI
