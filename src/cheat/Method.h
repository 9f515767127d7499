#pragma once
// A recorded cheat method of a registered object, with the values to call it with.

#include <vector>

#include "cheat/CheatClass.h"

namespace Tavro::Cheat {

struct Method {
    /// The method's descriptor; lives for the whole process.
    const MethodInfo* methodInfo = nullptr;
    /// The keys of its CheatAttribute.
    std::vector<Engine::KeyCode> shortCut;
    /// Its parameters, in order (the descriptor's own).
    const std::vector<ParameterInfo>* parameterInfos = nullptr;
    /// One value per parameter: its declared default, else a default-made value of its type.
    std::vector<CheatValue> parameterValues;

    /// Calls the method on `object` (the record's tracked object) with `parameterValues`.
    void Invoke(void* object) const { methodInfo->invoke(object, parameterValues); }
};

}  // namespace Tavro::Cheat
