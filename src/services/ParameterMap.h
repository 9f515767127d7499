#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "base/OrderedMap.h"

namespace Tavro::Services {

template <class T>
struct ParameterMapKey;

/// The parameters of one analytics (or ads) event: values of any type under typed keys, kept in the order their
/// keys were first set. Game code fills the one shared map from New() and hands it on:
///
///     auto& map = ParameterMap::New().Set(CommonKeys::EventName, "level_started_common").Set(CommonKeys::LevelNo, 3);
///
/// New() empties and returns that same map every time, so a map is valid only until the next New(): a back end
/// must not keep it beyond its call. Not copyable, so that `auto map = New()` cannot copy it by mistake. Main
/// thread only.
class ParameterMap {
public:
    ParameterMap() = default;
    ParameterMap(const ParameterMap&) = delete;
    ParameterMap& operator=(const ParameterMap&) = delete;

    /// Hands out the next key id (1 for the run's first key) and records `name` for display. The same name
    /// registered twice gets two ids.
    [[nodiscard]] static std::int32_t Hash(std::string name);
    /// The name registered under `id`; std::out_of_range for an id never handed out.
    [[nodiscard]] static const std::string& GetKey(std::int32_t id);

    /// The shared map, made on the first call, emptied on every call. Lives for the whole run.
    [[nodiscard]] static ParameterMap& New();

    /// Stores `value` under `key`, replacing an earlier value in its place. Returns this map, for chaining.
    template <class T>
    ParameterMap& Set(const ParameterMapKey<T>& key, std::type_identity_t<T> value) {
        values_.Set(key.hash, Value{std::any(std::move(value)), &TextOf<T>});
        return *this;
    }

    /// The value under `key`: std::out_of_range when there is none, std::bad_any_cast (a std::bad_cast) when the
    /// stored value is not a T. Borrowed: valid until the map is next changed.
    template <class T>
    [[nodiscard]] const T& Get(const ParameterMapKey<T>& key) const {
        return std::any_cast<const T&>(values_.Get(key.hash).value);
    }

    template <class T>
    [[nodiscard]] bool Has(const ParameterMapKey<T>& key) const noexcept {
        return values_.Contains(key.hash);
    }

    /// The value under `key`, or null when there is none; a value of another type fails as in Get. Borrowed:
    /// valid until the map is next changed.
    template <class T>
    [[nodiscard]] const T* TryGet(const ParameterMapKey<T>& key) const {
        const Value* stored = values_.TryGet(key.hash);
        return stored ? &std::any_cast<const T&>(stored->value) : nullptr;
    }

    [[nodiscard]] std::size_t Count() const noexcept { return values_.Count(); }

    /// "Params: " then "<key name>:<value>, " per entry in the map's order (the last one keeps its ", ");
    /// "Params: " for an empty map. Texts appear as they are, bools as True and False, numbers in decimal.
    [[nodiscard]] std::string ToString() const;

private:
    struct Value {
        std::any value;
        std::string (*text)(const std::any& value);
    };

    template <class T>
    static std::string TextOf(const std::any& value);
    static std::string NumberText(long long value);
    static std::string NumberText(unsigned long long value);
    static std::string NumberText(double value);
    static std::string NumberText(float value);
    static std::string TypeName(const std::type_info& type);

    OrderedMap<std::int32_t, Value> values_;
};

template <class T>
std::string ParameterMap::TextOf(const std::any& value) {
    const T& typed = std::any_cast<const T&>(value);
    if constexpr (std::is_same_v<T, std::string>) {
        return typed;
    } else if constexpr (std::is_same_v<T, bool>) {
        return typed ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return NumberText(typed);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return NumberText(static_cast<long long>(typed));
    } else if constexpr (std::is_integral_v<T>) {
        return NumberText(static_cast<unsigned long long>(typed));
    } else if constexpr (std::is_enum_v<T>) {
        // Enumerators have no names at run time here: their number stands in.
        return NumberText(static_cast<long long>(typed));
    } else if constexpr (requires { typed.ToString(); }) {
        return typed.ToString();
    } else {
        return TypeName(typeid(T));
    }
}

}  // namespace Tavro::Services
