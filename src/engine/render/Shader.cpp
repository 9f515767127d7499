#include "engine/render/Shader.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace Engine {

int Shader::PropertyId(std::string_view name) {
    // Interned in first-use order: stable within a run, which is all callers rely on.
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard lock(mutex);
    auto [it, inserted] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
}

}  // namespace Engine
