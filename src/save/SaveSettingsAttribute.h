#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

namespace Tavro::Save {

/// The storage settings of a document type, declared once by the type as
/// `static constexpr SaveSettingsAttribute saveSettings{"name", n};`.
/// `fileName` names the document's folder and prefixes its files; `backupNumber` (1 or more) is the number of
/// files the saves rotate over on a device (the development mode always uses one).
struct SaveSettingsAttribute {
    std::string_view fileName;
    int backupNumber = 1;
};

/// A document type: it declares its settings and can be made without arguments.
template <class T>
concept SaveDocument = requires {
    { T::saveSettings } -> std::convertible_to<SaveSettingsAttribute>;
} && std::is_default_constructible_v<T>;

}  // namespace Tavro::Save
