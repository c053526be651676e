// The island town's room 3+, step 4: the rope soldier. A soldier comes down on a rope, drops, lands
// and walks off to the right; the room starts to shake and keeps shaking; the companion gets
// scared, speaks and runs; actor 1 runs about, speaks and pushes while the companion is thrown to
// the left and the protagonist is pushed back; a hatch opens, a last line is spoken, the screen
// fades to black and the scene asks for room 7+.

#include <cmath>

#include "game/effects/projectile_kit.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/kinds.h"
#include "game/objects/object_groups.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/scenes.h"
#include "game/scenes/vesh_scene_parts.h"

namespace {

// Plays the rope soldier scene against the scene clock, whose marks are listed here. On each pass
// room3_step4 runs the helpers in a fixed order, and each tests its own windows, so a clock jump
// made by one is seen by those after it in the same pass. Jumps cut a wait short when the soldier
// has left the view or an actor has stopped. Actors 1 and 4 have their own helpers, skipped while
// the actor is absent. A skip only moves the clock to the last mark, so both endings share one
// block of closing code.
enum class RopeStep : int {
  start = 0,
  stills_until = 20,
  descends = 250,
  slows = 520,
  climbs_down = 540,
  descent_ends = 600,
  drops = 700,
  falls = 705,
  lands = 720,
  landed = 725,
  stands = 825,
  walks = 875,
  walked = 1000,
  collapse = 1200,
  shaking = 1205,
  scared_line = 1240,  // actor 4, text 629
  pusher_runs = 1265,
  pusher_line = 1500,  // actor 1, text 630
  pusher_runs_again = 1510,
  pusher_ran = 1515,
  escape = 1580,
  escaped = 1585,
  regroup = 2000,
  hatch_line = 2020,  // actor 4, text 633
  pusher_to_yeska = 2035,
  pusher_at_yeska = 2040,
  way_out = 2100,  // actor 1, text 636
  push = 2190,
  pushed = 2265,
  thrown = 2270,
  flying = 2275,
  splash = 2305,
  hatch2 = 2330,
  last_line = 2380,  // text 638
  fade = 2400,
  fade_ramp = 2405,
  fast_end = 2600,
  done = 3000,
};

constexpr double kPusher = 1, kYeska = 4;
// The frame number is also how the rope is recognised later: shows_rope picks it out of the
// Effects by frame 90. Another effect showing that frame would be moved and stretched with it.
constexpr int kRopeFrame = 90, kPropFrame = 89;
// The shake's timer step, the arena's left wall for the thrown actors.
constexpr double kShakeStep = 30, kLeftWall = 768;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
// Needs a Scroll object in the level, since the reference leaves callers no null case.
FrameObject& camera(GameFrame& f) { return *first_of(f, type_id::Scroll); }
FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }

// The first soldier, or null when none is left.
FrameObject* soldier(GameFrame& f) { return first_of(f, type_id::N_Soldier); }

// Every soldier: those the collapse destroyed earlier in the pass are still listed, and a later
// step of the pass still moves them.
template <class Fn>
void each_soldier(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Soldier, [&](FrameObject& s) { fn(sprite_of(s)); });
}

// Builds the cast once, from start(). The rope is created at height 0, which rope_and_descent
// relies on when it works out the rope's length.
void setup(GameFrame& f) {
  for_each_instance(f, type_id::SkyBand, [](FrameObject& b) {
    if (value(b, alt::SkyBand::band) == 1) sprite_of(b).force_frame(5);
  });
  FrameObject& yeska = scenes::make_actor(f, type_id::N_Yeska, 1672, 576, kYeska);
  vesh::pose_with(yeska, "Stills", 0);
  value(yeska, alt::Demo::forceframe) = 3;
  make_effect(f, 1632, 576, level_layer::sprites)->force_frame(kPropFrame);
  make_effect(f, 0, 0, level_layer::far)->force_frame(kRopeFrame);
  Sprite& s = new_sprite(f, type_id::N_Soldier, camera(f).exact_x, 0, level_layer::far);
  s.set_animation("Rope");
  // Frame 1 is the still hanging pose and also a marker: the climb at 540 starts only for soldiers
  // that show it.
  s.force_frame(1);
  // The first run of actor 1 is measured from this place: 608 units to the left of 2496 is 1888.
  scenes::for_each_driver(f, kPusher, [](FrameObject& d) { d.set_position(2496, 512); });
}

