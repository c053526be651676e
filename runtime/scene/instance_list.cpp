#include "runtime/scene/instance_list.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/platform/log.h"

size_t EntryIndex::home(const FrameObject* object) const {
  // Blocks are at least 16-byte aligned; the multiply spreads the rest over the high bits.
  const uint64_t h = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
}

size_t EntryIndex::slot_of(const FrameObject* object) const {
  const size_t mask = slots_.size() - 1;
  size_t i = home(object);
  while (slots_[i].object != nullptr && slots_[i].object != object) i = (i + 1) & mask;
  return i;
}

int EntryIndex::find(const FrameObject* object) const {
  if (slots_.empty() || object == nullptr) return 0;
  const Slot& s = slots_[slot_of(object)];
  return s.object == object ? s.index : 0;
}

bool EntryIndex::insert(const FrameObject* object, int index) {
  if ((used_ + 1) * 2 > slots_.size()) grow();
  Slot& s = slots_[slot_of(object)];
  if (s.object == object) return false;
  s = Slot{object, index};
  ++used_;
  return true;
}

void EntryIndex::update(const FrameObject* object, int index) {
  if (slots_.empty()) return;
  Slot& s = slots_[slot_of(object)];
  if (s.object == object) s.index = index;
}

void EntryIndex::erase(const FrameObject* object) {
  if (slots_.empty()) return;
  const size_t mask = slots_.size() - 1;
  size_t hole = slot_of(object);
  if (slots_[hole].object != object) return;
  // Backward shift: every later slot of the probe run whose home does not lie cyclically in
  // (hole, j] moves into the hole, so no search stops early at a gap.
  for (size_t j = (hole + 1) & mask; slots_[j].object != nullptr; j = (j + 1) & mask) {
    const size_t k = home(slots_[j].object);
    const bool stays = hole <= j ? (hole < k && k <= j) : (hole < k || k <= j);
    if (stays) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole] = Slot{};
  --used_;
}

void EntryIndex::clear() {
  for (Slot& s : slots_) s = Slot{};
  used_ = 0;
}

void EntryIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  used_ = 0;
  for (const Slot& s : old) {
    if (s.object != nullptr) insert(s.object, s.index);
  }
}

InstanceList::InstanceList() : entries_(kInitialCapacity) {}

void InstanceList::add(FrameObject* object) {
  if (capacity() < count_ + 2) {
    // Growth by 8/5 of the count before the append, as the lists have always grown.
    entries_.resize(static_cast<size_t>(static_cast<unsigned>(count_ + 2) * 8u / 5u));
  }
  entries_[static_cast<size_t>(count_)].object = object;
  if (!has_repeats_ && !index_.insert(object, count_)) has_repeats_ = true;
  ++count_;
  first_ = entries_[1].object;
}

int InstanceList::index_of(const FrameObject* object) const {
  if (!has_repeats_) return index_.find(object);
  for (int i = 1; i < count_; ++i) {
    if (entries_[static_cast<size_t>(i)].object == object) return i;
  }
  return 0;
}

void InstanceList::reindex() {
  index_.clear();
  has_repeats_ = false;
  for (int i = 1; i < count_ && !has_repeats_; ++i) {
    if (!index_.insert(entries_[static_cast<size_t>(i)].object, i)) has_repeats_ = true;
  }
}

void InstanceList::add_selected(FrameObject* object) {
  add(object);
  const int last = count_ - 1;
  entries_[static_cast<size_t>(last)].next = 0;
  entries_[static_cast<size_t>(last) - 1].next = last;
}

bool InstanceList::remove(const FrameObject* object) {
  const int i = index_of(object);
  if (i <= 0 || i >= count_) return false;
  const int last = count_ - 1;
  // The last instance moves into the hole; the hole keeps its own next, which is right for the
  // all-selected chain that holds between events.
  FrameObject* moved = entries_[static_cast<size_t>(last)].object;
  entries_[static_cast<size_t>(i)].object = moved;
  if (!has_repeats_) {
    index_.erase(object);
    if (i != last) index_.update(moved, i);
  }
  entries_[static_cast<size_t>(last) - 1].next = 0;
  count_ = last;
  refresh_first();
  return true;
}

void InstanceList::reset_to_empty() {
  count_ = 1;
  entries_[0].next = 0;
  refresh_first();
  reindex();
}

void InstanceList::set_default(FrameObject* object) {
  entries_[0].object = object;
  refresh_first();
}

void InstanceList::select_all() {
  for (int i = 0; i < count_ - 1; ++i) entries_[static_cast<size_t>(i)].next = i + 1;
  entries_[static_cast<size_t>(count_) - 1].next = 0;
}

int InstanceList::selected_count() const {
  int n = 0;
  for (int i = entries_[0].next; i != 0; i = entries_[static_cast<size_t>(i)].next) ++n;
  return n;
}

FrameObject* InstanceList::get_nth_selected(int n) const {
  if (n < 0) n = 0;
  if (!any_selected()) {
    if (empty()) return nullptr;
    return entries_[static_cast<size_t>(n % size()) + 1].object;
  }
  // n steps along the chain, wrapping from the last selected entry to the first. Stepping
  // n mod k times gives the same entry without walking the chain round and round.
  const int k = selected_count();
  int i = entries_[0].next;
  for (int step = n % k; step > 0; --step) i = entries_[static_cast<size_t>(i)].next;
  return entries_[static_cast<size_t>(i)].object;
}

FrameObject* InstanceList::paired(int n) const {
  FrameObject* partner = get_nth_selected(n);
  return partner != nullptr ? partner : default_object();
}

int SelectionStack::push(const InstanceList& list) {
  const int n = list.count() + 1;
  if (n > kCapacity - top_) {
    log_write_string("Selection stack overflow");
    log_write_char('\n');
    std::exit(1);
  }
  const int block = top_;
  std::memcpy(&entries_[static_cast<size_t>(block)], &list.entry(0),
              static_cast<size_t>(n) * sizeof(InstanceEntry));
  top_ += n;
  return block;
}

void SelectionStack::pop(InstanceList& list, int block) {
  const int n = list.count() + 1;
  if (block < 0 || block + n > kCapacity) return;
  std::memcpy(list.entries(), &entries_[static_cast<size_t>(block)],
              static_cast<size_t>(n) * sizeof(InstanceEntry));
  top_ = block;
}
