#pragma once
// The event kit: what every event group of the game is written with. Event groups are free
// functions that take the frames object; they find objects through instance lists, narrow those
// lists' selections while they test, and must leave every list fully selected when they are
// done. The kit gives them that discipline in a form that cannot be got wrong (scoped selection
// guards), plus the game's random draw, the memos that make an event fire once per pass or every
// few seconds, access to the call parameters of function groups, and the safe numeric, angle and
// string helpers. Write an event with these; never re-implement one of them locally.
//
// See docs/event-groups.md for how an event group is put together.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/kit/game_frame.h"
#include "game/objects/level_group_flags.h"
#include "game/objects/level_layers.h"
#include "game/objects/alterable_slot.h"
#include "game/objects/kinds.h"
#include "game/objects/object_groups.h"
#include "game/objects/object_types.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/globals.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/alterables.h"
#include "runtime/scene/numbers.h"
#include "runtime/scene/sprite.h"

class Value;

// ---------------------------------------------------------------------------------------------
// The random draw. One 32-bit seed serves all event code (the game manager seeds it from the
// clock at start-up); events draw inline, so the order of draws is part of their behaviour.

constexpr uint32_t random_step(uint32_t seed) { return seed * 214013u + 2531011u; }

// A random integer in 0 .. n-1 from `seed`, which advances one step. n <= 0 still advances the
// seed (a draw always costs one step) and gives 0. The product is formed in 64 bits, so a bound
// of 65536 or more still gives a result below it instead of a wrapped one.
int random_int(uint32_t& seed, int n);
// The same on the game's own seed.
int random_int(int n);
uint32_t& random_seed();

// ---------------------------------------------------------------------------------------------
// Group flags, globals and game-state tables.

inline bool level_flag_on(const GameFrame& f, level_flag::LevelGroupFlag flag) {
  return f.group_flags.level[static_cast<size_t>(flag)] != 0;
}
inline void set_level_flag(GameFrame& f, level_flag::LevelGroupFlag flag, bool on) {
  f.group_flags.level[static_cast<size_t>(flag)] = on ? 1 : 0;
}

// The gate of a function group: its body runs only while the group's flag is set.
//   void set_boss_dash_path(GameFrame& f) {
//     run_gated(f, level_flag::function_groups_active, set_boss_dash_path_body);
//   }
// (A body may return what its callers use; the gate drops it.)
template <class Body>
void run_gated(GameFrame& f, level_flag::LevelGroupFlag gate, Body body) {
  if (level_flag_on(f, gate)) body(f);
}
// The same on a gate byte of the title frame (GroupFlags::start_function_groups_active ...).
template <class Body>
void run_gated(GameFrame& f, uint8_t gate, Body body) {
  if (gate != 0) body(f);
}

// The global values by name (runtime/platform/globals.h). The frame's block exists from start-up
// on.
inline double& global_number(Frame& f, global_value::Index index) {
  return f.globals->numbers[static_cast<size_t>(index)];
}
inline std::string& global_string(Frame& f, global_text::Index index) {
  return f.globals->strings[static_cast<size_t>(index)];
}
inline Value& global_cell_value(Frame& f, global_cell::Index index) {
  return f.globals->values[static_cast<size_t>(index)];
}

// The step of the game's countdowns and clocks in one pass: 60 times the frame delta time, so a
// clock in frame units counts 60 a second at any frame rate.
double frame_units();
// The frame delta time of this pass, in seconds, for the rates the game gives per second.
double dt();

// The game-state tables by key: the story flags (saved with the game) and the scene variables (of
// this visit). A key or a table that is absent reads as false and 0. The first four take a literal
// key through the call site's cache slot (`story_has(f, HT_SLOT(), "electrifying")`), the others a
// key built at run time.
bool story_has(GameFrame& f, HashtableSlot slot, LiteralKey key);
double story_number(GameFrame& f, HashtableSlot slot, LiteralKey key);
bool scene_has(GameFrame& f, HashtableSlot slot, LiteralKey key);
double scene_number(GameFrame& f, HashtableSlot slot, LiteralKey key);
bool story_has(GameFrame& f, std::string_view key);
bool scene_has(GameFrame& f, std::string_view key);
double scene_number(GameFrame& f, std::string_view key);

