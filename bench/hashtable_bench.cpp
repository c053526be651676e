// Game-state table access as event code does it: cached reads and writes by call site, uncached
// reads with a lower-case key, and the per-pass "insert if absent" of the default-key groups.
#include <benchmark/benchmark.h>

#include "bench/bench_smoke.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"

namespace {

// Leaves 3001 entries: story_flag_number_0 to story_flag_number_2999, each holding its own number,
// and health at 10. Each case calls it before its loop, so the filling is not timed.
void fill(Hashtable& table) {
  for (int i = 0; i < 3000; ++i) table.set_int_if_absent("story_flag_number_" + int_to_text(i), i);
  table.set_int_if_absent("health", 10);
}

void BM_CachedRead(benchmark::State& state) {
  Hashtable table(0, 0, 0);
  fill(table);
  for (auto _ : state) benchmark::DoNotOptimize(table.get_number_cached(HT_SLOT(), "health"));
}
BENCHMARK(BM_CachedRead);

void BM_CachedAdd(benchmark::State& state) {
  Hashtable table(0, 0, 0);
  fill(table);
  // The sum carries over from one iteration to the next: health starts at 10 and gets 1 more each
  // time.
  for (auto _ : state) table.add_int_cached(HT_SLOT(), "health", 1);
}
BENCHMARK(BM_CachedAdd);

void BM_UncachedRead(benchmark::State& state) {
  Hashtable table(0, 0, 0);
  fill(table);
  for (auto _ : state) benchmark::DoNotOptimize(table.get_number("story_flag_number_1234"));
}
BENCHMARK(BM_UncachedRead);

void BM_UncachedReadUpperCase(benchmark::State& state) {
  Hashtable table(0, 0, 0);
  fill(table);
  // The key differs from BM_UncachedRead's only in its capitals, so the gap between the two times
  // is what the capitals cost.
  for (auto _ : state) benchmark::DoNotOptimize(table.get_number("Story_Flag_Number_1234"));
}
BENCHMARK(BM_UncachedReadUpperCase);

void BM_InsertIfAbsentPresentKey(benchmark::State& state) {
  Hashtable table(0, 0, 0);
  fill(table);
  // fill() has already stored 1234 under this key, so the loop times the present-key path and the
  // 0 is not inserted.
  for (auto _ : state) table.set_int_if_absent_cached(HT_SLOT(), "story_flag_number_1234", 0);
}
BENCHMARK(BM_InsertIfAbsentPresentKey);

void BM_NumberToString(benchmark::State& state) {
  double x = 123.456789;
  for (auto _ : state) benchmark::DoNotOptimize(number_to_string(x));
}
BENCHMARK(BM_NumberToString);

}  // namespace

int main(int argc, char** argv) { return bench_smoke::main(argc, argv); }
