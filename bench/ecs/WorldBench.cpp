// World-level benchmarks, each beside a plain structure-of-arrays std::vector loop doing the same work.
// "allocs/iter" counts heap allocations per iteration after a warm-up (steady state must be 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/AllocCounter.h"
#include "ecs/CreateEntityExtensions.h"
#include "ecs/EcsComponents.h"
#include "ecs/Filter.h"
#include "ecs/Tag.h"
#include "ecs/TypeManager.h"
#include "ecs/World.h"

using namespace Tavro::Ecs;
using FilterExtensions::Q;

namespace {

// Deriving from IComponent keeps this an aggregate, but the base comes first in the initialiser.
// That is why values are written Pos{{}, x, y}, with an empty pair of braces for the base.
struct Pos : IComponent {
    float x, y;
};
struct Vel : IComponent {
    float dx, dy;
};
// Carries no data. Its different N values serve to spread entities over different component sets.
template <int N>
struct Flag : IComponent {};
// The component that the churn benchmarks add and remove.
struct Extra : IComponent {
    int value;
};

// Runs the registration as a side effect of initialising a constant, before main starts the
// benchmarks. Component types used with a World below need to be in one of the registered lists.
const bool registered = [] {
    TypeManager::Register(
        ConcatTypeLists<EcsComponents, TypeList<Pos, Vel, Extra, Flag<0>, Flag<1>, Flag<2>, Flag<3>>>{});
    return true;
}();

constexpr int kMillion = 1'000'000;

// Call it after the timed loop, when iterations() is final. The scope has to be opened after the
// warm-up, or first-time allocations would be spread over the result.
void ReportAllocs(benchmark::State& state, const AllocCounter::Scope& scope) {
    state.counters["allocs/iter"] = benchmark::Counter(double(scope.Allocations()) / double(state.iterations()));
}

void Step(Pos& p, const Vel& v) {
    p.x += v.dx;
    p.y += v.dy;
}

// Creates an entity with Pos, then adds Vel and the extra components one by one, left to right.
// The entity therefore passes through the smaller component sets on its way to the final one.
template <class... Cs>
Entity Make(World& world, Cs... values) {
    const Entity e = CreateEntityExtensions::CreateEntity(world, Pos{{}, 0.f, 0.f});
    e.AddComponent(Vel{{}, 1.f, 2.f});
    (e.AddComponent(values), ...);
    return e;
}

// Reads the low four bits as a set of flags: bits 5 adds Flag<0> and Flag<2>. The values 0 to 15
// give 16 different component sets, and 0 adds nothing.
void AddFlags(Entity e, int bits) {
    if (bits & 1) e.AddComponent(Flag<0>{});
    if (bits & 2) e.AddComponent(Flag<1>{});
    if (bits & 4) e.AddComponent(Flag<2>{});
    if (bits & 8) e.AddComponent(Flag<3>{});
}

// ---- For<A,B> over 1M entities --------------------------------------------------------------------------------

void BM_ForTwoComponents(benchmark::State& state) {
    // The number of component sets to spread the million entities over. With 16, each set gets
    // 62,500 entities; with 1, i % 1 is always 0 and no flags are added. AddFlags reads four bits,
    // so values above 16 would not give more sets.
    const int archetypes = static_cast<int>(state.range(0));
    World world(64);
    for (int i = 0; i < kMillion; ++i) AddFlags(Make(world), i % archetypes);
    Q(world).For([](Pos& p, Vel& v) { Step(p, v); });  // warm up: the query exists from here on
    AllocCounter::Scope allocs;
    for (auto _ : state) Q(world).For([](Pos& p, Vel& v) { Step(p, v); });
    ReportAllocs(state, allocs);
    state.SetItemsProcessed(state.iterations() * kMillion);
}

// One Table stands for one component set, with entities dealt out by the same i % archetypes rule.
// The flags hold no data, so they need no column.
void BM_ForTwoComponents_Baseline(benchmark::State& state) {
    const int archetypes = static_cast<int>(state.range(0));
    struct Table {
        std::vector<Pos> pos;
        std::vector<Vel> vel;
    };
    std::vector<Table> tables(static_cast<std::size_t>(archetypes));
    for (int i = 0; i < kMillion; ++i) {
        Table& t = tables[static_cast<std::size_t>(i % archetypes)];
        t.pos.push_back(Pos{{}, 0.f, 0.f});
        t.vel.push_back(Vel{{}, 1.f, 2.f});
    }
    for (auto _ : state) {
        for (Table& t : tables)
            for (std::size_t i = 0; i < t.pos.size(); ++i) Step(t.pos[i], t.vel[i]);
        // Forces the updated positions to count as observed after each pass, so that passes cannot
        // be merged or removed.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}

BENCHMARK(BM_ForTwoComponents)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForTwoComponents_Baseline)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// ---- tagged For: 1M tagged entities, half of them with the tag asked for -----------------------------------------

void BM_ForTagged(benchmark::State& state) {
    Tag::Reset();
    // Both hashes are taken after the reset above, so they belong to the tag state that the
    // entities and the query use.
    const int wanted = Tag::Hash("wanted"), other = Tag::Hash("other");
    World world(64);
    // Odd indices get the wanted tag, so 500,000 entities match.
    for (int i = 0; i < kMillion; ++i) Make(world, TagComp{{}, i % 2 ? wanted : other});
    Q(world, wanted).For([](Pos& p, Vel& v) { Step(p, v); });
    AllocCounter::Scope allocs;
    for (auto _ : state) Q(world, wanted).For([](Pos& p, Vel& v) { Step(p, v); });
    ReportAllocs(state, allocs);
    // Counts all the entities, not just the matching half, so the rate is per entity stored. The
    // baseline counts the same way.
    state.SetItemsProcessed(state.iterations() * kMillion);
}

void BM_ForTagged_Baseline(benchmark::State& state) {
    std::vector<Pos> pos(kMillion, Pos{{}, 0.f, 0.f});
    std::vector<Vel> vel(kMillion, Vel{{}, 1.f, 2.f});
    std::vector<int> tags(kMillion);
    // The tags 1 and 2 stand in for the two hashes and alternate by row, so the loop below tests
    // every row and steps half of them.
    for (int i = 0; i < kMillion; ++i) tags[static_cast<std::size_t>(i)] = i % 2 ? 1 : 2;
    for (auto _ : state) {
        for (std::size_t i = 0; i < pos.size(); ++i)
            if (tags[i] == 1) Step(pos[i], vel[i]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}

BENCHMARK(BM_ForTagged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForTagged_Baseline)->Unit(benchmark::kMillisecond);

// ---- add/remove churn of 100k entities, immediate and deferred --------------------------------------------------

constexpr int kChurn = 100'000;

// Changes components through handles held outside the world, with no query running. All the adds
// finish before the first remove, so the set with Extra fills to 100,000 rows and then drains
// again.
void BM_ChurnImmediate(benchmark::State& state) {
    World world(64);
    std::vector<Entity> entities;
    for (int i = 0; i < kChurn; ++i) entities.push_back(Make(world));
    auto churn = [&] {
        for (Entity e : entities) e.AddComponent(Extra{{}, 1});
        for (Entity e : entities) e.RemoveComponent<Extra>();
    };
    // One untimed round lets the storage for both component sets grow to full size before
    // allocations are counted.
    churn();
    AllocCounter::Scope allocs;
    for (auto _ : state) churn();
    ReportAllocs(state, allocs);
    // Each entity changes its component set twice per round, once for the add and once for the
    // remove.
    state.SetItemsProcessed(state.iterations() * kChurn * 2);
}

// Makes the same changes from inside query callbacks, while the rows are being iterated. No handle
// list is needed, because the queries find the entities.
void BM_ChurnDeferred(benchmark::State& state) {
    World world(64);
    for (int i = 0; i < kChurn; ++i) Make(world);
    auto churn = [&] {
        // The callback takes just the entity, so Include and Exclude do the selecting. Excluding
        // Extra picks the entities that still lack it.
        Q(world).Include<Pos>().Exclude<Extra>().For([](Entity e) { e.AddComponent(Extra{{}, 1}); });
        // The Extra parameter selects the rows here. They exist only once the adds requested in
        // the first query have been applied, so the two statements cannot be swapped.
        Q(world).For([](Entity e, Extra&) { e.RemoveComponent<Extra>(); });
    };
    churn();
    AllocCounter::Scope allocs;
    for (auto _ : state) churn();
    ReportAllocs(state, allocs);
    state.SetItemsProcessed(state.iterations() * kChurn * 2);
}

// Two tables; every row moves to the table with the extra column and back (swap-remove plus append).
void BM_Churn_Baseline(benchmark::State& state) {
    // Both tables share this type; extra stays empty in the plain one.
    struct Table {
        std::vector<Pos> pos;
        std::vector<Vel> vel;
        std::vector<Extra> extra;
    };
    Table plain, extended;
    // Reserves room for all rows in both tables, so moving rows back and forth never reallocates.
    for (Table* t : {&plain, &extended}) t->pos.reserve(kChurn), t->vel.reserve(kChurn), t->extra.reserve(kChurn);
    for (int i = 0; i < kChurn; ++i) plain.pos.push_back({}), plain.vel.push_back({});
    // Appends the row to one table and fills its gap in the other with the last row. withExtra
    // gives the direction: true adds an Extra value on the way to the extended table, false
    // removes one on the way back.
    auto move = [](Table& from, Table& to, bool withExtra, std::size_t row) {
        to.pos.push_back(from.pos[row]);
        to.vel.push_back(from.vel[row]);
        if (withExtra) to.extra.push_back(Extra{{}, 1});
        from.pos[row] = from.pos.back(), from.pos.pop_back();
        from.vel[row] = from.vel.back(), from.vel.pop_back();
        if (!withExtra) from.extra[row] = from.extra.back(), from.extra.pop_back();
    };
    for (auto _ : state) {
        // kChurn - i is the number of rows left in the source table, so the remainder is always a
        // valid row. At i = 60,000 there are 40,000 rows left and row 20,000 moves; at the last
        // step the single row 0 moves.
        for (int i = 0; i < kChurn; ++i) move(plain, extended, true, static_cast<std::size_t>(i % (kChurn - i)));
        for (int i = 0; i < kChurn; ++i) move(extended, plain, false, static_cast<std::size_t>(i % (kChurn - i)));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChurn * 2);
}

BENCHMARK(BM_ChurnImmediate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChurnDeferred)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Churn_Baseline)->Unit(benchmark::kMillisecond);

// ---- create and destroy 1M entities ------------------------------------------------------------------------------

void BM_CreateDestroy(benchmark::State& state) {
    World world(64);
    std::vector<Entity> entities(kMillion);
    // Destroys in the reverse order of creation. Every round ends with no entities from this
    // benchmark left, so the rounds are alike.
    auto cycle = [&] {
        for (int i = 0; i < kMillion; ++i)
            entities[static_cast<std::size_t>(i)] = CreateEntityExtensions::CreateEntity(world, Pos{{}, 1.f, 2.f});
        for (int i = kMillion - 1; i >= 0; --i) entities[static_cast<std::size_t>(i)].Destroy();
    };
    cycle();
    AllocCounter::Scope allocs;
    for (auto _ : state) cycle();
    ReportAllocs(state, allocs);
    // A creation and its matching destruction count together as one item.
    state.SetItemsProcessed(state.iterations() * kMillion);
}

// A generation table with a free list and one column.
void BM_CreateDestroy_Baseline(benchmark::State& state) {
    std::vector<int> generations, freeList, rows;
    std::vector<Pos> pos;
    std::vector<int> handles(kMillion);
    // Everything is reserved up front, so the timed loop does not allocate.
    generations.reserve(kMillion), freeList.reserve(kMillion), rows.reserve(kMillion), pos.reserve(kMillion);
    for (auto _ : state) {
        for (int i = 0; i < kMillion; ++i) {
            int idx;
            // Reuses the index freed last. A free slot holds a negative generation, and negating
            // it makes the slot live with the next number: 0 is stored as -1 when freed, comes
            // back as 1, is freed as -2 and comes back as 2.
            if (!freeList.empty()) idx = freeList.back(), freeList.pop_back(), generations[idx] = -generations[idx];
            else idx = static_cast<int>(generations.size()), generations.push_back(0), rows.push_back(0);
            rows[static_cast<std::size_t>(idx)] = static_cast<int>(pos.size());
            pos.push_back(Pos{{}, 1.f, 2.f});
            handles[static_cast<std::size_t>(i)] = idx;
        }
        for (int i = kMillion - 1; i >= 0; --i) {
            const int idx = handles[static_cast<std::size_t>(i)];
            // Destruction runs backwards, so the row removed is always the last one and rows needs
            // no repair. In any other order, the entity whose row was moved here would need its
            // entry updated.
            pos[static_cast<std::size_t>(rows[idx])] = pos.back();
            pos.pop_back();
            // The complement of a generation of zero or more is negative, which marks the slot as
            // free.
            generations[static_cast<std::size_t>(idx)] = ~generations[static_cast<std::size_t>(idx)];
            freeList.push_back(idx);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}

BENCHMARK(BM_CreateDestroy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateDestroy_Baseline)->Unit(benchmark::kMillisecond);

// ---- a game-scale frame: 50 archetypes, 300 entities, ten filters ------------------------------------------------

template <int N>
struct Kind : IComponent {
    int value;
};
// Initialisers in one source file run in order, so this registration follows the earlier one and
// adds to it.
const bool kindsRegistered = [] {
    TypeManager::Register(TypeList<Kind<0>, Kind<1>, Kind<2>, Kind<3>, Kind<4>, Kind<5>>{});
    return true;
}();

// One system of the frame: steps entities that have the chosen kind and adds up their x. K % 6
// maps ten filters onto six kinds, so filters 6 to 9 repeat kinds 0 to 3.
template <int K>
void FrameFilter(World& world, float& sum) {
    Q(world).Include<Kind<K % 6>>().For([&](Pos& p, Vel& v) {
        Step(p, v);
        sum += p.x;
    });
}

void BM_GameFrame(benchmark::State& state) {
    World world(64);
    // Gives 6 entities to each of the 50 shapes. Shape 49 is binary 110001 and gets kinds 0, 4 and
    // 5; shape 0 gets none, so no filter visits it.
    for (int i = 0; i < 300; ++i) {
        const Entity e = Make(world);
        const int shape = i % 50;  // 50 distinct sets of Kind<0..5> (6 bits, values 0..49)
        if (shape & 1) e.AddComponent(Kind<0>{});
        if (shape & 2) e.AddComponent(Kind<1>{});
        if (shape & 4) e.AddComponent(Kind<2>{});
        if (shape & 8) e.AddComponent(Kind<3>{});
        if (shape & 16) e.AddComponent(Kind<4>{});
        if (shape & 32) e.AddComponent(Kind<5>{});
    }
    float sum = 0;
    // Runs the filters in a fixed order. They share sum, which keeps growing over the frames and
    // gives the work a visible result.
    auto frame = [&] {
        FrameFilter<0>(world, sum), FrameFilter<1>(world, sum), FrameFilter<2>(world, sum);
        FrameFilter<3>(world, sum), FrameFilter<4>(world, sum), FrameFilter<5>(world, sum);
        FrameFilter<6>(world, sum), FrameFilter<7>(world, sum), FrameFilter<8>(world, sum);
        FrameFilter<9>(world, sum);
    };
    // An untimed first frame, so that the one-time cost of setting up the queries stays out of the
    // figures.
    frame();
    AllocCounter::Scope allocs;
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(sum);
    }
    ReportAllocs(state, allocs);
}

void BM_GameFrame_Baseline(benchmark::State& state) {
    // The same entities as SoA columns per shape; each filter walks the shapes holding its kind.
    struct Table {
        // The bit set of kinds held by the table's entities, equal to the table's index.
        int shape;
        std::vector<Pos> pos;
        std::vector<Vel> vel;
    };
    std::vector<Table> tables(50);
    for (int s = 0; s < 50; ++s) tables[static_cast<std::size_t>(s)].shape = s;
    for (int i = 0; i < 300; ++i) {
        Table& t = tables[static_cast<std::size_t>(i % 50)];
        t.pos.push_back(Pos{{}, 0.f, 0.f});
        t.vel.push_back(Vel{{}, 1.f, 2.f});
    }
    float sum = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k)
            for (Table& t : tables) {
                // Picks the tables as the query would: k = 7 tests bit 1, so shape 3 is walked and
                // shape 4 is skipped.
                if (!(t.shape & (1 << (k % 6)))) continue;
                for (std::size_t i = 0; i < t.pos.size(); ++i) {
                    Step(t.pos[i], t.vel[i]);
                    sum += t.pos[i].x;
                }
            }
        benchmark::DoNotOptimize(sum);
    }
}

// The time reported is for a whole frame of ten filters, not per entity.
BENCHMARK(BM_GameFrame);
BENCHMARK(BM_GameFrame_Baseline);

}  // namespace
