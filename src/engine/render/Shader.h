#pragma once
// Shader property names as numbers.

#include <string_view>

namespace Engine {

class Shader {
public:
    /// The id of a material property name: the same name gives the same id for the whole process, different
    /// names give different ids. Ids are only meant to be compared and passed back to Material. Thread-safe.
    [[nodiscard]] static int PropertyId(std::string_view name);
};

}  // namespace Engine