// A game-state table that may be absent, with the table's own operations: while it is absent a
// read gives false, 0, "" or the number-0 value, and a write, an insert or a remove does nothing.
// Code that works on a whole table takes it through `story_table(f)`, `scene_table(f)` or
// `settings_table(f)`, never by dereferencing the frame's pointer.
class GameTable {
 public:
  explicit GameTable(Hashtable* table) : table_(table) {}
  bool present() const { return table_ != nullptr; }

  // Without a cache slot (the key lower-cased, as the table does).
  bool has(std::string_view key) const { return table_ != nullptr && table_->has(key); }
  double get_number(std::string_view key) const { return table_ != nullptr ? table_->get_number(key) : 0.0; }
  const std::string& get_string(std::string_view key) const {
    return table_ != nullptr ? table_->get_string(key) : shared_empty_string();
  }
  const Value& get_value(std::string_view key) const {
    return table_ != nullptr ? table_->get_value(key) : Value::shared_empty();
  }
  void set_double(std::string_view key, double v) const {
    if (table_ != nullptr) table_->set_double(key, v);
  }
  void set_int(std::string_view key, int v) const { set_double(key, v); }
  void add_double(std::string_view key, double v) const {
    if (table_ != nullptr) table_->add_double(key, v);
  }
  void add_int(std::string_view key, int v) const { add_double(key, v); }
  void sub_double(std::string_view key, double v) const { add_double(key, -v); }
  void set_string(std::string_view key, const std::string& text) const {
    if (table_ != nullptr) table_->set_string(key, text);
  }
  void set_value(std::string_view key, const Value& value) const {
    if (table_ != nullptr) table_->set_value(key, value);
  }
  void set_double_if_absent(std::string_view key, double v) const {
    if (table_ != nullptr) table_->set_double_if_absent(key, v);
  }
  void set_int_if_absent(std::string_view key, int v) const { set_double_if_absent(key, v); }
  void set_value_if_absent(std::string_view key, const Value& value) const {
    if (table_ != nullptr) table_->set_value_if_absent(key, value);
  }
  void set_string_if_absent(std::string_view key, std::string_view text) const {
    if (table_ != nullptr) table_->set_string_if_absent(key, text);
  }
  void remove(std::string_view key) const {
    if (table_ != nullptr) table_->remove(key);
  }
  void clear() const {
    if (table_ != nullptr) table_->clear();
  }

  // Through the call site's cache slot (the key as passed).
  bool has_cached(HashtableSlot slot, LiteralKey key) const { return table_ != nullptr && table_->has_cached(slot, key); }
  double get_number_cached(HashtableSlot slot, LiteralKey key) const {
    return table_ != nullptr ? table_->get_number_cached(slot, key) : 0.0;
  }
  const std::string& get_string_cached(HashtableSlot slot, LiteralKey key) const {
    return table_ != nullptr ? table_->get_string_cached(slot, key) : shared_empty_string();
  }
  const Value& get_value_cached(HashtableSlot slot, LiteralKey key) const {
    return table_ != nullptr ? table_->get_value_cached(slot, key) : Value::shared_empty();
  }
  void set_double_cached(HashtableSlot slot, LiteralKey key, double v) const {
    if (table_ != nullptr) table_->set_double_cached(slot, key, v);
  }
  void set_int_cached(HashtableSlot slot, LiteralKey key, int v) const { set_double_cached(slot, key, v); }
  void add_double_cached(HashtableSlot slot, LiteralKey key, double v) const {
    if (table_ != nullptr) table_->add_double_cached(slot, key, v);
  }
  void add_int_cached(HashtableSlot slot, LiteralKey key, int v) const { add_double_cached(slot, key, v); }
  void sub_double_cached(HashtableSlot slot, LiteralKey key, double v) const { add_double_cached(slot, key, -v); }
  void sub_int_cached(HashtableSlot slot, LiteralKey key, int v) const { add_double_cached(slot, key, -double(v)); }
  double get_raw_number_cached(HashtableSlot slot, LiteralKey key) const {
    return table_ != nullptr ? table_->get_raw_number_cached(slot, key) : 0.0;
  }
  void set_string_cached(HashtableSlot slot, LiteralKey key, const std::string& text) const {
    if (table_ != nullptr) table_->set_string_cached(slot, key, text);
  }
  void set_value_cached(HashtableSlot slot, LiteralKey key, const Value& value) const {
    if (table_ != nullptr) table_->set_value_cached(slot, key, value);
  }
  void set_double_if_absent_cached(HashtableSlot slot, LiteralKey key, double v) const {
    if (table_ != nullptr) table_->set_double_if_absent_cached(slot, key, v);
  }
  void set_int_if_absent_cached(HashtableSlot slot, LiteralKey key, int v) const {
    set_double_if_absent_cached(slot, key, v);
  }
  void set_string_if_absent_cached(HashtableSlot slot, LiteralKey key, std::string_view text) const {
    if (table_ != nullptr) table_->set_string_if_absent_cached(slot, key, text);
  }
  void set_value_if_absent_cached(HashtableSlot slot, LiteralKey key, const Value& value) const {
    if (table_ != nullptr) table_->set_value_if_absent_cached(slot, key, value);
  }

