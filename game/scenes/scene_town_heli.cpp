// House room 5+, scene 2: the helicopter to the island town. The screen clears over a field of
// smoke and small explosions while the camera drifts right to a helicopter; four actors talk, walk,
// get scared and worry while the character in chrome charges up with streaks converging on it; a
// flash and a fade to black hand over to the town's room 1+. The protagonist stays hidden.

#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/kinds.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"

namespace {

// The steps, by the tick where each begins.
enum class HeliStep : int {
  // Steps are read in three ways: an exact match on the clock, one_shot, and in_window. Two places
  // move the clock by hand: actor 13's arrival jumps it to grask_arrives, and a confirmed skip
  // jumps it to done. Renumbering a step therefore means checking how it is read and what else
  // falls in the same update.
  start = 0,
  overlay_clears = 250,
  drift_slows = 500,
  drift_ends = 510,
  first_line = 530,   // actor 11, text 462
  turn = 580,
  surprise = 620,     // actor 11, text 463
  walk_off = 630,
  second_walk = 635,  // actor 10 follows in the same update
  third_line = 700,   // actor 10, text 464
  poses_settle = 705,
  mark_x = 710,
  grask_walks = 715,
  grask_arrives = 850,  // text 467; actor 10 walks back
  back_settles = 855,
  charge_pose = 900,
  surprise_all = 940,
  charging = 1050,
  charge_from = 1055,
  streaks = 1085,
  flash = 1255,
  settle = 1320,
  last_line = 1400,  // actor 12, text 468
  fade = 1420,
  fade_ramp = 1425,
  done = 1485,
};

// The actors: 10, 11 and 12 placed by the room, 13 made at the start.
constexpr double kActor10 = 10, kActor11 = 11, kActor12 = 12, kActor13 = 13;
// The smoke's timer step, the streaks' step.
constexpr double kSmokeStep = 14, kStreakStep = 6;
// The helicopter's nose stands this far ahead of its x along its angle (the charge sound's pan).
constexpr double kNoseReach = 393;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }

bool is_overlay(FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::view_overlay; }
bool overlay_exists(GameFrame& f) {
  return count_where(f, type_id::Effects, SelectionStart::select_all, is_overlay) > 0;
}

// One puff of the field: smoke, or a small explosion when its kind is 0.
void smoke_puff(GameFrame& f, double x, double y, int kind) {
  // The puff belongs to this scene alone: nothing is made once the room differs or the selector is
  // no longer 2.
  if (scenes::area_key(f) != "house" || scenes::room_key(f) != "5+") return;
  if (value(anchor(f), alt::ViewAnchor::scene_step) != 2) return;
  Sprite& puff = *make_effect(f, x, y, level_layer::sprites);
  // The two draws are separate statements, so their order is fixed; as arguments of one call, C++
  // would leave it open. A draw of 0 shifts the puff by -12 and a draw of 23 by +11, which centres
  // the scatter on the given point.
  const int dy = random_int(24);
  const int dx = random_int(24);
  puff.set_position(puff.exact_x - 12 + dx, puff.exact_y - 12 + dy);
  puff.set_animation("Smoke 2");
  value(puff, alt::Effects::movedir) = random_int(12) - 80;
  value(puff, alt::Effects::movespeed) = random_int(101) + 100;
  puff.set_animation_speed(7);
  puff.move_to_back();
  // An explosion keeps the drift set above and changes only its picture; the speed is given again
  // after the change of animation.
  if (kind == 0) {
    puff.set_animation("Explosion 2");
    puff.set_animation_speed(7);
  }
}

// Adds the frame's units and emits one batch of three puffs at each 14. With steps of 1, thirteen
// updates give nothing and the fourteenth gives three.
void smoke_timer(GameFrame& f) {
  double& timer = value(anchor(f), alt::ViewAnchor::scene_timer2);
  timer += frame_units();
  if (timer < kSmokeStep) return;
  // Subtracting the step instead of zeroing the timer keeps the remainder, so uneven frame times
  // do not slow the average rate.
  timer -= kSmokeStep;
  constexpr double kPuffs[3][2] = {{9976, 304}, {9622, 477}, {10613, 318}};
  for (const auto& p : kPuffs) smoke_puff(f, p[0], p[1], random_int(3));
}

