#pragma once
// Material assets: *.mat.json files under the assets folder.

#include <memory>
#include <string_view>

namespace Engine {

class Material;

class MaterialLibrary {
public:
    /// The material at <assets>/<path>.mat.json (path without extension), read once per assets folder and shared
    /// afterwards. The file holds an object with optional "name", "color" ({"r", "g", "b", "a"}), "texture" (a
    /// PNG path under the assets folder) and "shader". Null when the file is missing or malformed, which is logged
    /// as an error naming the file (and the key). Main thread only.
    [[nodiscard]] static std::shared_ptr<Material> Load(std::string_view path);
};

}  // namespace Engine
