// Blocky room 12+, scenes 2 and 3. After the arena boss the companion comes to the middle of the
// view, speaks and joins, and the arena opens with a checkpoint; then the ride out: the companion
// mounts the scooter, the protagonist jumps on, a soldier rises and throws a grenade, a blast
// follows, the screen goes black and the game moves to the blocky room 13+.

#include <array>

#include "game/common/player_hold.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "game/player/player.h"
#include "game/scenes/room_scene_parts.h"
#include "game/scenes/scene_conventions.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/tokens.h"

namespace {

// The steps of scene 2, by the tick where each begins.
enum class JoinStep : int { start = 0, to_view = 45, waits = 50, speaks = 400, runs = 405, joined = 455, done = 1000 };
// The steps of scene 3.
enum class RideStep : int {
  start = 0,
  stands = 150,  // text 229
  to_scooter = 155,
  mounts = 200,
  jumps_on = 210,
  on_board = 225,
  on_board_end = 234,
  rides = 240,
  line = 280,  // text 231
  lift = 310,
  rises = 315,
  rise_ends = 325,
  alarmed = 360,
  second_lift = 400,
  rises_again = 405,
  rise_again_ends = 415,
  soldier_line = 420,  // text 232
  soldier_line_end = 430,
  drives = 510,  // text 233
  throws = 565,  // text 234
  thrown = 620,
  flash = 695,
  flash_end = 705,
  // The drive ends at 700, inside the flash's span of 695 to 705, so these steps overlap and are
  // not listed in tick order.
  drives_end = 700,
  blast = 765,
  last_line = 900,  // text 235
  fade = 910,
  fade_ramp = 915,
  // A skip lands 20 ticks before the end and past the other steps, so no line, throw or blast can
  // start after it.
  skip_to = 1075,
  done = 1095,
};

// Driver ids: the scene finds its actors again in each update by these numbers, not by kept
// pointers.
constexpr double kCompanion = 100, kSoldier = 25;
constexpr int kEngineChannel = 1;  // 0-63
constexpr const char* kHandOver = "99,blocky,13+,1,1";
// y grows downwards. The rider is set to 696, below the scooter's middle height of 640, and
// scooter() then draws her up to it, so each mount shows as a dip.
constexpr double kRideY = 696, kScooterY = 640;
constexpr int kSparkFrame = 44, kFlashFrame = 23;

FrameObject& anchor(GameFrame& f) { return scenes::anchor(f); }
FrameObject& box(GameFrame& f) { return scenes::movement_box(f); }
Sprite& hero(GameFrame& f) { return scenes::protagonist_sprite(f); }
bool walking_in(GameFrame& f) { return value(box(f), alt::Mother::move1) == special_state::walk_to_place; }
// A walk gives the driver a speed and its end is read as speed 0, so this also holds for a driver
// that has not set off yet. Callers therefore test it only after the walk was ordered.
bool standing(FrameObject* d) { return d != nullptr && value(*d, alt::Demo::speedx) == 0; }
// The anchor's x serves as the left edge of the view: with a view 1280 wide and the anchor at 500
// the middle is 1140.
double view_middle(GameFrame& f) { return global_number(f, global_value::view_width) * 0.5 + anchor(f).exact_x; }
void party(GameFrame& f, const char* who) {
  if (Hashtable* story = f.story_flags()) story->set_string_cached(HT_SLOT(), story_flag::party, who);
}
bool is_scooter(FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::cloud; }
bool is_gate(FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::roadblock; }
bool is_arena_wall(FrameObject& w) { return value(w, alt::ObstacleBox::wall_id) == scene_kind::arena_wall; }

// --- scene 2 ---

void join_start(GameFrame& f) {
  scenes::start_clock(f);
  FrameObject& a = anchor(f);
  text(a, alt::ViewAnchor::newsong) = "success,4,1";
  value(a, alt::ViewAnchor::health) = 100;
  party(f, "2");
  // The companion is already in the room here, so a driver is placed on her spot and tied to her
  // by identity; scene 3 makes a new actor instead.
  if (FrameObject* yeska = first_of(f, type_id::N_Yeska)) {
    Sprite& d = new_sprite(f, type_id::Demo, yeska->exact_x, yeska->exact_y, level_layer::sprites);
    value(d, alt::Demo::uid) = yeska->get_identity_value();
    value(d, alt::Demo::id) = kCompanion;
  }
  const double x = value(box(f), alt::Mother::x);
  // Opens the way to the right: with the protagonist at 1000 an arena wall at 1400 goes and one at
  // 600 stays.
  for_each_where(f, type_id::ObstacleBox, SelectionStart::select_all, is_arena_wall, [&](FrameObject& w) {
    if (w.exact_x > x) w.destroy();
  });
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, 384, 32, level_layer::collisions);
  wall.set_width(64);
  wall.set_height(320);
}

