// The boss room "29+": the hall of the shock machine. Its group sets the room up at each entry
// (scene files, the machine, the walls and roadblocks of an unbeaten machine, the dimmed hall of a
// beaten one), moves the story counter "vesh" through the fight and its aftermath (15 prepared, 16
// running, 17 -> 18 -> 19 White's scene, 25 -> 26 the move to the town), opens the fight when a
// charged drum fires, handles the room's scripted moves and, while the game is not paused, runs
// the machine's own events.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/areas/home/home.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace M = alt::Mother;
namespace P = alt::BossPart::ShockMachine;

// The story counter's values in this room.
enum class BossRoomStory : int {
  prepared = 15,
  fight = 16,
  white_scene = 17,
  white_set_up = 18,
  white_walked = 19,
  move_scene = 25,
  move_started = 26,
  fall_scene = 30,
  moved = 31,
};

constexpr double kKeysToOpen = 3, kKeyRows = 4, kOpenFromX = 640, kWalkTo = 960, kMoveStartX = 128;
constexpr double kButtonsY = 710, kButtonsUpY = 128, kRoadblockY = 672, kRoadblockFrame = 11;
constexpr double kWhiteX = 2624, kWhiteY = 1292, kWhiteScrollX = 1920, kWhiteScrollY = 1080;
constexpr double kWalkedLeftOf = 458, kWalkedAbove = 903, kGoneZoneX = 1200;
constexpr double kFightZoneX = 1280, kFightZoneY = 640, kCharged = 100, kMoveDown = 96, kBodyY = 192;
constexpr double kBeatenRing = 113, kWallRing = 114, kMovedBoxes = 34, kRushShift = 192, kSlidingBelowY = 640;
constexpr double kObjectiveMove = 1737, kYeskaChoices = 3;
constexpr double kRushYeskaX = 1328, kRushYeskaY = 640, kRushX = 1088;
constexpr int kRushYeskaFrame = 10;
const std::string kDim = "#Type,16,Back,AnimFrame,23,Filter,0,Width,1280,Height,720,Opacity,50";
const std::string kDimMarked = "#Type,16,Back,AnimFrame,23,Filter,0,Width,1280,Height,720,Opacity,50,#Cutscene,4";
const std::string kFightZoneRecord = "0,0,0,0,0,0,0,0,0,50";
const std::string kMoveChoice = "5,4,100,1";

struct Wall {
  double x, y, width, height;
};
constexpr Wall kWalls[] = {{640, 640, 480, 32}, {1312, 640, 480, 32}, {704, 64, 64, 384}, {1792, 64, 64, 384}};

double vesh(GameFrame& f) { return story_table(f).get_number_cached(HT_SLOT(), "vesh"); }
void set_vesh(GameFrame& f, BossRoomStory s) { story_table(f).set_double_cached(HT_SLOT(), "vesh", as_number(s)); }
bool vesh_is(GameFrame& f, BossRoomStory s) { return state_is(vesh(f), s); }

