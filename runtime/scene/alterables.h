#pragma once
// Every frame object carries one Alterables block: the per-instance variables the event code
// reads and writes by slot number. Blocks come from one program-wide pool that grows by doubling
// and never gives memory back, so creating and destroying objects in a running frame costs no
// heap traffic once the pool is warm.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "runtime/scene/value.h"

inline constexpr int kAlterableSlotCount = 64;

struct Alterables {
  std::array<std::string, kAlterableSlotCount> strings;  // alterable strings
  // Alterable values. A plain array: the event code, unoptimised in a Debug build, reads and
  // writes them thousands of times a pass, and indexing it is no call (a std::array's is two).
  double values[kAlterableSlotCount]{};
  std::array<Value, kAlterableSlotCount> cells;          // alterable Values (number or text)
};

class AlterablesPool {
 public:
  // A fresh block: strings empty, values 0.0, cells number 0.
  Alterables* get();
  // Destroys the block's contents and puts it back on the free stack (last in, first out).
  void release(Alterables* block);

  int free_count() const { return static_cast<int>(free_.size()); }
  int total() const { return total_; }
  int next_refill() const { return refill_; }

 private:
  // Raw storage for one block; a block is constructed only while it is handed out.
  struct alignas(Alterables) Slot {
    std::byte bytes[sizeof(Alterables)];
  };

  std::vector<Slot*> free_;
  // Chunks are kept, never freed one by one: blocks from them are recycled for the whole run.
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  int total_ = 0;
  int refill_ = 0;  // size of the next refill: 0 until the first, then 32, 64, 128 ...
};

// The one pool every object draws from. It is never destroyed, so objects released during
// static destruction at exit still have somewhere to go.
AlterablesPool& alterables_pool();

inline Alterables* create_alterables() { return alterables_pool().get(); }
inline void release_alterables(Alterables* block) { alterables_pool().release(block); }
