#pragma once
// Instance lists: the event code finds objects only through these. One list per object type and
// per object group; each carries both the membership (every committed instance) and the current
// selection (the instances the running event's conditions have kept), as a chain of "next" links
// threaded through the entries, so filtering and looping never allocate.
//
// Entry 0 is a sentinel: its object is the list's default object (so the first instance of an
// empty list is still a usable object) and its next starts the selection chain; 0 ends it.
//
// Each list also keeps where every instance's entry is, so removing an instance finds it at once:
// a room that destroys thousands of objects in one step must not walk the list for each of them.

#include <array>
#include <cstddef>
#include <vector>

#include "runtime/scene/slot_index.h"

class FrameObject;

struct InstanceEntry {
  FrameObject* object = nullptr;
  int next = 0;  // index of the next selected entry; 0 ends the chain
};

class InstanceList {
 public:
  static constexpr int kInitialCapacity = 3;
  static constexpr size_t kReservedEntries = 256;

  InstanceList();

  // Appends the object after the last instance and refreshes the cached first instance. The new
  // entry's next is left for the caller (add_selected extends the all-selected chain).
  void add(FrameObject* object);
  void add_selected(FrameObject* object);
  // Moves the last instance into the removed one's entry; the array never shrinks. An object that
  // is not listed is left alone (returns false).
  bool remove(const FrameObject* object);
  // No instances; the first instance becomes the default object again.
  void reset_to_empty();
  // Installs the default object as entry 0 (and as the first instance while the list is empty).
  void set_default(FrameObject* object);

  int count() const { return count_; }  // entries including the sentinel
  int capacity() const { return static_cast<int>(entries_.size()); }
  int size() const { return count_ - 1; }  // instances
  bool empty() const { return count_ == 1; }
  FrameObject* first() const { return first_; }
  FrameObject* default_object() const { return entries_[0].object; }
  // Instance i in list order, 0-based.
  FrameObject* instance(int i) const { return entries_[static_cast<std::size_t>(i) + 1].object; }
  InstanceEntry& entry(int i) { return entries_[static_cast<std::size_t>(i)]; }
  const InstanceEntry& entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
  InstanceEntry* entries() { return entries_.data(); }

  // --- selection ---
  void select_all();
  bool any_selected() const { return entries_[0].next != 0; }
  int selected_count() const;
  // Keeps the selected instances for which keep(object) is true and unlinks the others; returns
  // how many stayed. Never visits an unselected instance.
  template <class Pred>
  int filter(Pred keep) {
    int prev = 0;
    int kept = 0;
    for (int i = entries_[0].next; i != 0; i = entries_[static_cast<std::size_t>(i)].next) {
      if (keep(entries_[static_cast<std::size_t>(i)].object)) {
        entries_[static_cast<std::size_t>(prev)].next = i;
        prev = i;
        ++kept;
      }
    }
    entries_[static_cast<std::size_t>(prev)].next = 0;
    return kept;
  }
  // The n-th selected instance counting from 0 and cycling; with nothing selected, instance
  // n mod size in list order; null for a list without instances.
  FrameObject* get_nth_selected(int n) const;
  // The partner of the n-th object an action works on: the n-th selected instance, cycling, or
  // the list's default object when there is none.
  FrameObject* paired(int n) const;

  // Walk over the selected instances in chain order.
  class SelectedIterator {
   public:
    SelectedIterator(const InstanceEntry* entries, int index) : entries_(entries), index_(index) {}
    FrameObject* operator*() const { return entries_[index_].object; }
    SelectedIterator& operator++() {
      index_ = entries_[index_].next;
      return *this;
    }
    bool operator!=(const SelectedIterator& other) const { return index_ != other.index_; }

   private:
    const InstanceEntry* entries_;
    int index_;
  };
  struct SelectedRange {
    const InstanceEntry* entries;
    SelectedIterator begin() const { return SelectedIterator(entries, entries[0].next); }
    SelectedIterator end() const { return SelectedIterator(entries, 0); }
  };
  SelectedRange selected() const { return SelectedRange{entries_.data()}; }

 private:
  friend class Frame;
  // Keeps the instances for which keep(object) is true, in their order, all selected.
  template <class Pred>
  void compact(Pred keep) {
    int out = 1;
    for (int i = 1; i < count_; ++i) {
      if (keep(entries_[static_cast<std::size_t>(i)].object)) {
        entries_[static_cast<std::size_t>(out)].object = entries_[static_cast<std::size_t>(i)].object;
        ++out;
      }
    }
    count_ = out;
    select_all();
    refresh_first();
    reindex();
  }
  void refresh_first() { first_ = entries_[count_ > 1 ? 1 : 0].object; }
  void reindex();
  int index_of(const FrameObject* object) const;

  int count_ = 1;
  std::vector<InstanceEntry> entries_;  // size() is the capacity
  FrameObject* first_ = nullptr;
  SlotIndex<const FrameObject*, nullptr> index_;  // object -> entry
  // An object listed twice (nothing in the game does it) makes removal search the list, so the
  // first of its entries goes, as it always did.
  bool has_repeats_ = false;
};

// Saved selections, nested strictly: a save copies a list's entries 0 .. count (one more than it
// holds, which the list always has room for) and a restore copies them back.
class SelectionStack {
 public:
  // Room for the nested saves of a busy room from the start; a room with more objects than that
  // makes the stack grow (once, to the new size) rather than end the game.
  static constexpr int kCapacity = 4096;

  SelectionStack() : entries_(kCapacity) {}

  // Saves the list's selection and returns where the block starts.
  int push(const InstanceList& list);
  // Restores the selection saved at block and releases it with everything saved after it.
  void pop(InstanceList& list, int block);

  int top() const { return top_; }
  int capacity() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<InstanceEntry> entries_;
  int top_ = 0;
};

// Saves a list's selection for the length of a scope, so a filtering event leaves the list as it
// found it.
class ScopedSelection {
 public:
  ScopedSelection(SelectionStack& stack, InstanceList& list)
      : stack_(stack), list_(list), block_(stack.push(list)) {}
  ~ScopedSelection() { stack_.pop(list_, block_); }
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;

 private:
  SelectionStack& stack_;
  InstanceList& list_;
  int block_;
};
