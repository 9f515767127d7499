#pragma once
// Triangle meshes: the arrays the game fills and the renderer draws.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct GpuMesh;

/// Vertex arrays (positions, optional normals, uv and colours, one entry per vertex) and 32-bit triangle indices,
/// three per triangle, clockwise as seen from the front in the engine's left-handed frame.
///
/// Setters copy into the arrays the mesh already holds, so a mesh rebuilt every frame with the same sizes does not
/// allocate (Clear keeps the capacity). A setter whose data does not fit the vertex count (an attribute array of
/// another length, an index past the last vertex, a count not divisible by 3, fewer vertices than the triangles
/// use) logs an error naming the mesh and changes nothing, as the game's code expects of a mesh.
///
/// The GPU copy is made by the renderer on first draw and again only after a change; without a GL context the
/// mesh is pure data. Copies share no GPU objects. Main thread only.
class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    std::string name;

    [[nodiscard]] const std::vector<Vector3>& Vertices() const noexcept { return vertices; }
    [[nodiscard]] const std::vector<Vector3>& Normals() const noexcept { return normals; }
    [[nodiscard]] const std::vector<Vector2>& Uv() const noexcept { return uv; }
    [[nodiscard]] const std::vector<Color>& Colors() const noexcept { return colors; }
    [[nodiscard]] const std::vector<std::uint32_t>& Triangles() const noexcept { return triangles; }
    [[nodiscard]] int VertexCount() const noexcept { return static_cast<int>(vertices.size()); }

    void SetVertices(std::span<const Vector3> values);
    void SetNormals(std::span<const Vector3> values);
    /// The first texture coordinate channel.
    void SetUv(std::span<const Vector2> values);
    void SetColors(std::span<const Color> values);
    void SetTriangles(std::span<const std::uint32_t> indices);
    /// The game's generators produce signed indices; a negative one is rejected like one past the end.
    void SetTriangles(std::span<const std::int32_t> indices);

    /// Empties every array, keeping their storage, and resets the bounds.
    void Clear();

    /// The box the last RecalculateBounds (or SetBounds) computed; not updated by the setters.
    [[nodiscard]] const Bounds& GetBounds() const noexcept { return bounds; }
    void SetBounds(const Bounds& value) noexcept { bounds = value; }
    /// The smallest box holding every finite vertex; vertices with a NaN or infinite coordinate are skipped, and
    /// a mesh without a finite vertex gets the empty box at the origin.
    void RecalculateBounds();

    /// Marks the mesh as rewritten often: the renderer keeps it in a streaming buffer that it rewrites in place.
    void MarkDynamic() noexcept { dynamic = true; }
    [[nodiscard]] bool IsDynamic() const noexcept { return dynamic; }

    /// Rises with every change of the arrays; the renderer uploads when it differs from the GPU copy's.
    [[nodiscard]] std::uint64_t Version() const noexcept { return version; }

private:
    friend class Renderer;

    [[nodiscard]] bool FitsVertexCount(std::size_t count, const char* what) const;
    template <class Index>
    void AssignTriangles(std::span<const Index> indices);

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    Bounds bounds;
    bool dynamic = false;
    std::uint64_t version = 1;
    // Created by the renderer from a const mesh at draw time: a cache, not part of the value.
    mutable std::unique_ptr<GpuMesh> gpu;
};

}  // namespace Engine
