// The shotgun ally of the last phase (`run_final_ally_group`, Level flag final_ally): an NPC of kind
// -222 set up at the companion's scene actor, seen as the N_Yeska sprite. It follows the
// protagonist while the rider dives, jumps or spins and otherwise keeps 228 to 288 pixels from the
// rider; now and then it aims and fires a blast at it. A hit box knocks it down: thrown up and back,
// it lies a while and gets up. Its sprite shows idle, run, jump and fall as the NPC moves, and the
// scene actor follows it.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_ally.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_ally_kit {

// The shot and the knock-down share behave_clock, each with its own marks. Whoever changes the
// state must therefore set the clock back to 0, or the new state would start in the middle.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::spawned, "fyeska"},
    {Key::behave, "fyeska_behave"},
    {Key::behave_clock, "fyeska_behave2"},
    {Key::shot_clock, "fyeska_shoot"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

}  // namespace final_ally_kit

namespace {

using final_ally_kit::Key;
using final_boss_kit::each_npc_of;
using namespace fight_keys::verbs;
using BossKey = final_boss_kit::Key;
using RiderKey = rider_kit::Key;
namespace N = alt::NPC;
namespace E = alt::Effects;

// The shot's clock marks ("fyeska_behave2", from 0 as the shot starts).
enum class ShotMark : int { start = 0, aimed = 1, fire = 30, fired = 500, shell = 700, done = 735 };
// The knock-down's clock marks.
enum class DownMark : int { start = 0, thrown = 1, landed = 2, get_up = 150, rising = 500, up = 540 };

constexpr double kAllyWidth = 32, kAllyHeight = 96, kMaxSpeed = 450, kDecelerate = 5000;
constexpr double kCloseToProtagonist = 128, kFarFromRider = 288, kNearRider = 228;
// The shot clock restarts at 25 minus a random number below 75, so reaching 200 again takes about
// 175 to 249 units, or roughly 3 to 4 seconds.
constexpr double kShotDue = 200, kStompJump = -850, kMuzzle = 74, kChest = 48, kShake = 10;
constexpr double kLeftEdge = 672, kRightEdge = 2000;
// kThrowBack is multiplied by the facing direction, so its minus sign is what sends the ally
// backward.
constexpr double kThrowUp = -550, kThrowBack = -300, kLift = 16;
constexpr int kHurtPieces = 3, kBlastSparks = 4;


// Gives null when there is no sprite to show. The ally's logic goes on without one, so every use
// has to allow for that.
Sprite* ally_sprite(GameFrame& f) {
  FrameObject* y = first_of(f, type_id::N_Yeska);
  return y != nullptr && !f.instances(type_id::N_Yeska).empty() ? &sprite_of(*y) : nullptr;
}

// Applies to every N_Yeska sprite, whereas ally_x and ally_y read only the first.
template <class Fn>
void each_ally_sprite(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Yeska, [&fn](FrameObject& y) { fn(sprite_of(y)); });
}

// The restart makes an animation play from its beginning even if the sprite was already showing
// it.
void show_on_ally(GameFrame& f, const char* animation) {
  each_ally_sprite(f, [animation](Sprite& y) {
    y.set_animation(animation);
    y.restart_animation();
  });
}

// The sprite's position where there is one (sounds and effects are placed there), else the NPC's.
double ally_x(GameFrame& f, const FrameObject& npc) {
  Sprite* y = ally_sprite(f);
  return y != nullptr ? y->exact_x : npc.exact_x;
}
double ally_y(GameFrame& f, const FrameObject& npc) {
  Sprite* y = ally_sprite(f);
  return y != nullptr ? y->exact_y : npc.exact_y;
}

FrameObject* first_actor(GameFrame& f) {
  return first_of_kind(f, type_id::Demo, alt::Demo::id, kAllyActorId);
}

FrameObject* rider_display(GameFrame& f) {
  return f.instances(type_id::R_Oduzereze).empty() ? nullptr : first_of(f, type_id::R_Oduzereze);
}

