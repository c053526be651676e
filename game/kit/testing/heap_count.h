#pragma once
// Heap allocations of the main thread, counted through the sanitizer runtime's allocation hooks,
// for the tests that check a settled Level pass allocates nothing. Only the sanitized test build
// can count (`HeapCount::available()`; such tests skip elsewhere); the benchmark
// bench/level_pass_bench counts the same in an optimised build. The audio and stream threads are
// not counted: they have their own rules.

#include <cstdint>
#include <functional>

namespace level_test {

class LevelFixture;

class HeapCount {
 public:
  static bool available();
  // Installs the hooks for the life of the object.
  HeapCount();
  ~HeapCount();
  HeapCount(const HeapCount&) = delete;
  HeapCount& operator=(const HeapCount&) = delete;

  // The allocations fn makes on this thread.
  uint64_t of(const std::function<void()>& fn);

  // Steps `passes` passes (pass n with the control bits controls(n), n counting on from `pass`)
  // and expects none to allocate, beyond what the fixture's own capture of standard output
  // allocates around every pass (measured first with an empty call).
  void expect_passes_allocate_nothing(LevelFixture& level, int& pass, int passes,
                                      const std::function<int(int)>& controls);
};

}  // namespace level_test
