// What the bounds test of GridComp's cell access costs: a full board scan through GridComp against the same scan
// over a plain vector of entities indexed x + y * width.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bridge/BridgeComponents.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "ecs/World.h"
#include "game/GameComponents.h"
#include "game/grid/GridComp.h"

using Tavro::Ecs::Entity;

namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 20;

// Before the first world is made.
const bool registered = [] {
    using namespace Tavro;
    Ecs::TypeManager::Register(
        Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents, Game::GameComponents>{});
    return true;
}();

struct Board {
    Board() {
        grid.gridContainer = std::make_shared<Tavro::Grid::GridContainer<Entity>>(
            Tavro::Grid::GridDescription{{kWidth, kHeight}, {1.0f, 1.0f}});
        grid.InitializeCells();
        plain.assign(kWidth * kHeight, Entity::Null);
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; ++x) {
                const Entity e = world.CreateEntity();
                grid.SetCell(e, x, y);
                plain[static_cast<std::size_t>(x + y * kWidth)] = e;
            }
    }
    Tavro::Ecs::World world{256};
    Tavro::Grid::GridComp grid;
    std::vector<Entity> plain;
};

// Reads one row before and two beyond the board as the window scans may, which the plain array cannot do.
void BM_GridCompScan(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        int occupied = 0;
        for (int y = -1; y < kHeight + 2; ++y)
            for (int x = 0; x < kWidth; ++x) occupied += board.grid.IsEmpty(x, y) ? 0 : 1;
        benchmark::DoNotOptimize(occupied);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * (kHeight + 3));
}

void BM_GridCompScanBaseline(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        int occupied = 0;
        for (int y = -1; y < kHeight + 2; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = y >= 0 && y < kHeight;
                occupied += inside && !board.plain[static_cast<std::size_t>(x + y * kWidth)].IsNull() ? 1 : 0;
            }
        benchmark::DoNotOptimize(occupied);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * (kHeight + 3));
}

}  // namespace

BENCHMARK(BM_GridCompScan);
BENCHMARK(BM_GridCompScanBaseline);