// The keys are inserted before the actor is looked for. As the group tests just for the `spawned`
// key, a scene without the actor gets no ally and the spawn is not tried again.
void spawn_final_ally(GameFrame& f) {
  for (Key k : {Key::spawned, Key::behave, Key::behave_clock, Key::shot_clock}) insert(f, k, 0);
  FrameObject* actor = first_actor(f);
  if (actor == nullptr) return;
  Sprite& ally = new_sprite(f, type_id::NPC, actor->exact_x, actor->exact_y, level_layer::collisions);
  value(ally, N::type) = npc_kind::final_ally;
  value(ally, N::enabled) = 1;
  value(ally, N::width) = kAllyWidth;
  // The size goes into the alterable values and onto the sprite from the same constants; the two
  // must stay equal.
  value(ally, N::height) = kAllyHeight;
  ally.set_width(static_cast<float>(kAllyWidth));
  ally.set_height(static_cast<float>(kAllyHeight));
  value(ally, N::maxspeed) = kMaxSpeed;
  value(ally, N::decelerate) = kDecelerate;
  value(ally, N::vulnerable) = 0;
  value(ally, N::usurper) = 0;
}

// A moving ally already faces the way it runs, so only a standing one is turned. Without a rider
// it keeps the direction it had.
void face_rider(GameFrame& f, FrameObject& ally) {
  if (value(ally, N::moving) != 0) return;
  if (FrameObject* rider = rider_display(f)) value(ally, N::direction) = sign(rider->exact_x - ally.exact_x);
}

// Mode 0 follows the protagonist's box and mode 1 keeps a distance from the rider. `moving` is
// cleared first and set again only if the ally has somewhere to go, so with the target absent it
// stands still.
void run_final_ally_movement(GameFrame& f, FrameObject& ally) {
  double close = 0;
  double& mode = global_number(f, global_value::scratch_angle);  // left for later events
  mode = 0;
  value(ally, N::moving) = 0;
  if (get(f, RiderKey::me_bezier) == 0 && get(f, RiderKey::cockb1) != as_number(RiderAttack::dive)) mode = 1;
  // Comes second because a spin also meets the condition above and has to override it.
  if (get(f, RiderKey::cockb1) == as_number(RiderAttack::spin)) mode = 0;
  FrameObject* box = f.instances(type_id::Mother).empty() ? nullptr : first_of(f, type_id::Mother);
  if (mode == 0 && box != nullptr) {
    if (std::abs(ally.exact_x - box->exact_x) <= kCloseToProtagonist) close = 1;
    if (close == 0) {
      value(ally, N::moving) = 1;
      value(ally, N::direction) = sign(box->exact_x - ally.exact_x);
    }
  }
  FrameObject* rider = rider_display(f);
  if (mode == 1 && rider != nullptr) {
    // The order of the two tests matters, because a distance under 228 passes both. At 300 `close`
    // stays 0 and the ally runs to the rider; at 250 it is 1 and the ally stands; at 200 the
    // second test clears it again and the direction is then flipped, so the ally backs away.
    const double apart = std::abs(ally.exact_x - rider->exact_x);
    if (apart <= kFarFromRider) close = 1;
    if (apart <= kNearRider) close = 0;
    if (close == 0) {
      value(ally, N::moving) = 1;
      value(ally, N::direction) = sign(rider->exact_x - ally.exact_x);
      if (apart <= kNearRider) value(ally, N::direction) = -value(ally, N::direction);
    }
  }
  // Has to follow the choices above, since it acts only when they have left the ally standing.
  face_rider(f, ally);
  const double clock = get(f, RiderKey::cocka);
  // The jump over the leg stomp is possible only in a window of 20 clock units. Requiring the
  // ground keeps the upward speed from being set again on each pass of that window.
  if (value(ally, N::air) == air_state::grounded && get(f, RiderKey::cockb1) == as_number(RiderAttack::leg_stomp) && clock >= 1500 && clock < 1520 &&
      get(f, RiderKey::cockb2) == 0) {
    value(ally, N::speed2) = kStompJump;
  }
}

