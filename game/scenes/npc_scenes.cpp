// The story scenes' root: the dialogue hold, the scene rows, and the readout of the hold and the
// clock.

#include <string>

#include "game/common/player_hold.h"
#include "game/scenes/scene_conventions.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/text_holder.h"

namespace {

// The readout's texts, kept between updates so that a settled pass allocates nothing.
struct ReadoutState {
  std::string hold, clock;
};

// Any selector.
constexpr double kAny = -1;

// A row's group runs when area, room and selector all match. The selector is compared with the
// view anchor's scene_step, so kAny (-1) must not be used as a real step.
struct SceneRow {
  const char* area;
  const char* room;  // nullptr = any room
  double selector;
  void (*group)(GameFrame&);
};

// Rows 1 to 10; rows 11 and 12 read the desert room by its number, and rows 13 to 15 follow them.
constexpr SceneRow kRowsBefore[] = {
    {"blocky", "2+", kAny, blocky_room2_scene},
    {"house", "1+", 0, house_room1_wake_scene},
    {"blocky", "5+", kAny, blocky_room5_scene},
    {"house", "1+", 1, house_room1_scene},
    {"blocky", "11+", kAny, blocky_room11_scene},
    {"house", "2+", kAny, house_room2_scene},
    {"blocky", "12+", kAny, blocky_room12_scene},
    {"blocky", "13+", kAny, blocky_room13_scene},
    {"house", "3+", 1, house_room3_scene},
    {"desert", nullptr, kAny, desert_room_scenes},
};
constexpr SceneRow kRowsAfter[] = {
    {"house", "5+", 1, house_room5_heli_ride},
    {"house", "5+", 2, house_room5_heli_scene},
    {"vesh", nullptr, kAny, vesh_room_scenes},
};

double selector(GameFrame& f) { return value(scenes::anchor(f), alt::ViewAnchor::scene_step); }

// Every row reads the location and the selector afresh: an earlier row's group may change them.
void run_row(GameFrame& f, const SceneRow& row) {
  // Area and room are compared as whole strings, letter case included: "House" does not match
  // "house", nor "1+2" the row for "1+".
  if (scenes::area_key(f) != row.area) return;
  if (row.room != nullptr && scenes::room_key(f) != row.room) return;
  if (row.selector != kAny && selector(f) != row.selector) return;
  row.group(f);
}

// The hold is worked out anew on each update: first dropped, then raised again if a dialogue box
// is still open.
void keep_dialogue_hold(GameFrame& f) {
  FrameObject& a = scenes::anchor(f);
  double& hold = value(a, alt::ViewAnchor::dialogue_hold);
  // A non-zero hold_latch keeps a hold that was set by hand, even with no box open.
  if (hold == 1 && value(a, alt::ViewAnchor::hold_latch) == 0) hold = 0;
  // A box counts as open only until its life or kill_timer leaves 0, so one that is already
  // closing no longer holds.
  const int open = count_where(f, type_id::MenuElement, SelectionStart::select_all, [](FrameObject& m) {
    return value(m, alt::MenuElement::element_id) > 0 && value(m, alt::MenuElement::life) == 0 &&
           value(m, alt::MenuElement::kill_timer) == 0;
  });
  if (open > 0) hold = 1;
}

// Runs after the scene rows, so it shows the clock as they left it: hold 1 and clock 12.5 give "1
// , 12.5".
void write_readout(GameFrame& f) {
  if (f.instances(type_id::ValueText).size() == 0) return;
  ReadoutState& r = f.state<ReadoutState>();
  FrameObject& a = scenes::anchor(f);
  number_to_string_into(value(a, alt::ViewAnchor::dialogue_hold), r.hold);
  number_to_string_into(value(a, alt::ViewAnchor::scene_timer), r.clock);
  for_each_instance(f, type_id::ValueText, [&](FrameObject& o) {
    std::string& shown = static_cast<TextHolder&>(o).text;
    shown.assign(r.hold);
    shown.append(" , ");
    shown.append(r.clock);
  });
}

}  // namespace

// The hold is settled before any scene runs, because the scene clock stands still while it is on.
void npc_scenes_group(GameFrame& f) {
  keep_dialogue_hold(f);
  for (const SceneRow& row : kRowsBefore) run_row(f, row);
  if (scenes::area_key(f) == "desert" && string_to_int(get_token(scenes::room_key(f), 1, "+")) == 23) {
    // The selector is read again for the second check, so a first scene that sets it to 2 hands
    // over within the same update.
    if (selector(f) == 1) desert_room23_scene(f);
    if (selector(f) == 2) desert_room23_scene2(f);
  }
  for (const SceneRow& row : kRowsAfter) run_row(f, row);
  write_readout(f);
}

// A story flag of 1 is a pending request, and 2 marks it as taken, so repeated calls start the
// scene once. Returns true only on the call that starts it.
bool start_scene_on_request(GameFrame& f, const char* request, double selector) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || story->get_number(request) != 1) return false;
  FrameObject& a = scenes::anchor(f);
  // While another scene is under way the request stays at 1, and a later call can still take it.
  if (value(a, alt::ViewAnchor::scene_step) != 0 || scenes::clock(f) != 0) return false;
  story->set_double(request, 2);
  value(a, alt::ViewAnchor::scene_step) = selector;
  value(scenes::movement_box(f), alt::Mother::cutscene) = 1;
  f.params.count = 0;
  lock_player(f);
  set_level_flag(f, level_flag::npc_scenes, true);
  return true;
}
