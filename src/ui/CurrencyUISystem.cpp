/*
 * Releases held-back currency through flying particles. Update makes two passes over the spawners:
 * the first finds the priority that may spawn, the second splits the pending amount over new
 * particles and books it as in flight. Each particle's tween ends in a callback that takes its
 * amount off both the in-flight and the held-back sums, which is what raises the shown value.
 */
#include "ui/CurrencyUISystem.h"

#include <algorithm>
#include <climits>
#include <string>

#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TransformComp.h"
#include "engine/Log.h"
#include "tween/EntityTweenExtensions.h"
#include "tween/TweenRunner.h"
#include "ui/CurrencyComponents.h"
#include "ui/UICurvedMovement.h"

namespace Tavro::UI {
namespace {

// Amounts already in flight are left out so they are not spawned twice: 100 held back with 30
// flying leaves 70.
mpz_class Pending(const CurrencyDataComp& data) { return data.notReadyToBeDisplayed - data.liveParticleValues; }

bool Fits32(const mpz_class& amount) { return amount >= INT_MIN && amount <= INT_MAX; }

}  // namespace

void CurrencyUISystem::Update() {
    // Starting from 0 means a spawner with a negative priority never passes the check in the
    // second pass.
    int highestPriority = 0;
    Q().For([&](CurrencySpawnerComp& spawner) {
        const auto& data = spawner.currencyDataEntity.GetComponent<CurrencyDataComp>();
        if ((sgn(Pending(data)) != 0 || spawner.liveParticles != 0) && spawner.priority > highestPriority)
            highestPriority = spawner.priority;
    });

    Q().For([&](Ecs::Entity spawnerEntity, CurrencySpawnerComp& spawner) {
        // The first pass ignores `pause`, so a paused spawner with work still holds back those of
        // lower priority.
        if (spawner.pause || spawner.priority < highestPriority) return;
        const Ecs::Entity dataEntity = spawner.currencyDataEntity;
        // Read again for each spawner, so a second spawner on the same currency sees what the
        // first has just put in flight.
        mpz_class pending = Pending(dataEntity.GetComponent<CurrencyDataComp>());
        if (!Fits32(pending)) {
            // Converting would fail every frame and stop the whole UI; spawn the largest amount and keep the rest.
            if (!overflowLogged_)
                Engine::Log::Warning("[CurrencyUISystem] Pending amount " + pending.get_str() +
                                     " is beyond the 32-bit range; spawning it in parts");
            overflowLogged_ = true;
            pending = pending > 0 ? INT_MAX : INT_MIN;
        }
        const long a = pending.get_si();
        const long p = spawner.currencyPerCurrencyParticle;
        if (p <= 0) return;
        // A pending amount below p gives 0 and stays pending; a negative one gives 0 or less, so
        // the loop does not run.
        const long n = std::min<long>(a / p, kMaxParticlesPerFrame);
        for (long i = 0; i < n; ++i) {
            const Ecs::Entity particle = EcsOrvex::GameObjectEntityCreation::Instantiate(world(), spawner.prefab.Get());
            Engine::Transform& transform = *particle.GetComponent<EcsOrvex::TransformComp>().transform;
            transform.SetParent(spawner.container.Get(), false);
            const Engine::Vector3 start = spawner.spawnPos->position();
            transform.SetPosition(start);

            const float duration = spawner.movementDuration.Random();
            // The last particle takes what the others leave. With a = 35 and p = 10, n is 3 and
            // the amounts are 10, 10 and 15; with a = 1000 the cap makes n 50 and the last carries
            // 510.
            const mpz_class amount = i == n - 1 ? mpz_class(a - p * (n - 1)) : mpz_class(p);
            // Binding may have added rows: take the currency's slot afresh.
            dataEntity.GetComponent<CurrencyDataComp>().liveParticleValues += amount;
            spawner.liveParticles += 1;

            const Engine::Vector3 target = spawner.targetPos->position();
            auto runner = Tween::EntityTweenExtensions::Tween(particle, false);
            UICurvedMovementExtensions::UIMoveCurved(*runner, duration, *spawner.container, {start.x, start.y},
                                                     {target.x, target.y});
            // Entities and amount are captured by value because the callback outlives this frame,
            // and either entity may be gone by then. Lowering both sums by the same amount leaves
            // Pending unchanged.
            runner->AddCallback([dataEntity, spawnerEntity, amount] {
                if (dataEntity.IsAlive() && dataEntity.HasComponent<CurrencyDataComp>()) {
                    auto& data = dataEntity.GetComponent<CurrencyDataComp>();
                    data.liveParticleValues -= amount;
                    data.notReadyToBeDisplayed -= amount;
                }
                if (spawnerEntity.IsAlive() && spawnerEntity.HasComponent<CurrencySpawnerComp>())
                    spawnerEntity.GetComponent<CurrencySpawnerComp>().liveParticles -= 1;
            });
        }
    });
}

}  // namespace Tavro::UI
