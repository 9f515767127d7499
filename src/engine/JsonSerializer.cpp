/*
 * Converts reflected values to and from JSON text by walking their TypeInfo. Writing runs from
 * Write through WriteAt to Dump, reading from Parse through Read to ReadAt; WriteAt and ReadAt
 * switch on the kind and call themselves for record fields and list elements. A Path travels down
 * with each call to locate errors, and custom kinds are handed to the caller's JsonContext.
 * Reading works in place, so an error partway leaves the values read before it changed.
 */
#include "engine/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/JsonReflect.h"

namespace Engine {
namespace JsonReflect {
namespace {

using Reflect::Kind;
using Reflect::TypeInfo;

// The JSON path of the value being read or written, as a chain on the stack: it is rendered only for an error
// message or a custom handler, so a successful pass builds no strings.
struct Path {
    // These pointers are borrowed from the callers' stack frames, so a Path must not be kept after
    // the call it was passed to.
    const Path* parent = nullptr;
    const std::string* member = nullptr;  // null: an index step, or the root when parent is null too
    std::size_t index = 0;
    const std::string* prefix = nullptr;  // the caller's path, at the root

    [[nodiscard]] std::string Render() const {
        if (!parent) return prefix ? *prefix : std::string();
        // Builds the parent's text first, then adds its own step: member x under index 3 under
        // member items gives "items", "items[3]", then "items[3].x".
        return member ? MemberPath(parent->Render(), *member) : IndexPath(parent->Render(), index);
    }
};

Json WriteAt(const void* value, const TypeInfo& type, JsonContext* context, const Path& path);
void ReadAt(const Json& in, void* value, const TypeInfo& type, JsonContext* context, const Path& path);

std::string Preview(const Json& in) {
    std::string text = in.dump();
    // Keeps messages short: a dump of 50 bytes becomes its first 37 plus three dots, 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

[[noreturn]] void Mismatch(const Path& path, const char* expected, const Json& got) {
    throw JsonError("JSON value " + Where(path.Render()) + " must be " + expected + " (got " + Preview(got) + ")");
}

// A record's notice may fail (an authored map with a repeated key); the serializer reports every failure as
// a JsonError naming the record, so loaders need to catch one type.
template <class F>
void Notice(const Path& path, const char* notice, F&& call) {
    try {
        call();
    } catch (const JsonError&) {
        // Passed on unchanged, so an error that is already a JsonError is not wrapped in a second
        // message.
        throw;
    } catch (const std::exception& error) {
        throw JsonError("JSON value " + Where(path.Render()) + ": " + notice + " failed: " + error.what());
    }
}

[[noreturn]] void NoContext(const Path& path, const TypeInfo& type) {
    throw JsonError("JSON value " + Where(path.Render()) + " is a " + type.customKind + " field (" + type.name +
                    "), which needs a loader context");
}

// Floats go through their shortest decimal form so that 0.1f is written as 0.1, not as the double it widens to.
double WidenFloat(float value) {
    // Infinity and NaN have no decimal digits to shorten; WriteNumber deals with them.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    // Widening 0.1f directly gives about 0.10000000149. Here the shortest text that identifies the
    // float, "0.1", is parsed as a double, which is then dumped as 0.1.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double wide = 0.0;
    std::from_chars(buffer, written.ptr, wide);
    return wide;
}

Json WriteNumber(double value) {
    // JSON has no notation for infinity or NaN, so they are written as null.
    if (!std::isfinite(value)) return Json(nullptr);
    return Json(value);
}

std::int64_t ReadInteger(const Json& in, const Path& path, const char* expected, std::int64_t min,
                         std::int64_t max) {
    // The parser stores non-negative integers as unsigned 64-bit. Comparing them unsigned matters
    // for huge values: 18446744073709551615 fetched as signed would become -1 and could pass for a
    // valid number.
    if (in.is_number_unsigned()) {
        auto value = in.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(max))
            throw JsonError("JSON value " + Where(path.Render()) + " is out of range (got " + Preview(in) + ")");
        return static_cast<std::int64_t>(value);
    }
    // The test looks at how the number is stored, so 3.0 is a mismatch although its value is
    // whole.
    if (!in.is_number_integer()) Mismatch(path, expected, in);
    auto value = in.get<std::int64_t>();
    if (value < min || value > max)
        throw JsonError("JSON value " + Where(path.Render()) + " is out of range (got " + Preview(in) + ")");
    return value;
}

void WriteFields(Json& out, const void* object, const TypeInfo& type, JsonContext* context, const Path& path) {
    // Parent fields come first and go into the same flat object, with no nesting per base type.
    // The const_cast is there because toParent takes a mutable pointer; the object is only read
    // through it.
    if (type.parent) WriteFields(out, type.toParent(const_cast<void*>(object)), type.parent(), context, path);
    for (const Reflect::Field& field : type.fields)
        out[field.name] = WriteAt(field.Address(object), field.Type(), context, Path{&path, &field.name});
}

void ReadFields(const Json& in, void* object, const TypeInfo& type, JsonContext* context, const Path& path) {
    // Takes the parent's fields from the same JSON object, mirroring WriteFields.
    if (type.parent) ReadFields(in, type.toParent(object), type.parent(), context, path);
    for (const Reflect::Field& field : type.fields) {
        auto member = in.find(field.name);
        // A missing member leaves the field at its current value, so defaults set beforehand
        // survive. Members that match no field are ignored, because the loop runs over the fields
        // and not over the JSON.
        if (member == in.end()) continue;
        ReadAt(*member, field.Address(object), field.Type(), context, Path{&path, &field.name});
    }
}

}  // namespace

std::string MemberPath(const std::string& path, const std::string& member) {
    // An empty path means the root, where a leading dot would be wrong: "a", then "a.b".
    return path.empty() ? member : path + "." + member;
}

std::string IndexPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Where(const std::string& path) { return path.empty() ? "at the root" : "at '" + path + "'"; }

namespace {

// The kind alone decides the cast, so value must really point to an object of the described type;
// nothing here can check that.
Json WriteAt(const void* value, const TypeInfo& type, JsonContext* context, const Path& path) {
    switch (type.kind) {
        case Kind::Bool: return Json(*static_cast<const bool*>(value));
        case Kind::Int: return Json(*static_cast<const int*>(value));
        case Kind::Float: return WriteNumber(WidenFloat(*static_cast<const float*>(value)));
        case Kind::Double: return WriteNumber(*static_cast<const double*>(value));
        case Kind::String: return Json(*static_cast<const std::string*>(value));
        // Enums are stored as numbers, so renaming an enumerator keeps old text readable but
        // renumbering changes its meaning.
        case Kind::Enum: return Json(type.getEnum(value));
        case Kind::Record: {
            // Runs before the fields are read, so the record can bring them up to date first.
            // WriteFields visits parent types without calling their notices.
            if (type.beforeSerialize) Notice(path, "OnBeforeSerialize", [&] { type.beforeSerialize(value); });
            Json out = Json::object();
            WriteFields(out, value, type, context, path);
            return out;
        }
        case Kind::List: {
            Json out = Json::array();
            const TypeInfo& element = type.element();
            const std::size_t n = type.size(value);
            // The at accessor takes a mutable pointer, for reading as well as writing.
            void* list = const_cast<void*>(value);
            for (std::size_t i = 0; i < n; ++i)
                out.push_back(WriteAt(type.at(list, i), element, context, Path{&path, nullptr, i}));
            return out;
        }
        case Kind::Custom:
            if (!context) NoContext(path, type);
            // The context takes the path as a string, so it is rendered here even when nothing
            // fails.
            return context->WriteCustom(value, type, path.Render());
    }
    // Reached only when the kind matches none of the cases above.
    throw JsonError("JSON value " + Where(path.Render()) + " has an unknown kind");
}

// Checks the JSON type before each plain assignment, so a value that does not fit leaves its own
// target untouched.
void ReadAt(const Json& in, void* value, const TypeInfo& type, JsonContext* context, const Path& path) {
    switch (type.kind) {
        case Kind::Bool:
            if (!in.is_boolean()) Mismatch(path, "true or false", in);
            *static_cast<bool*>(value) = in.get<bool>();
            return;
        case Kind::Int:
            *static_cast<int*>(value) = static_cast<int>(ReadInteger(
                in, path, "an integer", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            return;
        case Kind::Float:
        {
            if (!in.is_number()) Mismatch(path, "a number", in);
            const double wide = in.get<double>();
            // Converting a double beyond the float range is undefined behaviour, so it is refused
            // first: 1e39 fails, as the largest float is about 3.4e38.
            if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max()))
                throw JsonError("JSON value " + Where(path.Render()) + " is out of range (got " + Preview(in) + ")");
            *static_cast<float*>(value) = static_cast<float>(wide);
            return;
        }
        case Kind::Double:
            // Whole numbers are accepted too, so 3 reads as 3.0.
            if (!in.is_number()) Mismatch(path, "a number", in);
            *static_cast<double*>(value) = in.get<double>();
            return;
        case Kind::String:
            if (!in.is_string()) Mismatch(path, "a string", in);
            *static_cast<std::string*>(value) = in.get<std::string>();
            return;
        case Kind::Enum:
            type.setEnum(value, ReadInteger(in, path, "an integer (enum)", type.enumMin, type.enumMax));
            return;
        case Kind::Record:
            if (!in.is_object()) Mismatch(path, "an object", in);
            // Fields first, notice second: the record's hook sees all members in place, and does
            // not run if one of them fails.
            ReadFields(in, value, type, context, path);
            if (type.afterDeserialize) Notice(path, "OnAfterDeserialize", [&] { type.afterDeserialize(value); });
            return;
        case Kind::List: {
            if (!in.is_array()) Mismatch(path, "an array", in);
            const TypeInfo& element = type.element();
            // The list takes the JSON array's length before elements are read. Resizing may move
            // the storage, so each element's address is fetched afterwards, inside the loop.
            type.resize(value, in.size());
            for (std::size_t i = 0; i < in.size(); ++i)
                ReadAt(in[i], type.at(value, i), element, context, Path{&path, nullptr, i});
            return;
        }
        case Kind::Custom:
            if (!context) NoContext(path, type);
            context->ReadCustom(in, value, type, path.Render());
            return;
    }
    throw JsonError("JSON value " + Where(path.Render()) + " has an unknown kind");
}

}  // namespace

Json Write(const void* value, const TypeInfo& type, JsonContext* context, const std::string& path) {
    // The root step has no parent and carries the caller's path as prefix, so errors deeper down
    // start from it.
    return WriteAt(value, type, context, Path{nullptr, nullptr, 0, &path});
}

void Read(const Json& in, void* value, const TypeInfo& type, JsonContext* context, const std::string& path) {
    ReadAt(in, value, type, context, Path{nullptr, nullptr, 0, &path});
}

Json Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // nlohmann reports a byte offset (1-based, one past the offending character); lines are what people read.
        std::size_t offset = error.byte == 0 ? 0 : std::min<std::size_t>(error.byte - 1, text.size());
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonError("JSON parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": " + error.what());
    }
}

std::string Dump(const Json& tree, bool pretty) {
    try {
        // The library checks UTF-8 when dumping, not when a string enters the tree, so a bad
        // string surfaces here, where its field path is no longer known.
        return pretty ? tree.dump(4) : tree.dump();
    } catch (const nlohmann::json::type_error& error) {
        throw JsonError(std::string("JSON text cannot be written: ") + error.what());
    }
}

}  // namespace JsonReflect

std::string JsonSerializer::ValueToText(const void* value, const Reflect::TypeInfo& type, bool pretty,
                                        JsonContext* context) {
    return JsonReflect::Dump(JsonReflect::Write(value, type, context), pretty);
}

void JsonSerializer::ValueFromText(std::string_view text, void* value, const Reflect::TypeInfo& type,
                                   JsonContext* context) {
    // Parsing finishes before Read touches the value, so a syntax error leaves it unchanged.
    JsonReflect::Read(JsonReflect::Parse(text), value, type, context);
}

}  // namespace Engine