// She stops 64 left of the middle and the protagonist 64 right of it, so they end 128 apart. With
// the middle at 1140 her target is 1076: from 900 she runs right, from 1300 left.
void to_view(GameFrame& f, FrameObject& d) {
  value(d, alt::Demo::movex) = view_middle(f) - 64;
  value(d, alt::Demo::speedx) = 500;
  value(d, alt::Demo::direction) = sign(value(d, alt::Demo::movex) - d.exact_x);
  scenes::pose(d, "Run", 0);
  // Already at the middle: she stands there facing right.
  if (value(d, alt::Demo::direction) == 0) {
    value(d, alt::Demo::direction) = 1;
    value(d, alt::Demo::movex) = 0;
    // Speed 0 is what standing() reads, so join_wait counts her as arrived without a run.
    value(d, alt::Demo::speedx) = 0;
  }
}

// Waits for two arrivals that can come in either order. The line is spoken once both stand, and
// the jump to 400 leaves this window, so it is spoken once. If one of them does not arrive, the
// clock runs out of the window by itself and the scene goes on without the line.
void join_wait(GameFrame& f) {
  FrameObject* d = scenes::actor(f, kCompanion);
  if (!walking_in(f)) {
    value(box(f), alt::Mother::direction) = -1;
    scenes::play_from_start(hero(f), "Hands on Hips");
  }
  // The check of the animation keeps the pose from being set again in each update of the wait.
  if (standing(d) && text(*d, alt::Demo::animation) != "Default") {
    value(*d, alt::Demo::direction) = 1;
    scenes::pose(*d, "Default");
  }
  if (!walking_in(f) && standing(d)) {
    scenes::jump_clock(f, as_number(JoinStep::speaks));
    change_music_call(f, 4, 1, 0, 0, {type_id::Demo});
    scenes::say(f, 225, -212, 150);
    show_skip_prompt(f);
  }
}

void join_end(GameFrame& f) {
  scenes::end_scene(f);
  FrameObject& b = box(f);
  value(b, alt::Mother::direction) = 1;
  // The drop starts at half the sprite's height above the protagonist's y: with y at 512 and a
  // height of 96 that is 464.
  drop_quads_call(f, value(b, alt::Mother::x), value(b, alt::Mother::y) - sprite_of(b).get_height() * 0.5, 20);
  party(f, "2");
  // Only added when absent, so a value that is already there stays as it is.
  if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "make_checkpoint", 0);
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
  const double x = value(b, alt::Mother::x);
  // Only gates to the right of the protagonist change: each takes token 2 of its own params as a
  // number. A gate at the same x or to the left keeps its value.
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_gate, [&](FrameObject& g) {
    if (g.exact_x > x) value(g, alt::Gadget::value7) = string_to_int(get_token_default(text(g, alt::Gadget::params), 2));
  });
  set_level_flag(f, level_flag::npc_scenes, false);
}

