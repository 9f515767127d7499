#pragma once

#include <utility>

#include "engine/Reflect.h"

namespace Tavro::Save {

/// The unit a stored entry is written as: {"data": value}.
template <class T>
struct EntryData {
    T data{};

    EntryData() = default;
    explicit EntryData(T value) : data(std::move(value)) {}

    ENGINE_REFLECT(EntryData, data)
};

}  // namespace Tavro::Save
