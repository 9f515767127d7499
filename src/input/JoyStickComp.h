/*
 * Holds data only: JoyStickComp embeds a JoystickInput by value and refers to its rect transforms.
 * Each field is also named in its struct's ENGINE_REFLECT list, so a new one must be added there
 * to be reflected.
 */
#pragma once
// JoyStickComp: the on-screen joystick's parts and last input. Nothing drives it yet; its authoring form sets it up.

#include <cstdint>

#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/math/Vector2.h"

namespace Tavro::Input {

struct JoystickInput {
    bool inputStarted = false;
    bool inputStartedThisFrame = false;
    bool inputEndedThisFrame = false;
    float inputAngle = 0.0f;
    Engine::Vector2 inputDirection{};
    ENGINE_REFLECT(JoystickInput, inputStarted, inputStartedThisFrame, inputEndedThisFrame, inputAngle, inputDirection)
};

// JoyStickSerialized hides the knob container for Dynamic and DynamicAndFloating; the other two
// kinds keep it as authored.
enum class JoystickType : std::int32_t {
    Static = 0,
    Dynamic = 1,
    DynamicAndFloating = 2,
    DynamicAndStaticWhenNotUsed = 3,
};

struct JoyStickComp : Ecs::IComponent {
    Engine::Ref<Engine::RectTransform> knobContainerContainer;
    Engine::Ref<Engine::RectTransform> knobContainer;
    Engine::Ref<Engine::RectTransform> knob;
    JoystickInput input;
    JoystickType joystickType = JoystickType::Static;
    // Needed beside the id, because 0 is itself a valid finger id.
    bool fingerAssigned = false;
    int assignedFingerId = 0;
    Engine::Vector2 knobContainerRestLocalPosition{};
    // Overwritten at binding by the authoring field of the same name, whose default is true.
    bool screenSpaceOverlay = false;
    ENGINE_REFLECT(JoyStickComp, knobContainerContainer, knobContainer, knob, input, joystickType, fingerAssigned,
                   assignedFingerId, knobContainerRestLocalPosition, screenSpaceOverlay)
};

}  // namespace Tavro::Input
