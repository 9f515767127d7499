/*
 * Checks how reflected records turn into JSON text and back, by exact output strings, field values
 * and the paths named in error messages. Most cases start from Sample(), write it with ToText or
 * change it with Overwrite, and compare fields afterwards, so the expected strings depend on the
 * field lists given to ENGINE_REFLECT. A parameterised suite feeds one wrong value at a time and
 * looks for its path in the JsonError. The last part describes Handle as a custom type, whose
 * reading and writing is handed to a JsonContext passed along with the call.
 */
#include "engine/JsonSerializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JsonReflect.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace {

using Engine::JsonError;
using Engine::JsonSerializer;
using ::testing::HasSubstr;

// The gap before Auto matters: the expected text holds 7, which proves that the underlying number
// is written and not the position of the enumerator, which would be 2.
enum class Mode { Off = 0, On = 1, Auto = 7 };

// Pairs an int with a float, so that number rules can be tested both in a nested record and inside
// a list.
struct Point {
    int x = 0;
    float y = 0.0f;
    ENGINE_REFLECT(Point, x, y)
};

// The order of names in ENGINE_REFLECT is the order of members in the expected texts, so
// reordering the list breaks the string comparisons. Name and number have defaults other than
// empty and zero, which makes an untouched field recognisable.
struct Level {
    std::string name = "first";
    int number = 1;
    bool unlocked = false;
    double score = 0.0;
    Mode mode = Mode::Off;
    Point origin;
    std::vector<Point> path;
    std::vector<std::string> tags;
    ENGINE_REFLECT(Level, name, number, unlocked, score, mode, origin, path, tags)
};

// Lists only its own field. The members of Level still appear in the text, ahead of extra, because
// the base record contributes its own list.
struct Tagged : Level {
    int extra = 9;
    ENGINE_REFLECT(Tagged, extra)
};

Level Sample() {
    Level level;
    level.name = "Cave \"7\"";
    level.number = -3;
    level.unlocked = true;
    level.score = 2.25;
    level.mode = Mode::Auto;
    level.origin = {4, 0.1f};
    level.path = {{1, 1.5f}, {2, -0.25f}};
    level.tags = {"a", "b"};
    return level;
}

// Floats are compared exactly, without tolerance, so a round trip has to bring back the same
// value.
void ExpectSame(const Level& a, const Level& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.unlocked, b.unlocked);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.origin.x, b.origin.x);
    EXPECT_EQ(a.origin.y, b.origin.y);
    // The loop indexes both lists by the size of the first, so unequal sizes must stop here.
    // ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(a.path.size(), b.path.size());
    for (std::size_t i = 0; i < a.path.size(); ++i) {
        EXPECT_EQ(a.path[i].x, b.path[i].x);
        EXPECT_EQ(a.path[i].y, b.path[i].y);
    }
    EXPECT_EQ(a.tags, b.tags);
}

TEST(JsonSerializerTest, NestedRecordRoundTripsCompactInDeclarationOrder) {
    const std::string text = JsonSerializer::ToText(Sample());
    // The float 0.1f must come out as 0.1. Widened to double and printed in full it would be
    // 0.10000000149011612.
    EXPECT_EQ(text,
              R"({"name":"Cave \"7\"","number":-3,"unlocked":true,"score":2.25,"mode":7,"origin":{"x":4,"y":0.1},)"
              R"("path":[{"x":1,"y":1.5},{"x":2,"y":-0.25}],"tags":["a","b"]})");
    ExpectSame(JsonSerializer::FromText<Level>(text), Sample());
}

