/*
 * Checks ray queries and contact delivery with a live engine host. The fixture supplies the host,
 * Place puts colliders into the world, and most queries follow at once with no step in between, so
 * they must read transforms, mesh data and active states as they stand at the call. The
 * destruction test steps the host after Destroy before it looks again. Contacts are injected
 * directly instead of simulated, and handlers record what reached them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/Lifetime.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

using namespace Engine;

namespace {

class PhysicsRaycastTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so each one gets its own host, and the host
    // exists before the body places its first object.
    Testing::Host host{EngineTest::TestHostOptions()};

    // Creates an object with one component of type T and returns a plain pointer that the test
    // must not delete. No parent is set, so the local position serves as the world position. The
    // layer is an index, not a mask.
    template <class T>
    T* Place(const char* name, Vector3 position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform()->localPosition = position;
        object->layer = layer;
        return object->AddComponent<T>();
    }
};

TEST_F(PhysicsRaycastTest, NearestHitAmongActiveCollidersInTheMask) {
    // The expected distances show the default extents: this box at z = 10 is hit at 9.5 and the
    // sphere at z = 5 at 4.5, so both reach 0.5 from their centres.
    Place<BoxCollider>("box", {0, 0, 10}, LayerMask::NameToLayer("Cube"));
    Place<SphereCollider>("sphere", {0, 0, 5});
    auto* capsule = Place<CapsuleCollider>("capsule", {3, 0, 5});
    capsule->radius = 0.5f;
    capsule->height = 4.0f;  // along y: reaches y = +-2
    // This box, the disabled one and the ignored sphere stand in front of the sphere at z = 5, so
    // letting any of them through would change the nearest hit.
    Place<BoxCollider>("hidden", {0, 0, 2})->gameObject()->SetActive(false);
    Place<BoxCollider>("disabled", {0, 0, 3})->SetEnabled(false);
    Place<SphereCollider>("ignored", {0, 0, 4}, 2);  // "Ignore Raycast"
    auto* room = Place<BoxCollider>("room", {-5, 0, 5});
    // Spans x from -7 to -3, which puts the ray that starts at (-5, 0, 5) inside it. That ray must
    // skip the room and reach the sphere's surface at x = -0.5, 4.5 away.
    room->size = {4, 4, 4};

    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
        std::int32_t mask;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // Queries take a mask with one bit per layer, unlike the index given to Place.
    const std::int32_t cubeOnly = LayerMask::GetMask({"Cube"});
    // With a limit of 3 the ignored sphere, whose surface is at 3.5, is out of reach although
    // AllLayers admits it, and the hidden and disabled boxes at 1.5 and 2.5 must still not count.
    // The capsule is met from above at y = 2, so a ray from y = 10 travels 8.
    const Case cases[] = {
        {"nearest of sphere and box", {{0, 0, 0}, {0, 0, 1}}, 100, Physics::DefaultRaycastLayers, "sphere", 4.5f},
        {"mask keeps only the box", {{0, 0, 0}, {0, 0, 1}}, 100, cubeOnly, "box", 9.5f},
        {"max distance short of everything", {{0, 0, 0}, {0, 0, 1}}, 3.0f, Physics::AllLayers, nullptr, 0},
        {"all layers include Ignore Raycast", {{0, 0, 0}, {0, 0, 1}}, 100, Physics::AllLayers, "ignored", 3.5f},
        {"capsule from above", {{3, 10, 5}, {0, -1, 0}}, 100, Physics::DefaultRaycastLayers, "capsule", 8.0f},
        {"miss beside everything", {{10, 0, 0}, {0, 0, 1}}, 100, Physics::AllLayers, nullptr, 0},
        {"origin inside the room sees past it", {{-5, 0, 5}, {1, 0, 0}}, 100, Physics::DefaultRaycastLayers,
         "sphere", 4.5f},
        {"empty mask", {{0, 0, 0}, {0, 0, 1}}, 100, 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.ray, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        // After a miss there is no collider to read, and the distance in the row means nothing.
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
}

TEST_F(PhysicsRaycastTest, QueriesSeeCurrentTransformsAndForgetDestroyedColliders) {
    auto* box = Place<BoxCollider>("box", {0, 0, 10});
    RaycastHit hit;
    // Moved after creation with no step before the query; the hit at 20 - 0.5 = 19.5 shows that
    // the new position is used.
    box->transform()->localPosition = {0, 0, 20};
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
    EXPECT_EQ(hit.transform(), box->transform());

    Destroy(box->gameObject());
    // After the step the collider reference still held in hit must read as null, and a new query
    // must no longer find the box.
    host.Step();
    EXPECT_TRUE(hit.collider.IsNull());
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsRaycastTest, MeshColliderReadsItsMeshAtQueryTime) {
    auto mesh = std::make_shared<Mesh>("quad");
    auto* collider = Place<MeshCollider>("mesh", {0, 0, 5});
    // The mesh is attached while empty and filled later, so the collider must not rely on a copy
    // made at this point.
    collider->sharedMesh = mesh;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));  // no triangles yet
    const std::vector<Vector3> quad = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    // Both triangles are wound so that (b-a) x (c-a) points to -z. The first ray comes from that
    // side and meets the front.
    const std::vector<std::uint32_t> triangles = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(quad);
    mesh->SetTriangles(std::span<const std::uint32_t>(triangles));
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({{0, 0, 10}, {0, 0, -1}}, hit));  // its back face
}

// Turns the contacts it overrides into text lines, so one comparison covers their kind, their
// other party and their order.
class ContactLog : public SceneComponent, public IContactHandler {
public:
    std::vector<std::string> lines;
    void OnTriggerEnter(Collider& other) override { lines.push_back("trigger enter " + other.gameObject()->name); }
    void OnCollisionExit(const Collision& c) override {
        lines.push_back("collision exit " + c.collider->gameObject()->name);
    }
    void OnTriggerStay2D(Collider2D& other) override { lines.push_back("trigger stay 2D " + other.gameObject()->name); }
};

// Fails on trigger enter only; it does not override the other contact calls.
class Throwing : public SceneComponent, public IContactHandler {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("contact failed"); }
};

TEST_F(PhysicsRaycastTest, InjectedContactsReachEveryHandlerOnTheColliderObject) {
    auto* self = Place<BoxCollider>("self", {});
    auto* other = Place<SphereCollider>("other", {});
    // Sits on the same object as the log and throws on an event the log also records, so the
    // failure of one handler must not keep the event from the others.
    self->gameObject()->AddComponent<Throwing>();
    auto* log = self->gameObject()->AddComponent<ContactLog>();
    auto* disabled = self->gameObject()->AddComponent<ContactLog>();
    disabled->SetEnabled(false);
    auto* self2D = self->gameObject()->AddComponent<BoxCollider2D>();

    Physics::InjectTrigger(ContactPhase::Enter, *self, *other);
    Physics::InjectCollision(ContactPhase::Exit, *self, Collision{Ref<Collider>(other), {}, {}, {}});
    // The same collider plays both parts, which is why the expected line names self.
    Physics::InjectTrigger2D(ContactPhase::Stay, *self2D, *self2D);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"trigger enter other", "collision exit other",
                                                    "trigger stay 2D self"}));
    EXPECT_TRUE(disabled->lines.empty());
    // The exception must not escape from InjectTrigger but end up in the host's log, once, since
    // just one of the three injected contacts makes the handler throw.
    EXPECT_EQ(host.LogLinesContaining("contact failed", LogType::Exception).size(), 1u);
}

}  // namespace