void join(GameFrame& f) {
  // The jump to 1000 reaches the end test below in this same update, so a skip passes over the
  // remaining steps but still does all of join_end.
  if (scenes::skip_confirmed(f)) scenes::jump_clock(f, as_number(JoinStep::done));
  if (scenes::clock(f) == as_number(JoinStep::start)) join_start(f);
  if (scenes::one_shot(f, as_number(JoinStep::to_view))) {
    // walking_in() reads this move state; join_wait holds the scene until it has changed, which
    // tells that the protagonist has arrived.
    value(box(f), alt::Mother::move1) = special_state::walk_to_place;
    value(box(f), alt::Mother::move3) = view_middle(f) + 64;
    scenes::for_each_driver(f, kCompanion, [&](FrameObject& d) { to_view(f, d); });
  }
  if (scenes::in_window(f, as_number(JoinStep::waits), as_number(JoinStep::speaks))) join_wait(f);
  if (FrameObject* d = scenes::actor(f, kCompanion)) {
    // The standing test is in the other branch because she still stands from the wait when the run
    // is ordered; testing it earlier would take that for the arrival.
    if (scenes::one_shot_span(f, as_number(JoinStep::runs), as_number(JoinStep::joined))) {
      scenes::walk(*d, value(box(f), alt::Mother::x), 500, "Run");
    } else if (scenes::clock(f) >= as_number(JoinStep::joined) && scenes::clock(f) < as_number(JoinStep::done) && standing(d)) {
      scenes::jump_clock(f, as_number(JoinStep::done));
    }
  }
  // The end comes with the skip or once she has joined (or, should she never stand, when the
  // clock gets there by itself).
  if (scenes::clock(f) >= as_number(JoinStep::done)) {
    join_end(f);
    // Leaving here keeps the clock from being advanced once the scene has ended.
    return;
  }
  scenes::advance_clock(f, true);
}

// --- scene 3 ---

void ride_start(GameFrame& f) {
  scenes::start_clock(f);
  party(f, "");
  value(box(f), alt::Mother::direction) = 1;
  scenes::remove_party_faces(f);
  Sprite* who = nullptr;
  // The companion starts on the protagonist's own spot, behind the sprite, and runs out 96 to the
  // right.
  FrameObject& companion = scenes::make_actor(f, type_id::N_Yeska, box(f).exact_x, box(f).exact_y, kCompanion, &who);
  who->move_behind(hero(f));
  scenes::walk(companion, value(box(f), alt::Mother::x) + 96, 500, "Run");
  scenes::make_actor(f, type_id::N_Soldier, 1658, 740, kSoldier, &who);
  // The soldier waits unseen from the start; lift() shows him at tick 310.
  who->set_visible(false);
}

// The companion runs to the scooter and mounts it, the protagonist jumps on. Returns the tick the
// ride's jumps set in this update (200 or 240), 0 otherwise.
double ride_on(GameFrame& f, FrameObject& d) {
  double jumped_to = 0;
  // The run from ride_start has to end first. Her standing moves the clock straight to 150, which
  // closes this window, so the line comes once.
  if (standing(&d) && scenes::in_window(f, 1, as_number(RideStep::stands))) {
    scenes::jump_clock(f, as_number(RideStep::stands));
    scenes::say(f, 229, 38, 400);
    show_skip_prompt(f);
  }
  if (scenes::one_shot(f, as_number(RideStep::to_scooter))) {
    scenes::walk(d, 1920, 500, "Run");
    value(d, alt::Demo::direction) = 1;
  }
  // The test begins at 160, after the run to 1920 was ordered at 155. Before that she still stands
  // from the first run, and she would mount at once, far from the scooter.
  if (standing(&d) && scenes::span_reached(f, as_number(RideStep::to_scooter) + 5, as_number(RideStep::mounts))) {
    scenes::jump_clock(f, as_number(RideStep::mounts));
    // Handed back to the caller because the clock alone does not tell a jump from a clock that got
    // to 200 by itself; only the jump hides the scooter and makes it dip.
    jumped_to = as_number(RideStep::mounts);
    scenes::pose(d, "Scooter");
    value(d, alt::Demo::forceframe2) = 1;
    d.set_y(kRideY);
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.move_to_front(); });
  }
  if (scenes::in_window(f, as_number(RideStep::jumps_on), as_number(RideStep::on_board))) {
    value(box(f), alt::Mother::x) += dt() * 500;
    scenes::keep_animation(hero(f), "Running");
  }
  if (scenes::one_shot_span(f, as_number(RideStep::on_board), as_number(RideStep::on_board_end))) {
    // The protagonist's own sprite is hidden from here on, while the box stays and is moved on by
    // ride_steps.
    scenes::jump_clock(f, as_number(RideStep::rides));
    jumped_to = as_number(RideStep::rides);
    hero(f).set_animation("Idle");
    hero(f).set_visible(false);
    value(d, alt::Demo::forceframe2) = 2;
    d.set_y(kRideY);
  }
  return jumped_to;
}