template <class Fn>
void for_each_gadget_of(GameFrame& f, int kind, Fn fn) {
  for_each_of_kind(f, type_id::Gadget, alt::Gadget::kind, kind, fn);
}
template <class Fn>
void for_each_drum(GameFrame& f, Fn fn) {
  for_each_shock_part(f, shock_part::drum, fn);
}
void buttons_to(GameFrame& f, double y) {
  for_each_gadget_of(f, gadget_kind::help_bubble, [y](FrameObject& g) { g.set_y(y); });
}
// The new x comes from value4, not from where the block stands: a block with value4 1000 ends at x
// 808 even if it had slid elsewhere. Both are written so that they agree afterwards.
void shift_blow_blocks(GameFrame& f, bool only_above) {
  for_each_gadget_of(f, gadget_kind::blow_block, [&](FrameObject& g) {
    // The bound itself counts as below: a block at y 640 stays, one at 639 moves.
    if (only_above && g.exact_y >= kSlidingBelowY) return;
    value(g, alt::Gadget::value4) -= kRushShift;
    g.set_x(value(g, alt::Gadget::value4));
    // Written only if a block really moved, and a value already under the key is kept.
    if (only_above) f.scene_variables()->set_double_if_absent_cached(HT_SLOT(), "adasfasgasg", 0);
  });
}
// fight_saved finds this zone again by its exact x of 1280, so the position here and the constant
// in boss_room_scenes.cpp must change together.
void fight_zone(GameFrame& f, int layer) {
  Sprite& zone = new_sprite(f, type_id::TriggerZone, kFightZoneX, kFightZoneY, layer);
  value(zone, alt::TriggerZone::kind) = trigger_zone_kind::marker_6;
  text(zone, alt::TriggerZone::record) = kFightZoneRecord;
}
bool drum_fired(GameFrame& f) {
  bool fired = false;
  for_each_drum(f, [&](FrameObject& d) {
    // One drum must meet both conditions. A powered drum at 60 beside an unpowered one at 100 does
    // not count as fired.
    fired = fired || (value(d, P::drum_power) == 1 && value(d, P::drum_charge) >= kCharged);
  });
  return fired;
}

// Runs only in the update that enters the room. The machine is built last, when the story counter
// and the protagonist's place are already settled for this entry.
void room_entry_events(GameFrame& f) {
  const GameTable flags = story_table(f);
  FrameObject& m = protagonist(f);
  const bool beaten = flags.has_cached(HT_SLOT(), "veshboss");
  if (!beaten) {
    // A boss rush needs none of these scripts, since the fight's opening and its start both skip
    // their cutscene calls there.
    if (!flags.has_cached(HT_SLOT(), story_flag::bossrush)) load_cutscene_scripts_call3(f, "veshboss1", "veshboss2", "veshboss3");
    buttons_to(f, kButtonsY);
  }
  // The counter stays at 25 here. Later in the same update story_steps finds 25 and x 128, which
  // meets its x >= 128 test, and moves on to 26; beaten_hall_events runs between the two and still
  // sees 25.
  if (vesh_is(f, BossRoomStory::move_scene)) {
    load_cutscene_scripts_call2(f, "move_calvostra", "move_calvostra2");
    m.set_x(kMoveStartX);
    value(m, M::x) = m.exact_x;
  }
  if (vesh_is(f, BossRoomStory::white_scene)) {
    load_cutscene_scripts_call2(f, "veshwhite", "veshwhite2");
    // Leaving 17 at once keeps this set-up from running again at the next entry. The x of 2624 set
    // below is far from story_steps' limit of 458, so 18 does not become 19 in this same update.
    set_vesh(f, BossRoomStory::white_set_up);
    zero_player_state(f);
    lock_player(f);
    value(m, M::multiy) = 0;
    value(m, M::cutscene) = 1;
    value(m, M::x) = kWhiteX;
    value(m, M::y) = kWhiteY;
    m.set_position(kWhiteX, kWhiteY);
    first_of(f, type_id::Scroll)->set_position(kWhiteScrollX, kWhiteScrollY);
    start_cutscene_call(f, 1);
  }
  build_shock_machine(f);
}

