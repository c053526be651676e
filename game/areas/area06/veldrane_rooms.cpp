// The Veldrane rooms after the boat flight: the camp "45+" (its scenery, the meeting scene on the
// story step "-theveldrane", the camp entry) and the farewell "48+" (checkpoint, party, scene).

#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/story_flag_names.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// The story steps of "-theveldrane".
enum class VeldraneStep : int32_t {
  meeting_called = 1,  // a scene asks for the meeting
  met = 2,             // the meeting has started; "48+" plays the farewell
  farewell = 3,
  done = 5,            // from here "45+" runs no meeting
};

struct VeldraneState {
  PassMemo hug;  // the protagonist shown again once per run of the hug's frame 18
};

constexpr int kFarSceneryFrame = 10, kNearSceneryFrame = 11;
// Scenery that follows the view more closely looks farther away or nearer by its factor. With the
// anchor at 1000 the far piece sits at 1000 * 0.5 + 1150 = 1650 and the near one at 1000 / 1.1 +
// 500, about 1409.
constexpr float kFarDrift = 0.5f, kFarOffset = 1150.0f, kNearDivisor = 1.1f, kNearOffset = 500.0f;
constexpr double kCampPropX = 2144, kCampPropY = 448;
constexpr double kMeetingWalkTo = 1776, kCampGateX = 1088, kCampWalkTo = 1236, kFarewellWalkTo = 534;
constexpr double kAllySkipTo = 120;
constexpr int kHugFrame = 18;
constexpr double kTurnFrame = 4;

// True while level_started is still 0, which confines the script loading and the camp prop to the
// room's entry.
bool entering(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }
double step(GameFrame& f) { return story_table(f).get_number_cached(HT_SLOT(), "-theveldrane"); }
// Adds the three flags so that one comparison covers them all: zero is taken as none accepted,
// above zero as at least one.
double accepted(GameFrame& f) {
  const GameTable s = story_table(f);
  return s.get_number_cached(HT_SLOT(), story_flag::accept_pimbrel) + s.get_number_cached(HT_SLOT(), story_flag::accept_pimbrel2) +
         s.get_number_cached(HT_SLOT(), story_flag::accept_pimbrel3);
}

bool shows_frame(FrameObject& o, int frame) { return sprite_of(o).get_frame() == frame; }

// Recomputes positions from the anchor instead of adding to them, so repeated calls do not drift.
// The view anchor must exist, as it is dereferenced.
void place_scenery(GameFrame& f) {
  const float anchor_x = static_cast<float>(first_of(f, type_id::ViewAnchor)->exact_x);
  for_each_instance(f, type_id::ScenerySprite, [&](FrameObject& o) {
    if (shows_frame(o, kFarSceneryFrame)) o.set_x(anchor_x * kFarDrift + kFarOffset);
  });
  SelectionGuard near_guard(f, type_id::ScenerySprite, SelectionStart::select_all);
  SelectionGuard back_guard(f, type_id::IsleBackdropB, SelectionStart::select_all);
  InstanceList& near = f.instances(type_id::ScenerySprite);
  InstanceList& backs = f.instances(type_id::IsleBackdropB);
  const int n_near = keep_selected(near, [](FrameObject* o) { return shows_frame(*o, kNearSceneryFrame); });
  const int n_backs = keep_selected(backs, [](FrameObject* o) { return value(*o, alt::IsleBackdropB::placement) == 0; });
  // Leaving here avoids a modulo by zero below. It also means the near pieces are not moved when
  // no backdrop with placement 0 exists.
  if (n_near == 0 || n_backs == 0) return;
  int i = 0;
  for_each_selected(near, [&](FrameObject& o) {
    o.set_x(anchor_x / kNearDivisor + kNearOffset);
    // Backdrops are handed out in turn and reused when there are fewer of them: three near pieces
    // and two backdrops pair as 0, 1, 0.
    o.move_behind(*backs.get_nth_selected(i++ % n_backs));
  });
}

// Cuts fractions toward zero, so 1.9 becomes 1 and 0.5 becomes 0. It has to run before the meeting
// code, where accepted() would count a leftover 0.5 as an acceptance.
void truncate_accept_keys(const GameTable& s) {
  for (const char* k : {story_flag::accept_pimbrel, story_flag::accept_pimbrel2, story_flag::accept_pimbrel3}) {
    s.set_double(k, trunc_i32(s.get_number(k)));
  }
}

// With at least one acceptance, the Demo whose id is 1 is put at x equal to the frame width. It is
// called after the scripts are loaded on entry.
void move_ally_actor_away(GameFrame& f) {
  if (accepted(f) <= 0) return;
  const double right_edge = f.width;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) == 1) d.set_x(right_edge);
  });
}

// With nothing accepted, a cutscene position strictly between 0 and 120 is moved to 120: at 35 it
// jumps, at 0 or 120 it is left alone. Skip target and position are set together, and reaching 120
// ends the condition.
void skip_ally_part(GameFrame& f) {
  const double c = get(f, CutsceneKey::cutscene);
  if (accepted(f) == 0 && c > 0 && c < kAllySkipTo) {
    set(f, CutsceneKey::cutscene_skip, kAllySkipTo);
    set(f, CutsceneKey::cutscene, kAllySkipTo);
  }
}

