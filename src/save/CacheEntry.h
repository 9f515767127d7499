#pragma once

#include <any>
#include <optional>
#include <string>

namespace Tavro::Save {

/// One entry of the game document. `value` holds the live EntryData<T> once the game has read or set the entry;
/// from then on it is the truth and `json` (the text as loaded) is stale. An entry loaded and never touched keeps
/// only its text, which is written back byte for byte.
struct CacheEntry {
    std::any value;
    /// The compact JSON text of `value`; set together with it.
    std::string (*serialize)(const std::any& value) = nullptr;
    std::optional<std::string> json;

    [[nodiscard]] bool HasValue() const noexcept { return value.has_value(); }
};

}  // namespace Tavro::Save
