#pragma once

#include <cstdint>
#include <string>

#include "services/ParameterMap.h"

namespace Tavro::Services {

/// A typed key of ParameterMap: values stored under it are T. Made once (a static) and copied freely; keys are
/// told apart by their id, not their name, so two keys made with one name are two keys.
template <class T>
struct ParameterMapKey {
    /// The key's id, handed out by ParameterMap::Hash when the key was made.
    std::int32_t hash = 0;

    explicit ParameterMapKey(std::string name) : hash(ParameterMap::Hash(std::move(name))) {}
};

}  // namespace Tavro::Services
