#pragma once
// The engine's JSON serializer for reflected values (see Reflect.h): public fields in declaration order, compact
// or indented by four spaces, strict about JSON types.
//
// Reading rules: a member that is missing keeps the field's value; unknown members are ignored; an integer field
// takes only a JSON integer that fits (1.5, 1.0 and true are errors); a float or double field takes any number;
// a bool field takes only true or false; an enum takes an integer of its underlying type; a list is replaced by
// the array's elements, each read into a default element. Floats are written in their shortest exact form; NaN
// and infinities have no JSON form and are written as null (which does not read back).

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Reflect.h"

namespace Engine {

class JsonContext;

/// Every failure of the serializer, a failing notice of a record included. The message names the JSON path of
/// the field ("outer.items[2].x"), or the line and column for text that does not parse.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& what) : std::runtime_error(what) {}
};

class JsonSerializer {
public:
    /// The JSON text of `value`: compact, or indented by four spaces when `pretty`. Records with an
    /// `OnBeforeSerialize() const` notice get it first.
    template <class T>
    [[nodiscard]] static std::string ToText(const T& value, bool pretty = false) {
        return ValueToText(&value, Reflect::TypeOf<T>(), pretty);
    }

    /// A default T overwritten from `text`. Throws JsonError.
    template <class T>
    [[nodiscard]] static T FromText(std::string_view text) {
        T value{};
        Overwrite(text, value);
        return value;
    }

    /// Reads `text` into `value`, keeping fields the text does not name. Records with an
    /// `OnAfterDeserialize()` notice get it after their fields are read. On a JsonError the fields read before
    /// the failing one keep their new values.
    template <class T>
    static void Overwrite(std::string_view text, T& value) {
        ValueFromText(text, &value, Reflect::TypeOf<T>());
    }

    /// Type-erased forms, for callers that hold a TypeInfo (the cheat registry, the scene loader). `context`
    /// reads and writes the custom kinds; without one a custom-kind field is a JsonError.
    [[nodiscard]] static std::string ValueToText(const void* value, const Reflect::TypeInfo& type, bool pretty,
                                                 JsonContext* context = nullptr);
    static void ValueFromText(std::string_view text, void* value, const Reflect::TypeInfo& type,
                              JsonContext* context = nullptr);
};

}  // namespace Engine
