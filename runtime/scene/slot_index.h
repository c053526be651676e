#pragma once
// SlotIndex: where each member of a list stands, so a removal finds it at once instead of walking
// the list. Instance lists index their objects' entries, grids their proxies' places in cells; a
// room that destroys thousands of objects in one step must not walk a list for each of them.
//
// Open addressing with linear probing, at most half full, deletion by backward shift (no
// tombstones). It allocates only when it grows past the most members it has held, as the lists it
// serves do, never when members come and go within that: a settled room allocates nothing.
// kEmpty marks a free slot and is never a member: finding it gives -1, recording or erasing it
// does nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Key, Key kEmpty>
class SlotIndex {
 public:
  // The member's slot, or -1 when it has none.
  int find(Key key) const {
    if (slots_.empty() || key == kEmpty) return -1;
    const Slot& s = slots_[slot_of(key)];
    return s.key == key ? s.index : -1;
  }
  // Records the member's slot; false (and nothing changed) when the member is already recorded.
  bool insert(Key key, int index) {
    if (key == kEmpty) return true;
    if ((used_ + 1) * 2 > slots_.size()) grow();
    Slot& s = slots_[slot_of(key)];
    if (s.key == key) return false;
    s = Slot{key, index};
    ++used_;
    return true;
  }
  // Room for n members without growing: an index sized up front takes nothing from the heap
  // until it holds more than n.
  void reserve(size_t n) {
    size_t size = slots_.empty() ? 16 : slots_.size();
    while (size < n * 2 + 2) size *= 2;
    if (size == slots_.size()) return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    used_ = 0;
    for (const Slot& s : old) {
      if (s.key != kEmpty) insert(s.key, s.index);
    }
  }
  void update(Key key, int index) {
    if (slots_.empty() || key == kEmpty) return;
    Slot& s = slots_[slot_of(key)];
    if (s.key == key) s.index = index;
  }
  void erase(Key key) {
    if (slots_.empty() || key == kEmpty) return;
    const size_t mask = slots_.size() - 1;
    size_t hole = slot_of(key);
    if (slots_[hole].key != key) return;
    // Every later slot of the probe run whose home does not lie cyclically in (hole, j] moves into
    // the hole, so no search stops early at a gap.
    for (size_t j = (hole + 1) & mask; slots_[j].key != kEmpty; j = (j + 1) & mask) {
      const size_t k = home(slots_[j].key);
      const bool stays = hole <= j ? (hole < k && k <= j) : (hole < k || k <= j);
      if (stays) continue;
      slots_[hole] = slots_[j];
      hole = j;
    }
    slots_[hole] = Slot{};
    --used_;
  }
  void clear() {
    if (used_ == 0) return;
    for (Slot& s : slots_) s = Slot{};
    used_ = 0;
  }
  // Empty, and its slots given back.
  void release() {
    slots_ = {};
    used_ = 0;
  }
  size_t size() const { return used_; }

 private:
  struct Slot {
    Key key = kEmpty;
    int index = 0;
  };
  static uint64_t bits(const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) >> 4; }
  static uint64_t bits(uint64_t v) { return v; }
  size_t home(Key key) const {
    return static_cast<size_t>((bits(key) * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  // The member's slot, or the empty slot where it would go.
  size_t slot_of(Key key) const {
    const size_t mask = slots_.size() - 1;
    size_t i = home(key);
    while (slots_[i].key != kEmpty && slots_[i].key != key) i = (i + 1) & mask;
    return i;
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& s : old) {
      if (s.key != kEmpty) insert(s.key, s.index);
    }
  }

  std::vector<Slot> slots_;  // empty, or a power of two
  size_t used_ = 0;
};
