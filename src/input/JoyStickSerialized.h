#pragma once
// JoyStickSerialized: the authoring form of JoyStickComp.

#include "bridge/SerializedComponent.h"
#include "input/JoyStickComp.h"

namespace Tavro::Input {

/// Binding copies screenSpaceOverlay into the value, hides the knob container of the dynamic kinds until a touch
/// places it, and records the container's rest position. knobContainer must be set (NullReferenceError otherwise).
class JoyStickSerialized : public EcsOrvex::SerializedComponent<JoyStickComp> {
public:
    bool screenSpaceOverlay = true;
    JoyStickComp GetComponent() override;
    TAVRO_SERIALIZED(JoyStickSerialized, screenSpaceOverlay)
};

}  // namespace Tavro::Input
