#pragma once

#include <cstdint>

namespace Tavro::Services {

/// Where a service handler runs: in the development mode ("editor"), in a built program on a device, or both.
enum class ExecutionType : std::int32_t {
    EditorOnly = 0,
    RuntimeOnly = 1,
    Both = 2,
};

/// Whether a handler of `type` takes part when the program runs in the development mode (`editor`) or not: only
/// RuntimeOnly is switched off in the editor and only EditorOnly on a device.
[[nodiscard]] constexpr bool Fits(ExecutionType type, bool editor) noexcept {
    return editor ? type != ExecutionType::RuntimeOnly : type != ExecutionType::EditorOnly;
}

}  // namespace Tavro::Services