 private:
  Hashtable* table_;
};
GameTable story_table(GameFrame& f);
GameTable scene_table(GameFrame& f);
GameTable settings_table(GameFrame& f);

// ---------------------------------------------------------------------------------------------
// Objects.

// An object's alterable value, string or Value by its named slot (game/objects/alterable_names.h).
// The values are read and written thousands of times a pass, and the game layer is unoptimised in
// a Debug build, where a call for each was a tenth of a route run: they are inlined at any level.
static_assert(alt::kSlotCount == kAlterableSlotCount);
[[gnu::always_inline]] inline double& value(FrameObject& o, alt::ValueSlot slot) {
  return o.alterables->values[static_cast<size_t>(slot.index)];
}
[[gnu::always_inline]] inline double value(const FrameObject& o, alt::ValueSlot slot) {
  return o.alterables->values[static_cast<size_t>(slot.index)];
}
inline std::string& text(FrameObject& o, alt::StringSlot slot) {
  return o.alterables->strings[static_cast<size_t>(slot.index)];
}
inline const std::string& text(const FrameObject& o, alt::StringSlot slot) {
  return o.alterables->strings[static_cast<size_t>(slot.index)];
}
inline Value& cell(FrameObject& o, alt::CellSlot slot) { return o.alterables->cells[static_cast<size_t>(slot.index)]; }
inline const Value& cell(const FrameObject& o, alt::CellSlot slot) {
  return o.alterables->cells[static_cast<size_t>(slot.index)];
}

// The same, short, for code that reads many slots: v(n, N::speed).
inline double& v(FrameObject& o, alt::ValueSlot slot) { return value(o, slot); }
inline double v(const FrameObject& o, alt::ValueSlot slot) { return value(o, slot); }

// Positions on whole pixels. The runtime rounds an object's position once, when it is placed
// (halves up: -10.5 lands at -10); an event that needs the rounded number itself rounds the same
// way, and places the object at the exact position, never at a rounded one, which would round it
// twice and move a negative half a pixel further right (-10.5 to -9).
inline double round_half_up(double v) { return std::floor(v + 0.5); }
// Places an object at a position, rounded by the runtime, and keeps the rounded copy as its exact
// position, which later steps read back.
inline void place_at(FrameObject& o, double x, double y) {
  o.set_position(x, y);
  o.exact_x = round_half_up(x);
  o.exact_y = round_half_up(y);
}

// The sprite an object of a sprite type is (the types of the Sprite kind, and the lists whose
// empty answer is the default sprite).
inline Sprite& sprite_of(FrameObject& o) { return static_cast<Sprite&>(o); }
// Height := image height x (width / image width), keeping the image's proportions at the
// sprite's width; an image without width has none to keep and the height is left.
inline void keep_proportions(Sprite& s) {
  if (s.image_width() <= 0) return;
  s.set_height(static_cast<float>(s.image_height() * (s.get_width() / s.image_width())));
}
// The width, then the height in the image's proportion.
inline void set_width_in_proportion(Sprite& s, double width) {
  s.set_width(static_cast<float>(width));
  keep_proportions(s);
}
// The same for an object of a list that mixes kinds (a group): null when it is not a sprite.
Sprite* as_sprite(FrameObject* o);