TEST(JsonSerializerTest, IndentedFormUsesFourSpacesAndBaseFieldsFirst) {
    Tagged tagged;
    tagged.path = {{1, 2.0f}};
    const std::string text = JsonSerializer::ToText(tagged, true);
    // Whole floating-point values keep a ".0" (score is 0.0, y is 2.0) while ints have none. An
    // empty list stays on one line as [], whereas a filled one puts each element on its own lines,
    // one level deeper.
    EXPECT_EQ(text, "{\n"
                    "    \"name\": \"first\",\n"
                    "    \"number\": 1,\n"
                    "    \"unlocked\": false,\n"
                    "    \"score\": 0.0,\n"
                    "    \"mode\": 0,\n"
                    "    \"origin\": {\n"
                    "        \"x\": 0,\n"
                    "        \"y\": 0.0\n"
                    "    },\n"
                    "    \"path\": [\n"
                    "        {\n"
                    "            \"x\": 1,\n"
                    "            \"y\": 2.0\n"
                    "        }\n"
                    "    ],\n"
                    "    \"tags\": [],\n"
                    "    \"extra\": 9\n"
                    "}");
    // ExpectSame takes Level references and so sees only the base fields; extra needs its own
    // check.
    Tagged back = JsonSerializer::FromText<Tagged>(text);
    ExpectSame(back, tagged);
    EXPECT_EQ(back.extra, 9);
}

TEST(JsonSerializerTest, MissingMembersKeepValuesUnknownOnesAreIgnoredAnyOrderAndLayout) {
    Level level = Sample();
    // The text has blanks around the braces, a blank before a colon and a line break between
    // members. The unknown member holds a nested list and object, so skipping it means skipping a
    // whole subtree.
    JsonSerializer::Overwrite(R"(  { "unknown": [1, {"x": true}],
                                     "number" : 12 ,"origin": {"y": 3} } )", level);
    EXPECT_EQ(level.number, 12);
    // A nested record is merged: origin was {4, 0.1}, the text gives only y, and x stays 4.
    EXPECT_EQ(level.origin.x, 4);
    EXPECT_EQ(level.origin.y, 3.0f);  // an integer is a fine float
    EXPECT_EQ(level.name, Sample().name);
    EXPECT_EQ(level.path.size(), 2u);

    // Works on the record left by the first call, whose path still has two points. The old first
    // point had x = 1, so a 0 afterwards can only come from a new element.
    JsonSerializer::Overwrite(R"({"path":[{"y":1}]})", level);
    ASSERT_EQ(level.path.size(), 1u);
    EXPECT_EQ(level.path[0].x, 0);  // a list is replaced by fresh elements, not merged into the old ones
}

// One rejected text and the piece of message it must produce. The quotes belong to the expected
// path: 'origin' with its closing quote does not match a message about 'origin.x'.
struct Mismatch {
    const char* text;
    const char* path;
};

class JsonSerializerMismatchTest : public ::testing::TestWithParam<Mismatch> {};

// Each parameter runs as a separate test on a new Level. FAIL returns from the test if no
// exception came, and an exception of another type is not caught here, so it fails the test as
// well.
TEST_P(JsonSerializerMismatchTest, IsRejectedWithThePathInTheMessage) {
    Level level;
    try {
        JsonSerializer::Overwrite(GetParam().text, level);
        FAIL() << "accepted " << GetParam().text;
    } catch (const JsonError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().path)) << error.what();
    }
}

// The int limits are tested one step outside: 2147483647 is the largest int, so 2147483648 is the
// first to be refused, and -2147483649 is the first below -2147483648. The value 1e300 is a valid
// double, but a float ends near 3.4e38. List positions in paths count from zero, so the second
// point is path[1].
INSTANTIATE_TEST_SUITE_P(
    Types, JsonSerializerMismatchTest,
    ::testing::Values(Mismatch{R"({"number":1.5})", "'number'"},        // float into int
                      Mismatch{R"({"number":1.0})", "'number'"},        // even an integral float
                      Mismatch{R"({"number":true})", "'number'"},       // bool into int
                      Mismatch{R"({"number":"1"})", "'number'"},
                      Mismatch{R"({"number":2147483648})", "'number'"},  // out of the int range
                      Mismatch{R"({"number":-2147483649})", "'number'"},
                      Mismatch{R"({"unlocked":1})", "'unlocked'"},
                      Mismatch{R"({"score":"2"})", "'score'"},
                      Mismatch{R"({"score":null})", "'score'"},
                      Mismatch{R"({"name":5})", "'name'"},
                      Mismatch{R"({"mode":1.5})", "'mode'"},
                      Mismatch{R"({"origin":[1,2]})", "'origin'"},
                      Mismatch{R"({"origin":{"x":0.5}})", "'origin.x'"},
                      Mismatch{R"({"origin":{"y":1e300}})", "'origin.y'"},  // no float holds it
                      Mismatch{R"({"path":[{"x":1},{"x":false}]})", "'path[1].x'"},
                      Mismatch{R"({"tags":"a"})", "'tags'"},
                      Mismatch{R"([1,2])", "at the root"}));

