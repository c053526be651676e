// The inventory change queue and the powerup notices. Pickups and scripted rewards append entries
// to a queue of inventory changes ("kind,id,extra,remove|" in ControlState string 4); this applies
// them one at a time, at most ten a second, to the InventoryTable, shows a notice for a new powerup
// or key item, plays the pickup sounds and grants the extra stack slot once.

#include <string>
#include <string_view>

#include "game/dialogue/dialogue.h"
#include "game/kit/function_groups.h"
#include "game/hud/hud.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/move_states.h"
#include "game/objects/factories.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// The queue is stepped every 0.1 s of frame time.
constexpr double kStepPeriod = 0.1;

// Entry kinds, which are also the InventoryTable column that holds the item's id; the count of a
// counted item and the extra number of the others sit in the next column.
enum class ChangeKind { powerup = 1, counted_item = 3, key_item = 5 };
constexpr int kRemove = 1;

// Queues and tables that outgrow these are refused with a log line instead of growing without end.
constexpr int kMaxQueuedEntries = 256;
constexpr int kMaxInventoryRows = 512;

// The notices, at the bottom left of the view on the top layer.
constexpr double kNoticeX = 64;
constexpr double kNoticeY = 675;
constexpr double kPowerupNotice = -999;
constexpr double kCentredPanelA = -35012;
constexpr double kCentredPanelB = -35013;
constexpr double kKeyItemIconKill = 200;
constexpr double kKeyItemText = 3599;
constexpr double kKeyItemGoneText = 3569;
constexpr double kMaxStackSlots = 3;

// Sounds: a powerup, and one chime for the last change of a burst, on its own channel.
constexpr double kPowerupSoundDb = -6;
constexpr double kChimePitch = 1.6;
constexpr double kChimeDb = -6;

struct Change {
  int kind = 0;
  int id = 0;
  int extra = 0;
  int remove = 0;
};

Change parse_change(const std::string& entry) {
  auto field = [&](int n) { return string_to_int(get_token_default(entry, n)); };
  return Change{field(1), field(2), field(3), field(4)};
}

void log_refused(const char* what, const std::string& entry) {
  log_write_cstring("Inventory change refused (");
  log_write_cstring(what);
  log_write_cstring("): ");
  log_write_string(entry);
  log_write_char('\n');
}

// Takes the first entry of the queue as the current change. An entry of one character or none is
// dropped on its own; the rest of the queue keeps its entries (each longer than one character). A
// queue without a "|" is one entry without its closing bar: it is taken and the queue empties,
// since kept it would be taken and applied again at every step.
void take_next_entry(std::string& queue, std::string& current) {
  if (queue.size() < 2) return;
  const size_t bar = queue.find('|');
  std::string first = queue.substr(0, bar);
  std::string rest;
  if (bar != std::string::npos) {
    int kept = 0;
    size_t start = bar + 1;
    while (start < queue.size()) {
      size_t end = queue.find('|', start);
      if (end == std::string::npos) end = queue.size();
      if (end - start > 1) {
        if (kept < kMaxQueuedEntries) {
          rest.append(queue, start, end - start);
          rest.push_back('|');
        } else {
          log_refused("queue full", queue.substr(start, end - start));
        }
        ++kept;
      }
      start = end + 1;
    }
  }
  queue = std::move(rest);
  if (first.size() > 1) current = std::move(first);
}

void close_powerup_notice(GameFrame& f) {
  for_each_where(
      f, type_id::MenuElement, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::MenuElement::element_id) == kPowerupNotice; },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(
      f, type_id::MenuPanel, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::MenuPanel::owner_id) == kPowerupNotice; }, [](FrameObject& o) { o.destroy(); });
  for_each_where(
      f, type_id::TextBoxPiece, SelectionStart::keep,
      [](FrameObject& o) { return value(o, alt::TextBoxPiece::owner_id) == kPowerupNotice; },
      [](FrameObject& o) { o.destroy(); });
}

Sprite& create_notice(GameFrame& f) {
  FrameObject& a = hud::anchor(f);
  Sprite* element = create_object_as<Sprite>(type_id::MenuElement, trunc_i32(a.exact_x + kNoticeX), trunc_i32(a.exact_y + kNoticeY));
  f.create_object(element, level_layer::top);
  return *element;
}

std::string list_token(GameFrame& f, int type, int n) {
  TextHolder* list = f.first_data<TextHolder>(type);
  return list != nullptr ? get_token_default(list->text, n) : std::string();
}

void show_powerup_notice(GameFrame& f, int id) {
  FrameObject& a = hud::anchor(f);
  std::string& line = text(a, alt::ViewAnchor::dialogue_text);
  line = "{life015}{pace0.50}Got powerup \"{dye04}";
  line += list_token(f, type_id::PowerupNameList, id);
  line += "{dye00}\"!";
  skip_text(f);
  Sprite& notice = create_notice(f);
  text(notice, alt::MenuElement::text) = text(a, alt::ViewAnchor::dialogue_text_processed);
  value(notice, alt::MenuElement::element_id) = kPowerupNotice;
}

void show_key_item_notice(GameFrame& f, int id) {
  Sprite& icon = create_notice(f);
  value(icon, alt::MenuElement::text_id) = string_to_int(list_token(f, type_id::KeyItemIconList, id));
  value(icon, alt::MenuElement::element_id) = kCentredPanelA;
  value(icon, alt::MenuElement::kill_timer) = kKeyItemIconKill;
  Sprite& text = create_notice(f);
  value(text, alt::MenuElement::text_id) = kKeyItemText;
  value(text, alt::MenuElement::element_id) = kCentredPanelB;
}