// ---------------------------------------------------------------------------------------------
// Instance lists and selections.

// The first instance of a type, or the list's default object while it has none; null only for
// a list that has neither (data-only kinds before their first object).
inline FrameObject* first_of(Frame& f, int list_id) { return f.instances(list_id).first(); }

// The first selected instance of a list, or null when nothing is selected.
inline FrameObject* first_selected(const InstanceList& list) {
  return list.any_selected() ? list.entry(list.entry(0).next).object : nullptr;
}

// "The T" of an event that may or may not have narrowed the list first: the first selected
// instance, else the list's first instance (or its default object while it has none).
inline FrameObject& selected_or_first(Frame& f, int list_id) {
  FrameObject* o = first_selected(f.instances(list_id));
  return o != nullptr ? *o : *first_of(f, list_id);
}

namespace kit_detail {
// Calls fn with the object as FrameObject& or FrameObject*, whichever fn takes.
template <class Fn>
decltype(auto) call_on(Fn& fn, FrameObject* o) {
  if constexpr (std::is_invocable_v<Fn&, FrameObject&>) {
    return fn(*o);
  } else {
    return fn(o);
  }
}
// The same with the object's index as well when fn takes one.
template <class Fn>
decltype(auto) call_on(Fn& fn, FrameObject* o, int index) {
  if constexpr (std::is_invocable_v<Fn&, FrameObject&, int>) {
    return fn(*o, index);
  } else if constexpr (std::is_invocable_v<Fn&, FrameObject*, int>) {
    return fn(o, index);
  } else {
    return call_on(fn, o);
  }
}
}  // namespace kit_detail

// Calls fn(object) for every instance of a list in list order, whatever is selected: the
// "every T" of an event. fn takes the object as FrameObject& (or FrameObject*), optionally
// followed by its index in the list. Objects created meanwhile join at the next commit.
template <class Fn>
void for_each_instance(Frame& f, int list_id, Fn fn) {
  InstanceList& list = f.instances(list_id);
  for (int i = 0; i < list.size(); ++i) kit_detail::call_on(fn, list.instance(i), i);
}

// Every instance of a list whose value in `slot` is `kind` ("every NPC of the kind"), in list
// order, whatever is selected; fn takes the object as for_each_instance does.
template <class Fn>
void for_each_of_kind(Frame& f, int list_id, alt::ValueSlot slot, double kind, Fn fn) {
  for_each_instance(f, list_id, [&](FrameObject* o, int i) {
    if (value(*o, slot) == kind) kit_detail::call_on(fn, o, i);
  });
}
// The same passing over the instances destroyed in this pass (they leave the list at its next
// step), for the events that test "not destroyed" first.
template <class Fn>
void for_each_live_of_kind(Frame& f, int list_id, alt::ValueSlot slot, double kind, Fn fn) {
  for_each_instance(f, list_id, [&](FrameObject* o, int i) {
    if (!o->is_destroyed() && value(*o, slot) == kind) kit_detail::call_on(fn, o, i);
  });
}
// The first of them in list order, or null.
inline FrameObject* first_of_kind(Frame& f, int list_id, alt::ValueSlot slot, double kind) {
  InstanceList& list = f.instances(list_id);
  for (int i = 0; i < list.size(); ++i) {
    if (value(*list.instance(i), slot) == kind) return list.instance(i);
  }
  return nullptr;
}
inline FrameObject* first_live_of_kind(Frame& f, int list_id, alt::ValueSlot slot, double kind) {
  InstanceList& list = f.instances(list_id);
  for (int i = 0; i < list.size(); ++i) {
    FrameObject* o = list.instance(i);
    if (!o->is_destroyed() && value(*o, slot) == kind) return o;
  }
  return nullptr;
}

// A for-each loop of event code: calls fn(object) for each instance of a list in list order,
// whatever is selected, with the frame's loop index at the instance's 1-based position first
// (steps run once per instance read it there).
template <class Fn>
void for_each_numbered(GameFrame& f, int list_id, Fn fn) {
  for_each_instance(f, list_id, [&](FrameObject* o, int i) {
    f.loop_index = i + 1;
    kit_detail::call_on(fn, o);
  });
}