// Makes the scooter bob, lets it sink with each mount and draws the rider after it. The order
// counts: the phase and the bumps come first, then the height made from them, and last the rider,
// who follows this update's height.
void scooter(GameFrame& f, double jumped_to) {
  const auto bump = [&](double frequency) {
    play_sound_call(f, sound_id::splash, frequency, 0, -2, {type_id::Effects});
    for_each_where(f, type_id::Effects, SelectionStart::select_all, is_scooter,
                   [](FrameObject& s) { value(s, alt::Effects::variable2) += 8; });
  };
  // At most eight scooters are kept for pairing with riders; further ones still bob but carry
  // nobody.
  std::array<FrameObject*, 8> scooters{};
  size_t count = 0;
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_scooter, [&](FrameObject& s) {
    double& phase = value(s, alt::Effects::variable);
    // At 240 degrees a second one bob takes 1.5 seconds. Subtracting one turn is enough as long as
    // an update is shorter than that.
    phase += dt() * 240;
    if (phase >= kFullTurn) phase -= kFullTurn;
  });
  if (jumped_to == as_number(RideStep::mounts)) {
    // The scooter is hidden, not destroyed: it goes on bobbing and moving, and the rider follows
    // it.
    for_each_where(f, type_id::Effects, SelectionStart::select_all, is_scooter, [](FrameObject& s) {
      if (Sprite* sp = as_sprite(&s)) sp->set_visible(false);
    });
    bump(1.8);
  }
  if (jumped_to == as_number(RideStep::rides)) bump(1.3);
  for_each_where(f, type_id::Effects, SelectionStart::select_all, is_scooter, [&](FrameObject& s) {
    // The bob is 6 up and down, and each bump lowers the scooter by 8 for good. With one bump
    // (variable2 at 8) and the phase at 90 degrees this gives 6 + 640 + 8 = 654.
    s.set_y(sin_deg(value(s, alt::Effects::variable)) * 6 + kScooterY + value(s, alt::Effects::variable2));
    if (count < scooters.size()) scooters[count++] = &s;
  });
  size_t k = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (value(d, alt::Demo::id) != kCompanion || text(d, alt::Demo::animation) != "Scooter" || k >= count) return;
    FrameObject& s = *scooters[k++];
    // Closes a share of the gap in each update, 15 times the update's seconds. At 1/60 second that
    // is a quarter: a rider at 696 over a scooter at 648 moves to 684, then to 675.
    d.set_position(d.exact_x + (s.exact_x - d.exact_x) * 15 * dt(), d.exact_y + (s.exact_y - d.exact_y) * 15 * dt());
  });
}

// Shows the soldier and raises him in two pushes, at ticks 315 to 325 and 405 to 415. The driver
// is moved, not the sprite. The caller comes here only while a soldier driver exists, so without
// one the step at 310 is not taken either.
void lift(GameFrame& f) {
  FrameObject* soldier = first_of(f, type_id::N_Soldier);
  if (scenes::one_shot(f, as_number(RideStep::lift))) {
    play_sound_call(f, sound_id::squish, 1.3, soldier != nullptr ? soldier->exact_x : 0, -2, {type_id::Demo});
    for_each_instance(f, type_id::N_Soldier, [](FrameObject& s) {
      if (Sprite* sp = as_sprite(&s)) sp->set_visible(true);
    });
    change_music_call(f, 0, 1, 1, 0, {type_id::Demo});
  }
  const bool rises = scenes::in_window(f, as_number(RideStep::rises), as_number(RideStep::rise_ends));
  const bool rises_again = scenes::in_window(f, as_number(RideStep::rises_again), as_number(RideStep::rise_again_ends));
  scenes::for_each_driver(f, kSoldier, [&](FrameObject& d) {
    if (rises) d.set_y(d.exact_y - dt() * 300);
    if (rises_again) d.set_y(d.exact_y - dt() * 250);
  });
}