// Acts only once "veshboss" exists, and unbeaten_hall_events only while it does not, so a single
// update runs the body of just one of them. After the entry update its only work is keeping the
// overlay present while the counter is below 17.
void beaten_hall_events(GameFrame& f, bool entering) {
  const GameTable flags = story_table(f);
  if (!flags.has_cached(HT_SLOT(), "veshboss")) return;
  // Read after room_entry_events, so an entry at 17 arrives here as 18: no dimming, but "nopower"
  // is set and the roadblocks are placed.
  const bool before_white = vesh(f) < as_number(BossRoomStory::white_scene);
  if (!entering && before_white) {
    // Both numbers end at 1 when an overlay was found and at 0 when this update had to make one.
    // fight_saved reads scratch_amount to decide whether to look for an overlay at all.
    global_number(f, global_value::scratch_counter) = 0;
    global_number(f, global_value::scratch_amount) = 0;
    if (boss_hall_dimmed(f)) {
      global_number(f, global_value::scratch_counter) = 1;
      global_number(f, global_value::scratch_amount) = 1;
    } else {
      dim_boss_hall(f, true);
    }
  }
  if (!entering) return;
  if (!vesh_is(f, BossRoomStory::move_scene)) f.scene_variables()->set_double_if_absent_cached(HT_SLOT(), "nopower", 0);
  if (before_white) dim_boss_hall(f, false);
  if (vesh(f) < as_number(BossRoomStory::move_scene)) place_ring_roadblocks(f, kBeatenRing);
}

void unbeaten_hall_events(GameFrame& f, bool entering) {
  if (story_table(f).has_cached(HT_SLOT(), "veshboss")) return;
  // Written at each update of the unbeaten hall, so a view height of 720 holds forcey at 360.
  // fight_saved sets it to 0 and adds "veshboss" together; without that flag the next update would
  // put the half height back.
  value(*first_of(f, type_id::Scroll), alt::Scroll::forcey) =
      static_cast<float>(global_number(f, global_value::view_height) * static_cast<float>(0.5));
  if (!entering) return;
  for (const Wall& w : kWalls) {
    Sprite& box = new_sprite(f, type_id::ObstacleBox, w.x, w.y, level_layer::collisions);
    box.set_width(static_cast<float>(w.width));
    box.set_height(static_cast<float>(w.height));
  }
  place_ring_roadblocks(f, kWallRing);
}

void fight_opening_events(GameFrame& f) {
  const GameTable flags = story_table(f);
  FrameObject& m = protagonist(f);
  // Setting the counter to 15 below makes this test fail from then on, so the count and the save
  // happen once per opening.
  if (vesh(f) >= as_number(BossRoomStory::prepared) || m.exact_x < kOpenFromX) return;
  count_inventory_rows_call(f, kKeyRows);
  // A reference into the control state, so the rows must be counted before it is read, and the
  // boss rush overwrites the count itself.
  double& keys = value(*first_of(f, type_id::ControlState), alt::ControlState::inventory_row_count);
  const bool rush = flags.has_cached(HT_SLOT(), story_flag::bossrush);
  if (rush) {
    keys = kKeysToOpen;
    // Power 1 and charge 100 are just what drum_fired asks for, so in a boss rush
    // fight_start_events, called next, takes the counter from 15 to 16 in the same update.
    for_each_drum(f, [](FrameObject& d) {
      value(d, P::drum_power) = 1;
      value(d, P::drum_charge) = kCharged;
    });
  }
  // The count must be exactly 3; in a boss rush it was just set to that.
  if (keys != kKeysToOpen) return;
  // The save is requested before the counter, party, map icons and objective are changed.
  save_game_call(f, -1);
  set_vesh(f, BossRoomStory::prepared);
  flags.set_string_cached(HT_SLOT(), story_flag::party, "");
  flags.set_string_cached(HT_SLOT(), "map_icons", "");
  flags.set_double_cached(HT_SLOT(), story_flag::objective, 0);
  if (rush) return;
  value(m, M::move1) = special_state::walk_to_place;
  value(m, M::move3) = kWalkTo;
  start_cutscene_call(f, 1);
}

