#include "game/kit/testing/heap_count.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "game/kit/testing/level_fixture.h"

// The sanitizer runtime's hooks; weak, so that a build without the sanitizers links.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, size_t),
                                                         void (*on_free)(const volatile void*))
    __attribute__((weak));
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace level_test {
namespace {

thread_local bool counting = false;
thread_local int paused = 0;
thread_local uint64_t allocations = 0;
std::atomic<bool> fed_by_operator_new{false};

// With QV_HEAP_TRACE set, every counted allocation prints its stack: where a pass allocates.
bool tracing() {
  static const bool trace = std::getenv("QV_HEAP_TRACE") != nullptr;
  return trace;
}

void count_one() {
  if (!counting || paused != 0) return;
  ++allocations;
  if (tracing() && __sanitizer_print_stack_trace != nullptr) {
    ++paused;  // the trace's own allocations are not the game's
    __sanitizer_print_stack_trace();
    --paused;
  }
}
void on_malloc(const volatile void*, size_t) { count_one(); }
void on_free(const volatile void*) {}

}  // namespace

bool HeapCount::available() {
  return __sanitizer_install_malloc_and_free_hooks != nullptr || fed_by_operator_new.load(std::memory_order_relaxed);
}

void HeapCount::note_allocation() {
  fed_by_operator_new.store(true, std::memory_order_relaxed);
  count_one();
}

// The runtime keeps every pair of hooks it is given (a few at most) and removes none: they are
// installed once for the process, and count only inside `of`.
HeapCount::HeapCount() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr && __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;
  (void)installed;
}

HeapCount::~HeapCount() = default;

uint64_t HeapCount::of(const std::function<void()>& fn) {
  allocations = 0;
  counting = true;
  fn();
  counting = false;
  return allocations;
}

void HeapCount::expect_passes_allocate_nothing(LevelFixture& level, int& pass, int passes,
                                               const std::function<int(int)>& controls) {
  for (int i = 0; i < passes; ++i, ++pass) {
    const uint64_t made = of([&] { level.step(controls(pass)); });
    EXPECT_EQ(made, 0u) << "pass " << pass << " allocated " << made << " times";
  }
}

HeapCountPause::HeapCountPause() { ++paused; }
HeapCountPause::~HeapCountPause() { --paused; }
bool HeapCountPause::active() { return paused != 0; }

}  // namespace level_test
