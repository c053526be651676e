#pragma once
// Heap allocations counted by replacing the global operators new and delete: include this in
// exactly one file of a benchmark binary and read allocations_now() around what is measured. The
// event-code fixture's own work around a pass (its record of the sounds, say) is left out, as the
// tests' HeapCount leaves it out, so a count is the game's alone.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "game/kit/testing/heap_count.h"

namespace bench_heap {

// Relaxed is enough: the count is read on the main thread between passes, and worker threads
// (audio, streaming) only add to it.
inline std::atomic<uint64_t> allocations{0};

inline uint64_t allocations_now() { return allocations.load(std::memory_order_relaxed); }

inline void count() {
  if (!level_test::HeapCountPause::active()) allocations.fetch_add(1, std::memory_order_relaxed);
}

inline void* counted(std::size_t size) noexcept {
  count();
  return std::malloc(size == 0 ? 1 : size);
}

inline void* counted_aligned(std::size_t size, std::align_val_t align) noexcept {
  count();
  const std::size_t a = static_cast<std::size_t>(align);
  const std::size_t rounded = (size + a - 1) / a * a;
  return std::aligned_alloc(a, rounded == 0 ? a : rounded);
}

inline void* or_throw(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace bench_heap

// Kept out of line: inlined, the compiler would pair a new with a free() and warn.
[[gnu::noinline]] void* operator new(std::size_t size) { return bench_heap::or_throw(bench_heap::counted(size)); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return bench_heap::or_throw(bench_heap::counted(size)); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return bench_heap::counted(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return bench_heap::counted(size); }
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
  return bench_heap::or_throw(bench_heap::counted_aligned(size, align));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align) {
  return bench_heap::or_throw(bench_heap::counted_aligned(size, align));
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