// The first key item taken while "brindox" is 0 grants one more stack slot, charged.
void grant_bonus_stack_slot(GameFrame& f) {
  Hashtable* story = f.story_flags();
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (story == nullptr || !story->has_cached(HT_SLOT(), story_flag::brindox) || story->get_number_cached(HT_SLOT(), story_flag::brindox) != 0 ||
      value(mother, alt::Mother::stop) != 0 || value(mother, alt::Mother::move1) == special_state::read_sign) {
    return;
  }
  story->set_double_cached(HT_SLOT(), story_flag::brindox, 1);
  if (story->get_number_cached(HT_SLOT(), "stackslots") < kMaxStackSlots) story->add_double_cached(HT_SLOT(), "stackslots", 1);
  story->set_double_cached(HT_SLOT(), "stackactive", story->get_number_cached(HT_SLOT(), "stackslots"));
}

void apply_add(GameFrame& f, Array& table, const Change& c, std::string& current) {
  FrameObject& controls = *first_of(f, type_id::ControlState);
  double& added = global_number(f, global_value::scratch_x);
  close_powerup_notice(f);
  added = 0;
  const int rows = table.size_y();
  for (int r = 1; r <= rows && added == 0; ++r) {
    // An empty powerup or key-item slot takes the id and the extra number beside it.
    auto take_slot = [&](int column) {
      value(controls, alt::ControlState::pickup_chime) = 1;
      table.set_double2(column, r, c.id);
      table.set_double2(column + 1, r, c.extra);
      added = 1;
      current.clear();
    };
    if (c.kind == static_cast<int>(ChangeKind::powerup) && table.get2(1, r).number() == 0) {
      play_sound_call(f, sound_id::powerup, 1, 0, kPowerupSoundDb);
      take_slot(1);
      show_powerup_notice(f, c.id);
    }
    if (c.kind == static_cast<int>(ChangeKind::counted_item) && added == 0 && table.get2(3, r).number() == c.id) {
      table.set_double2(4, r, table.get2(4, r).number() + 1);
      added = 1;
      current.clear();
    }
    if (c.kind == static_cast<int>(ChangeKind::key_item) && added == 0 && table.get2(5, r).number() == 0) {
      take_slot(5);
      show_key_item_notice(f, c.id);
    }
    if (c.kind == static_cast<int>(ChangeKind::key_item)) grant_bonus_stack_slot(f);
    if (added == 0 && c.kind != 0 && r == rows) {
      // No slot for it: a new row. A counted item taken for the first time counts one.
      if (rows >= kMaxInventoryRows || c.kind < 1 || c.kind > table.size_x()) {
        log_refused(rows >= kMaxInventoryRows ? "inventory full" : "no such column", current);
      } else {
        table.resize(table.size_x(), rows + 1, table.size_z());
        table.set_double2(c.kind, rows + 1, c.id);
        if (c.kind == static_cast<int>(ChangeKind::counted_item)) table.set_double2(4, rows + 1, 1);
      }
      current.clear();
    }
  }
}

void apply_remove(GameFrame& f, Array& table, const Change& c, std::string& current) {
  close_powerup_notice(f);
  const bool cutscene = value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == hud::kCutsceneRunning;
  if (c.kind == static_cast<int>(ChangeKind::counted_item)) {
    // One of the item goes from the row that holds it.
    for (int r = 1; r <= table.size_y(); ++r) {
      if (table.get2(3, r).number() != c.id || !(table.get2(4, r).number() > 0)) continue;
      table.set_double2(4, r, table.get2(4, r).number() - 1);
      break;
    }
  }
  if (c.kind == static_cast<int>(ChangeKind::key_item)) {
    for (int r = 1; r <= table.size_y(); ++r) {
      if (!(table.get2(5, r).number() > 0) || table.get2(5, r).number() != c.id) continue;
      table.set_double2(5, r, 0);
      table.set_double2(6, r, 0);
      if (!cutscene) {
        Sprite& notice = create_notice(f);
        value(notice, alt::MenuElement::element_id) = kCentredPanelA;
        value(notice, alt::MenuElement::text_id) = kKeyItemGoneText;
      }
    }
  }
  current.clear();
}

}  // namespace

void run_powerup_notice_group(GameFrame& f) {
  HudState& state = f.state<HudState>();
  FrameObject& controls = *first_of(f, type_id::ControlState);
  std::string& current = text(controls, alt::ControlState::notice_request);
  std::string& queue = text(controls, alt::ControlState::change_queue);

  if (every_seconds(state.queue_step_time, f.total_time, kStepPeriod)) {
    if (global_number(f, global_value::level_started) > 0 && current.empty()) take_next_entry(queue, current);
  }

  if (current.empty()) return;
  Array* table = f.first_data<Array>(type_id::InventoryTable);
  if (table != nullptr) {
    const Change change = parse_change(current);
    if (change.remove != kRemove) apply_add(f, *table, change, current);
    if (parse_change(current).remove == kRemove) apply_remove(f, *table, change, current);
  }
  current.clear();
  double& chime = value(controls, alt::ControlState::pickup_chime);
  if (chime == 1) {
    chime = 0;
    if (queue.size() <= 1) play_channel_sound_call(f, sound_id::inventory_chime, kChimePitch, 0, kChimeDb, sound_channel::enemy_burst);
  }
}
