// The joystick's authoring step.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/testing/Host.h"
#include "input/JoyStickSerialized.h"

namespace Tavro::Input {
namespace {

// GetComponent does the authoring work as well as returning the value: it switches the container
// off for Dynamic and DynamicAndFloating, and leaves it on for the two kinds that show the knob at
// rest.
TEST(JoyStickSerialized, HidesTheKnobContainerOfDynamicKindsAndKeepsItsRestPosition) {
    Engine::Testing::Host host;
    struct Case {
        JoystickType type;
        bool containerActive;
    };
    for (const Case c : {Case{JoystickType::Static, true}, Case{JoystickType::Dynamic, false},
                         Case{JoystickType::DynamicAndFloating, false},
                         Case{JoystickType::DynamicAndStaticWhenNotUsed, true}}) {
        // Each kind gets a new container, because one that was switched off would stay inactive
        // for the next case.
        Engine::GameObject* container = Engine::GameObject::CreateWithRect("container");
        container->transform()->localPosition = {12, -7, 3};
        auto* authoring = Engine::GameObject::Create("joystick")->AddComponent<JoyStickSerialized>();
        authoring->component.joystickType = c.type;
        authoring->component.knobContainer = &container->rectTransform();

        const JoyStickComp value = authoring->GetComponent();
        EXPECT_EQ(container->activeSelf(), c.containerActive) << static_cast<int>(c.type);
        // The rest position is two-dimensional, so (12, -7, 3) is recorded as (12, -7) and the
        // depth is dropped.
        EXPECT_EQ(value.knobContainerRestLocalPosition, (Engine::Vector2{12, -7}));
        EXPECT_TRUE(value.screenSpaceOverlay);
    }
}

}  // namespace
}  // namespace Tavro::Input
