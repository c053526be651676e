// One pass of the Level frame once it has settled: the Level built by the event-code fixture,
// stepped a few hundred passes so first-run work (cache slots, pools, vectors reaching their
// working size) is done, then timed pass by pass. Beside the time per pass it reports the heap
// allocations one pass makes, counted by the replaced global operator new below; a settled pass
// should make none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "game/kit/testing/enemy_room.h"
#include "game/kit/testing/level_fixture.h"
#include "runtime/platform/control_bindings.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

// Relaxed is enough: the count is read on the main thread between passes, and worker threads
// (audio, streaming) only add to it.
std::atomic<uint64_t> g_allocations{0};

void* counted_alloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void* counted_aligned_alloc(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}

// Passes run before measuring, so one-time work does not count as per-pass work: three rounds of
// the scripted play (the first starts mid-room; three rounds are a whole period of the jumps'
// cadence), so the broadphase cells the protagonist's sprites run through have reached their
// working size.
constexpr int kSettlePasses = 720;

// The pass in which script 3 presses the pause control (past the start of the visit, when pausing
// is refused).
constexpr int64_t kPausePass = 30;

// The controls of pass n: idle (argument 0), a scripted round of play (arguments 1 and 2),
// running right and left in two-second stretches with a jump every half second and a button tap
// now and then, so the movement, jump and action paths run too, or the pause menu opened and left
// open (argument 3). Argument 2 plays in a room of enemies with the tremors cycling
// (game/kit/testing/enemy_room.h).
int controls_for(int script, int64_t pass) {
  if (script == 0) return 0;
  if (script == 3) return pass == kPausePass ? control_bit::button_80 : 0;
  const int64_t t = pass % 240;
  int bits = t < 120 ? control_bit::right : control_bit::left;
  if (pass % 30 < 6) bits |= control_bit::button_10;
  if (pass % 90 == 45) bits |= control_bit::button_20;
  return bits;
}

uint64_t allocations_now() { return g_allocations.load(std::memory_order_relaxed); }

void BM_LevelPass(benchmark::State& state) {
  const int script = static_cast<int>(state.range(0));
  level_test::FixtureOptions options;
  options.check_selections = false;  // the check walks every list: not part of a pass
  LevelFixture level(LevelStart::game, options);
  if (script == 2) {
    level.step();
    level_test::build_enemy_room(level);
  }
  int64_t pass = 0;
  for (; pass < kSettlePasses; ++pass) level.step(controls_for(script, pass));
  // The fixture captures standard output around every pass, and the capture allocates on its
  // own; measured here with an empty captured call, it is taken out of the pass's count.
  const uint64_t capture_start = allocations_now();
  level.call([] {});
  const uint64_t capture_allocations = allocations_now() - capture_start;

  uint64_t allocations = 0;
  int64_t passes = 0;
  for (auto _ : state) {
    const uint64_t before = allocations_now();
    level.step(controls_for(script, pass++));
    const uint64_t made = allocations_now() - before;
    allocations += made > capture_allocations ? made - capture_allocations : 0;
    ++passes;
  }
  state.counters["allocs_per_pass"] =
      benchmark::Counter(passes > 0 ? double(allocations) / double(passes) : 0.0);
  state.counters["capture_allocs"] = benchmark::Counter(double(capture_allocations));
}
BENCHMARK(BM_LevelPass)->ArgName("play")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

void* operator new(std::size_t size) { return counted_alloc(size); }
void* operator new[](std::size_t size) { return counted_alloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) { return counted_aligned_alloc(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return counted_aligned_alloc(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