// The shot clock goes on counting while one of the other conditions blocks the shot, so a shot
// that is overdue starts on the first pass that allows it. Starting sets the shared clock to 0,
// which makes run_final_ally_shot begin with the aim.
void start_final_ally_shot(GameFrame& f, const FrameObject& ally) {
  if (get(f, RiderKey::cockb1) == as_number(RiderAttack::dive) || get(f, Key::behave) == final_ally_state::knocked_down ||
      get(f, Key::shot_clock) < kShotDue || get(f, RiderKey::me_bezier) != 0 || value(ally, N::air) != air_state::grounded) {
    return;
  }
  set(f, Key::shot_clock, 25 - random_int(75));
  set(f, Key::behave, final_ally_state::shooting);
  set(f, Key::behave_clock, as_number(ShotMark::start));
}

void fire_final_ally_shotgun(GameFrame& f, FrameObject& ally) {
  const double d = value(ally, N::direction), x = ally_x(f, ally), y = ally_y(f, ally);
  play_sound_call(f, sound_id::blast, 1.2, x, -6.5, {type_id::NPC});
  show_on_ally(f, "Shotgun Fire");
  // Direction 1 gives angle 0 and direction -1 gives 180. For an ally at (1000, 600) the muzzle is
  // then at (1074, 552) or (926, 552): 74 pixels forward and 48 up.
  const double angle = 90 - d * 90;
  const double mx = x + kMuzzle * cos_deg(angle), my = y - kChest + kMuzzle * sin_deg(angle);
  // The effect is made at a parked position, and its real place is handed over in its x and y
  // values.
  if (Sprite* blast = make_effect(f, kParkedX, kParkedX, level_layer::sprites)) {
    value(*blast, E::type) = effect_kind::rocket_bomb;
    value(*blast, E::movedir) = angle;
    value(*blast, E::variable) = 0;
    value(*blast, E::variable4) = 1;
    value(*blast, E::x) = mx;
    value(*blast, E::y) = my;
  }
  if (Sprite* sparks = make_random(f, 0, 0, level_layer::collisions)) {
    value(*sparks, alt::Randoms::type) = random_type::generator;
    value(*sparks, alt::Randoms::value2) = kBlastSparks;
    value(*sparks, alt::Randoms::value3) = angle;
    sparks->set_position(mx, my);
  }
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) shake_view(*scroll, kShake);
}

// The shell leaves from the sprite's action point, so it follows the frame being shown. Spin and
// flight direction are multiplied by the facing direction, which mirrors them when the ally faces
// left.
void eject_shell(GameFrame& f, FrameObject& ally, Sprite& y) {
  play_sound_call(f, sound_id::shell, 1.0, y.exact_x, -2, {type_id::NPC, type_id::N_Yeska});
  Sprite* shell = make_effect(f, y.action_point_x(0), y.action_point_y(0), level_layer::sprites);
  if (shell == nullptr) return;
  const double d = value(ally, N::direction);
  shell->force_frame(98);
  value(*shell, E::subopacity) = 800;
  value(*shell, E::opacity) = 300;
  value(*shell, E::angle) = d * -1000;
  value(*shell, E::movespeed) = -3000;
  value(*shell, E::gravity) = -750;
  value(*shell, E::movedir) = d * -200;
}

