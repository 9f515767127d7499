// Centimetres to screen pixels under the three density sources: development mode, a device without a density,
// and a device that reports one.

#include <gtest/gtest.h>

#include "engine/testing/Host.h"
#include "tutorial/TutorialUtils.h"

namespace Tavro::Tutorial {
namespace {

struct DensityCase {
    const char* name;
    bool editor;
    float dpi;
    float pixelsPerCm;
};

class CMtoScreen : public ::testing::TestWithParam<DensityCase> {};

TEST_P(CMtoScreen, OneCentimetreAtTheDensity) {
    Engine::Testing::HostOptions options;
    options.editor = GetParam().editor;
    options.dpi = GetParam().dpi;
    Engine::Testing::Host host(options);
    EXPECT_NEAR(TutorialUtils::CMtoScreen(1.0f), GetParam().pixelsPerCm, 1e-3f);
    EXPECT_NEAR(TutorialUtils::CMtoScreen(0.25f), GetParam().pixelsPerCm * 0.25f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Densities, CMtoScreen,
                         ::testing::Values(DensityCase{"Editor", true, 300.0f, 196.85f},
                                           DensityCase{"DeviceWithoutDensity", false, 0.0f, 50.3936f},
                                           DensityCase{"Device300", false, 300.0f, 118.11f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavro::Tutorial