TEST(JsonSerializerTest, TextThatDoesNotParseNamesLineAndColumn) {
    try {
        (void)JsonSerializer::FromText<Level>("{\n  \"number\": 1,\n  \"name\" \"x\"\n}");
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_THAT(error.what(), HasSubstr("line 3, column 12")) << error.what();
    }
    // Empty text is an error and does not yield a default record; content after a complete object
    // is refused too.
    EXPECT_THROW((void)JsonSerializer::FromText<Level>(""), JsonError);
    EXPECT_THROW((void)JsonSerializer::FromText<Level>("{} trailing"), JsonError);
}

TEST(JsonSerializerTest, FloatsUseTheirShortestFormAndNonFiniteBecomeNull) {
    // 16777216 is 2 to the power 24, a large whole float that must still be written in plain
    // digits with ".0" and no exponent.
    Point point{0, 16777216.0f};
    EXPECT_EQ(JsonSerializer::ToText(point), R"({"x":0,"y":16777216.0})");
    // One third has no finite decimal form, so the digits written must be enough to select the
    // same float again.
    point.y = 1.0f / 3.0f;
    EXPECT_EQ(JsonSerializer::FromText<Point>(JsonSerializer::ToText(point)).y, point.y);
    // JSON has no notation for NaN. The text stays parseable with null in its place, though the
    // number itself is lost.
    point.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(JsonSerializer::ToText(point), R"({"x":0,"y":null})");
}

TEST(JsonSerializerTest, InvalidUtf8IsAJsonErrorNotACrash) {
    Level level;
    // The bytes FF and FE never occur in UTF-8. The failure has to surface as JsonError, so
    // callers need to catch just one type for reading and writing.
    level.name = "\xff\xfe";
    EXPECT_THROW((void)JsonSerializer::ToText(level), JsonError);
}

// A map mirrored into two lists around serialization, as authored dictionaries do.
struct Mirrored {
    // Only stored is reflected, so live reaches the text solely through the two hooks. stored is
    // mutable because writing works on a const record, and OnBeforeSerialize must still be able to
    // fill it.
    std::vector<int> live;
    mutable std::vector<int> stored;
    int afterCalls = 0;
    void OnBeforeSerialize() const { stored = live; }
    void OnAfterDeserialize() {
        live = stored;
        ++afterCalls;
    }
    ENGINE_REFLECT(Mirrored, stored)
};

// The hook order is what counts. If stored were read before OnBeforeSerialize ran, the text would
// be an empty list; if OnAfterDeserialize ran before the fields were filled, live would stay
// empty. The counter shows that reading calls the hook exactly once.
TEST(JsonSerializerTest, RecordsGetTheirSerializationNotices) {
    Mirrored value;
    value.live = {3, 1};
    EXPECT_EQ(JsonSerializer::ToText(value), R"({"stored":[3,1]})");
    Mirrored back = JsonSerializer::FromText<Mirrored>(R"({"stored":[5]})");
    EXPECT_EQ(back.live, (std::vector<int>{5}));
    EXPECT_EQ(back.afterCalls, 1);
}