// The clock counts from 1 to 30 for the aim, about half a second, and then jumps from mark to
// mark: 500 once fired, 700 once the shell is out, and the end at 735. Each jump leaves its own
// window, so the blast and the shell happen once per shot.
void run_final_ally_shot(GameFrame& f, FrameObject& ally) {
  if (get(f, Key::behave_clock) == as_number(ShotMark::start)) {
    add(f, Key::behave_clock, 1);
    play_sound_call(f, sound_id::shell, 1.8, ally_x(f, ally), -3, {type_id::NPC});
    value(ally, N::moving) = 0;
    show_on_ally(f, "Aim");
  }
  add(f, Key::behave_clock, frame_units());
  // Read anew at each test, because the stages below move the clock within the pass.
  const auto clock = [&f] { return get(f, Key::behave_clock); };
  // The ally follows the rider only until it fires. After that the direction is held, so the shell
  // is thrown to match the blast.
  if (clock() < as_number(ShotMark::fired)) face_rider(f, ally);
  if (clock() >= as_number(ShotMark::fire) && clock() < as_number(ShotMark::fired)) {
    set(f, Key::behave_clock, as_number(ShotMark::fired));
    show_on_ally(f, "Shotgun Fire");
    fire_final_ally_shotgun(f, ally);
  }
  // The shell waits for frame 8 of the firing animation rather than for a time. If no sprite ever
  // shows that frame, the clock counts from 500 to 735 and the shot ends without a shell.
  if (clock() >= as_number(ShotMark::fired) && clock() < as_number(ShotMark::shell)) {
    Sprite* racked = nullptr;
    each_ally_sprite(f, [&racked](Sprite& y) {
      if (racked == nullptr && y.animation_is("Shotgun Fire") && y.get_frame() == 8) racked = &y;
    });
    if (racked != nullptr) {
      set(f, Key::behave_clock, as_number(ShotMark::shell));
      eject_shell(f, ally, *racked);
    }
  }
  // Leaving the ground ends the shot at any stage, even before the blast.
  if (clock() >= as_number(ShotMark::done) || value(ally, N::air) != air_state::grounded) {
    set(f, Key::behave, final_ally_state::moving);
    set(f, Key::behave_clock, as_number(ShotMark::start));
  }
}

// A box spent earlier in the pass (it hurt the protagonist first) still knocks the ally down.
void check_final_ally_hit(GameFrame& f, FrameObject& ally) {
  // Only boxes whose target value is at least hit_target::everyone count. The caller skips this
  // check while the ally is down, so further hits can't restart the fall. A hit during a shot
  // replaces the state and the clock, which cancels the shot.
  bool hit = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    hit = hit || (r.overlaps(ally) && value(r, alt::Randoms::type) == random_type::hitbox &&
                  value(r, alt::Randoms::HitBox::target) >= hit_target::everyone);
  });
  if (!hit) return;
  set(f, Key::behave, final_ally_state::knocked_down);
  set(f, Key::behave_clock, as_number(DownMark::start));
}

// The effect is spawned parked and gets its place, at chest height, through the #X and #Y entries
// of the list.
void spawn_ally_hurt_particle(GameFrame& f, double x, double y) {
  std::string list = "#Type,1,#X,";
  list += number_to_string(x);
  list += ",#Y,";
  list += number_to_string(y - kChest);
  list += ",#MoveDir,";
  list += int_to_string(random_int(360));
  list += ",Filter,255";
  spawn_effect_call(f, "Back", kParkedX, 0, list, {type_id::NPC});
}

void spawn_ally_hurt_puff(GameFrame& f, double x, double y) {
  const int direction = random_int(360);
  // Gives a speed from 200 to 350.
  const int speed = 200 + random_int(151);
  std::string list = concat_string_number("Animation,Red Puff,#MoveSpeed,", speed);
  list = concat_string_number(list + ",#MoveDir,", direction);
  spawn_effect_call(f, "Back", x, y - kChest, list, {type_id::NPC});
}

