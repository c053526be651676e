// One settled pass of a crowded room: 16 to 200 walkers of the areas' kinds on one long floor
// (game/kit/testing/enemy_room.h), timed pass by pass once the room has settled. The protagonist
// stands where the Level puts him and is healed before every pass, so the crowd's blows never end
// the visit. Beside the time it reports the heap allocations of a pass and the NPCs the room
// holds; the fixture's capture of standard output is switched off, so both are the game's own.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_smoke.h"
#include "bench/counted_allocations.h"
#include "game/kit/testing/enemy_room.h"
#include "game/kit/testing/level_fixture.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

// Passes before measuring, so pools, vectors and the broadphase cells the crowd walks through
// have reached their working size and the crowd its steady number.
constexpr int kSettlePasses = 900;

void BM_CrowdPass(benchmark::State& state) {
  level_test::FixtureOptions options;
  options.check_selections = false;  // the check walks every list: not part of a pass
  options.capture_log = false;
  LevelFixture level(LevelStart::game, options);
  level.step();
  level_test::build_crowd_room(level, static_cast<int>(state.range(0)));
  for (int pass = 1; pass < kSettlePasses; ++pass) {
    level_test::heal_protagonist(level);
    level.step();
  }

  uint64_t allocations = 0;
  int64_t passes = 0;
  for (auto _ : state) {
    level_test::heal_protagonist(level);
    const uint64_t before = bench_heap::allocations_now();
    level.step();
    allocations += bench_heap::allocations_now() - before;
    ++passes;
  }
  state.counters["allocs_per_pass"] =
      benchmark::Counter(passes > 0 ? double(allocations) / double(passes) : 0.0);
  bench_smoke::expect_no_allocations(state, allocations);
  state.counters["npcs"] = benchmark::Counter(double(level.all(type_id::NPC).size()));
}
BENCHMARK(BM_CrowdPass)->ArgName("walkers")->Arg(16)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_smoke::main(argc, argv); }