// Whether to widen the saved lists to all their instances for the guarded scope: keep the
// caller's selection (an event that acts on "the selected T"), or select every instance first
// (one that acts on "every T with ...", whatever the caller had narrowed).
enum class SelectionStart { keep, select_all };

// Saves the selections of up to four lists on the frame's selection stack for the length of a
// scope and restores them when it ends, so whatever the scope narrows, the caller finds its own
// selection unchanged. Guards nest strictly, like the scopes that hold them.
class SelectionGuard {
 public:
  static constexpr int kMaxLists = 4;

  SelectionGuard(Frame& f, std::initializer_list<int> list_ids, SelectionStart start);
  SelectionGuard(Frame& f, int list_id, SelectionStart start) : SelectionGuard(f, {list_id}, start) {}
  ~SelectionGuard();
  SelectionGuard(const SelectionGuard&) = delete;
  SelectionGuard& operator=(const SelectionGuard&) = delete;

 private:
  Frame& frame_;
  std::array<int, kMaxLists> ids_{};
  std::array<int, kMaxLists> blocks_{};
  int count_ = 0;
};

// Keeps the selected instances for which keep(object) holds; returns how many stayed. keep takes
// the object as FrameObject& or FrameObject*.
template <class Pred>
int keep_selected(InstanceList& list, Pred keep) {
  return list.filter([&](FrameObject* o) { return static_cast<bool>(kit_detail::call_on(keep, o)); });
}

// Calls fn(object) for each selected instance in selection order; fn takes the object as
// FrameObject& or FrameObject*, optionally followed by its index among the selected. fn must not
// create or destroy list entries (created objects join at the next commit, destroyed ones leave
// at the next step, so ordinary event actions are safe).
template <class Fn>
void for_each_selected(InstanceList& list, Fn fn) {
  int i = 0;
  for (FrameObject* object : list.selected()) kit_detail::call_on(fn, object, i++);
}

// The compound nearly every event is made of: save the list's selection, start from the
// caller's selection or from every instance (`start`, always said), keep the instances that pass
// `keep`, act, and give the list back as it was. Returns how many passed.
//
// with_kept runs fn(list) once, with the list narrowed, when at least one instance passed (for
// a step that works on "the selected T", such as a function group called on them):
//   with_kept(f, type_id::BossPart, SelectionStart::keep, is_foot, [&](InstanceList&) {
//     ground_feet(f);
//   });
template <class Keep, class Fn>
int with_kept(Frame& f, int list_id, SelectionStart start, Keep keep, Fn fn) {
  SelectionGuard guard(f, list_id, start);
  InstanceList& list = f.instances(list_id);
  const int kept = keep_selected(list, keep);
  if (kept > 0) fn(list);
  return kept;
}

// count_where only counts them ("if any T with ...").
template <class Keep>
int count_where(Frame& f, int list_id, SelectionStart start, Keep keep) {
  return with_kept(f, list_id, start, keep, [](InstanceList&) {});
}

// for_each_where calls fn(object) on each instance that passed, in selection order; fn takes
// the object as FrameObject& or FrameObject*, optionally followed by its index among them:
//   for_each_where(f, type_id::Effects, SelectionStart::keep,
//                  [](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::front_effect; },
//                  [&](FrameObject& o) { o.set_position(f.view_left, f.view_top); });
template <class Keep, class Fn>
int for_each_where(Frame& f, int list_id, SelectionStart start, Keep keep, Fn fn) {
  return with_kept(f, list_id, start, keep, [&](InstanceList& list) { for_each_selected(list, fn); });
}

// A walk over the selected entries for code that decides per entry whether it stays selected.
class SelectionWalk {
 public:
  explicit SelectionWalk(InstanceList& list)
      : list_(list), current_(list.entry(0).next) {}

  bool done() const { return current_ == 0; }
  FrameObject* object() const { return list_.entry(current_).object; }
  // Unselects the current entry; the walk goes on with the entry after it.
  void drop() {
    list_.entry(previous_).next = list_.entry(current_).next;
    advanced_ = false;
  }
  void next() {
    ++visited_;
    if (advanced_) previous_ = current_;
    current_ = list_.entry(current_).next;
    advanced_ = true;
  }
  int visited() const { return visited_; }

