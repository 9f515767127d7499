/*
 * Holds mesh arrays and checks new data before copying it in, so a rejected call leaves the mesh
 * as it was. Attributes and triangles are checked against the current vertices, so vertices are
 * set first when a mesh grows. Each accepted change raises version, which tells the renderer that
 * its GPU copy is stale.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/Log.h"
#include "engine/render/GpuObjects.h"

namespace Engine {
namespace {

bool IsFinite(Vector3 v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

template <class T>
void CopyInto(std::vector<T>& target, std::span<const T> values) {
    target.assign(values.begin(), values.end());
}

}  // namespace

// Defined here and not in the header, because destroying the unique_ptr to GpuMesh needs the
// complete type.
Mesh::Mesh() = default;
Mesh::Mesh(std::string meshName) : name(std::move(meshName)) {}
Mesh::~Mesh() = default;

// Leaves out version and gpu: the copy starts at version 1 without a GPU object, and the renderer
// makes one for it.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      uv(other.uv),
      colors(other.colors),
      triangles(other.triangles),
      bounds(other.bounds),
      dynamic(other.dynamic) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    uv = other.uv;
    colors = other.colors;
    triangles = other.triangles;
    bounds = other.bounds;
    dynamic = other.dynamic;
    // The target keeps its own GPU object, so its version must move on for the new arrays to be
    // uploaded. Taking over the other mesh's version could match the old upload by chance.
    ++version;
    return *this;
}

// A move carries version and gpu along together, so the GPU copy still matches the arrays.
Mesh::Mesh(Mesh&& other) noexcept = default;
Mesh& Mesh::operator=(Mesh&& other) noexcept = default;

bool Mesh::FitsVertexCount(std::size_t count, const char* what) const {
    // An empty array is accepted whatever the vertex count, and removes the attribute.
    if (count == 0 || count == vertices.size()) return true;
    Log::Error("Mesh '" + name + "': " + what + " has " + std::to_string(count) + " entries for " +
               std::to_string(vertices.size()) + " vertices; it must have as many as the vertices");
    return false;
}

void Mesh::SetVertices(std::span<const Vector3> values) {
    // Existing triangles must stay valid: with an index 5 in use, at least 6 vertices are needed.
    // To shrink a mesh, set smaller triangles first.
    for (std::uint32_t index : triangles) {
        if (index >= values.size()) {
            Log::Error("Mesh '" + name + "': " + std::to_string(values.size()) +
                       " vertices are fewer than the triangles use; set the triangles first or Clear the mesh");
            return;
        }
    }
    CopyInto(vertices, values);
    ++version;
}

void Mesh::SetNormals(std::span<const Vector3> values) {
    if (!FitsVertexCount(values.size(), "the normals array")) return;
    CopyInto(normals, values);
    ++version;
}

void Mesh::SetUv(std::span<const Vector2> values) {
    if (!FitsVertexCount(values.size(), "the uv array")) return;
    CopyInto(uv, values);
    ++version;
}

void Mesh::SetColors(std::span<const Color> values) {
    if (!FitsVertexCount(values.size(), "the colours array")) return;
    CopyInto(colors, values);
    ++version;
}

template <class Index>
void Mesh::AssignTriangles(std::span<const Index> indices) {
    // Zero indices pass this check and empty the triangle list.
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': " + std::to_string(indices.size()) +
                   " triangle indices are not a multiple of 3");
        return;
    }
    for (Index index : indices) {
        bool negative = false;
        // The sign test is compiled only for signed indices, as an unsigned one can't be below
        // zero.
        if constexpr (std::is_signed_v<Index>) negative = index < 0;
        if (negative || static_cast<std::uint64_t>(index) >= vertices.size()) {
            Log::Error("Mesh '" + name + "': triangle index " + std::to_string(index) + " is out of range of " +
                       std::to_string(vertices.size()) + " vertices");
            return;
        }
    }
    // Reached only after every index has passed, so a bad one near the end can't leave the list
    // half replaced.
    triangles.resize(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) triangles[i] = static_cast<std::uint32_t>(indices[i]);
    ++version;
}

void Mesh::SetTriangles(std::span<const std::uint32_t> indices) { AssignTriangles(indices); }
void Mesh::SetTriangles(std::span<const std::int32_t> indices) { AssignTriangles(indices); }

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    // The name and the dynamic mark survive a Clear.
    bounds = Bounds{};
    ++version;
}

void Mesh::RecalculateBounds() {
    bool found = false;
    for (Vector3 v : vertices) {
        if (!IsFinite(v)) continue;
        if (!found) {
            // The first finite vertex starts a box of zero size. Starting from the default box
            // would pull in the origin: vertices at x 5 and 7 must give 5..7, not 0..7.
            bounds = Bounds{v, Vector3{}};
            found = true;
        } else {
            bounds.Encapsulate(v);
        }
    }
    if (!found) bounds = Bounds{};
}

}  // namespace Engine
