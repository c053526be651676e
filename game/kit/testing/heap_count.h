#pragma once
// Heap allocations of the main thread, counted through the sanitizer runtime's allocation hooks,
// for the tests that check a settled Level pass allocates nothing. Only the sanitized test build
// has the hooks (`HeapCount::available()`; such tests skip elsewhere); a benchmark, built
// optimised without them, replaces the global operator new and reports each allocation through
// `note_allocation`, so it counts the same way. The audio and stream threads are not counted: they
// have their own rules. With QV_HEAP_TRACE set in the environment, each counted allocation prints
// its stack (in the sanitized build), which tells where a pass allocates.

#include <cstdint>
#include <functional>

namespace level_test {

class LevelFixture;

class HeapCount {
 public:
  static bool available();
  // One allocation on the calling thread, from a replaced global operator new; from its first
  // call on, the counter is available without the sanitizer's hooks.
  static void note_allocation();
  // Installs the hooks on first use (they stay for the process, idle outside `of`).
  HeapCount();
  ~HeapCount();
  HeapCount(const HeapCount&) = delete;
  HeapCount& operator=(const HeapCount&) = delete;

  // The allocations fn makes on this thread.
  uint64_t of(const std::function<void()>& fn);

  // Steps `passes` passes (pass n with the control bits controls(n), n counting on from `pass`)
  // and expects none to allocate at all.
  void expect_passes_allocate_nothing(LevelFixture& level, int& pass, int passes,
                                      const std::function<int(int)>& controls);
};

// The fixture's own work around a pass or a call (capturing standard output, the selection
// checks, the sounds' record) is not the game's: it is left out of the count for the life of the
// object, so a count is exactly what the game's code allocated.
class HeapCountPause {
 public:
  HeapCountPause();
  ~HeapCountPause();
  // Whether the fixture's own work is running on this thread: a benchmark's own counter leaves it
  // out in the same way.
  static bool active();
  HeapCountPause(const HeapCountPause&) = delete;
  HeapCountPause& operator=(const HeapCountPause&) = delete;
};

}  // namespace level_test
