// The blade machine's defeat: the view flashes, the protagonist is held and the creatures go; the
// machine runs one last lap to angle 90 with explosions along its body and crashes at the bottom
// of the arena, throwing off its loose parts. The breakdown that follows and the landing are in
// machine_breakdown.cpp, the ally's second phase in machine_phase_two.cpp.

#include "game/areas/area04/blade_machine.h"

#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/scene/sprite.h"

namespace machine {

namespace {

// The ally's crash x is 96 left of the protagonist's, and both share kCrashY, so the two stand
// side by side at the crash.
constexpr double kCrashX = 1990, kCrashY = 2064;
constexpr double kAllyCrashX = 1894;
const char* const kDefeatFlash = "AnimFrame,23,#Type,16,Opacity,60,#Opacity,60,#SubOpacity,150,Width,1280,Height,720";
const char* const kCrashFlash = "AnimFrame,23,#Type,16,Opacity,60,#Opacity,60,#SubOpacity,300,Width,1280,Height,720";

// A ViewAnchor must be in the scene, since the result of the lookup is dereferenced here.
FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

bool is_ally_actor(const FrameObject& d) { return value(d, alt::Demo::id) == 1; }

void defeat_start(GameFrame& f) {
  const FrameObject& view = anchor(f);
  spawn_effect_call(f, "Text", view.exact_x, view.exact_y, kDefeatFlash);
  play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0);
  global_number(f, global_value::hit_stop_timer) = 40;
  // The count is zeroed before each of the two player calls, so whatever zero_player_state leaves
  // in it does not reach lock_player.
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  // The camera stays in slide mode for the lap; lap_end puts it back to follow.
  set_state(value(anchor(f), alt::ViewAnchor::camera_mode), CameraMode::slide);
  text(anchor(f), alt::ViewAnchor::newsong).clear();
  keys(f).set("hurtyou", 0);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    value(*tavik, alt::Tavik::idle) = 0;
    sprite_of(*tavik).set_animation("Idle");
    sprite_of(*tavik).restart_animation();
  }
  value(protagonist(f), alt::Mother::cutscene) = 1;
  // The creatures of the bursts go, each body with its NPC.
  for_each_numbered(f, type_id::ForestEnemyBodyA, [&](FrameObject& body) {
    const double id = value(body, alt::ForestEnemyBodyA::npc_id);
    int gone = 0;
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (value(n, alt::NPC::id) != id) return;
      n.destroy();
      ++gone;
    });
    if (gone > 0) body.destroy();
  });
}

void defeat_explosions(GameFrame& f) {
  // With effects volume at 0 or below the sound is skipped, but the explosions below still appear.
  if (scene_number(f, HT_SLOT(), "basefx_vol") > 0) {
    play_sound_by_index(sound_id::explosion, forest_sound::machine_blasts, false);
    mark_channel(forest_sound::machine_blasts);
    set_channel_frequency(forest_sound::machine_blasts, 1.4);
    set_effects_volume(f, forest_sound::machine_blasts, -14);
  }
  // The speed text is written into a buffer of the shared state, overwritten for each segment, so
  // it must be used before the next pass of the loop.
  std::string& speed = f.state<BladeMachineState>().number_text;
  for_each_numbered(f, type_id::BossPart, [&](FrameObject& segment) {
    if (value(segment, segment_flag) != 1) return;
    number_to_string_into(random_int(150) + 150, speed);
    // The two draws are separate statements because C++ leaves the order of call arguments open;
    // this fixes dy before dx. Offsets are centred on the segment: a draw of 130 gives 0, a draw
    // of 0 gives -130.
    const int dy = random_int(261);
    const int dx = random_int(261);
    spawn_effect_call(f, "Sprites", segment.exact_x - 130 + dx, segment.exact_y - 130 + dy,
                      property_text({"Animation,Explosion 2,#MoveDir,-90,#MoveSpeed,", speed}), {type_id::BossPart});
  });
}

// Two uses share this. With the flag set, only an ally actor left of x 120 is moved, and it gets
// the scared pose. Once placed at 1894 it no longer passes the test, so the animation is not
// restarted on later updates. Without the flag every ally actor is moved and its animation is left
// alone.
void place_ally_actor(GameFrame& f, bool only_left_of_arena) {
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (!is_ally_actor(d) || (only_left_of_arena && d.exact_x >= 120)) return;
    d.set_position(kAllyCrashX, kCrashY);
    if (!only_left_of_arena) return;
    text(d, alt::Demo::animation) = "Scared";
    value(d, alt::Demo::nextanim) = 0;
    value(d, alt::Demo::animstart) = 0;
    value(d, alt::Demo::direction) = -1;
  });
}

void protagonist_to_crash(GameFrame& f) {
  FrameObject& m = protagonist(f);
  m.set_position(kCrashX, kCrashY);
  // The protagonist keeps his position in his own x and y values too; both copies must change
  // together.
  value(m, alt::Mother::x) = m.exact_x;
  value(m, alt::Mother::y) = m.exact_y;
}

