#pragma once
// Authoring form of the tutorial hand.

#include "bridge/SerializedComponent.h"
#include "tutorial/TutorialHandComp.h"

namespace Tavro::Tutorial {

/// The authored hand, stored unchanged.
class TutorialHandSerialized : public EcsOrvex::SerializedComponent<TutorialHandComp> {
public:
    TAVRO_SERIALIZED(TutorialHandSerialized)
};

}  // namespace Tavro::Tutorial