struct Pose {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Color tint;
    Engine::Rect area;
    std::vector<Engine::Vector2Int> cells;
    ENGINE_REFLECT(Pose, position, rotation, tint, area, cells)
};

// The maths types carry their own field lists, so they nest like other records, and Rect uses
// width and height as member names. Integer rules reach into them as well: a cell with x = 0.5 is
// refused.
TEST(JsonSerializerTest, MathsValuesAreObjectsOfTheirFields) {
    Pose pose{{1, 2.5f, -3}, {0, 0, 0, 1}, {1, 0.5f, 0, 1}, {0, 0, 64, 32}, {{2, 3}}};
    const std::string text = JsonSerializer::ToText(pose);
    EXPECT_EQ(text, R"({"position":{"x":1.0,"y":2.5,"z":-3.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
                    R"("tint":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},"area":{"x":0.0,"y":0.0,"width":64.0,"height":32.0},)"
                    R"("cells":[{"x":2,"y":3}]})");
    Pose back = JsonSerializer::FromText<Pose>(text);
    EXPECT_EQ(back.position.y, 2.5f);
    EXPECT_EQ(back.rotation.w, 1.0f);
    EXPECT_EQ(back.area.width, 64.0f);
    ASSERT_EQ(back.cells.size(), 1u);
    EXPECT_EQ(back.cells[0].y, 3);
    EXPECT_THROW((void)JsonSerializer::FromText<Pose>(R"({"cells":[{"x":0.5}]})"), JsonError);
}

struct Handle {
    int id = 0;
};

}  // namespace

// The unnamed namespace is closed around this specialization because a template can be specialised
// only in a namespace that encloses it. It must also stand before the first use that would
// instantiate the general template for Handle, hence its place ahead of Linked.
template <>
struct Engine::Reflect::TypeInfoFor<Handle> {
    static const TypeInfo& Get() {
        // The static local is built on the first call, and later calls return a reference to the
        // same object.
        static const TypeInfo info = MakeCustomType<Handle>("Handle", "ref");
        return info;
    }
};

namespace {

struct Linked {
    Handle target;
    ENGINE_REFLECT(Linked, target)
};

// Reads {"ref": n} into a Handle; what a scene loader's context does before resolving.
class RefContext : public Engine::JsonContext {
public:
    // The value arrives as an untyped pointer and is cast without a look at the type argument.
    // That holds because Handle is the only custom type read through this context.
    void ReadCustom(const Engine::Json& in, void* value, const Engine::Reflect::TypeInfo&,
                    const std::string& path) override {
        // Checking first turns a missing key into a JsonError that names the path; the lookup
        // below works on a const value and cannot add the key.
        if (!in.is_object() || !in.contains("ref")) throw JsonError("bad reference at '" + path + "'");
        static_cast<Handle*>(value)->id = in["ref"].get<int>();
    }
    Engine::Json WriteCustom(const void* value, const Engine::Reflect::TypeInfo&, const std::string&) override {
        // The doubled braces make an object with one member, {"ref": 12} for id 12, as the
        // expected text confirms.
        return Engine::Json{{"ref", static_cast<const Handle*>(value)->id}};
    }
};

// The same context serves both directions. Without one, as in the FromText call at the end, a
// custom member cannot be read, and the error names it.
TEST(JsonSerializerTest, CustomKindsGoThroughTheContext) {
    RefContext context;
    Linked linked;
    Engine::JsonSerializer::ValueFromText(R"({"target":{"ref":12}})", &linked, Engine::Reflect::TypeOf<Linked>(),
                                          &context);
    EXPECT_EQ(linked.target.id, 12);
    EXPECT_EQ(Engine::JsonSerializer::ValueToText(&linked, Engine::Reflect::TypeOf<Linked>(), false, &context),
              R"({"target":{"ref":12}})");
    try {
        (void)JsonSerializer::FromText<Linked>(R"({"target":{"ref":1}})");
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_THAT(error.what(), HasSubstr("'target'"));
    }
}

}  // namespace
