#pragma once
// HashHelper: a process-wide table from text to 32-bit int, emptied by an earliest start-up hook.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Tavro::Core {

class HashHelper {
public:
    /// Main thread only. Nothing in the game reads or writes it besides Init.
    static inline std::unordered_map<std::string, std::int32_t> hashes;
    /// The earliest start-up hook: clears the table, so a test host starts clean.
    static void Init();
};

}  // namespace Tavro::Core
