// Currency: big amounts, particles that carry pending amounts to the display, and the spawner rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "UITestSupport.h"
#include "bridge/TransformComp.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "tween/TweenSystem.h"
#include "ui/CurrencyComponents.h"
#include "ui/CurrencySerialized.h"
#include "ui/CurrencyUISystem.h"
#include "ui/UIComponents.h"

namespace {

using namespace Tavro;
using namespace Tavro::UI;
using Ecs::Entity;

class CurrencyTest : public UITest::UIFixture {
protected:
    Engine::RectTransform& container = Rect("Container", {0, 0, 0});
    Engine::RectTransform& spawnPoint = Rect("Spawn", {-20, -30, 0});
    Engine::RectTransform& target = Rect("Target", {25, 35, 0});
    Entity currency = world->CreateEntity();

    CurrencyTest() {
        currency.AddComponent(CurrencyDataComp{});
        host.Step();
    }

    static Engine::RectTransform& Rect(const char* name, Engine::Vector3 position) {
        auto& rect = dynamic_cast<Engine::RectTransform&>(*Engine::GameObject::CreateWithRect(name)->transform());
        rect.SetPosition(position);
        return rect;
    }
    Entity Spawner(int perParticle, int priority = 0, bool pause = false) {
        CurrencySpawnerComp spawner{};
        spawner.container = &container;
        spawner.spawnPos = &spawnPoint;
        spawner.targetPos = &target;
        spawner.prefab = Engine::Resources::Load("Particle");
        spawner.movementDuration = {0.1f, 0.6f};
        spawner.currencyPerCurrencyParticle = perParticle;
        spawner.priority = priority;
        spawner.currencyDataEntity = currency;
        spawner.pause = pause;
        const Entity e = world->CreateEntity();
        e.AddComponent(spawner);
        return e;
    }
    // Fetched anew on each call: adding a component can move the entity to another archetype, and
    // a reference kept across that would dangle.
    CurrencyDataComp& Data() { return currency.GetComponent<CurrencyDataComp>(); }
    void Spawn() { systems.Get<CurrencyUISystem>().Update(); }
    // One frame of the particles' flight.
    void Fly() {
        host.Step();
        systems.Get<Tween::TweenSystem>().Update();
    }
};

TEST_F(CurrencyTest, PendingAmountFliesInAsParticlesThatEachRaiseTheDisplay) {
    // Of the 100 owned, 25 are not to be shown yet, so the display starts at 75. At 10 per
    // particle that makes 25 / 10 = 2 particles, one of them carrying the remainder as well: 10
    // and 15.
    Data().Init(100, 25);
    const Entity spawner = Spawner(10);
    EXPECT_EQ(Data().DisplayValue(), 75);

    Spawn();
    EXPECT_EQ(spawner.GetComponent<CurrencySpawnerComp>().liveParticles, 2);
    EXPECT_EQ(Data().liveParticleValues, 25);
    // All 25 are already in the air, so a second pass has 25 - 25 = 0 left to send.
    Spawn();
    EXPECT_EQ(spawner.GetComponent<CurrencySpawnerComp>().liveParticles, 2) << "nothing more is pending";

    std::vector<long> rises;
    mpz_class shown = Data().DisplayValue();
    // The frame limit ends the loop even if a particle never arrives.
    for (int frame = 0; frame < 64 && spawner.GetComponent<CurrencySpawnerComp>().liveParticles > 0; ++frame) {
        Fly();
        // Subtracting GMP numbers yields an expression object, so it is turned into an mpz_class
        // before get_si is called.
        if (Data().DisplayValue() != shown) rises.push_back(mpz_class(Data().DisplayValue() - shown).get_si());
        shown = Data().DisplayValue();
    }
    // Arrival order is not part of the rule, so the rises are sorted before comparing.
    std::sort(rises.begin(), rises.end());
    EXPECT_EQ(rises, (std::vector<long>{10, 15}));
    EXPECT_EQ(Data().DisplayValue(), 100);
    EXPECT_EQ(Data().value, 100);
    EXPECT_EQ(Data().liveParticleValues, 0);
}

TEST_F(CurrencyTest, SpawnersThatCannotMakeAParticleSpawnNothing) {
    struct Case {
        int perParticle;
        int pending;
    };
    // 9 is less than one particle's 10; 0 and -5 cannot be used to split an amount, and 0 must not
    // reach a division.
    for (const Case c : {Case{10, 9}, Case{0, 25}, Case{-5, 25}}) {
        Data().Init(0, c.pending);
        const Entity spawner = Spawner(c.perParticle);
        Spawn();
        EXPECT_EQ(spawner.GetComponent<CurrencySpawnerComp>().liveParticles, 0) << c.perParticle;
        EXPECT_EQ(Data().liveParticleValues, 0) << c.perParticle;
        spawner.Destroy();
    }
}

TEST_F(CurrencyTest, OnlyTheHighestActivePriorityIsServedAndPausingStillBlocks) {
    Entity other = world->CreateEntity();
    other.AddComponent(CurrencyDataComp{});
    other.GetComponent<CurrencyDataComp>().Init(0, 20);
    Data().Init(0, 20);
    const Entity low = Spawner(10, 1);
    const Entity high = Spawner(10, 2, true);
    // The two spawners serve different currencies, each with 20 pending, so the block is by
    // priority across currencies and not by a shared amount.
    high.GetComponent<CurrencySpawnerComp>().currencyDataEntity = other;

    Spawn();
    EXPECT_EQ(low.GetComponent<CurrencySpawnerComp>().liveParticles, 0) << "a paused higher spawner blocks";
    high.GetComponent<CurrencySpawnerComp>().pause = false;
    Spawn();
    EXPECT_EQ(high.GetComponent<CurrencySpawnerComp>().liveParticles, 2);
    // The higher spawner has nothing more to send, but its two particles still count as activity
    // and hold the lower one back.
    Spawn();
    EXPECT_EQ(low.GetComponent<CurrencySpawnerComp>().liveParticles, 0) << "its particles are still flying";
}

TEST_F(CurrencyTest, HugePendingAmountsSpawnInBoundedPartsAndLogOnce) {
    const mpz_class huge("1000000000000000000000000000000");
    Data().Init(huge, huge);
    // At one per particle this would need 10^30 particles. A pass takes at most INT_MAX of the
    // amount and at most kMaxParticlesPerFrame particles, with the last particle taking what the
    // others leave.
    const Entity spawner = Spawner(1);
    Spawn();
    EXPECT_EQ(spawner.GetComponent<CurrencySpawnerComp>().liveParticles, CurrencyUISystem::kMaxParticlesPerFrame);
    EXPECT_EQ(Data().liveParticleValues, INT_MAX) << "the last particle carries the rest of this frame's part";
    Spawn();
    // The doubling is done in mpz_class because INT_MAX * 2 overflows int.
    EXPECT_EQ(Data().liveParticleValues, mpz_class(INT_MAX) * 2);
    EXPECT_EQ(host.LogLinesContaining("beyond the 32-bit range", Engine::LogType::Warning).size(), 1u);
}

TEST_F(CurrencyTest, ArrivalAfterTheSpawnerIsGoneStillShowsTheAmount) {
    Data().Init(30, 30);
    const Entity spawner = Spawner(30);
    Spawn();
    spawner.Destroy();
    // liveParticles went with the spawner, so the loop runs a fixed number of frames. The particle
    // has to reach the currency data without its spawner.
    for (int frame = 0; frame < 64; ++frame) Fly();
    EXPECT_EQ(Data().DisplayValue(), 30);
}

TEST_F(CurrencyTest, BigAmountsAreExactAndSurviveArchetypeMoves) {
    const mpz_class big = mpz_class("1000000000000000000000000000000") + 25;
    Data().Init(big, 0);
    currency.AddComponent(CurrencyReferenceComp{});  // moves the entity to another archetype
    EXPECT_EQ(Data().DisplayValue().get_str(), "1000000000000000000000000000025");

    auto& reference = currency.GetComponent<CurrencyReferenceComp>();
    bool first = false;
    // Update returns whether the amount differs from the last one it saw and sets first on the
    // initial call, overwriting whatever the caller passed.
    EXPECT_TRUE(reference.Update(Data().DisplayValue(), first));
    EXPECT_TRUE(first);
    EXPECT_FALSE(reference.Update(Data().DisplayValue(), first)) << "unchanged: no redraw";
    EXPECT_FALSE(first);
}

TEST(CurrencySerializedTest, AmountsAreReadFromDecimalText) {
    CurrencyDataSerialized authoring;
    authoring.value = "1000000000000000000000000000025";
    authoring.notReadyToBeDisplayed = "25";
    const CurrencyDataComp data = authoring.GetComponent();
    // 10^30 + 25 minus the 25 held back leaves 10^30. That is beyond 64 bits, so the amounts are
    // authored and compared as text.
    EXPECT_EQ(data.DisplayValue().get_str(), "1000000000000000000000000000000");
    authoring.value = "12x";
    // Trailing characters are refused; the 12 is not taken on its own.
    EXPECT_THROW((void)authoring.GetComponent(), std::invalid_argument);

    CurrencySpawnerSerialized spawner;
    EXPECT_EQ(spawner.CH_Validate(), std::optional<std::string>("currencyPerCurrencyParticle must be greater than 0"));
}

}  // namespace