// Sets the stage behind an opaque cover, which hides the field until the overlay clears at 250.
// Actor 13 is made here, long before his walk at 715.
void heli_start(GameFrame& f) {
  scenes::start_clock(f);
  FrameObject& a = anchor(f);
  Sprite& cover = scenes::black_overlay(f, kOpaque);
  cover.set_position(a.exact_x, a.exact_y);
  cover.move_to_back();
  f.params.count = 0;
  show_skip_prompt(f);
  Sprite& heli = new_sprite(f, type_id::BossPart, 10500, 360, level_layer::back);
  heli.set_animation("Helicopter");
  heli.force_frame(1);
  // charge_sound reads this angle back to find the nose, so turning the helicopter also moves the
  // hum.
  heli.set_angle(-75);
  heli.set_visible(true);
  if (Hashtable* scene = f.scene_variables()) scene->remove("noplatforms");
  // The animation chosen here stays the base for actor 12's charge: the steps at 900 and 1050
  // change only its start and end frames, until the settle at 1320 gives him "Default".
  scenes::for_each_driver(f, kActor12, [](FrameObject& d) {
    vesh::pose_with(d, "Deadish", 0, 2, 2);
    value(d, alt::Demo::forceframe) = 2;
  });
  scenes::make_actor(f, type_id::N_Grask, 9072, 576, kActor13);
  // Clears marked_x and the arrival latch, since a latch left set by an earlier run would keep
  // actor 13's arrival from moving the clock.
  vesh::state(f) = vesh::VeshScenesState{};
}

void actor11(GameFrame& f) {
  // Each actor's group is skipped whole while no such actor is selected, so its one-shots are not
  // even tried then.
  if (scenes::first_actor(f, kActor11) == nullptr) return;
  if (scenes::one_shot(f, as_number(HeliStep::first_line))) vesh::bubble_of(f, kActor11, 462, -160, -210);
  if (scenes::in_window(f, as_number(HeliStep::turn), as_number(HeliStep::turn) + 5)) {
    scenes::for_each_driver(f, kActor11, [](FrameObject& d) { value(d, alt::Demo::direction) = 1; });
  }
  if (scenes::one_shot(f, as_number(HeliStep::surprise))) {
    scenes::for_each_driver(f, kActor11, [](FrameObject& d) { vesh::pose_with(d, "Surprise", 0, 4, 5); });
    vesh::bubble_of(f, kActor11, 463, -160, -210);
  }
  if (scenes::one_shot(f, as_number(HeliStep::walk_off))) {
    // The target is relative to where the actor stands: from 9400 he heads for 9740.
    scenes::for_each_driver(f, kActor11, [](FrameObject& d) { vesh::run_to(d, d.exact_x + 340, 500, "Walk"); });
  }
  // Until 705, a driver with "stopped" set is put back to the default pose, facing left, on each
  // update. The limit keeps this from overriding the surprise at 940.
  if (scenes::clock(f) < as_number(HeliStep::poses_settle)) {
    scenes::for_each_driver(f, kActor11, [](FrameObject& d) {
      if (value(d, alt::Demo::stopped) == 0) return;
      vesh::pose_with(d, "Default", 0);
      value(d, alt::Demo::direction) = -1;
    });
  }
}

void actor10(GameFrame& f) {
  if (scenes::first_actor(f, kActor10) == nullptr) return;
  // An exact match, unlike the one-shots around it. The walks of 11 and 10 start in the same
  // update, so actor11 has to run before this function.
  if (scenes::clock(f) == as_number(HeliStep::second_walk)) {
    scenes::for_each_driver(f, kActor10, [](FrameObject& d) { vesh::run_to(d, d.exact_x + 340, 500, "Walk"); });
  }
  if (scenes::clock(f) < as_number(HeliStep::poses_settle)) {
    scenes::for_each_driver(f, kActor10, [](FrameObject& d) {
      if (value(d, alt::Demo::stopped) != 0) vesh::pose_with(d, "Default", 0);
    });
  }
  if (scenes::one_shot(f, as_number(HeliStep::third_line))) vesh::bubble_of(f, kActor10, 464, -140, -210);
  // actor13 runs after this function, so when his arrival jumps the clock to 850, this walk can
  // begin no earlier than the next update.
  if (scenes::one_shot(f, as_number(HeliStep::grask_arrives))) {
    scenes::for_each_driver(f, kActor10, [](FrameObject& d) {
      vesh::run_to(d, d.exact_x - 128, 200, "Walk");
      value(d, alt::Demo::direction) = -1;
    });
  }
  // This settle has no end tick and faces actor 10 right, where the walk back had him facing left.
  if (scenes::clock(f) >= as_number(HeliStep::back_settles)) {
    scenes::for_each_driver(f, kActor10, [](FrameObject& d) {
      if (value(d, alt::Demo::stopped) == 0) return;
      vesh::pose_with(d, "Default", 0);
      value(d, alt::Demo::direction) = 1;
    });
  }
}