void fight_start_events(GameFrame& f) {
  const GameTable flags = story_table(f);
  // Moving to 16 closes this test, so a drum that keeps its full charge cannot start the fight
  // twice.
  if (!drum_fired(f) || !vesh_is(f, BossRoomStory::prepared)) return;
  const bool rush = flags.has_cached(HT_SLOT(), story_flag::bossrush);
  set_vesh(f, BossRoomStory::fight);
  if (!rush) {
    FrameObject& m = protagonist(f);
    value(m, M::move1) = special_state::walk_to_place;
    value(m, M::move3) = kWalkTo;
    start_cutscene_call(f, 2, {type_id::BossPart});
  }
  f.state<Area03State>().shock_boss = true;
  fight_zone(f, rush ? level_layer::collisions : level_layer::sprites);
  if (rush) {
    // The charge given at the opening is taken back while the power stays on. Outside a boss rush
    // the drums are left as they fired.
    for_each_drum(f, [](FrameObject& d) {
      value(d, P::drum_power) = 1;
      value(d, P::drum_charge) = 0;
    });
  }
  buttons_to(f, kButtonsUpY);
  flags.set_double_if_absent_cached(HT_SLOT(), "-sozakbuttons", 1);
}

// Called after the opening and start steps of the entry update, so whatever it places or moves is
// first seen by them in the next one. The protagonist's x of 1088 lies beyond the 640 that the
// opening requires.
void boss_rush_entry(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  Sprite& yeska = new_sprite(f, type_id::N_Yeska, 50, -100, level_layer::sprites);
  yeska.set_position(kRushYeskaX, kRushYeskaY);
  yeska.set_animation("Tag");
  yeska.force_frame(kRushYeskaFrame);
  yeska.color.a = kOpaque;
  // The negative factor mirrors the picture as well as doubling it: an image 40 wide gets width
  // -80.
  yeska.set_width(static_cast<float>(yeska.image_width() * -2));
  FrameObject& m = protagonist(f);
  value(m, M::x) = kRushX;
  m.set_x(kRushX);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  scroll.set_x(m.exact_x);
  value(scroll, alt::Scroll::x) = 0;
  value(scroll, alt::Scroll::gox) = 0;
  value(scroll, alt::Scroll::forcex) = 0;
  // room29_scene_triggers has already had its turn in this update, so these keys, and "startsozak"
  // below, reach it at the next one at the earliest.
  scene.set_double_if_absent_cached(HT_SLOT(), "door", 0);
  scene.set_double_if_absent_cached(HT_SLOT(), "door2", 0);
  for (shock_keys::Key key : {shock_keys::Key::shock, shock_keys::Key::start}) {
    fight_keys::insert(f, key, 1);
    fight_keys::set(f, key, 1);
  }
  scene.set_double_if_absent_cached(HT_SLOT(), "startsozak", 0);
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  place_ring_roadblocks(f, kBeatenRing);
  shift_blow_blocks(f, false);
}

// Each step tests the counter afresh, so a change made by one step is visible to those after it
// but not to those before.
void story_steps(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (vesh(f) >= as_number(BossRoomStory::white_walked)) {
    for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
      // Matched by exact x, which leaves the fight's zone at 1280 alone.
      if (z.exact_x == kGoneZoneX) z.destroy();
    });
  }
  // The protagonist was placed at (2624, 1292), so this waits until they have come far left and up
  // and stand on the ground. The zones above go in the next update, since their test ran while the
  // counter was still 18.
  if (vesh_is(f, BossRoomStory::white_set_up) && value(m, M::air) == air_state::grounded && m.exact_x < kWalkedLeftOf &&
      m.exact_y < kWalkedAbove) {
    set_vesh(f, BossRoomStory::white_walked);
    zero_player_state(f);
    lock_player(f);
    value(m, M::direction) = 1;
    value(m, M::cutscene) = 1;
    start_cutscene_call(f, 0);
  }
  if (vesh_is(f, BossRoomStory::move_scene) && m.exact_x >= kMoveStartX) {
    const GameTable flags = story_table(f);
    set_vesh(f, BossRoomStory::move_started);
    value(m, M::move1) = special_state::walk_to_place;
    value(m, M::move3) = kWalkTo;
    flags.set_double_cached(HT_SLOT(), story_flag::objective, kObjectiveMove);
    // The choice is drawn even when one is kept: the draw costs its step of the seed either way.
    flags.set_double_if_absent_cached(HT_SLOT(), "vesh_yeska_choices", random_int(kYeskaChoices));
    text(*first_of(f, type_id::ControlState), alt::ControlState::notice_request) = kMoveChoice;
    start_cutscene_call(f, 1);
  }
  // Also true right after the step above turned 25 into 26, and repeated at every later update, so
  // rocks created afterwards get the value too.
  if (vesh(f) >= as_number(BossRoomStory::move_scene)) {
    for_each_gadget_of(f, gadget_kind::bashable_rock, [](FrameObject& g) { value(g, alt::Gadget::value23) = 1; });
  }
  if (vesh_is(f, BossRoomStory::fall_scene)) machine_fall_scene_events(f);
}

