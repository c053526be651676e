/*
 * Backs the helpers that game events share: random draws, table reads that tolerate an absent
 * table, selection handling, contact tests, degree angles and clamped string cuts. A list's
 * selection is a chain of entry indices that starts at entry 0 and ends at index 0; SelectionGuard
 * pushes it on the frame's stack, the caller narrows it, and the destructor pops it back. Contact
 * tests keep their memory in the objects' mark words between passes, so how often they run changes
 * their answer. Draws and frame time both go through the game manager's shared state.
 */
#include "game/kit/event_kit.h"

#include <cmath>

#include "game/objects/object_type_table.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"
#include "runtime/scene/value.h"

// Scales 15 bits of the stepped seed to the bound instead of taking a remainder: with high = 16384
// and n = 11, 180224 >> 15 gives 5. Since high is at most 32767, the result stays below n.
int random_int(uint32_t& seed, int n) {
  seed = random_step(seed);
  if (n <= 0) return 0;
  const uint64_t high = (seed >> 16) & 0x7fffu;
  return static_cast<int>((high * static_cast<uint64_t>(n)) >> 15);
}

uint32_t& random_seed() { return game_manager().random_seed; }

double frame_units() { return 60.0 * game_manager().frame_time; }
double dt() { return game_manager().frame_time; }

bool story_has(GameFrame& f, HashtableSlot slot, LiteralKey key) {
  Hashtable* story = f.story_flags();
  return story != nullptr && story->has_cached(slot, key);
}
double story_number(GameFrame& f, HashtableSlot slot, LiteralKey key) {
  Hashtable* story = f.story_flags();
  return story != nullptr ? story->get_number_cached(slot, key) : 0.0;
}
bool scene_has(GameFrame& f, HashtableSlot slot, LiteralKey key) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr && scene->has_cached(slot, key);
}
double scene_number(GameFrame& f, HashtableSlot slot, LiteralKey key) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr ? scene->get_number_cached(slot, key) : 0.0;
}
bool story_has(GameFrame& f, std::string_view key) {
  Hashtable* story = f.story_flags();
  return story != nullptr && story->has(key);
}
bool scene_has(GameFrame& f, std::string_view key) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr && scene->has(key);
}
double scene_number(GameFrame& f, std::string_view key) {
  Hashtable* scene = f.scene_variables();
  return scene != nullptr ? scene->get_number(key) : 0.0;
}
GameTable story_table(GameFrame& f) { return GameTable(f.story_flags()); }
GameTable scene_table(GameFrame& f) { return GameTable(f.scene_variables()); }
GameTable settings_table(GameFrame& f) { return GameTable(f.settings()); }

// The type table decides the class, not a dynamic_cast, so the static_cast is only as right as the
// object's type_id row.
Sprite* as_sprite(FrameObject* o) {
  if (o == nullptr || object_type_row(o->type_id).object_class != ObjectClass::sprite) return nullptr;
  return static_cast<Sprite*>(o);
}

int random_int(int n) { return random_int(random_seed(), n); }

SelectionGuard::SelectionGuard(Frame& f, std::initializer_list<int> list_ids, SelectionStart start)
    : frame_(f) {
  for (int id : list_ids) {
    if (count_ == kMaxLists) {
      // A fault of the calling code, found on its first run; the extra list is simply not saved.
      log_write_string("Selection guard holds at most four lists");
      log_write_char('\n');
      break;
    }
    InstanceList& list = f.instances(id);
    ids_[static_cast<size_t>(count_)] = id;
    // Pushed before select_all below, so the block holds the caller's selection and not the
    // widened one.
    blocks_[static_cast<size_t>(count_)] = f.selection_stack.push(list);
    ++count_;
    if (start == SelectionStart::select_all) list.select_all();
  }
}

SelectionGuard::~SelectionGuard() {
  // Each pop releases its block and everything above it, so the lists go back newest first.
  for (int i = count_ - 1; i >= 0; --i) {
    frame_.selection_stack.pop(frame_.instances(ids_[static_cast<size_t>(i)]),
                               blocks_[static_cast<size_t>(i)]);
  }
}

// Walks the chain a random number of links past its first entry, then makes that entry the whole
// chain. With three selected and a draw of 2 the third one stays. A single selected instance still
// costs a draw.
FrameObject* select_random_one(InstanceList& list) {
  const int n = list.selected_count();
  if (n == 0) return nullptr;
  int index = list.entry(0).next;
  for (int step = random_int(n); step > 0; --step) index = list.entry(index).next;
  list.entry(0).next = index;
  list.entry(index).next = 0;
  return list.entry(index).object;
}

namespace {
// Scratch bits of one keep_new_contacts walk, clear outside it.
constexpr uint32_t kContactOverlapped = 1u << 30;
// Bits 30 and 31 are taken by the walk, so no contact mark may use them: the last loop clears both
// on every instance of the other list.
constexpr uint32_t kContactMade = 1u << 31;
}  // namespace

int keep_new_contacts(Frame& f, InstanceList& tested, int other_list_id, uint32_t mark) {
  return keep_new_contacts(f, tested, other_list_id, mark, mark);
}

