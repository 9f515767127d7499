#pragma once
// Resources: templates loaded by path from assets/Resources.

#include <string_view>

namespace Engine {

class GameObject;

/// Template loading. Main thread only.
class Resources {
public:
    /// The template at assets/Resources/<path>.prefab.json (path without extension), loaded once and cached: every
    /// call for one path returns the same object (same instance id) for the rest of the run. Null when there is
    /// no such file; a file that cannot be read is also an error line. Borrowed: owned by the cache, never active.
    [[nodiscard]] static GameObject* Load(std::string_view path);
};

}  // namespace Engine