// Runs in the pass that finds the clock at 0. What it takes over, such as the camera mode, the
// song mark and the player lock, is given back by the closing block of room3_step4.
void start(GameFrame& f) {
  scenes::start_clock(f);
  FrameObject& a = anchor(f);
  text(a, alt::ViewAnchor::newsong) = "methodical,4,1";
  value(a, alt::ViewAnchor::song_mark) = -1;
  value(a, alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(box(f), alt::Mother::direction) = 1;
  camera(f).set_y(camera(f).exact_y - 48);
  f.params.count = 0;
  show_skip_prompt(f);
  f.params.count = 0;
  lock_player(f);
  scenes::protagonist_sprite(f).set_visible(true);
  setup(f);
}

// Throws one piece of debris from the soldier's feet. random_int(n) yields 0 to n - 1, so the
// place varies by 20 units either way and the direction by 300 either way.
void spawn_rope_debris(GameFrame& f, Sprite& from) {
  const int ry = random_int(41);
  const int rx = random_int(41);
  Sprite& d = *make_effect(f, from.exact_x - 20 + rx, from.get_box_edge(BoxEdge::bottom) - 20 + ry, level_layer::far);
  d.force_frame(44);
  value(d, alt::Effects::movedir) = random_int(601) - 300;
  value(d, alt::Effects::movespeed) = -1800;
  value(d, alt::Effects::gravity) = -(150 + random_int(400));
  // The scale runs from 1.0 to 2.499: a draw of 500 gives 1.5. It is applied to the image's own
  // size.
  const double scale = (random_int(1500) + 1000) / 1000.0;
  d.set_width(static_cast<float>(d.image_width() * scale));
  d.set_height(static_cast<float>(d.image_height() * scale));
  value(d, alt::Effects::subopacity) = 800;
  value(d, alt::Effects::opacity) = 400;
  d.set_angle(static_cast<float>(kQuarterTurn * random_int(4)));
  d.move_behind(from);
}

bool shows_rope(FrameObject& e) { return sprite_of(e).get_frame() == kRopeFrame; }

// The rope hangs from the top of the screen to the soldier, until the soldier lets go.
void rope_and_descent(GameFrame& f) {
  const double c = scenes::clock(f);
  FrameObject* first = soldier(f);
  if (first != nullptr && c < as_number(RopeStep::falls)) {
    for_each_where(f, type_id::Effects, SelectionStart::select_all, shows_rope, [&](FrameObject& rope) {
      rope.set_x(first->exact_x + 10);
      // The rope starts at height 0, so its height is also the position of its lower end, 84 units
      // below the top of the soldier's box: a top at 200 gives a height of 284.
      sprite_of(rope).set_height(static_cast<float>(first->get_box_edge(BoxEdge::top) + 84));
    });
  }
  // This window overlaps the next one and their steps add up: 20 units a second from 250 to 520,
  // then 10 until 600. At 60 ticks a second that is 90 units plus about 13.
  if (scenes::in_window(f, as_number(RopeStep::descends), as_number(RopeStep::descent_ends))) {
    each_soldier(f, [](Sprite& s) { s.set_y(s.exact_y + 10 * dt()); });
  }
  if (scenes::in_window(f, as_number(RopeStep::descends), as_number(RopeStep::slows))) {
    each_soldier(f, [](Sprite& s) { s.set_y(s.exact_y + 10 * dt()); });
  }
  if (scenes::in_window(f, as_number(RopeStep::climbs_down), as_number(RopeStep::descent_ends))) {
    each_soldier(f, [](Sprite& s) {
      // Only a soldier still on the hanging frame is set going, so an animation that already runs
      // is not thrown back to frame 3 on each pass.
      if (s.get_frame() != 1) return;
      s.force_frame(3);
      s.resume_animation();
    });
  }
  bool even = false;
  each_soldier(f, [&](Sprite& s) { even = even || s.get_frame() % 2 == 0; });
  // The climbing sound and debris are cued by even animation frames: 4 and 6 count, 5 does not.
  // The window ends at 705, where the soldier falls and the rope stops following.
  const bool climbing = scenes::in_window(f, as_number(RopeStep::climbs_down), as_number(RopeStep::falls)) && even;
  if (scenes::once(f, 2, climbing) && first != nullptr) {
    play_sound_call(f, sound_id::wrench_spin, 2.2, first->exact_x, -8);
    spawn_rope_debris(f, sprite_of(*first));
  }
}

void drop_and_land(GameFrame& f) {
  FrameObject* first = soldier(f);
  // Read once for all the sounds below; with no soldier they are placed at 0.
  const double x = first != nullptr ? first->exact_x : 0;
  if (scenes::one_shot(f, as_number(RopeStep::drops))) {
    play_sound_call(f, sound_id::whoosh, 2.2, x, -6);
    each_soldier(f, [](Sprite& s) { s.force_frame(2); });
    for_each_where(f, type_id::Effects, SelectionStart::select_all, shows_rope, [](FrameObject& r) { r.move_to_front(); });
  }
  if (scenes::in_window(f, as_number(RopeStep::falls), as_number(RopeStep::lands))) {
    // At 350 units a second, the 15 ticks from 705 to 720 make a drop of about 87 units.
    each_soldier(f, [](Sprite& s) { s.set_y(s.exact_y + 350 * dt()); });
  }
  if (scenes::one_shot(f, as_number(RopeStep::lands))) {
    play_sound_call(f, sound_id::crumble, 1.2, x, -6);
    play_sound_call(f, sound_id::splash, 1, x, 0);
    shake_view(camera(f), 8);
    // The debris generator needs a real place, so it is left out when there is no soldier, while
    // the sounds and the shake still happen.
    if (first != nullptr) {
      Sprite& splash = *make_random(f, x, 96, level_layer::sprites);
      value(splash, alt::Randoms::type) = random_type::generator;
      value(splash, alt::Randoms::Generator::kind) = generator_kind::debris;
    }
  }
  if (scenes::one_shot(f, as_number(RopeStep::stands))) {
    play_sound_call(f, sound_id::squish, 1.6, x, -5);
    each_soldier(f, [](Sprite& s) { scenes::play_from_start(s, "Default"); });
  }
  if (scenes::clock(f) >= as_number(RopeStep::stands)) {
    each_soldier(f, [](Sprite& s) {
      // Eases up to height 128 by covering a share of the remaining way on each pass: at 60 passes
      // a second the share is one sixth, so 188 becomes 178. Soldiers at or above 128 stay where
      // they are.
      if (s.exact_y > 128) s.set_y(s.exact_y + (128 - s.exact_y) * dt() * 10);
    });
  }
}

// The soldier walks off to the right (footsteps on every fourth frame of the walk).
void soldier_walk(GameFrame& f) {
  const double right = anchor(f).exact_x + 1344;
  each_soldier(f, [&](Sprite& s) {
    // Once a soldier is more than 1344 units right of the anchor the rest of the walk is cut, and
    // the clock goes to 1000, still 200 ticks ahead of the collapse.
    if (s.exact_x > right) scenes::jump_clock(f, as_number(RopeStep::walked));
  });
  each_soldier(f, [](Sprite& s) {
    // Without this test the walk would restart on each pass and never get past its first frames.
    if (s.animation_is("Walk")) return;
    scenes::play_from_start(s, "Walk");
    s.set_animation_speed(24);
  });
  Sprite* stepping = nullptr;
  each_soldier(f, [&](Sprite& s) {
    if (stepping == nullptr && s.animation_is("Walk") && s.get_frame() % 4 == 1) stepping = &s;
  });
  if (scenes::once(f, 3, stepping != nullptr)) play_sound_call(f, sound_id::splash, 3, stepping->exact_x, -8);
}

// The first hatch found gives the place of the sound, but every hatch is animated. With no hatch
// nothing happens, not even the sound. The first call forces frame 2 and lets the animation run
// on; the second plays "Hatch2" from its start.
void open_hatch(GameFrame& f, sound_id::SoundId sound, bool second) {
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (first == nullptr && value(g, alt::Gadget::kind) == gadget_kind::hatch) first = &g;
  });
  if (first == nullptr) return;
  play_sound_call(f, sound, 1.2, first->exact_x + sprite_of(*first).image_width(), -3);
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::hatch) return;
    if (second) {
      scenes::play_from_start(sprite_of(g), "Hatch2");
    } else {
      sprite_of(g).force_frame(2);
      sprite_of(g).resume_animation();
    }
  });
}

