#include "runtime/scene/instance_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "runtime/platform/log.h"

namespace {

// Growth by 8/5 of the count before the append, as the lists have always grown: a list grows when
// its capacity is less than its count + 2.
constexpr size_t grown_capacity(size_t count) { return (count + 2) * 8 / 5; }

// The first capacity the growth reaches that takes an append at a count of n.
constexpr size_t capacity_for_count(size_t n) {
  size_t capacity = static_cast<size_t>(InstanceList::kInitialCapacity);
  while (capacity < n + 2) capacity = grown_capacity(capacity - 1);
  return capacity;
}

}  // namespace

InstanceList::InstanceList() : entries_(kInitialCapacity) {
  // The storage for a busy room's instances up front: the list's own growth (its capacity) is
  // unchanged, but it takes nothing from the heap until a list holds more than this, its index of
  // where each instance stands included. The index reserved for kReservedEntries holds at least
  // twice as many before it grows, and the entries are reserved as far as the growth step that
  // holds as many: a pass that lists a burst of short-lived objects (a beam's probes, made and
  // destroyed at once, stay listed to the end of the step) still takes nothing.
  entries_.reserve(capacity_for_count(2 * kReservedEntries));
  index_.reserve(kReservedEntries);
}

void InstanceList::add(FrameObject* object) {
  if (capacity() < count_ + 2) entries_.resize(grown_capacity(static_cast<size_t>(count_)));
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
  if (n > capacity() - top_) entries_.resize(std::max(entries_.size() * 2, static_cast<size_t>(top_) + n));
  const int block = top_;
  std::memcpy(&entries_[static_cast<size_t>(block)], &list.entry(0),
              static_cast<size_t>(n) * sizeof(InstanceEntry));
  top_ += n;
  return block;
}

void SelectionStack::pop(InstanceList& list, int block) {
  const int n = list.count() + 1;
  if (block < 0 || block + n > capacity()) return;
  std::memcpy(list.entries(), &entries_[static_cast<size_t>(block)],
              static_cast<size_t>(n) * sizeof(InstanceEntry));
  top_ = block;
}