 private:
  InstanceList& list_;
  int current_;
  int previous_ = 0;
  bool advanced_ = true;
  int visited_ = 0;
};

// Keeps one randomly chosen selected instance and returns it; with nothing selected, returns null
// without drawing.
FrameObject* select_random_one(InstanceList& list);

// Once-per-contact tests: an overlap that counts only on its first pass. Each test owns one bit of
// every object's contact mark word (FrameObject::contact_marks).
namespace contact_mark {
// The world gadgets' rock tests: shots that ricochet (also the hit boxes' mark in the bombs
// test), charged shots that clink off or break a rock, special shots, bombs.
inline constexpr uint32_t rock_ricochet = 1;
inline constexpr uint32_t rock_clink = 2;
inline constexpr uint32_t rock_charged_shot = 4;
inline constexpr uint32_t rock_special_shot = 8;
inline constexpr uint32_t rock_bomb = 16;
inline constexpr uint32_t rocket_bomb_walls = 32;
inline constexpr uint32_t pull_arena_shots = 64;  // the pull arena's shots on its creature
}  // namespace contact_mark

// The once-per-contact overlap condition between the selected instances of `tested` and every
// instance of `other_list_id`: a pair that overlaps is a new contact unless both already carry
// `mark`; a new contact sets `mark` on both. A tested instance without a new contact loses the
// mark and leaves the selection; an instance of the other list that overlaps none of them loses
// it too. When there is a new contact, the other list's selection keeps only the contacted
// instances (guard it when that matters). A lasting overlap thus counts on every other pass.
// Returns how many tested instances stayed.
int keep_new_contacts(Frame& f, InstanceList& tested, int other_list_id, uint32_t mark);
// The same where the two sides carry different bits: `mark` on the tested instances and
// `other_mark` on the other list's.
int keep_new_contacts(Frame& f, InstanceList& tested, int other_list_id, uint32_t mark, uint32_t other_mark);

// The partner that the n-th object acted on takes from a second list: its n-th selected instance,
// cycling, or the list's default object when it has none.
inline FrameObject* partner(Frame& f, int list_id, int n) { return f.instances(list_id).paired(n); }

// ---------------------------------------------------------------------------------------------
// Memos. They live in the state struct of the subsystem whose events use them and are reset by
// that subsystem's reset call at the frame start.

inline constexpr int32_t kIntMemoReset = -1;
inline constexpr double kNumberMemoReset = -9999999.0;

// Remembers the pass (frame counter) in which its event last ran.
struct PassMemo {
  int32_t last_pass = kIntMemoReset;

  // True when the event did not run in the previous pass: the first pass of a run of passes in
  // which it runs. Records this pass either way.
  bool starts_run(int32_t pass) {
    const bool first = static_cast<int64_t>(pass) - last_pass != 1;
    last_pass = pass;
    return first;
  }
  // True the first time it is asked in a pass.
  bool once_in_pass(int32_t pass) {
    if (last_pass == pass) return false;
    last_pass = pass;
    return true;
  }
  void reset() { last_pass = kIntMemoReset; }
};

// "Every T seconds" on the frame's running time, the one rule of every timed event: due once the
// frame time has reached the last firing time + T; the last firing time then advances by T, or
// jumps to the frame time when the firing is more than 0.02 s late, so a late timer does not fire
// in bursts. For a state field that keeps the last firing time as a bare number.
inline constexpr double kEverySecondsSlack = 0.02;
inline bool every_seconds(double& last, double now, double period) {
  const double due = last + period;
  if (now < due) return false;
  last = now - due > kEverySecondsSlack ? now : due;
  return true;
}

// A timer of that rule. It starts as the Level start leaves the event memos, far in the past, so
// its first test fires; an event whose timer starts at 0 says so with `EverySecondsMemo{0}`.
struct EverySecondsMemo {
  double last = kNumberMemoReset;
  bool due(double now, double period) { return every_seconds(last, now, period); }
};

// ---------------------------------------------------------------------------------------------
// Call parameters of function groups (1-based, as event code numbers them).

inline constexpr int kParamSlots = FunctionParams::kSlotCount;

