#pragma once
// Engine-internal: reflected values to and from nlohmann ordered_json trees, for the engine's own .cpp files (the
// serializer, the scene loader). Everything else goes through JsonSerializer.h.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/JsonSerializer.h"
#include "engine/Reflect.h"

namespace Engine {

using Json = nlohmann::ordered_json;

/// Reads and writes the custom kinds (Reflect::Kind::Custom) for one serialization; the scene loader's context,
/// for example, records references to resolve once every object exists.
class JsonContext {
public:
    virtual ~JsonContext() = default;
    /// Reads `in` into the custom value at `value`. Throws JsonError naming `path` when `in` does not fit.
    virtual void ReadCustom(const Json& in, void* value, const Reflect::TypeInfo& type, const std::string& path) = 0;
    /// The JSON form of the custom value at `value`.
    [[nodiscard]] virtual Json WriteCustom(const void* value, const Reflect::TypeInfo& type,
                                           const std::string& path) = 0;
};

namespace JsonReflect {

/// The JSON tree of the value at `value` of type `type`.
[[nodiscard]] Json Write(const void* value, const Reflect::TypeInfo& type, JsonContext* context = nullptr,
                         const std::string& path = {});

/// Reads `in` into the value at `value` (rules of JsonSerializer.h). `path` prefixes the paths in error messages.
void Read(const Json& in, void* value, const Reflect::TypeInfo& type, JsonContext* context = nullptr,
          const std::string& path = {});

/// "a.b" / "a[3]" path building, shared with loaders that walk their own JSON.
[[nodiscard]] std::string MemberPath(const std::string& path, const std::string& member);
[[nodiscard]] std::string IndexPath(const std::string& path, std::size_t index);
/// "at 'a.b'" or "at the root" for messages.
[[nodiscard]] std::string Where(const std::string& path);

/// Parses text into a tree; a syntax error becomes a JsonError with line and column.
[[nodiscard]] Json Parse(std::string_view text);
/// Dumps a tree compactly or indented by four spaces; invalid UTF-8 becomes a JsonError.
[[nodiscard]] std::string Dump(const Json& tree, bool pretty);

}  // namespace JsonReflect
}  // namespace Engine