// Actor 13 walks up to actor 12 and, on its arrival, worries once: the driver keeps "stopped" set
// after an arrival, so the step is latched, or every later update would set the clock back.
void actor13(GameFrame& f) {
  if (scenes::first_actor(f, kActor13) == nullptr) return;
  if (scenes::clock(f) == as_number(HeliStep::grask_walks)) {
    // marked_x is written earlier in the same update by the scene function, at mark_x. With actor
    // 12 at 9600, the walk ends at 9488, 112 short of him.
    const double to = vesh::state(f).marked_x - 112;
    scenes::for_each_driver(f, kActor13, [&](FrameObject& d) {
      value(d, alt::Demo::movex) = to;
      value(d, alt::Demo::speedx) = 500;
      value(d, alt::Demo::staygrounded) = 1;
    });
  }
  // The stop is looked for on every update, whatever the clock reads, so the arrival itself and
  // not a fixed tick brings on the worry and the line.
  if (vesh::state(f).grask_arrived || !vesh::actor_stopped(f, kActor13)) return;
  vesh::state(f).grask_arrived = true;
  scenes::for_each_driver(f, kActor13, [](FrameObject& d) {
    if (value(d, alt::Demo::stopped) != 0) vesh::pose_with(d, "Worry", 0, 4, 5);
  });
  // Cuts the rest of the wait: an arrival at 770, say, goes straight to 850, and actor 10's walk
  // back follows from there.
  scenes::jump_clock(f, as_number(HeliStep::grask_arrives));
  vesh::bubble_of(f, kActor13, 467, -140, -210);
}

void charge_sound(GameFrame& f) {
  if (!scenes::base_effects_on(f)) return;
  constexpr int channel = sound_channel::enemy_burst;
  play_sound_by_index(sound_id::hum, channel, false);
  set_channel_volume(channel, -2 - scenes::effects_attenuation(f));
  set_channel_frequency(channel, 3);
  mark_channel(channel);
  FrameObject* heli = first_of(f, type_id::BossPart);
  FrameObject* edge = first_of(f, type_id::ViewEdgeLeft);
  const double zoom = global_number(f, global_value::view_zoom);
  // The hum is already playing here; without a helicopter, a view edge or a nonzero zoom it goes
  // on without a new pan.
  if (heli == nullptr || edge == nullptr || zoom == 0) return;
  // With the helicopter at 10500 and -75 degrees, cos is about 0.259, so the nose is near 10500 +
  // 102 = 10602.
  const double nose = kNoseReach * cos_deg(heli->get_angle()) + heli->exact_x;
  set_channel_pan(channel, sound_pan_db(nose, edge->get_box_edge(BoxEdge::right),
                                        global_number(f, global_value::view_width), zoom));
}

// Runs on each update of the charge window. The smoke burst follows the frame the character shows,
// while the streaks follow the clock and a counter that actor12 feeds.
void charge_effects(GameFrame& f, FrameObject& a12) {
  FrameObject* chrome_obj = first_of(f, type_id::N_Chrome);
  if (chrome_obj == nullptr) return;
  Sprite& chrome = sprite_of(*chrome_obj);
  if (scenes::once(f, 0, chrome.get_frame() == 8)) {
    play_sound_call(f, sound_id::boom, 1.9, a12.exact_x, 0, {type_id::N_Chrome, type_id::Demo});
    shake_view(camera(f), 4);
    Sprite& smoke = *make_effect(f, chrome.action_point_x(0), chrome.action_point_y(0), level_layer::front);
    smoke.set_animation("Smoke 1");
    value(smoke, alt::Effects::movespeed) = 150;
    value(smoke, alt::Effects::movedir) = -170;
    // Tints the smoke but keeps the alpha it already has.
    smoke.color = Color{254, 237, 186, smoke.color.a};
  }
  double& timer = value(anchor(f), alt::ViewAnchor::scene_counter);
  // The counter has been filling since 1055, but nothing is taken from it before 1085. About 30
  // units are waiting by then, so the first streaks come on successive updates, and after that one
  // comes per 6 units.
  if (scenes::clock(f) < as_number(HeliStep::streaks) || timer < kStreakStep) return;
  timer -= kStreakStep;
  shake_view(camera(f), 2);
  // A draw of 0 gives -135 and a draw of 90 gives -45, an arc above the character because y grows
  // downward. At -90 the streak starts 256 above him and its direction, theta - 180, points
  // straight down at him.
  const double theta = random_int(91) - 135;
  global_number(f, global_value::scratch_counter) = theta;
  Sprite& streak = *make_effect(f, chrome.exact_x + 256 * cos_deg(theta), chrome.exact_y + 256 * sin_deg(theta),
                                level_layer::sprites);
  streak.force_frame(16);
  value(streak, alt::Effects::movedir) = theta - 180;
  streak.set_angle(static_cast<float>(theta - 180));
  value(streak, alt::Effects::movespeed) = 1200;
  value(streak, alt::Effects::resize) = -1000;
  // Sized from the image, so the streak is three times its picture whatever size it had before.
  streak.set_width(static_cast<float>(3 * streak.image_width()));
  streak.set_height(static_cast<float>(3 * streak.image_height()));
  Sprite& glow = *make_effect(f, chrome.action_point_x(0), chrome.action_point_y(0), level_layer::front);
  value(glow, alt::Effects::movespeed) = 30;
  value(glow, alt::Effects::movedir) = -90;
  glow.force_frame(76);
  // The glow is scaled from its current size, so this has to come after the frame is forced.
  glow.set_width(static_cast<float>(0.25 * glow.get_width()));
  glow.set_height(static_cast<float>(0.25 * glow.get_height()));
  value(glow, alt::Effects::opacity) = 100;
  value(glow, alt::Effects::subopacity) = 600;
  // The hum is started again with each streak, on the same channel.
  charge_sound(f);
}