inline bool param_slot_ok(int k) { return k >= 1 && k <= kParamSlots; }
// Slot k of the numbers; 0 for a slot outside 1..16.
inline double param(const Frame& f, int k) {
  return param_slot_ok(k) ? f.params.number[static_cast<size_t>(k - 1)] : 0.0;
}
const std::string& text_param(const Frame& f, int k);
inline void set_param(Frame& f, int k, double v) {
  if (param_slot_ok(k)) f.params.number[static_cast<size_t>(k - 1)] = v;
}
// Copied into the slot's own storage, which keeps its capacity: a text no longer than one passed
// before costs no allocation.
inline void set_text_param(Frame& f, int k, std::string_view text) {
  if (param_slot_ok(k)) f.params.text[static_cast<size_t>(k - 1)].assign(text.data(), text.size());
}
// The count the last caller passed, bounded to the slots that exist.
inline int param_count(const Frame& f) { return std::clamp(f.params.count, 0, kParamSlots); }

// Keeps numeric parameters 1..n and the count for a scope, for a body that calls another function
// group (which overwrites the shared block) and still needs its own parameters afterwards.
class KeptParams {
 public:
  KeptParams(Frame& f, int n) : frame_(f), n_(std::clamp(n, 0, kParamSlots)), count_(f.params.count) {
    for (int i = 0; i < n_; ++i) saved_[static_cast<size_t>(i)] = f.params.number[static_cast<size_t>(i)];
  }
  ~KeptParams() {
    for (int i = 0; i < n_; ++i) frame_.params.number[static_cast<size_t>(i)] = saved_[static_cast<size_t>(i)];
    frame_.params.count = count_;
  }
  KeptParams(const KeptParams&) = delete;
  KeptParams& operator=(const KeptParams&) = delete;

 private:
  Frame& frame_;
  int n_;
  int32_t count_;
  std::array<double, kParamSlots> saved_{};
};

// ---------------------------------------------------------------------------------------------
// Angles, in degrees.

inline constexpr double kDegreesPerRadian = 57.29577951308232;
// Whole numbers, so that an angle or a draw keeps the precision of what it meets.
inline constexpr int kFullTurn = 360;
inline constexpr int kHalfTurn = 180;
inline constexpr int kQuarterTurn = 90;

// Exact zeros where the game wants them (sin 180, cos 90 and 270), so that positions laid out on
// a circle land on whole pixels.
double sin_deg(double a);
double cos_deg(double a);
// The unsigned angle between two directions, 0..180, in single precision.
float angle_between(double a, double b);
// a turned toward b by step (or b itself once within step). Not wrapped into 0..360.
float rotate_towards(double a, double b, double step);

// ---------------------------------------------------------------------------------------------
// Percentages and opacity, whole numbers for the same reason: an alterable opacity or a scale in
// percent is full at 100; a colour's alpha at 255.
inline constexpr int kPercent = 100;
inline constexpr int kFullOpacity = 100;
inline constexpr int kOpaque = 255;
// An alpha worked out in double precision as a colour's alpha byte: its integer part, kept within
// 0..255 (NaN gives 0).
inline uint8_t alpha_byte(double alpha) { return static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, kOpaque)); }

// Where an object is made off the view to wait until its own first update or its set-up places it.
inline constexpr int kParkedX = -200;

// ---------------------------------------------------------------------------------------------
// Texts. Numbers print through number_to_string (number_text.h).

std::string& number_to_string_into(double x, std::string& out);
// A property list put together in one buffer that keeps its capacity, so that a spawn on a
// settled pass allocates nothing (numbers go in as short texts). Valid until the next call.
const std::string& property_text(std::initializer_list<std::string_view> parts);
std::string value_to_string(const Value& value);
// Element n of a block of Values becomes the text.
void set_string_value(Value* block, int n, const std::string& text);
std::string concat_string_number(const std::string& text, double x);
std::string concat_string_number2(const std::string& text, float x);
std::string concat_string_value(const std::string& text, const Value& value);
std::string concat_string_int(const std::string& text, int v);
std::string string_left(const std::string& text, int n);
std::string string_right(const std::string& text, int n);
// From 1-based position p, at most n characters.
std::string string_mid(const std::string& text, int p, int n);
// The folder the game's relative names start from.
std::string app_path();