void yeska(GameFrame& f) {
  if (scenes::clock(f) == as_number(RopeStep::shaking)) {
    scenes::for_each_driver(f, kYeska, [](FrameObject& d) { vesh::pose_with(d, "Scared", 0); });
  }
  if (scenes::one_shot(f, as_number(RopeStep::scared_line))) vesh::bubble_of(f, kYeska, 629, -180, -210);
  if (scenes::one_shot(f, as_number(RopeStep::escape))) {
    scenes::for_each_driver(f, kYeska, [](FrameObject& d) {
      scenes::walk(d, 1008, 400, "Run");
      value(d, alt::Demo::direction) = -1;
    });
  }
  // Her arrival ends the flight for everyone: if she stops at 1700 the clock goes to 2000 and her
  // next line comes at 2020. The protagonist's run is bounded by the same mark and stops with it.
  if (vesh::actor_stopped(f, kYeska) && scenes::in_window(f, as_number(RopeStep::escape), as_number(RopeStep::regroup))) {
    scenes::jump_clock(f, as_number(RopeStep::regroup));
    scenes::for_each_driver(f, kYeska, [](FrameObject& d) { vesh::pose_with(d, "Default", 0); });
  }
  if (scenes::one_shot(f, as_number(RopeStep::hatch_line))) {
    vesh::bubble_of(f, kYeska, 633, -180, -240);
    open_hatch(f, sound_id::light_close, false);
  }
}

