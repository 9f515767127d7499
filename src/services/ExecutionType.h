#pragma once

#include <cstdint>

namespace Tavro::Services {

/// Where a service handler runs: in the development mode ("editor"), in a built program on a device, or both.
enum class ExecutionType : std::int32_t {
    EditorOnly = 0,
    RuntimeOnly = 1,
    Both = 2,
};

/// Whether a handler of `type` takes part when the program runs in the development mode (`editor`) or not.
[[nodiscard]] constexpr bool Fits(ExecutionType type, bool editor) noexcept {
    switch (type) {
        case ExecutionType::EditorOnly: return editor;
        case ExecutionType::RuntimeOnly: return !editor;
        case ExecutionType::Both: return true;
    }
    // An authored number outside the three values fits nowhere rather than everywhere.
    return false;
}

}  // namespace Tavro::Services
