#pragma once
// Engine-internal: reading scene and template files and building their objects.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::detail {

/// A file that cannot be read or parsed at all; the message names the file (and the position for JSON errors).
class SceneFileError : public std::runtime_error {
public:
    explicit SceneFileError(const std::string& what) : std::runtime_error(what) {}
};

/// One parsed scene or template file: a list of objects with file-local ids, parents, transforms and components.
///
/// Building is two-phase: every object and component is made first (wakes held), then reference fields are
/// resolved, so objects may refer to each other in any order. Problems inside the file (an unknown component
/// type, a field of the wrong JSON type, a dangling reference) are error lines naming the file, the object and
/// the field; the rest of the file still loads and the field keeps its default.
class SceneFile {
public:
    /// Reads and parses `fullPath`; `displayName` is what messages call the file. SceneFileError on failure.
    [[nodiscard]] static std::shared_ptr<const SceneFile> Read(const std::string& fullPath, std::string displayName);

    /// Makes the objects (templates when `asTemplate`) without waking them; returns the roots in file order.
    [[nodiscard]] std::vector<GameObject*> Build(bool asTemplate) const;

    [[nodiscard]] const std::string& DisplayName() const noexcept { return displayName_; }

    ~SceneFile();

    struct Data;
    explicit SceneFile(std::unique_ptr<Data> data, std::string displayName);

private:
    std::unique_ptr<Data> data_;
    std::string displayName_;
};

}  // namespace Engine::detail