void pusher(GameFrame& f) {
  if (scenes::one_shot(f, as_number(RopeStep::pusher_runs))) {
    change_music_call(f, 3, 1, 0, 0);
    scenes::for_each_driver(f, kPusher, [](FrameObject& d) {
      vesh::run_to(d, d.exact_x - 608, 450, "Run");
      value(d, alt::Demo::direction) = -1;
    });
  }
  // Read before this pass gives any new orders, and shared by the first two waits; the third reads
  // the flag afresh.
  const bool stopped = vesh::actor_stopped(f, kPusher);
  // Each wait for this actor opens five ticks after its run was ordered (1265 and 1270, 1510 and
  // 1515, 2035 and 2040), so the stop flag is not consulted on the tick of the order itself.
  if (stopped && scenes::in_window(f, as_number(RopeStep::pusher_runs) + 5, as_number(RopeStep::pusher_line))) {
    scenes::jump_clock(f, as_number(RopeStep::pusher_line));
    vesh::bubble_of(f, kPusher, 630, -140, -210);
    scenes::for_each_driver(f, kPusher, [](FrameObject& d) { vesh::pose_with(d, "Arms Out", 0, 4, 4); });
  }
  if (scenes::one_shot(f, as_number(RopeStep::pusher_runs_again))) {
    scenes::for_each_driver(f, kPusher, [](FrameObject& d) { scenes::walk(d, 912, 450, "Run"); });
  }
  // No jump here: actor 1 just stands once it has arrived, and the companion's arrival is what
  // moves the clock on.
  if (stopped && scenes::in_window(f, as_number(RopeStep::pusher_ran), as_number(RopeStep::regroup))) {
    scenes::for_each_driver(f, kPusher, [](FrameObject& d) { vesh::pose_with(d, "Stand", 0, 4, 4); });
  }
  if (scenes::one_shot(f, as_number(RopeStep::pusher_to_yeska))) {
    FrameObject* companion = first_of(f, type_id::N_Yeska);
    const double to = companion != nullptr ? companion->exact_x + 48 : 0;
    // With no companion there is nobody to run to, so no order is given and the clock simply runs
    // on to the next marks.
    if (companion != nullptr) scenes::for_each_driver(f, kPusher, [&](FrameObject& d) { scenes::walk(d, to, 400, "Run"); });
  }
  if (vesh::actor_stopped(f, kPusher) && scenes::in_window(f, as_number(RopeStep::pusher_at_yeska), as_number(RopeStep::way_out))) {
    scenes::jump_clock(f, as_number(RopeStep::way_out));
    vesh::bubble_of(f, kPusher, 636, -140, -250);
    value(box(f), alt::Mother::direction) = 1;
    // The shift is relative, so it must happen once. The jump to 2100 above sees to that: the
    // clock then advances past the window before the next pass.
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) { o.set_y(o.exact_y + 192); });
  }
}