void sparks(GameFrame& f) {
  const double engine = value(anchor(f), alt::ViewAnchor::scene_timer2);
  // The rounded timer is due at 2 and 5 of its run up to 7: 1.6 rounds to 2 and is due, 4.4 rounds
  // to 4 and is not.
  const bool due = trunc_i32(round_half_up(engine)) % 3 == 2;
  FrameObject* yeska = first_of(f, type_id::N_Yeska);
  if (scenes::once(f, 3, due) && yeska != nullptr) {
    // Sparks start near her lower left edge, spread by a few pixels at random so that they do not
    // come from one point.
    const double bottom = yeska->get_box_edge(BoxEdge::bottom) - random_int(17) - 16;
    const double left = yeska->get_box_edge(BoxEdge::left) + random_int(11);
    Sprite& s = *make_effect(f, left, bottom, level_layer::sprites);
    s.force_frame(kSparkFrame);
    value(s, alt::Effects::movespeed) = -1200;
    value(s, alt::Effects::movedir) = -400 - random_int(301);
    value(s, alt::Effects::gravity) = -400 - random_int(201);
    value(s, alt::Effects::resize) = -400;
    s.set_width(s.get_width() * 2.5F);
    s.set_height(s.get_height() * 2.5F);
  }
  double& every = value(anchor(f), alt::ViewAnchor::scene_timer2);
  if (every < 7) return;
  // Taking 7 off instead of setting 0 keeps the rest: 7.4 becomes 0.4, so the engine's beat stays
  // even when updates differ in length. It is done before the effects check, so the timer also
  // wraps with the effects off.
  every -= 7;
  if (!scenes::base_effects_on(f)) return;
  play_sound_by_index(sound_id::splash, kEngineChannel, false);
  mark_channel(kEngineChannel);
  // Frequency and volume belong to the channel, so they are set after the sound has been put on
  // it. The pitch varies between about 1.4 and 1.8.
  set_channel_frequency(kEngineChannel, (1400 + random_int(401)) / 1000.0);
  set_channel_volume(kEngineChannel, -6 - scenes::effects_attenuation(f));
}

// The grenade leaves on frame 6 of "Throw", not at a fixed tick. Only ticks from 570 up to 620
// count, and the jump to 620 ends them, so a frame that stays up for several updates throws one
// grenade. If the frame does not come in time, the clock goes on without a grenade.
void throw_grenade(GameFrame& f) {
  FrameObject* thrower = nullptr;
  for_each_instance(f, type_id::N_Soldier, [&](FrameObject& s) {
    Sprite* sp = as_sprite(&s);
    if (thrower == nullptr && sp != nullptr && sp->animation_is("Throw") && sp->get_frame() == 6) thrower = &s;
  });
  if (thrower == nullptr || !scenes::span_reached(f, as_number(RideStep::throws) + 5, as_number(RideStep::thrown))) return;
  scenes::jump_clock(f, as_number(RideStep::thrown));
  play_sound_call(f, sound_id::whoosh, 1.6, thrower->exact_x, 0, {type_id::N_Soldier});
  Sprite& g = *make_effect(f, thrower->exact_x, thrower->exact_y - 56, level_layer::collisions);
  value(g, alt::Effects::type) = scene_kind::thrown_grenade;
  value(g, alt::Effects::movespeed) = -800;
  value(g, alt::Effects::movedir) = 300;
  value(g, alt::Effects::gravity) = -500;
  g.set_animation("Grenade");
  value(g, alt::Effects::angle) = 800;
}

