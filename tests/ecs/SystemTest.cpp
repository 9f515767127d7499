/*
 * Exercises the three things a system relies on: the manager that creates it on demand, the
 * objects injected into its world, and the entity constructors registered for sets of components.
 * The manager makes a system on the first Get of its exact type, wires it, announces it to
 * subscribers and returns the same instance from then on. Constructors run when CreateWith places
 * a new entity in a matching archetype, and a system reaches them through C().
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "ecs/CreateEntityExtensions.h"
#include "ecs/EntityConstructors.h"
#include "ecs/SystemBase.h"
#include "ecs/SystemManager.h"

using namespace Tavro::Ecs;

namespace {

using A = NumComp<2>;
using B = NumComp<3>;

struct MoveSystem : SystemBase {
    int moves = 0;
};
// Adds nothing to its base, so the tests can tell the two apart only by exact type.
struct DerivedMoveSystem : MoveSystem {};
struct OtherSystem : SystemBase {};

struct Settings {
    virtual ~Settings() = default;
    int level = 0;
};
struct DerivedSettings : Settings {};

TEST(SystemManager, OneInstancePerExactTypeAnnouncedOnce) {
    World world(64);
    SystemManager manager(world);
    std::vector<SystemBase*> announced;
    manager.onNewSystem.Subscribe([&](SystemBase& s) {
        EXPECT_EQ(s.systemManager, &manager) << "wired before the announcement";
        announced.push_back(&s);
    });
    MoveSystem& first = manager.Get<MoveSystem>();
    MoveSystem& again = manager.Get<MoveSystem>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(&first.world(), &world);
    EXPECT_EQ(&first.Get<MoveSystem>(), &first);
    EXPECT_NE(static_cast<MoveSystem*>(&manager.Get<DerivedMoveSystem>()), &first);
    // The derived system was already made by the check above, so this Get cannot lengthen the list
    // while it is being compared.
    EXPECT_EQ(announced, (std::vector<SystemBase*>{&first, &manager.Get<DerivedMoveSystem>()}));

    int late = 0;
    manager.onNewSystem.Subscribe([&](SystemBase&) { ++late; });
    (void)manager.Get<MoveSystem>();
    (void)manager.Get<OtherSystem>();
    // MoveSystem already exists and is returned without an announcement; only OtherSystem is new,
    // hence 1.
    EXPECT_EQ(late, 1) << "later subscribers miss earlier systems";
    // A system built outside a manager has no world to return.
    EXPECT_THROW((void)MoveSystem().world(), NullReferenceError);
}

TEST(SystemManager, AFailingAnnouncementStoresNothing) {
    World world(64);
    SystemManager manager(world);
    int attempts = 0;
    manager.onNewSystem.Subscribe([&](SystemBase&) {
        // The counter is read before it is raised, so the first announcement throws and later ones
        // pass. A stored but unannounced system would leave the count at 1 after the second Get.
        if (attempts++ == 0) throw std::runtime_error("handler");
    });
    EXPECT_THROW((void)manager.Get<MoveSystem>(), std::runtime_error);
    MoveSystem& made = manager.Get<MoveSystem>();
    EXPECT_EQ(attempts, 2) << "the next Get makes and announces a fresh system";
    EXPECT_EQ(&manager.Get<MoveSystem>(), &made);
}

TEST(SystemManager, AHandlerMayRequestAnotherSystem) {
    World world(64);
    SystemManager manager(world);
    std::vector<std::string> order;
    manager.onNewSystem.Subscribe([&](SystemBase& s) {
        if (dynamic_cast<MoveSystem*>(&s)) {
            // The name is noted before the nested Get. That call runs this same handler for
            // OtherSystem while the outer Get is still in progress, giving "move" and then
            // "other".
            order.push_back("move");
            (void)manager.Get<OtherSystem>();
        } else {
            order.push_back("other");
        }
    });
    MoveSystem& move = manager.Get<MoveSystem>();
    EXPECT_EQ(order, (std::vector<std::string>{"move", "other"}));
    EXPECT_EQ(&manager.Get<MoveSystem>(), &move);
    EXPECT_EQ(order.size(), 2u);
}

TEST(Injection, OneObjectPerExactType) {
    World world(64);
    EXPECT_EQ(world.GetInjection<Settings>(), nullptr);
    // A null pointer still takes the slot of its type: lookups keep returning null, yet the next
    // Inject of Settings fails as a duplicate.
    world.Inject<Settings>(nullptr);
    EXPECT_EQ(world.GetInjection<Settings>(), nullptr);
    try {
        world.Inject(std::make_shared<Settings>());
        // Reached only when nothing was thrown; without it a missing exception would pass
        // unnoticed.
        FAIL() << "a second injection of one type must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: {anonymous}::Settings");
    }
    auto derived = std::make_shared<DerivedSettings>();
    World other(64);
    // The template argument is the key, not the dynamic type of the object, so a lookup by
    // DerivedSettings finds nothing.
    other.Inject<Settings>(derived);
    EXPECT_EQ(other.GetInjection<Settings>(), derived);
    EXPECT_EQ(other.GetInjection<DerivedSettings>(), nullptr);

    SystemManager manager(other);
    EXPECT_EQ(manager.Get<MoveSystem>().GetInjection<Settings>(), derived);
}

TEST(EntityConstructors, RunForEntitiesCreatedIntoMatchingArchetypes) {
    World world(64);
    std::vector<std::string> log;
    // The references point at the stored components, so what the handler writes stays on the
    // entity: a.value of 1 leaves 10 in b.value.
    EntityConstructorWorldExtensions::C(world).For<A, B>([&](Entity e, A& a, B& b) {
        log.push_back("first " + e.ToString());
        a.text = "constructed";
        b.value = a.value * 10;
    });
    const Entity ab = CreateWith(world, A{{}, "", 1}, B{});
    EXPECT_EQ(ab.GetComponent<A>().text, "constructed");
    EXPECT_EQ(ab.GetComponent<B>().value, 10);

    // This is entity 1. It reaches the archetype of A and B by a move, not by creation, which is
    // why the expected log goes from entity 0 to entity 2.
    const Entity gains = CreateEntityExtensions::CreateEntity(world, A{{}, "", 2});
    gains.AddComponent(B{});
    EXPECT_EQ(log.size(), 1u) << "gaining the components later constructs nothing";

    // The order of the type arguments only sets the order of the handler's parameters. This
    // registration also applies to the archetype of A and B that entity 0 already brought into
    // being.
    EntityConstructorWorldExtensions::C(world).For<B, A>([&](Entity, B&, A&) { log.push_back("second"); });
    (void)CreateWith(world, A{{}, "", 3}, B{}, NumComp<4>{});
    (void)CreateWith(world, A{{}, "", 4}, B{});
    // For one entity the handlers run in the order they were registered.
    EXPECT_EQ(log, (std::vector<std::string>{"first Entity 0,0", "first Entity 2,0", "second", "first Entity 3,0",
                                             "second"}));
}

TEST(EntityConstructors, AFactoryKeepsTheBitsOfItsEarlierRegistrations) {
    World world(64);
    int pairs = 0, quads = 0;
    EntityConstructorFactory factory = EntityConstructorWorldExtensions::C(world);
    factory.For<A, B>([&](Entity, A&, B&) { ++pairs; });
    // Called on the same factory, so A and B are still required along with these two. The first
    // entity below lacks them and runs neither handler; the second has all four components and
    // runs both.
    factory.For<NumComp<4>, NumComp<5>>([&](Entity, NumComp<4>&, NumComp<5>&) { ++quads; });
    (void)CreateWith(world, NumComp<4>{}, NumComp<5>{});
    (void)CreateWith(world, A{}, B{}, NumComp<4>{}, NumComp<5>{});
    EXPECT_EQ(pairs, 1);
    EXPECT_EQ(quads, 1);
}

TEST(EntityConstructors, SystemsRegisterThroughC) {
    World world(64);
    SystemManager manager(world);
    MoveSystem& system = manager.Get<MoveSystem>();
    system.C().For<A, B>([&](Entity, A&, B&) { ++system.moves; });
    (void)CreateWith(world, A{}, B{});
    EXPECT_EQ(system.moves, 1);
    int seen = 0;
    system.Q().For([&](A&) { ++seen; });
    EXPECT_EQ(seen, 1);
}

}  // namespace