// For a pair that stays in contact, pass 1 marks both sides and counts. Pass 2 finds both marks,
// counts nothing and clears the tested side's mark, while the other side keeps its own because it
// is still overlapped. Pass 3 therefore counts again: 1, 0, 1, 0.
int keep_new_contacts(Frame& f, InstanceList& tested, int other_list_id, uint32_t mark, uint32_t other_mark) {
  InstanceList& other = f.instances(other_list_id);
  bool any_contact = false;
  const int kept = tested.filter([&](FrameObject* a) {
    bool contact = false;
    for (int i = 0; i < other.size(); ++i) {
      FrameObject* b = other.instance(i);
      if (!a->overlaps(*b)) continue;
      // Set before the mark test, so that an instance in an already counted contact also keeps its
      // mark in the clean-up loop below.
      b->contact_marks |= kContactOverlapped;
      if ((a->contact_marks & mark) != 0 && (b->contact_marks & other_mark) != 0) continue;
      // The new contact marks both at once: the next instance this one overlaps is tested
      // against its mark already set.
      contact = true;
      a->contact_marks |= mark;
      b->contact_marks |= kContactMade | other_mark;
    }
    if (!contact) a->contact_marks &= ~mark;
    any_contact |= contact;
    return contact;
  });
  for (int i = 0; i < other.size(); ++i) {
    FrameObject* b = other.instance(i);
    if ((b->contact_marks & kContactOverlapped) == 0) b->contact_marks &= ~other_mark;
  }
  // The walk above tests all instances of the other list, but this filter only narrows its current
  // selection. Without a new contact that selection is left untouched. The scratch bits must
  // survive until here, so they are cleared last.
  if (any_contact) other.filter([](FrameObject* b) { return (b->contact_marks & kContactMade) != 0; });
  for (int i = 0; i < other.size(); ++i) other.instance(i)->contact_marks &= ~(kContactOverlapped | kContactMade);
  return kept;
}

const std::string& text_param(const Frame& f, int k) {
  return param_slot_ok(k) ? f.params.text[static_cast<size_t>(k - 1)] : shared_empty_string();
}

double sin_deg(double a) {
  // std::sin of a rounded pi is tiny but not zero. Only exactly 180 is caught; other multiples go
  // through std::sin.
  if (a == 180.0) return 0.0;
  return std::sin(a / kDegreesPerRadian);
}

double cos_deg(double a) {
  if (a == 90.0 || a == 270.0) return 0.0;
  return std::cos(a / kDegreesPerRadian);
}

namespace {

struct Direction {
  float s, c;
};

Direction direction_of(double a) {
  return Direction{static_cast<float>(sin_deg(a)), static_cast<float>(cos_deg(a))};
}

}  // namespace

// Takes the arc cosine of the dot product of two unit vectors, so wrapping needs no care: 350 and
// 10 give about 20. The clamp keeps rounding from pushing acos out of its domain.
float angle_between(double a, double b) {
  const Direction da = direction_of(a);
  const Direction db = direction_of(b);
  const float d = std::clamp(db.c * da.c + db.s * da.s, -1.0f, 1.0f);
  return static_cast<float>(std::acos(static_cast<double>(d)) * kDegreesPerRadian);
}

float rotate_towards(double a, double b, double step) {
  const Direction da = direction_of(a);
  const Direction db = direction_of(b);
  // Not clamped: rounding can push d a hair past 1, and the NaN that acos then gives means the
  // directions are as good as equal, which the comparison below treats as "arrived".
  const float d = db.s * da.s + db.c * da.c;
  const float g = static_cast<float>(std::acos(static_cast<double>(d)) * kDegreesPerRadian);
  if (g > step) {
    // This is the sine of b - a, positive when the shorter way goes up: from 350 toward 10 by 5
    // gives 355. From 0 toward 180 it is exactly 0, and the turn goes down.
    const float cross = db.s * da.c - db.c * da.s;
    return cross > 0.0f ? static_cast<float>(a + step) : static_cast<float>(a - step);
  }
  return static_cast<float>(b);
}

std::string& number_to_string_into(double x, std::string& out) {
  out = number_to_string(x);
  return out;
}

const std::string& property_text(std::initializer_list<std::string_view> parts) {
  // Room for the longest list from the start: the first long one, whenever a fight first makes
  // it, then does not grow the buffer on a settled pass.
  static std::string text = [] {
    std::string room;
    room.reserve(256);
    return room;
  }();
  // Cleared before the parts are appended, so no part may view the text an earlier call returned.
  text.clear();
  for (std::string_view part : parts) text += part;
  return text;
}

std::string value_to_string(const Value& value) { return value.to_string(); }

// The index is not checked: the block must hold more than n elements.
void set_string_value(Value* block, int n, const std::string& text) { block[n].set_string(text); }

std::string concat_string_number(const std::string& text, double x) {
  return text + number_to_string(x);
}

std::string concat_string_number2(const std::string& text, float x) {
  return text + number_to_string(static_cast<double>(x));
}

std::string concat_string_value(const std::string& text, const Value& value) {
  return text + value.to_string();
}

std::string concat_string_int(const std::string& text, int v) { return text + int_to_string(v); }

std::string string_left(const std::string& text, int n) {
  const int length = static_cast<int>(text.size());
  return text.substr(0, static_cast<size_t>(std::clamp(n, 0, length)));
}

std::string string_right(const std::string& text, int n) {
  const int length = static_cast<int>(text.size());
  // Without the clamp, an n above the length would make length - count negative, which becomes a
  // huge size_t and makes substr throw.
  const int count = std::clamp(n, 0, length);
  return text.substr(static_cast<size_t>(length - count));
}

// From "abcdef", p = 3 and n = 2 give "cd". A p of 0 or less starts at the first character without
// shortening the count, and a p past the end gives an empty text.
std::string string_mid(const std::string& text, int p, int n) {
  const int length = static_cast<int>(text.size());
  // p - 1 formed in 64 bits: a position of INT32_MIN must clamp, not wrap.
  const int start = static_cast<int>(std::clamp<int64_t>(int64_t{p} - 1, 0, length));
  const int count = std::clamp(n, 0, length - start);
  return text.substr(static_cast<size_t>(start), static_cast<size_t>(count));
}

std::string app_path() { return "./"; }
