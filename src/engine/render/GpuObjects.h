#pragma once
// Engine-internal: the GL objects behind meshes and textures. Include only from src/engine .cpp files.

#include <cstdint>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/Gl.h"

namespace Engine {

/// A mesh's vertex array, interleaved vertex buffer and index buffer. Deletes them only in the context that made
/// them: after that context is gone its objects went with it, and the names may belong to a newer context.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::uint64_t generation = 0;
    std::uint64_t uploadedVersion = 0;
    std::size_t vertexCapacityBytes = 0;
    std::size_t indexCapacityBytes = 0;
    GLsizei indexCount = 0;
    bool streaming = false;
    /// Reused between uploads so a dynamic mesh rewritten every frame does not allocate.
    std::vector<float> scratch;

    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh() {
        if (generation == 0 || generation != Platform::ContextGeneration()) return;
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }
};

/// A texture's GL name, with the same context rule as GpuMesh.
struct GpuTexture {
    GLuint name = 0;
    std::uint64_t generation = 0;
    std::uint64_t uploadedVersion = 0;

    GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture() {
        if (generation != 0 && generation == Platform::ContextGeneration()) glDeleteTextures(1, &name);
    }
};

}  // namespace Engine
