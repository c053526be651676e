// A settled Level pass makes no heap allocation: the per-pass paths of every group reuse their
// storage. Counted through the sanitizer's allocation hooks, on the main thread only (the audio
// and stream threads have their own rules), so this runs in the sanitized test build; the
// benchmark bench/level_pass_bench reports the same count in an optimised build.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "game/frames/testing/level_fixture.h"
#include "runtime/platform/control_bindings.h"

// The sanitizer runtime's hooks; weak, so that a build without the sanitizers links and skips.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, size_t),
                                                         void (*on_free)(const volatile void*))
    __attribute__((weak));

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

thread_local bool counting = false;
thread_local uint64_t allocations = 0;

void on_malloc(const volatile void*, size_t) {
  if (counting) ++allocations;
}
void on_free(const volatile void*) {}

// Allocations made by fn on this thread.
template <class Fn>
uint64_t allocations_of(Fn fn) {
  allocations = 0;
  counting = true;
  fn();
  counting = false;
  return allocations;
}

// Passes run first, so one-time work (cache slots, pools and vectors reaching their working size)
// is done before counting.
constexpr int kSettlePasses = 200;
constexpr int kCountedPasses = 120;

// A round of play: running right then left with a jump every half second and a button tap now
// and then, so the movement, jump and action paths run too.
int controls_for(int pass) {
  int bits = pass % 240 < 120 ? control_bit::right : control_bit::left;
  if (pass % 30 < 6) bits |= control_bit::button_10;
  if (pass % 90 == 45) bits |= control_bit::button_20;
  return bits;
}

TEST(LevelPass, ASettledPassAllocatesNothing) {
  if (__sanitizer_install_malloc_and_free_hooks == nullptr) GTEST_SKIP() << "counted in the sanitized build";
  __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
  LevelFixture level(LevelStart::game);
  int pass = 0;
  for (; pass < kSettlePasses; ++pass) level.step(controls_for(pass));
  // The fixture captures standard output around every pass, which allocates on its own: measured
  // with an empty captured call and taken out of each pass's count.
  const uint64_t capture = allocations_of([&] { level.call([] {}); });
  ASSERT_GT(capture, 0u) << "the hooks see the capture's allocations";
  for (int i = 0; i < kCountedPasses; ++i, ++pass) {
    const uint64_t made = allocations_of([&] { level.step(controls_for(pass)); });
    EXPECT_LE(made, capture) << "pass " << pass << " allocated " << made - capture << " times";
  }
  __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
}

}  // namespace