void actor12(GameFrame& f) {
  FrameObject* a12 = scenes::first_actor(f, kActor12);
  if (a12 == nullptr) return;
  if (scenes::one_shot(f, as_number(HeliStep::charge_pose))) {
    scenes::for_each_driver(f, kActor12, [](FrameObject& d) {
      value(d, alt::Demo::animstart) = 6;
      value(d, alt::Demo::animend) = 7;
    });
  }
  if (scenes::one_shot(f, as_number(HeliStep::charging))) {
    scenes::for_each_driver(f, kActor12, [](FrameObject& d) {
      value(d, alt::Demo::animstart) = 10;
      value(d, alt::Demo::animend) = 11;
    });
  }
  if (scenes::in_window(f, as_number(HeliStep::charge_from), as_number(HeliStep::flash))) {
    // The counter is fed before charge_effects looks at it, so this frame's units count at once.
    value(anchor(f), alt::ViewAnchor::scene_counter) += frame_units();
    charge_effects(f, *a12);
  }
  if (scenes::one_shot(f, as_number(HeliStep::flash))) {
    // The streaks stop with the window at 1255, but the last hum could still be sounding, so its
    // channel is paused before the chime.
    pause_channel(sound_channel::enemy_burst);
    play_sound_call(f, sound_id::inventory_chime, 1.8, 0, 0, {type_id::Demo});
    FrameObject& a = anchor(f);
    Sprite& flash = *make_effect(f, a.exact_x, a.exact_y, level_layer::hud);
    flash.force_frame(23);
    // The flash is stretched to the view's width and height and centred on the anchor, so it
    // covers the screen wherever the camera has drifted.
    flash.set_width(static_cast<float>(global_number(f, global_value::view_width)));
    flash.set_height(static_cast<float>(global_number(f, global_value::view_height)));
    value(flash, alt::Effects::opacity) = 80;
    value(flash, alt::Effects::subopacity) = 60;
    value(flash, alt::Effects::type) = effect_kind::front_effect;
  }
}

// Actors 10 and 11, one destroyed earlier in the pass too: the one-shot still selects it.
void surprise_marks(GameFrame& f) {
  // Counts by plain iteration, not through the driver selection, so that an actor destroyed in
  // this pass is included.
  int count = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    const double id = value(d, alt::Demo::id);
    if (id >= kActor10 && id <= kActor11) ++count;
  });
  // The count is tested first, so with neither actor listed the one-shot is not tried.
  if (count == 0 || !scenes::one_shot(f, as_number(HeliStep::surprise_all))) return;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    const double id = value(d, alt::Demo::id);
    if (id < kActor10 || id > kActor11) return;
    vesh::pose_with(d, "Surprise", 0, 4, 5);
  });
  play_sound_call(f, sound_id::hurt, 1.5, 0, 0, {type_id::Demo});
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    const double id = value(d, alt::Demo::id);
    if (id < kActor10 || id > kActor11) return;
    Sprite& mark = *make_effect(f, 0, 0, level_layer::collisions);
    value(mark, alt::Effects::type) = effect_kind::alert_mark;
    // The place goes into the mark's own x and y values, not its sprite position, which starts at
    // 0, 0: 6 to the right of the actor and 96 above.
    value(mark, alt::Effects::x) = d.exact_x + 6;
    value(mark, alt::Effects::y) = d.exact_y - 96;
    mark.force_frame(27);
  });
}

