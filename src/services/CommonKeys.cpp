#include "services/CommonKeys.h"

namespace Tavro::Services {

// Within one file, static objects are made in the order they are defined: this order gives the ids 1 to 4.
const ParameterMapKey<std::string> CommonKeys::EventName{"event_name_common_key"};
const ParameterMapKey<std::int32_t> CommonKeys::LevelNo{"level_no_common_key"};
const ParameterMapKey<std::string> CommonKeys::LevelType{"level_type_common_key"};
const ParameterMapKey<std::string> CommonKeys::ProductId{"product_id_key"};

}  // namespace Tavro::Services