// Each key is removed when handled, so a move happens once per writing. If "movetown" and
// "movetown3" arrive together, the second wins: the core goes down 96 and is then put at 192.
void scripted_moves(GameFrame& f) {
  Hashtable& scene = *f.scene_variables();
  if (scene.has_cached(HT_SLOT(), "movetown")) {
    scene.remove("movetown");
    scene.remove("stop_sozak");
    shift_blow_blocks(f, true);
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      if (value(p, P::part) != shock_part::core) return;
      p.set_y(p.exact_y + kMoveDown);
      // body_y must follow the new position; a core at 192 ends with both at 288.
      value(p, P::body_y) = p.exact_y;
    });
  }
  if (scene.has_cached(HT_SLOT(), "movetown3")) {
    scene.remove("movetown3");
    scene.remove("stop_sozak");
    for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
      // The angles are cleared on all of the boss's parts, before the test that limits the
      // vertical move to the core.
      value(p, P::current_angle) = 0;
      value(p, P::target_angle) = 0;
      if (value(p, P::part) != shock_part::core) return;
      p.set_y(kBodyY);
      value(p, P::body_y) = kBodyY;
    });
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
      if (value(o, alt::ObstacleBox::wall_id) == kMovedBoxes) o.destroy();
    });
  }
  if (scene.has_cached(HT_SLOT(), "movetown4")) {
    // story_steps has already run, so if the counter stood at 30 the fall scene still got its turn
    // in this update.
    set_vesh(f, BossRoomStory::moved);
    story_table(f).set_string_cached(HT_SLOT(), story_flag::party, "");
    scene.remove("movetown4");
  }
}

}  // namespace

void dim_boss_hall(GameFrame& f, bool marked) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y, marked ? kDimMarked : kDim);
}

bool boss_hall_dimmed(GameFrame& f) {
  // Only effects carrying the mark count, so an overlay without it does not make the hall dimmed
  // here.
  return count_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) {
           return value(e, alt::Effects::cutscene) == isle_effect_mark::dimmed_hall;
         }) > 0;
}

void section3_room29_events(GameFrame& f) {
  // The steps below use both tables without checking them again, so nothing may be moved above
  // this line.
  if (f.story_flags() == nullptr || f.scene_variables() == nullptr) return;
  const bool entering = global_number(f, global_value::level_started) == 0;
  if (entering) room_entry_events(f);
  beaten_hall_events(f, entering);
  unbeaten_hall_events(f, entering);
  for_each_gadget_of(f, gadget_kind::roadblock, [](FrameObject& g) {
    // Repeated at every update for roadblocks off y 672, so those placed by boss_rush_entry
    // further down get their frame one update later.
    if (g.exact_y != kRoadblockY) sprite_of(g).force_frame(kRoadblockFrame);
  });
  room29_scene_triggers(f);
  boss_room_white_events(f);
  fight_opening_events(f);
  fight_start_events(f);
  if (entering && story_table(f).has_cached(HT_SLOT(), story_flag::bossrush)) boss_rush_entry(f);
  story_steps(f);
  scripted_moves(f);
  if (global_number(f, global_value::pause_menu_code) == pause_page::none) room29_machine_events(f);
}
