#pragma once
// A headless engine with one line object (mesh filter and renderer, line component) for the component tests.

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Host.h"
#include "pipemesh/LineRenderer3D.h"

namespace PipeMeshTest {

inline Engine::Testing::HostOptions ExamplesHostOptions(int width = 1080, int height = 1920) {
    Engine::Testing::HostOptions options;
    options.assetsRoot = CUBEHOOK_ASSETS_DIR;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

class LineRendererTest : public ::testing::Test {
protected:
    using Line = Tavro::LineRenderer3D::LineRenderer3D;

    /// A line object woken with no points (so its build on waking does nothing).
    Line* MakeLine(const char* name = "Line") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* filter = object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        auto* line = object->AddComponent<Line>();
        line->meshFilter = filter;
        return line;
    }

    Engine::Testing::Host host{ExamplesHostOptions()};
};

}  // namespace PipeMeshTest
