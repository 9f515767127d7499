/*
 * Checks how the reflection macro and its type descriptions behave on a small class hierarchy, on
 * an enum and on a type with a hand-written description. ENGINE_REFLECT lists a class's own
 * fields, and TypeOf gives the description, which links to the nearest reflected base.
 * ForEachField and FindField follow these links and combine a field with an object's address, so
 * values are reached through untyped pointers. The classes are shaped for this: a private field,
 * an unreflected class in the middle and an empty list.
 */
#include "engine/Reflect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Reflect::Kind;
using Engine::Reflect::TypeInfo;
using Engine::Reflect::TypeOf;

// The short base type and the negative value matter: reading it with the wrong width or sign would
// not give -2.
enum class Shade : short { Light = 1, Dark = -2 };

struct Inner {
    float weight = 0.5f;
    ENGINE_REFLECT(Inner, weight)
};

class Base {
public:
    virtual ~Base() = default;
    int baseValue = 1;

private:
    std::string hidden = "h";  // reflected from a private section: the macro adds no access specifier

    ENGINE_REFLECT(Base, baseValue, hidden)
};

// A non-reflected class in the middle must not hide the reflected base above it.
class Plain : public Base {
public:
    // Has no entry in a field list, so FindField must come back with a null field for it.
    int notListed = 7;
};

class Derived : public Plain {
public:
    bool flag = false;
    std::vector<Inner> items;
    Shade shade = Shade::Light;
    ENGINE_REFLECT(Derived, flag, items, shade)
};

// A second base with its own list: the derived type picks the nearest reflected base, not the furthest.
class MoreDerived : public Derived {
public:
    double extra = 0.0;
    ENGINE_REFLECT(MoreDerived, extra)
};

// An empty list is valid and still gives a record, only one without fields.
struct Empty {
    ENGINE_REFLECT(Empty)
};

// Collects the field names in visiting order. The object is passed as an untyped pointer, so it
// must really be of the described type.
std::vector<std::string> Names(const TypeInfo& type, void* object) {
    std::vector<std::string> names;
    Engine::Reflect::ForEachField(type, object,
                                  [&](const Engine::Reflect::Field& f, void*) { names.push_back(f.name); });
    return names;
}

TEST(ReflectTest, DerivedClassesExtendTheNearestReflectedBaseInDeclarationOrder) {
    MoreDerived value;
    // Base fields come first, then each class's own fields in the order of its macro. The
    // unreflected class between them adds nothing.
    EXPECT_EQ(Names(TypeOf<MoreDerived>(), &value),
              (std::vector<std::string>{"baseValue", "hidden", "flag", "items", "shade", "extra"}));
    Derived derived;
    EXPECT_EQ(Names(TypeOf<Derived>(), &derived),
              (std::vector<std::string>{"baseValue", "hidden", "flag", "items", "shade"}));
    // The parent is stored as a function, not as a description, so the comparison is between
    // function addresses.
    EXPECT_EQ(TypeOf<MoreDerived>().parent, &TypeOf<Derived>);
    EXPECT_EQ(TypeOf<Derived>().parent, &TypeOf<Base>);
    EXPECT_EQ(TypeOf<Base>().parent, nullptr);
    EXPECT_TRUE(TypeOf<Empty>().fields.empty());
    EXPECT_EQ(TypeOf<Empty>().kind, Kind::Record);
}

TEST(ReflectTest, FieldAddressesReachTheMembersThroughTheHierarchy) {
    MoreDerived value;
    value.baseValue = 42;
    value.extra = 2.5;
    value.items.resize(2);

    // The result pairs the field with the address of the member inside this object, so writing
    // through it changes the object itself.
    auto base = Engine::Reflect::FindField(TypeOf<MoreDerived>(), &value, "baseValue");
    ASSERT_NE(base.field, nullptr);
    EXPECT_EQ(base.field->Type().kind, Kind::Int);
    EXPECT_EQ(base.value, &value.baseValue);
    *static_cast<int*>(base.value) = 5;
    EXPECT_EQ(value.baseValue, 5);

    auto extra = Engine::Reflect::FindField(TypeOf<MoreDerived>(), &value, "extra");
    EXPECT_EQ(extra.value, &value.extra);
    EXPECT_EQ(Engine::Reflect::FindField(TypeOf<MoreDerived>(), &value, "notListed").field, nullptr);

    auto items = Engine::Reflect::FindField(TypeOf<MoreDerived>(), &value, "items");
    const TypeInfo& list = items.field->Type();
    ASSERT_EQ(list.kind, Kind::List);
    // List operations also take the untyped address of the vector. The element address equals that
    // of the real element, so no copy is involved.
    EXPECT_EQ(list.size(items.value), 2u);
    EXPECT_EQ(list.at(items.value, 1), &value.items[1]);
    EXPECT_EQ(list.element().kind, Kind::Record);
    EXPECT_EQ(list.element().name, "Inner");
}

TEST(ReflectTest, EnumsReadAndWriteThroughTheirUnderlyingType) {
    const TypeInfo& type = TypeOf<Shade>();
    ASSERT_EQ(type.kind, Kind::Enum);
    // The enum has no macro to name it, so the name comes with its namespace, unlike Inner, whose
    // name is the bare one.
    EXPECT_EQ(type.name, "(anonymous namespace)::Shade");
    Shade shade = Shade::Light;
    EXPECT_EQ(type.getEnum(&shade), 1);
    type.setEnum(&shade, -2);
    EXPECT_EQ(shade, Shade::Dark);
    // The limits are those of the 16 bit signed base type, not the smallest and largest
    // enumerator.
    EXPECT_EQ(type.enumMin, -32768);
    EXPECT_EQ(type.enumMax, 32767);
}

// Carries no field list of its own; its description comes from the specialisation below.
struct Handle {
    int id = 0;
};

}  // namespace

// Stands outside the unnamed namespace, because a template can be specialised only from a
// namespace that encloses it. It must also come before Holder, whose field list uses the type.
template <>
struct Engine::Reflect::TypeInfoFor<Handle> {
    static const TypeInfo& Get() {
        // A function-local static is built once, on first use, so each call returns the same
        // object and references to it stay valid.
        static const TypeInfo info = MakeCustomType<Handle>("Handle", "ref");
        return info;
    }
};

namespace {

struct Holder {
    Handle target;
    ENGINE_REFLECT(Holder, target)
};

TEST(ReflectTest, CustomKindsComeFromASpecialisation) {
    const TypeInfo& field = TypeOf<Holder>().fields.at(0).Type();
    EXPECT_EQ(field.kind, Kind::Custom);
    EXPECT_EQ(field.customKind, "ref");
    // The description holds a pointer to the type_info, so it is dereferenced to compare the types
    // and not the addresses.
    EXPECT_EQ(*field.cppType, typeid(Handle));
}

}  // namespace