void final_poses(GameFrame& f) {
  if (scenes::one_shot(f, as_number(HeliStep::settle))) {
    scenes::for_each_driver(f, kActor12, [](FrameObject& d) {
      vesh::pose_with(d, "Default", 2, 2);
      value(d, alt::Demo::direction) = -1;
    });
    scenes::for_each_driver(f, kActor13, [](FrameObject& d) { vesh::pose_with(d, "Default", 2, 2); });
  }
  if (scenes::first_actor(f, kActor12) != nullptr && scenes::one_shot(f, as_number(HeliStep::last_line))) {
    vesh::bubble_of(f, kActor12, 468, -140, -210);
  }
  if (scenes::one_shot(f, as_number(HeliStep::fade))) {
    // This overlay starts at opacity 0, unlike the opaque one of the set-up; its ramp is tied to
    // fade_ramp, 5 ticks later.
    scenes::black_overlay(f, 0);
    change_music_call(f, 0, 1, 0.5, 0);
  }
}

}  // namespace

// One update of the scene. The actor groups run in a fixed order because they share the clock and
// marked_x; the clock advances after them, and the skip and the ending are tested last.
void house_room5_heli_scene(GameFrame& f) {
  scenes::protagonist_sprite(f).set_visible(false);
  smoke_timer(f);
  if (scenes::clock(f) == as_number(HeliStep::start)) heli_start(f);
  FrameObject& a = anchor(f);
  // The anchor moves with the drifting view, so these effects are put back on it each update,
  // before new steps run.
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == scene_kind::anchor_follower) e.set_position(a.exact_x, a.exact_y);
  });
  // Without an overlay there is nothing to clear, and the && then leaves the one-shot untried, so
  // the music change is tied to the overlay too.
  if (overlay_exists(f) && scenes::one_shot(f, as_number(HeliStep::overlay_clears))) {
    scenes::fade_out_black_overlays(f, 60);
    change_music_call(f, 2, 0.75, 4, 0.25, {type_id::Effects});
  }
  FrameObject& cam = camera(f);
  // The two windows overlap: from 250 to 500 the camera moves at 35 + 25 = 60 per unit of dt(),
  // and from 500 to 510 at 25 alone, which eases it to a stop. The second line reads the x that
  // the first has just set.
  if (scenes::in_window(f, as_number(HeliStep::overlay_clears), as_number(HeliStep::drift_slows))) cam.set_x(cam.exact_x + dt() * 35);
  if (scenes::in_window(f, as_number(HeliStep::overlay_clears), as_number(HeliStep::drift_ends))) cam.set_x(cam.exact_x + dt() * 25);
  actor11(f);
  actor10(f);
  if (FrameObject* a12 = scenes::first_actor(f, kActor12); a12 != nullptr && scenes::one_shot(f, as_number(HeliStep::mark_x))) {
    // Must come before actor13, which uses the mark in this same update. The scene reads its own
    // copy because the streaks later overwrite the scratch global with their angles.
    vesh::state(f).marked_x = a12->exact_x;
    global_number(f, global_value::scratch_counter) = a12->exact_x;
  }
  actor13(f);
  actor12(f);
  surprise_marks(f);
  final_poses(f);
  scenes::size_black_overlays(f, 1280, 720, as_number(HeliStep::fade_ramp), 2);
  scenes::advance_clock(f, true);
  if (scenes::skip_confirmed(f)) {
    // The jump lands on the end test just below, so a confirmed skip finishes the scene in this
    // same update. The channels are paused because the hum may be playing.
    scenes::jump_clock(f, as_number(HeliStep::done));
    pause_all_channels();
  }
  if (scenes::clock(f) < as_number(HeliStep::done)) return;
  // The selector and the timers live on the anchor and are shared between scenes. Zeroing them
  // stops this scene from being selected again and lets the next one count from zero.
  for (alt::ValueSlot s : {alt::ViewAnchor::scene_step, alt::ViewAnchor::scene_timer, alt::ViewAnchor::scene_timer2,
                           alt::ViewAnchor::scene_counter, alt::ViewAnchor::scene_timer3}) {
    value(a, s) = 0;
  }
  scenes::jump_clock(f, 0);
  // Only the room is requested here; the flag that marks a running scene is left on for the
  // conversation that follows.
  scenes::request_room(f, "99,vesh,1+,1,1");
}