void run_veldrane_meeting(GameFrame& f) {
  const GameTable s = story_table(f);
  if (entering(f) && !s.has_cached(HT_SLOT(), "-theveldrane")) {
    load_cutscene_scripts_call(f, "mountain_veldrane");
    move_ally_actor_away(f);
  }
  // The step moves from 1 to 2 before the scene starts, so the meeting begins once. If a cutscene
  // cannot start yet the step stays at 1 and the test is repeated on the next update.
  if (step(f) == as_number(VeldraneStep::meeting_called) && cutscene_can_start(f)) {
    s.set_double_cached(HT_SLOT(), "-theveldrane", as_number(VeldraneStep::met));
    walk_mother_to(f, kMeetingWalkTo);
    s.set_int_cached(HT_SLOT(), story_flag::objective, mountain_text::veldrane_meeting_objective);
    s.set_string_cached(HT_SLOT(), story_flag::party, "");
    s.set_int_if_absent_cached(HT_SLOT(), "kestilibbetsarrick", 1);
    start_cutscene_call_flag(f, 1, 0);
  }
  skip_ally_part(f);
}

void run_veldrane_entry(GameFrame& f) {
  const GameTable s = story_table(f);
  if (entering(f) && s.has_cached(HT_SLOT(), "into_veldrane")) load_cutscene_scripts_call(f, "enter_veldrane");
  // The key is both request and latch. It stays until the protagonist reaches x 1088 and a
  // cutscene can start, and is then removed so that the entry plays once.
  if (s.has_cached(HT_SLOT(), "into_veldrane") && protagonist(f).exact_x >= kCampGateX &&
      cutscene_can_start(f)) {
    s.remove("into_veldrane");
    s.set_string_cached(HT_SLOT(), "map_icons", "");
    walk_mother_to(f, kCampWalkTo);
    s.set_int_cached(HT_SLOT(), story_flag::objective, mountain_text::veldrane_camp_objective);
    s.set_int_cached(HT_SLOT(), "-enter_veldrane", 2);
    start_cutscene_call_flag(f, 1, 0);
  }
  // A one-time request: the key is removed as it is served, so the reordering is done once per
  // request and not on every update.
  if (scene_table(f).has_cached(HT_SLOT(), "infront")) {
    scene_table(f).remove("infront");
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.move_to_front(); });
  }
}

}  // namespace

void run_mountain_room_45(GameFrame& f) {
  place_scenery(f);
  story_table(f).remove(story_flag::snow2);
  truncate_accept_keys(story_table(f));
  if (step(f) < as_number(VeldraneStep::done)) run_veldrane_meeting(f);
  // Tested before run_veldrane_entry, which is what writes the 2. The prop therefore does not
  // appear in the update that starts the entry scene, only when the room is entered with the value
  // already stored.
  if (entering(f) && story_table(f).get_number_cached(HT_SLOT(), "-enter_veldrane") >= 2) {
    spawn_effect_call(f, "Back", kCampPropX, kCampPropY, "Animation,Default2,AnimFrame,80");
  }
  run_veldrane_entry(f);
}

void run_mountain_room_48(GameFrame& f) {
  // Steps up to 2 qualify, so the farewell also plays if the meeting was called but never held.
  // Writing 3 closes the condition, since 3 is no longer at or below 2.
  const GameTable s = story_table(f);
  // The checkpoint is written before the step moves on, so loading it replays the farewell's set-up.
  if (step(f) <= as_number(VeldraneStep::met) && cutscene_can_start(f)) {
    save_game_call(f, -1);
    // Inserted first: a save that reaches this room without the key would otherwise replay the
    // farewell on every update.
    s.set_double_if_absent_cached(HT_SLOT(), "-theveldrane", as_number(VeldraneStep::farewell));
    s.set_double_cached(HT_SLOT(), "-theveldrane", as_number(VeldraneStep::farewell));
    s.set_string_cached(HT_SLOT(), story_flag::party, "2");
    s.set_int_cached(HT_SLOT(), "night", 0);
    s.set_int_cached(HT_SLOT(), "forcenight", 0);
    zero_player_state(f);
    lock_player(f);
    walk_mother_to(f, kFarewellWalkTo);
    s.set_int_cached(HT_SLOT(), story_flag::objective, mountain_text::farewell_objective);
    // These flags are only filled in when absent, so a value the story has already stored under
    // one of them survives.
    for (const char* k : {"-mountyeska", "curious_pupils", "plimsey2", "town3", "yeskawaits"}) s.set_int_if_absent(k, 1);
    s.remove("kestilibbetsarrick");
    load_cutscene_scripts_call(f, "mountain_yeska");
    start_cutscene_call_flag(f, 1, 0);
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { set_demo_animation(d, "Onion Turn", kTurnFrame, kTurnFrame, kTurnFrame); });
  }
  const bool hug = count_where(f, type_id::N_Yeska, SelectionStart::select_all, [](FrameObject& y) {
                     return sprite_of(y).animation_is("Onion Hug") && shows_frame(y, kHugFrame);
                   }) > 0;
  // The memo is asked only while the hug frame shows, so the updates in between break the run and
  // a later hug counts as a new one. Only alpha is changed, and a missing Tavik is passed over.
  if (hug && f.state<VeldraneState>().hug.starts_run(f.frame_counter)) {
    FrameObject* tavik = first_of(f, type_id::Tavik);
    if (tavik != nullptr) tavik->color.a = kOpaque;
  }
}