void flash_and_blast(GameFrame& f) {
  FrameObject* yeska = first_of(f, type_id::N_Yeska);
  if (scenes::one_shot_span(f, as_number(RideStep::flash), as_number(RideStep::flash_end))) {
    // Without the companion's sprite the sounds are placed at x 0; the flash itself does not
    // depend on her.
    const double x = yeska != nullptr ? yeska->exact_x : 0;
    play_sound_call(f, sound_id::big_explosion, 0.5, x, -6);
    play_sound_call(f, sound_id::explosion, 0.5, x, -3);
    Sprite& flash = *make_effect(f, 0, 0, level_layer::hud);
    flash.force_frame(kFlashFrame);
    flash.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
    flash.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
    value(flash, alt::Effects::opacity) = 1000;
    value(flash, alt::Effects::subopacity) = 800;
    value(flash, alt::Effects::type) = effect_kind::front_effect;
    global_number(f, global_value::slow_motion_timer) = 30;
  }
  if (!scenes::one_shot(f, as_number(RideStep::blast))) return;
  if (yeska != nullptr) {
    struct Blast {
      int kind;
      double angle, reach, spread;
    };
    // The three trails lie evenly around -90, with the outer two 55 degrees to each side. The
    // spark ring takes only its kind, so the zeros in its row are not used.
    for (const Blast& b : {Blast{generator_kind::spark_ring, 0, 0, 0}, Blast{generator_kind::trail, -35, 1000, 500},
                           Blast{generator_kind::trail, -145, 1000, 500}, Blast{generator_kind::trail, -90, 1000, 500}}) {
      Sprite& r = *make_random(f, trunc_i32(yeska->exact_x), trunc_i32(yeska->exact_y), level_layer::collisions);
      value(r, alt::Randoms::type) = random_type::generator;
      value(r, alt::Randoms::value2) = b.kind;
      if (b.kind == generator_kind::spark_ring) continue;
      value(r, alt::Randoms::value3) = b.angle;
      value(r, alt::Randoms::value4) = b.reach;
      value(r, alt::Randoms::value5) = b.spread;
    }
  }
  // This and the removal of her driver happen even if no blast could be placed for want of her
  // sprite.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
  scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
}

// The screen is black at once, and the scene then runs its last 20 ticks, from 1075 to 1095, so
// the room change is still made in one place, at the end of ride().
void ride_skip(GameFrame& f) {
  scenes::jump_clock(f, as_number(RideStep::skip_to));
  change_music_call(f, 0, 1, 1, 0, {type_id::HudPiece});
  scenes::black_overlay(f, kOpaque);
  scenes::destroy_actors(f);
}