// The loose parts fly off: a horizontal draw for each base, then a vertical one; their links go.
void scatter_loose_parts(GameFrame& f) {
  auto base = [](const FrameObject& p) { return kind_of(p) >= part::first_loose && ordinary(p); };
  // Two separate passes keep the order of draws: every base gets its horizontal speed before the
  // first vertical draw. A draw of 100 gives -50 here and -400 in the next pass.
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (base(p)) value(p, velocity_x) = random_int(300) - 150;
  });
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (base(p)) value(p, swing_reach) = -random_int(300) - 300;
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (kind_of(p) >= part::first_loose && value(p, role_in_kind) >= 1) p.destroy();
  });
}

// Setting "act" to breakdown keeps this from running twice, as the final lap is entered only on an
// exact match. The breakdown motion is tested earlier in machine_defeat_events, so it starts on
// the next update.
void lap_end(GameFrame& f) {
  const hunt::Keys k = keys(f);
  k.set("act", act::breakdown);
  k.set("circle", 0);
  f.params.count = 0;
  section4_reset_machine_behaviour(f);
  play_sound_call(f, sound_id::boom, 0.65, 0, -4);
  play_sound_call(f, sound_id::explosion, 0.75, 0, -5);
  // Three bursts along the crash line, the outer two 112 to either side of x 1920.
  for (double x : {1920.0, 1808.0, 2032.0}) spawn_random_call(f, "Back", x, kCrashY, "#Value2,1,#Value3,-90,#Value4,400,#Value5,212");
  const FrameObject& view = anchor(f);
  spawn_effect_call(f, "Text", view.exact_x, view.exact_y, kCrashFlash);
  pause_channel(forest_sound::machine_engine);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    sprite_of(*tavik).set_animation("Balance");
    sprite_of(*tavik).restart_animation();
  }
  shake_view(f, 50, 30);
  // These values, with the protagonist's stayroom and the camera mode below, are reset before he
  // is moved to the crash site.
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::skiproom) = 0;
    value(*scroll, alt::Scroll::notfollowplayer) = 0;
  }
  value(protagonist(f), alt::Mother::stayroom) = 0;
  set_state(value(anchor(f), alt::ViewAnchor::camera_mode), CameraMode::follow);
  protagonist_to_crash(f);
  place_ally_actor(f, false);
  if (count_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return kind_of(p) >= part::first_loose; }) > 0) {
    scatter_loose_parts(f);
  }
}

void machine_final_lap(GameFrame& f) {
  const hunt::Keys k = keys(f);
  const FrameObject& m = protagonist(f);
  const FrameObject& view = anchor(f);
  bool seen = false;
  // The box is the view with a margin, closed on the low side and open on the high side: with the
  // anchor at x 1000, 968 counts as seen and 2312 does not.
  if (m.exact_x >= view.exact_x - 32 && m.exact_x < view.exact_x + 1312 && m.exact_y >= view.exact_y - 32 &&
      m.exact_y < view.exact_y + 836) {
    seen = true;
  }
  // Out of view the protagonist waits at the crash site, the scared ally beside him.
  if (!seen) {
    protagonist_to_crash(f);
    value(protagonist(f), alt::Mother::direction) = -1;
    place_ally_actor(f, true);
  }
  // The lap ends inside a window of angles: 30 still passes, while 0 and 31 do not.
  if (behaving(f, MachineBehaviour::travel) && k.get("add") != 0 && k.get("anglego3") > 0 && k.get("anglego3") <= 30) lap_end(f);
}

}  // namespace

void machine_defeat_events(GameFrame& f) {
  const hunt::Keys k = keys(f);
  BladeMachineState& s = f.state<BladeMachineState>();
  // This runs once, because "act" moves on at once. The tests below read "act" afresh, so the
  // final lap's steps can begin in this same update.
  if (k.get("act") == act::defeat) {
    hand_over_to_travel(f, 1200);
    k.set("act", act::final_lap);
    if (Hashtable* story = f.story_flags(); story != nullptr && story->has("party")) story->set_string("party", "");
    defeat_start(f);
  }
  // The timer is tested last, so it is consulted only while "act" is within the explosions' range.
  if (k.get("act") >= act::final_lap && k.get("act") < act::explosions_end && s.defeat_explosions.due(f.total_time, 0.1)) {
    shake_view(f, 10);
    defeat_explosions(f);
  }
  // The range is 10 wide because "act" moves by frame_units() and could step over a single value.
  if (k.get("act") >= act::explosions_end && k.get("act") < act::explosions_end + 10 &&
      s.explosions_end_sound.starts_run(f.frame_counter)) {
    play_sound_call(f, sound_id::boom, 0.65, 0, -4);
  }
  if (k.get("act") >= act::breakdown) {
    // From the breakdown on, "act" is a running clock as well as a step. It is advanced before the
    // landing test, so crossing 560 starts the landing in the same update.
    k.add("act", frame_units());
    machine_breakdown_motion(f);
  }
  if (k.get("act") >= 560) machine_landing_events(f);
  if (k.get("act") >= act::final_lap && k.get("act") < act::breakdown) {
    f.params.count = 0;
    section4_pan_scroll_to_point(f);
  }
  if (k.get("act") == act::final_lap && k.get("anglego3") < kFullTurn) {
    machine_final_lap(f);
  }
}

}  // namespace machine
