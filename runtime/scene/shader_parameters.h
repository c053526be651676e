#pragma once
// Per-object values of a shader effect's parameters: a small fixed map from parameter key to a
// double, filled by the type constructors and by event code, read when the object is drawn.
// Blocks come from one program-wide pool that grows by doubling and never gives memory back,
// so creating and destroying shaded objects in a running frame does not allocate.

#include <cstdint>
#include <memory>
#include <vector>

class ShaderParameters {
 public:
  static constexpr int kSlotCount = 32;
  static constexpr int32_t kFreeKey = -1;

  struct Slot {
    int32_t key;
    double value;
  };

  // Every slot free. Values are left as they are: a free slot's value is never read.
  void clear_keys() {
    for (Slot& s : slots_) s.key = kFreeKey;
  }

  // Stores value under key: the key's own slot when it has one, else the first free slot. Used
  // slots form a prefix, so the first free slot also ends the search. A key beyond the 32 slots
  // is ignored (no type or event uses that many); returns whether the value was stored.
  bool set(int32_t key, double value) {
    double* slot = find_or_add(key, value);
    if (slot == nullptr) return false;
    *slot = value;
    return true;
  }

  // The value slot of key; when absent, a new slot holding initial. Null when the map is full.
  double* find_or_add(int32_t key, double initial) {
    for (Slot& s : slots_) {
      if (s.key == key) return &s.value;
      if (s.key == kFreeKey) {
        s.key = key;
        s.value = initial;
        return &s.value;
      }
    }
    return nullptr;
  }

  // The value of key, or null when the map does not hold it.
  const double* find(int32_t key) const {
    for (const Slot& s : slots_) {
      if (s.key == key) return &s.value;
      if (s.key == kFreeKey) return nullptr;
    }
    return nullptr;
  }
  double get_or(int32_t key, double fallback) const {
    const double* v = find(key);
    return v != nullptr ? *v : fallback;
  }

  // The used slots are slots()[0 .. used_count()).
  int used_count() const {
    int n = 0;
    while (n < kSlotCount && slots_[n].key != kFreeKey) ++n;
    return n;
  }
  const Slot* slots() const { return slots_; }

 private:
  Slot slots_[kSlotCount];
};

// Free stack of parameter blocks. Refills create 32 blocks, then 64, 128, ... in one chunk each;
// the block at the highest address of a new chunk is handed out first, and a freed block is the
// next one handed out.
class ShaderParametersPool {
 public:
  ShaderParameters* pop();
  void push(ShaderParameters* block);

  int free_count() const { return static_cast<int>(free_.size()); }
  int total() const { return total_; }

 private:
  static constexpr int kFirstRefill = 32;

  std::vector<std::unique_ptr<ShaderParameters[]>> chunks_;  // never released during the run
  std::vector<ShaderParameters*> free_;
  int total_ = 0;
  int grow_ = 0;
};

ShaderParametersPool& shader_parameters_pool();

// A block from the program-wide pool with every key free.
ShaderParameters* create_shader_parameters();
// Gives a block back to the pool; null is ignored. Called by the frame object's destructor.
void free_shader_parameters(ShaderParameters* block);