// The clock goes from 0 to 1 with the throw and stays there until the ally lands, however long
// that takes. From 2 it counts to 150, jumps to 500 and ends at 540, so the ally is down for about
// 188 units, some 3 seconds, after landing.
void run_final_ally_knockdown(GameFrame& f, FrameObject& ally) {
  // Read before the throw moves anything, so the pieces and puffs appear where the ally was hit.
  const double x = ally_x(f, ally), y = ally_y(f, ally);
  if (get(f, Key::behave_clock) == as_number(DownMark::start)) {
    add(f, Key::behave_clock, 1);
    play_sound_call(f, sound_id::target_crack, 0.6, x, -3, {type_id::NPC});
    value(ally, N::speed2) = kThrowUp;
    // Set before the landing test further down, which runs in this same pass and would otherwise
    // still find the ally grounded.
    value(ally, N::air) = air_state::knocked_back;
    value(ally, N::moving) = 0;
    ally.set_position(ally.exact_x, ally.exact_y - kLift);
    // The stored y is changed together with the position so that the two agree after the lift.
    value(ally, N::y) = ally.exact_y;
    show_on_ally(f, "Hurt");
    for (int i = 0; i < kHurtPieces; ++i) spawn_ally_hurt_particle(f, x, y);
    for (int i = 0; i < kHurtPieces; ++i) spawn_ally_hurt_puff(f, x, y);
  }
  if (get(f, Key::behave_clock) == as_number(DownMark::thrown)) {
    // Written on each pass in the air, so the backward speed holds at 300 until the landing sets
    // it to 0.
    value(ally, N::speed) = value(ally, N::direction) * kThrowBack;
    if (value(ally, N::air) == air_state::grounded) {
      add(f, Key::behave_clock, 1);
      play_sound_call(f, sound_id::thump, 0.8, x, -3, {type_id::NPC});
      value(ally, N::speed) = 0;
      each_ally_sprite(f, [](Sprite& sp) {
        sp.set_animation("Devastated");
        sp.force_frame(5);
        sp.resume_animation();
      });
    }
  }
  // Counts only after the landing; until then the clock has to remain exactly 1 for the test
  // above.
  if (get(f, Key::behave_clock) >= as_number(DownMark::landed)) add(f, Key::behave_clock, frame_units());
  const double clock = get(f, Key::behave_clock);
  if (clock >= as_number(DownMark::landed) && clock < as_number(DownMark::rising)) {
    each_ally_sprite(f, [](Sprite& sp) {
      // Past frame 9 the animation is sent back to 8, which keeps the ally lying there until the
      // clock reaches 150.
      if (sp.get_frame() <= 9) return;
      sp.force_frame(8);
      sp.resume_animation();
    });
    if (clock >= as_number(DownMark::get_up)) {
      each_ally_sprite(f, [](Sprite& sp) {
        // Frame 10 starts the part that the loop above holds back. The clock jumps to 500 along
        // with it, because inside the earlier window the next pass would send the sprite back to
        // frame 8.
        sp.force_frame(10);
        sp.resume_animation();
      });
      set(f, Key::behave_clock, as_number(DownMark::rising));
    }
  }
  if (get(f, Key::behave_clock) >= as_number(DownMark::up)) {
    set(f, Key::behave, final_ally_state::moving);
    set(f, Key::behave_clock, as_number(DownMark::start));
  }
}

// The state is read again before each step, so changes take effect within the pass: a hit starts
// the knock-down at once, and a shot that comes due starts aiming at once. The shot clock counts
// only in the moving state, so time spent shooting or lying down does not bring the next shot
// nearer.
void run_final_ally_states(GameFrame& f, FrameObject& ally) {
  const auto state_is = [&f](int32_t st) { return get(f, Key::behave) == st; };
  if (state_is(final_ally_state::moving)) run_final_ally_movement(f, ally);
  if (!state_is(final_ally_state::knocked_down)) check_final_ally_hit(f, ally);
  if (state_is(final_ally_state::knocked_down)) run_final_ally_knockdown(f, ally);
  if (state_is(final_ally_state::moving)) {
    add(f, Key::shot_clock, frame_units());
    start_final_ally_shot(f, ally);
  }
  if (state_is(final_ally_state::shooting)) run_final_ally_shot(f, ally);
}

