#pragma once

#include <cstdint>
#include <string>

#include "services/ParameterMapKey.h"

namespace Tavro::Services {

/// The keys shared by every event. They are made together at static initialisation, in this order; as no other
/// key is made that early, they hold the ids 1 to 4 for the whole run. Keys made at namespace scope elsewhere would
/// race them for those ids, so other keys are made as function-local statics or later.
struct CommonKeys {
    /// "event_name_common_key": the event's name, which the analytics back ends dispatch on.
    static const ParameterMapKey<std::string> EventName;
    /// "level_no_common_key": the level number, counted from 1.
    static const ParameterMapKey<std::int32_t> LevelNo;
    /// "level_type_common_key".
    static const ParameterMapKey<std::string> LevelType;
    /// "product_id_key": a store product's id.
    static const ParameterMapKey<std::string> ProductId;
};

}  // namespace Tavro::Services
