#pragma once
// Builds tubes of every variant for the pipe-mesh tests.

#include <gtest/gtest.h>

#include <vector>

#include "engine/MathTestSupport.h"
#include "engine/math/Vector3.h"
#include "pipemesh/MeshData.h"
#include "pipemesh/PathData.h"
#include "pipemesh/PipeMeshGenerator.h"
#include "pipemesh/PipeMeshGeneratorFlat.h"
#include "pipemesh/PipeMeshSettings.h"

namespace PipeMeshTest {

using namespace Tavro::LineRenderer3D;
using Engine::Vector3;

enum class Variant { SmoothCaps, SmoothFlatCaps, Faceted };

inline const char* Name(Variant v) {
    switch (v) {
        case Variant::SmoothCaps: return "smooth, smooth caps";
        case Variant::SmoothFlatCaps: return "smooth, flat caps";
        default: return "faceted";
    }
}

/// One line's generators and arrays, rebuilt like a line renderer does: UpdateData, then one generator.
struct Tube {
    PathData path;
    MeshData mesh;
    PipeMeshSettings settings;
    PipeMeshGenerator smooth;
    PipeMeshGeneratorFlat faceted;

    void Build(Variant variant) {
        path.UpdateData();
        switch (variant) {
            case Variant::SmoothCaps: smooth.CreateMeshSmoothEnded(path, mesh, settings); break;
            case Variant::SmoothFlatCaps: smooth.CreatePipeFlatEnded(path, mesh, settings); break;
            case Variant::Faceted: faceted.CreatePipeFlatEnded(path, mesh, settings); break;
        }
    }
};

using MathTest::Near;

/// Points along +z from the origin, one unit apart.
inline std::vector<Vector3> Straight(int points) {
    std::vector<Vector3> out;
    for (int i = 0; i < points; ++i) out.push_back({0, 0, static_cast<float>(i)});
    return out;
}

}  // namespace PipeMeshTest