// Marks any rocket_bomb effect that overlaps a rider body, whoever made it. The mark is only set
// here and not taken back when the overlap ends.
void mark_blast_hits_on_rider(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&f](FrameObject& blast) {
    if (value(blast, E::type) != effect_kind::rocket_bomb) return;
    bool on_rider = false;
    each_npc_of(f, npc_kind::final_rider, [&](FrameObject& body) { on_rider = on_rider || body.overlaps(blast); });
    if (on_rider) value(blast, E::variable6) = 1;
  });
}

// An animation is chosen only if it isn't showing already; otherwise the restart would hold the
// sprite on its first frame. "Equip" may play on while the ally stands. A knocked-back ally
// matches none of the cases and keeps what it shows.
void animate_final_ally(GameFrame& f, const FrameObject& ally) {
  const double air = value(ally, N::air);
  const bool moving = value(ally, N::moving) == 1;
  each_ally_sprite(f, [air, moving](Sprite& y) {
    const char* wanted = nullptr;
    if (air == air_state::grounded && !moving && !y.animation_is("Shotgun Idle") && !y.animation_is("Equip")) wanted = "Shotgun Idle";
    if (air == air_state::grounded && moving && !y.animation_is("Shotgun Run")) wanted = "Shotgun Run";
    if (air == air_state::rising && !y.animation_is("Shotgun Jump")) wanted = "Shotgun Jump";
    if (air == air_state::falling && !y.animation_is("Shotgun Fall")) wanted = "Shotgun Fall";
    if (wanted == nullptr) return;
    y.set_animation(wanted);
    y.restart_animation();
  });
}

// Corrects the position and the stored coordinate together. Only a place below the floor is
// corrected, so jumps are left alone; sideways, an ally at 650 is put back to 672.
void clamp_final_ally_position(GameFrame& f, FrameObject& ally) {
  const double floor = get(f, BossKey::wfloor);
  if (ally.exact_y > floor) {
    ally.set_position(ally.exact_x, floor);
    value(ally, N::y) = ally.exact_y;
  }
  const double x = std::clamp(ally.exact_x, kLeftEdge, kRightEdge);
  if (x != ally.exact_x) {
    ally.set_position(x, ally.exact_y);
    value(ally, N::x) = x;
  }
}

void place_final_ally_actor(GameFrame& f, FrameObject& ally, int n) {
  int i = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& actor) {
    // The index goes up only for actors with the right id, because the first test cuts the
    // condition short for the others. Ally number n thus moves matching actor number n, and
    // surplus actors stay where they are.
    if (value(actor, alt::Demo::id) != kAllyActorId || i++ != n) return;
    actor.set_position(round_half_up(ally.exact_x), round_half_up(ally.exact_y));
    value(actor, alt::Demo::direction) = value(ally, N::direction);
  });
}

}  // namespace

void run_final_ally_group(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  // The key rather than the NPC marks the spawn as done, so an ally that is removed later is not
  // made again.
  if (!has(f, Key::spawned)) spawn_final_ally(f);
  each_npc_of(f, npc_kind::final_ally, [&](FrameObject& ally) { run_final_ally_states(f, ally); });
  mark_blast_hits_on_rider(f);
  const double state = get(f, Key::behave);
  // Both of these states choose their own animations, which the idle and run choice would
  // overwrite.
  if (state != final_ally_state::knocked_down && state != final_ally_state::shooting) {
    each_npc_of(f, npc_kind::final_ally, [&f](FrameObject& ally) { animate_final_ally(f, ally); });
  }
  // Comes after all movement and before the actors are placed, so the scene actor receives the
  // corrected position.
  each_npc_of(f, npc_kind::final_ally, [&f](FrameObject& ally) { clamp_final_ally_position(f, ally); });
  int n = 0;
  each_npc_of(f, npc_kind::final_ally, [&](FrameObject& ally) { place_final_ally_actor(f, ally, n++); });
}
