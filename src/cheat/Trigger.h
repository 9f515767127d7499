#pragma once
// A recorded cheat trigger: a bool field of a registered object that a shortcut sets.

#include <vector>

#include "cheat/CheatClass.h"

namespace Tavro::Cheat {

struct Trigger {
    /// The bool field's descriptor; lives for the whole process.
    const FieldInfo* fieldInfo = nullptr;
    /// The keys of its CheatTriggerAttribute.
    std::vector<Engine::KeyCode> shortCut;
    bool sendTrigger = false;
};

}  // namespace Tavro::Cheat
