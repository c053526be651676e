#include "game/kit/testing/heap_count.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "game/kit/testing/level_fixture.h"

// The sanitizer runtime's hooks; weak, so that a build without the sanitizers links.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, size_t),
                                                         void (*on_free)(const volatile void*))
    __attribute__((weak));

namespace level_test {
namespace {

thread_local bool counting = false;
thread_local uint64_t allocations = 0;

void on_malloc(const volatile void*, size_t) {
  if (counting) ++allocations;
}
void on_free(const volatile void*) {}

}  // namespace

bool HeapCount::available() { return __sanitizer_install_malloc_and_free_hooks != nullptr; }

HeapCount::HeapCount() {
  if (available()) __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
}

HeapCount::~HeapCount() {
  if (available()) __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
}

uint64_t HeapCount::of(const std::function<void()>& fn) {
  allocations = 0;
  counting = true;
  fn();
  counting = false;
  return allocations;
}

void HeapCount::expect_passes_allocate_nothing(LevelFixture& level, int& pass, int passes,
                                               const std::function<int(int)>& controls) {
  const uint64_t capture = of([&] { level.call([] {}); });
  ASSERT_GT(capture, 0u) << "the hooks see the capture's allocations";
  for (int i = 0; i < passes; ++i, ++pass) {
    const uint64_t made = of([&] { level.step(controls(pass)); });
    EXPECT_LE(made, capture) << "pass " << pass << " allocated " << made - capture << " times";
  }
}

}  // namespace level_test