void ride_steps(GameFrame& f) {
  FrameObject& a = anchor(f);
  double jumped_to = 0;
  // ride_on goes first because scooter() needs the jump it made in this same update.
  if (FrameObject* d = scenes::actor(f, kCompanion)) jumped_to = ride_on(f, *d);
  if (count_where(f, type_id::Effects, SelectionStart::select_all, is_scooter) > 0) scooter(f, jumped_to);
  if (scenes::one_shot(f, as_number(RideStep::line))) scenes::say(f, 231, 78, 480);
  if (scenes::first_actor(f, kSoldier) != nullptr) lift(f);
  // The driver is checked before the step: without her the step is not tested, so it does not
  // touch the clock.
  if (scenes::first_actor(f, kCompanion) != nullptr && scenes::one_shot(f, as_number(RideStep::alarmed))) {
    scenes::for_each_driver(f, kCompanion, [](FrameObject& d) { value(d, alt::Demo::forceframe2) = 3; });
    if (FrameObject* yeska = first_of(f, type_id::N_Yeska)) {
      // The mark is made at a parked place, and its real position, 96 above her, is handed over in
      // its x and y values.
      Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
      value(mark, alt::Effects::type) = effect_kind::alert_mark;
      value(mark, alt::Effects::x) = yeska->exact_x;
      value(mark, alt::Effects::y) = yeska->exact_y - 96;
      mark.force_frame(26);
    }
  }
  if (scenes::one_shot(f, as_number(RideStep::second_lift))) {
    FrameObject* soldier = first_of(f, type_id::N_Soldier);
    play_sound_call(f, sound_id::squish, 1.6, soldier != nullptr ? soldier->exact_x : 0, -2);
  }
  // The lines keep their x in the room but take their height from the anchor, 448 below it, so
  // they follow the view up and down.
  const double line_y = a.exact_y + 448;
  if (scenes::one_shot_span(f, as_number(RideStep::soldier_line), as_number(RideStep::soldier_line_end))) {
    scenes::say_at(f, 232, 1600, line_y, level_layer::hud);
  }
  if (scenes::one_shot(f, as_number(RideStep::drives))) {
    scenes::say_at(f, 233, 1890, line_y, level_layer::hud);
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
      if (Sprite* s = as_sprite(&y)) s->resume_animation();
    });
    for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::animstart) = 4; });
  }
  if (scenes::in_window(f, as_number(RideStep::drives), as_number(RideStep::drives_end)) &&
      count_where(f, type_id::Effects, SelectionStart::select_all, is_scooter) > 0) {
    // The scooter moves 50 a second and the protagonist's box 25, so in one second of driving the
    // scooter gains 25 on it. The timer that sparks() reads grows only here, so the engine's beat
    // stops with the drive.
    for_each_where(f, type_id::Effects, SelectionStart::select_all, is_scooter,
                   [](FrameObject& s) { s.set_x(s.exact_x + dt() * 50); });
    value(box(f), alt::Mother::x) += dt() * 25;
    value(a, alt::ViewAnchor::scene_timer2) += frame_units();
  }
  sparks(f);
  if (scenes::one_shot(f, as_number(RideStep::throws))) {
    scenes::say_at(f, 234, 1570, line_y, level_layer::hud);
    // Starts the throw at frame 0; throw_grenade then waits for the animation to reach frame 6.
    scenes::for_each_driver(f, kSoldier, [](FrameObject& d) { scenes::pose(d, "Throw", 0); });
  }
  throw_grenade(f);
  flash_and_blast(f);
  if (scenes::one_shot(f, as_number(RideStep::last_line))) scenes::say_at(f, 235, 1600, line_y, level_layer::hud);
  if (scenes::one_shot(f, as_number(RideStep::fade))) {
    // The overlay starts clear and is darkened from tick 915 by the call below. The skip prompt
    // goes now, as the scene is ending anyway.
    scenes::black_overlay(f, 0);
    scenes::remove_skip_prompt(f);
  }
  scenes::size_black_overlays(f, 1280, 720, as_number(RideStep::fade_ramp), 2);
}

void ride(GameFrame& f) {
  if (scenes::skip_confirmed(f)) ride_skip(f);
  // The stage is set up only once the protagonist's walk into the room is over, because the actors
  // are placed from the box's position at that moment.
  if (scenes::clock(f) == as_number(RideStep::start) && !walking_in(f)) ride_start(f);
  ride_steps(f);
  if (scenes::clock(f) >= as_number(RideStep::done)) {
    scenes::destroy_actors(f);
    FrameObject& a = anchor(f);
    value(a, alt::ViewAnchor::scene_step) = 0;
    // sparks() and the drive use this timer, so it is cleared along with the step and the clock,
    // and nothing of the ride is carried on.
    value(a, alt::ViewAnchor::scene_timer2) = 0;
    scenes::jump_clock(f, 0);
    scenes::request_room(f, kHandOver);
    set_level_flag(f, level_flag::npc_scenes, false);
    // Advancing the clock after this would move it off the 0 just set.
    return;
  }
  scenes::advance_clock(f, true);
}

}  // namespace

namespace scenes {

// Each call runs one update of its scene. What has to last between calls is kept in the clock, the
// anchor's values and the drivers, not in this code.
void blocky12_scene2(GameFrame& f) { join(f); }
void blocky12_scene3(GameFrame& f) { ride(f); }

}  // namespace scenes