// The protagonist is pushed back out of the walls; the companion flies off to the left in an arc.
void push(GameFrame& f) {
  FrameObject& b = box(f);
  if (projectile::overlaps_any(f, b, group_id::Solids)) {
    // Gives back the 600 units a second that the_push took off just before, so a protagonist who
    // overlaps a solid makes no net progress to the left.
    value(b, alt::Mother::x) += 600 * dt();
    b.set_x(round_half_up(value(b, alt::Mother::x)));
  }
  const double c = scenes::clock(f);
  scenes::for_each_driver(f, kYeska, [&](FrameObject& d) {
    // The fall gathers speed with the clock: 15 units a second for every tick since 2275, so 450 a
    // second at 2305, while the speed to the left stays at 600.
    d.set_position(d.exact_x - 600 * dt(), d.exact_y + (c - as_number(RopeStep::flying)) * 15 * dt());
    const double half = sprite_of(d).get_width() / 2;
    // Puts the left edge back on the wall: an actor 96 wide is set to 768 + 48 = 816.
    if (d.get_box_edge(BoxEdge::left) < kLeftWall) d.set_x(kLeftWall + half);
  });
}

void collapse(GameFrame& f) {
  FrameObject& a = anchor(f);
  if (scenes::clock(f) >= as_number(RopeStep::shaking)) {
    double& timer = value(a, alt::ViewAnchor::scene_timer2);
    timer += frame_units();
    if (timer >= kShakeStep) {
      // The strength is 2 to 7. Subtracting the step below instead of clearing the timer keeps the
      // remainder, so 31.5 leaves 1.5 and the rhythm does not drift with the frame rate.
      shake_view(camera(f), 2 + random_int(6));
      timer -= kShakeStep;
    }
  }
  if (scenes::one_shot(f, as_number(RopeStep::collapse))) {
    value(a, alt::ViewAnchor::camera_mode) = camera_control::follow;
    play_sound_call(f, sound_id::boom, 0.6, 0, -4);
    play_sound_call(f, sound_id::big_explosion, 0.6, 0, -8);
    // From the next pass on soldier() finds none, which is why the earlier helpers allow for null.
    each_soldier(f, [](Sprite& s) { s.destroy(); });
    shake_view(camera(f), 40, 30);
    scenes::play_from_start(scenes::protagonist_sprite(f), "Scared");
  }
}

void protagonist_runs(GameFrame& f) {
  FrameObject& b = box(f);
  Sprite& hero = scenes::protagonist_sprite(f);
  // The run ends at 960 or at the regroup mark, whichever comes first. Only a protagonist to the
  // right of 960 is moved, so one who is already further left is not pulled back.
  if (scenes::in_window(f, as_number(RopeStep::escape), as_number(RopeStep::regroup)) && value(b, alt::Mother::x) > 960) {
    value(b, alt::Mother::x) -= 450 * dt();
    value(b, alt::Mother::direction) = -1;
    value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::follow;
    if (!hero.animation_is("Running")) scenes::play_from_start(hero, "Running");
  }
  // The idle pose is set again on each pass of this stretch. The thrown pose at 2270 holds because
  // the_push runs after this function.
  if (scenes::in_window(f, as_number(RopeStep::regroup), as_number(RopeStep::thrown))) scenes::play_from_start(hero, "Idle");
}

void the_push(GameFrame& f) {
  FrameObject* a1 = scenes::first_actor(f, kPusher);
  // The push itself needs actor 1, but the throw below goes by the clock alone and follows even
  // without that actor.
  if (a1 != nullptr && scenes::one_shot_span(f, as_number(RopeStep::push), as_number(RopeStep::pushed))) {
    play_sound_call(f, sound_id::thump, 1.2, a1->exact_x, 4);
    shake_view(camera(f), 5);
    scenes::for_each_driver(f, kPusher, [](FrameObject& d) { vesh::pose_with(d, "Push", 0, 4, 4); });
    value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
    // The release works on the selected menu elements, so the guard has to select them all first
    // and stay in scope for the call.
    SelectionGuard boxes(f, type_id::MenuElement, SelectionStart::select_all);
    release_selected_menu_elements(f);
  }
  if (scenes::clock(f) == as_number(RopeStep::pushed)) {
    scenes::for_each_driver(f, kYeska, [](FrameObject& d) {
      vesh::pose_with(d, "Stills", 0, 4, 4);
      value(d, alt::Demo::forceframe) = 4;
    });
  }
  if (scenes::one_shot(f, as_number(RopeStep::thrown))) {
    FrameObject* first = vesh::first_demo(f);
    play_sound_call(f, sound_id::thump, 1.4, first != nullptr ? first->exact_x : 0, 4);
    Sprite& hero = scenes::protagonist_sprite(f);
    hero.set_animation("Stills");
    hero.force_frame(7);
  }
  if (scenes::clock(f) >= as_number(RopeStep::flying)) {
    FrameObject& b = box(f);
    value(b, alt::Mother::x) -= 600 * dt();
    // The fraction is kept in the stored x and only the object's position is rounded, so small
    // steps are not lost from one pass to the next. push() comes after this move because it
    // corrects it.
    b.set_x(round_half_up(value(b, alt::Mother::x)));
    push(f);
  }
}

