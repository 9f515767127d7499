#pragma once
// The engine's own meshes: "Cube", "Quad", "Sphere".

#include <memory>
#include <string_view>

namespace Engine {

class Mesh;

class BuiltinMeshes {
public:
    /// The built-in mesh of that name, made on first request and shared afterwards (every call returns the same
    /// object); null for an unknown name. A unit cube and a unit sphere (diameter 1) centred on the origin, and a
    /// unit quad in the xy plane facing -z (toward a camera looking along +z). Main thread only.
    [[nodiscard]] static std::shared_ptr<Mesh> Get(std::string_view name);
};

}  // namespace Engine