void ending_steps(GameFrame& f) {
  if (scenes::one_shot(f, as_number(RopeStep::splash))) {
    play_sound_call(f, sound_id::splash, 1, box(f).exact_x, 0);
    Sprite& s = *make_random(f, 816, 646, level_layer::sprites);
    value(s, alt::Randoms::type) = random_type::generator;
    value(s, alt::Randoms::Generator::kind) = generator_kind::debris;
  }
  if (scenes::one_shot(f, as_number(RopeStep::hatch2))) open_hatch(f, sound_id::light_open, true);
  if (scenes::one_shot(f, as_number(RopeStep::last_line))) {
    if (FrameObject* first = vesh::first_demo(f)) vesh::bubble(f, *first, 638, -120, -210);
  }
  if (scenes::one_shot(f, as_number(RopeStep::fade))) {
    text(anchor(f), alt::ViewAnchor::newsong).clear();
    change_music_call(f, 0, 1, 1, 0);
    scenes::black_overlay(f, 0);
  }
  // Done on each pass, so the overlay made just above has its full size before the ramp starts at
  // 2405.
  scenes::size_black_overlays(f, 1280, 720);
  if (scenes::in_window(f, as_number(RopeStep::fade_ramp), as_number(RopeStep::fade_ramp) + 100)) {
    scenes::fade_in_black_overlays(f, as_number(RopeStep::fade_ramp), 1);
  }
  // Skips the last 400 ticks. The caller tests for 3000 after this helper, so the scene closes in
  // the same pass.
  if (scenes::clock(f) >= as_number(RopeStep::fast_end)) scenes::jump_clock(f, as_number(RopeStep::done));
}

}  // namespace

namespace vesh {

void room3_step4(GameFrame& f) {
  if (scenes::clock(f) == as_number(RopeStep::start)) start(f);
  Sprite& hero = scenes::protagonist_sprite(f);
  // The pose is forced on each pass of the first 20 ticks.
  if (scenes::clock(f) < as_number(RopeStep::stills_until)) {
    hero.set_animation("Stills");
    hero.force_frame(6);
  }
  rope_and_descent(f);
  drop_and_land(f);
  if (scenes::in_window(f, as_number(RopeStep::walks), as_number(RopeStep::walked))) {
    // The soldiers move before soldier_walk tests them against the right-hand limit, so the test
    // uses this pass's position.
    each_soldier(f, [](Sprite& s) { s.set_x(s.exact_x + 400 * dt()); });
    soldier_walk(f);
  }
  collapse(f);
  if (scenes::first_actor(f, kYeska) != nullptr) yeska(f);
  if (scenes::first_actor(f, kPusher) != nullptr) pusher(f);
  protagonist_runs(f);
  the_push(f);
  ending_steps(f);
  scenes::advance_clock(f, true);
  // The skip leaves no state of its own to set: the clock is put at the end mark and the block
  // below runs as it does after a full play.
  if (scenes::skip_confirmed(f)) scenes::jump_clock(f, as_number(RopeStep::done));
  if (scenes::clock(f) < as_number(RopeStep::done)) return;
  change_music_call(f, 0, 1, 2, 0);
  FrameObject& a = anchor(f);
  // A zero scene_step stops the dispatcher from entering this step again; the shake timer is
  // cleared as well, so no remainder is left in it.
  for (alt::ValueSlot s : {alt::ViewAnchor::scene_step, alt::ViewAnchor::scene_timer2, alt::ViewAnchor::song_mark,
                           alt::ViewAnchor::camera_mode}) {
    value(a, s) = 0;
  }
  scenes::jump_clock(f, 0);
  scenes::request_room(f, "99,vesh,7+,1,1");
  f.params.count = 0;
  unlock_player(f);
  FrameObject& b = box(f);
  // The stored coordinates and the object's position are separate, so both are set. Fixed values
  // make the outcome the same wherever the throw or a skip left the protagonist.
  value(b, alt::Mother::x) = 704;
  value(b, alt::Mother::y) = 544;
  b.set_position(704, 544);
  value(b, alt::Mother::cutscene) = 0;
  set_level_flag(f, level_flag::npc_scenes, false);
}

}  // namespace vesh
