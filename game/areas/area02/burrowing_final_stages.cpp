// The burrowing boss's last stages on the stage clock `stage_timer`: stage 5, the collapse and the
// second form, whose hit box can now be hurt and whose mouths throw a bomb and fire a bomb or two
// skull bombs each cycle; and stage 6, the defeat: it burns, tips over and bursts, the keys of the
// fight are removed and the protagonist and the ally walk off as the fight switches itself off.

#include <cmath>
#include <string>
#include <tuple>

#include "game/areas/area02/burrowing_boss.h"
#include "game/areas/extra/extra.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "game/world/enemies.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace burrowing {

// Spawns a Randoms object, then marks it as a generator of the trail kind before the trail's own
// heading, speed and remaining distance go in. It stands outside the unnamed namespace, so other
// files can link to it.
Sprite& trail_at(GameFrame& f, double x, double y, int layer, double heading, double speed, double distance) {
  Sprite& trail = *make_random(f, x, y, layer);
  value(trail, alt::Randoms::type) = random_type::generator;
  value(trail, alt::Randoms::Generator::kind) = generator_kind::trail;
  value(trail, alt::Randoms::Generator::Trail::heading) = heading;
  value(trail, alt::Randoms::Generator::Trail::speed) = speed;
  value(trail, alt::Randoms::Generator::Trail::distance_left) = distance;
  return trail;
}

// The waiting ally steps into the fight as the fighting ally, where it stood.
void burrowing_ally_joins(GameFrame& f) {
  // The place is taken from the first waiting ally found, yet each one found is destroyed, so
  // duplicates still leave one fighting ally. The new sprite is made after the loop, once the
  // place is known. With no waiting ally the function returns before it touches `ally_weapon`.
  bool found = false;
  double x = 0, y = 0;
  for_each_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::waiting_ally; },
                 [&](FrameObject& n) {
                   if (!found) {
                     x = n.exact_x;
                     y = n.exact_y;
                     found = true;
                   }
                   n.destroy();
                 });
  if (!found) return;
  set(f, Key::ally_weapon, 0);
  Sprite& ally = new_sprite(f, type_id::NPC, x, y, level_layer::collisions);
  value(ally, alt::NPC::type) = npc_kind::bomb_ally;
  text(ally, alt::NPC::weaknesses) = "";
  value(ally, alt::NPC::notenemy) = 1;
  value(ally, alt::NPC::variable) = -140;
  value(ally, alt::NPC::enabled) = 1;
  // The NPC's own x and y start from the place the sprite really got.
  value(ally, alt::NPC::x) = ally.exact_x;
  value(ally, alt::NPC::y) = ally.exact_y;
}

namespace {

namespace N = alt::NPC;
namespace E = alt::Effects;
namespace R = alt::Randoms;

// The hit box is an NPC, not one of the boss's pieces. Health and the `vulnerable` count are read
// from it, so the half-health tests, the hurt tint and the change to the defeat all depend on it
// being there.
bool is_hit_box(const FrameObject& n) { return value(n, N::type) == npc_kind::burrowing_hit_box; }
// The ring comes back by reference so that a caller can adjust it, as `muzzle` does when it sets
// `grey`.
Sprite& spark_ring_at(GameFrame& f, double x, double y, int layer) {
  Sprite& ring = *make_random(f, x, y, layer);
  value(ring, R::type) = random_type::generator;
  value(ring, R::Generator::kind) = generator_kind::spark_ring;
  return ring;
}
Sprite& moving_effect(GameFrame& f, double x, double y, const char* animation, double speed, double direction) {
  Sprite& e = *make_effect(f, x, y, level_layer::sprites);
  e.set_animation(animation);
  value(e, E::movespeed) = speed;
  value(e, E::movedir) = direction;
  return e;
}
// --- stage 5: the collapse ---

constexpr double kShakeFrom = 50, kSinkFrom = 120, kSinkPuff = 125, kFlash = 160, kFlashDone = 165, kSecondForm = 240;

// The windows follow one another on `stage_timer`: shaking from 50 to 160, sinking from 120, the
// flash at 160, and the heads gone from 240. A block meant to run once moves the timer to the end
// of its own short window, so the next pass no longer matches it.
void collapse(GameFrame& f) {
  const double d = dt();
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, head_piece, [](FrameObject& h) { h.set_visible(true); });
  // This is open-ended, so it also runs throughout the second form's loop, where the clock returns
  // to 245 and not below 240. Once the heads are gone it finds nothing to destroy.
  with_controllers(f, stage_from(kSecondForm), [&](InstanceList&) {
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, head_piece, [](FrameObject& h) { h.destroy(); });
  });
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) >= kShakeFrom && value(c, C::stage_timer) <= kFlash; }, [&](InstanceList& cs) {
    // The -8 centres the random draw on 160 times the facing: a draw of 8 gives 160 for facing 1
    // and -160 for facing -1.
    for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) { sprite_of(p).set_angle(static_cast<float>(random_int(17) + value(c, C::facing) * 160 - 8)); });
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_aux) += frame_units(); });
    with_controllers(f, [](FrameObject& c) { return value(c, C::stage_aux) >= 5; }, [&](InstanceList& due) {
      // Taking 5 off instead of clearing keeps the remainder, so the blasts hold their average
      // pace at any frame rate: 5.4 fires one and leaves 0.4. A long frame still gives one blast
      // per pass and leaves the rest for the next.
      for_each_selected(due, [](FrameObject& c) { value(c, C::stage_aux) -= 5; });
      shake_view(f, 5);
      FrameObject* body = first_piece(f, piece::head);
      if (body == nullptr) return;
      // Each explosion draws its x, its y, then its speed, in that order.
      for (const auto& [animation, slowest, spread] : {std::tuple{"Explosion 2", 350, 101}, std::tuple{"Explosion 1", 125, 51}}) {
        // The draws are separate statements because C++ leaves the order in which function
        // arguments are evaluated unspecified. Moved into the call, the same random sequence could
        // give different explosions.
        const int rx = random_int(260);
        const int ry = random_int(32);
        const int rs = random_int(spread);
        moving_effect(f, body->exact_x - 130 + rx, body->exact_y + 64 - ry, animation, slowest + rs, -90);
      }
      play_fixed_sound(f);
    });
  });
  with_controllers(f, stage_in(kSinkFrom, kFlash), [&](InstanceList& cs) {
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, body_piece, [d](FrameObject& p) { p.set_y(p.exact_y + 600 * d); });
    with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) < kSinkPuff; }, [&](InstanceList& first) {
      // The clock moves on before the body is looked up, so a missing body skips the sound and the
      // sand without a retry on the next pass.
      for_each_selected(first, [](FrameObject& c) { value(c, C::stage_timer) = kSinkPuff; });
      FrameObject* body = first_piece(f, piece::head);
      if (body == nullptr) return;
      boss_sound(f, sound_id::boom, 0.9, box_middle_x(*body), 1);
      sand_column(f, body->exact_x, value(*first_selected(cs), C::base_y) + 130, 2, 28);
    });
  });
  with_controllers(f, stage_window(kFlash, kFlashDone), [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) {
      // The flash is also the handover. `stage_aux` is cleared of the blast remainder, and facing
      // becomes -1, which decides the side on which the second form first appears.
      value(c, C::stage_timer) = kFlashDone;
      value(c, C::stage_aux) = 0;
      value(c, C::facing) = -1;
    });
    shake_view(f, 30, 30);
    boss_sound(f, sound_id::explosion, 0.5, 0, -2);
    view_flash(f).move_to_back();
    // `k` runs on across bodies and does not restart. The first body's three trails stand at -72,
    // 0 and +72 from it; a second body's would begin at +144 from its own x.
    double k = 0;
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, body_piece, [&](FrameObject& body) {
      for (int i = 0; i < 3; ++i) {
        trail_at(f, body.exact_x - 72 + k * 72, body.exact_y - 32, level_layer::sprites, 270, 800 - random_int(200), 450);
        k += 1;
      }
    });
    burrowing_ally_joins(f);
  });
}

// --- stage 5: the second form ---

constexpr double kPlaced = 255, kPlacedDone = 260, kSideOffset = 440, kBelowLine = 400;
constexpr double kRiseFrom = 300, kRiseSound = 305, kRiseFast = 325, kRiseEnd = 335;
constexpr double kRedTintFloor = -25, kRedTintTop = -12;

// The setup at 240 happens once, but the placing at 255 and the rise from 300 come round in each
// cycle, because `second_form_loop` sends the clock back to 245. Positions are therefore written
// outright at 255, not carried over from the last cycle.
void second_form(GameFrame& f) {
  const double d = dt();
  with_controllers(f, stage_window(kSecondForm, kSecondForm + 5), [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kSecondForm + 5; });
    set(f, Key::tazoruk_hp, -1);
    resets(f);
    // The mode is set after `resets`, so it is the last value written. The quake and the turn in
    // `second_form_loop` keep the same order.
    for_each_selected(cs, [](FrameObject& c) { set_state(value(c, C::mode), HoleMode::sway); });
    for_each_where(f, type_id::NPC, SelectionStart::select_all, is_hit_box, [](FrameObject& b) {
      // From here the hit box can be hurt: `invincible` is cleared and a new weakness list
      // replaces its old one.
      value(b, N::seeme) = 1;
      value(b, N::deathstyle) = 2;
      value(b, N::invincible) = 0;
      text(b, N::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
    });
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, body_piece, [](FrameObject& p) { sprite_of(p).force_frame(2); });
  });
  with_controllers(f, stage_window(kPlaced, kPlacedDone), [&](InstanceList& cs) {
    const double centre = arena_centre(f);
    // The boss stands on the side opposite its facing. With facing -1 it is placed at centre +
    // 440, and after the turn flips facing, at centre - 440. All pieces take this x, while the y
    // below is written to the body pieces alone.
    for_pieces(f, any_piece, [centre](FrameObject& p, FrameObject& c) { p.set_x(centre - value(c, C::facing) * kSideOffset); });
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kPlacedDone; });
    for_pieces(f, body_piece, [](FrameObject& p, FrameObject& c) { p.set_y(value(c, C::base_y) + kBelowLine); });
    shake_view(f, 50);
    FrameObject* body = first_piece(f, piece::head);
    if (body == nullptr) return;
    boss_sound(f, sound_id::boom, 0.9, box_middle_x(*body), 1);
    sand_column(f, body->exact_x, value(*first_selected(cs), C::base_y) + 130, 2, 50);
  });
  with_controllers(f, stage_from(kRiseFrom), [&](InstanceList&) {
    BurrowingState& state = f.state<BurrowingState>();
    // Takes a plain test on `vulnerable` and tells whether some hit box passes it; with no hit box
    // both tints are skipped.
    const auto hurt_is = [&](bool (*test)(double)) {
      return count_where(f, type_id::NPC, SelectionStart::select_all, [test](FrameObject& b) { return is_hit_box(b) && test(value(b, N::vulnerable)); }) > 0;
    };
    // Above -25 and up to -12 is red, above -12 is white, and at -25 or below the tint stays as it
    // was: -20 gives red, -11 white, -30 no change. `starts_run` comes after the `&&`, so it is
    // called just in frames where the range holds, and the frame counter lets it tell a new run
    // from one going on.
    if (hurt_is([](double v) { return v <= kRedTintTop && v > kRedTintFloor; }) && state.hurt_red.starts_run(f.frame_counter)) tint_all_pieces(f, 255, 0, 0);
    if (hurt_is([](double v) { return v > kRedTintTop; }) && state.hurt_white.starts_run(f.frame_counter)) tint_all_pieces(f, 255, 255, 255);
  });
  with_controllers(f, stage_in(kRiseFrom, kRiseEnd), [&](InstanceList&) {
    with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) < kRiseSound; }, [&](InstanceList& first) {
      FrameObject* body = first_piece(f, piece::head);
      if (body != nullptr) boss_sound(f, sound_id::boom, 1.2, box_middle_x(*body), -4);
      shake_view(f, 20);
      for_each_selected(first, [](FrameObject& c) { value(c, C::stage_timer) = kRiseSound; });
    });
    // The count starts from the kept selection, so it asks about the controllers already chosen
    // for the rise. It is taken once, before the pieces move, so they all get the same speed.
    const bool fast = count_where(f, type_id::N_Controller, SelectionStart::keep, [](FrameObject& c) { return value(c, C::stage_timer) < kRiseFast; }) > 0;
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, body_piece, [&](FrameObject& p) {
      p.set_y(p.exact_y - 150 * d);
      // This adds to the step above: before 325 the body climbs at 850 times `dt()`, afterwards at
      // 150 times `dt()` until 335.
      if (fast) p.set_y(p.exact_y - 700 * d);
    });
  });
}

// --- stage 5: the mouths' attacks and the loop ---

constexpr double kAim = 340, kAimDone = 345, kThrow = 365, kThrowDone = 370, kThrowEnd = 405;
constexpr double kVolley = 410, kVolleyFire = 445, kVolleyDone = 450, kVolleyEnd = 500;
constexpr double kQuake = 580, kQuakeDone = 585, kTurn = 710, kCycleStart = 245;
constexpr int kMouth5 = 5, kMouth6 = 6;

// Together with `at_or_below_half` this splits the fight at half of `tazoruk_hp2`. With a value of
// 30, a health of 15 counts as the lower half and 15.5 as the upper. Without a hit box both return
// false, so neither kind of volley is fired.
bool above_half(GameFrame& f) {
  const double half = get(f, Key::tazoruk_hp2) * 0.5;
  return count_where(f, type_id::NPC, SelectionStart::select_all, [half](FrameObject& b) { return is_hit_box(b) && value(b, N::health) > half; }) > 0;
}
bool at_or_below_half(GameFrame& f) {
  const double half = get(f, Key::tazoruk_hp2) * 0.5;
  return count_where(f, type_id::NPC, SelectionStart::select_all, [half](FrameObject& b) { return is_hit_box(b) && value(b, N::health) <= half; }) > 0;
}
template <class Fn>
void for_mouth(GameFrame& f, int number, Fn fn) {
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [number](FrameObject& p) { return is_piece(p, number); }, fn);
}
// Falls back to 1 when there is no controller, so callers can multiply by it without a check.
double first_facing(GameFrame& f) {
  FrameObject* c = first_selected(f.instances(type_id::N_Controller));
  return c != nullptr ? value(*c, C::facing) : 1;
}

// The bomb leaves from the mouth's action point 1, in the direction the controller faces. Its
// `variable` of 3 is what `boss_bomb` looks for in the defeat, so the two must change together.
Sprite& mouth_bomb(GameFrame& f, Sprite& mouth, double speed2, double maxspeed, const char* data) {
  Sprite& bomb = new_sprite(f, type_id::NPC, mouth.action_point_x(1), mouth.action_point_y(1), level_layer::sprites);
  value(bomb, N::type) = npc_kind::thrown_explosive;
  value(bomb, N::variable) = 3;
  value(bomb, N::speed2) = speed2;
  value(bomb, N::maxspeed) = maxspeed;
  value(bomb, N::air) = air_state::rising;
  text(bomb, N::data) = data;
  value(bomb, N::direction) = first_facing(f);
  return bomb;
}
void muzzle(GameFrame& f, Sprite& mouth) {
  boss_sound(f, sound_id::clank, 1.5, mouth.exact_x, -4);
  value(spark_ring_at(f, mouth.action_point_x(1), mouth.action_point_y(1), level_layer::sprites), R::grey) = 1;
  shake_view(f, 10);
}

// Above half health one thrown bomb is fired, otherwise two skull bombs. The thrown bomb gets its
// direction as a field, while a skull bomb carries heading and target as text in `data`.
void fire_volley(GameFrame& f, Sprite& mouth) {
  if (above_half(f)) mouth_bomb(f, mouth, -600, 350, "10,200,0,12,59");
  if (!at_or_below_half(f)) return;
  FrameObject* c = first_selected(f.instances(type_id::N_Controller));
  const double facing = c != nullptr ? value(*c, C::facing) : 1;
  const double base_y = c != nullptr ? value(*c, C::base_y) : 0;
  double spread = 0, count = 0;
  for (int i = 0; i < 2; ++i) {
    Sprite& bomb = new_sprite(f, type_id::NPC, mouth.action_point_x(1), mouth.action_point_y(1), level_layer::front);
    value(bomb, N::type) = npc_kind::skull_bomb;
    value(bomb, N::notenemy) = 1;
    value(bomb, N::variable) = 99;
    // The heading is 90 - facing * 90, so facing 1 gives 0 and facing -1 gives 180. The first bomb
    // aims 96 ahead of the mouth. The second adds 64 and a spread of 96 plus the draw: with a draw
    // of 100 it aims 96 + 64 + 196 = 356 ahead. From x 1000 with facing -1 the targets are 904 and
    // 644.
    text(bomb, N::data) = "0,8,900," + number_to_string(90 - facing * 90) + ",500," +
                          number_to_string(mouth.exact_x + facing * (96 + count * 64 + spread)) + "," + number_to_string(base_y + 116) + ",1,12";
    count += 1;
    spread += 96 + random_int(256);
  }
}

// Poses are written again in each pass of their window, because `second_form_loop` has just zeroed
// the orbit angle and radius. Shots go off once, by moving the clock past the short window that
// allowed them.
void mouth_attacks(GameFrame& f) {
  with_controllers(f, stage_in(kAim, kThrow), [&](InstanceList&) {
    with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) < kAimDone; }, [&](InstanceList& cs) {
      FrameObject* mouth = first_piece(f, kMouth6);
      // The clock has not been moved yet here, so a missing sixth mouth leaves the swing sound to
      // be tried again in later passes until 345.
      if (mouth == nullptr) return;
      boss_sound(f, sound_id::swing, 1.5, mouth->exact_x, 1);
      for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kAimDone; });
    });
    for_mouth(f, kMouth5, [](FrameObject& m) { value(m, P::orbit_angle) = 45; });
    for_mouth(f, kMouth6, [](FrameObject& m) {
      value(m, P::part_turn) = -90;
      value(m, P::orbit_angle) = -90;
    });
  });
  with_controllers(f, stage_in(kThrow, kThrowEnd), [&](InstanceList&) {
    for_mouth(f, kMouth5, [](FrameObject& m) { value(m, P::orbit_angle) = 45; });
    for_mouth(f, kMouth6, [&](FrameObject& m) {
      value(m, P::part_turn) = -90;
      value(m, P::orbit_angle) = -70;
      with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) < kThrowDone; }, [&](InstanceList& cs) {
        // This sits inside the loop over mouths, so the clock must move before the shot: a second
        // piece with the same number would then find no controller below 370 and would not throw
        // as well.
        for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kThrowDone; });
        muzzle(f, sprite_of(m));
        mouth_bomb(f, sprite_of(m), -900, 70, "10,100,0,17,59");
      });
    });
  });
  with_controllers(f, stage_in(kVolley, kVolleyEnd), [&](InstanceList&) {
    // The mouth that fires: 0 the fifth, 1 the sixth.
    double chosen = 0;
    // This is the fifth mouth's firing pose, for the lower half of the health. Above half the
    // block below overwrites it with the resting pose, since the sixth mouth fires then.
    for_mouth(f, kMouth5, [](FrameObject& m) {
      value(m, P::part_turn) = -23;
      value(m, P::orbit_angle) = -120;
    });
    chosen = 0;
    if (above_half(f)) {
      for_mouth(f, kMouth5, [](FrameObject& m) {
        value(m, P::part_turn) = 0;
        value(m, P::orbit_angle) = 45;
      });
      chosen = 1;
    }
    // 0 + 5 picks the fifth mouth and 1 + 5 the sixth, so `kMouth6` has to stay one above
    // `kMouth5`.
    const int firing = trunc_i32(chosen) + kMouth5;
    for_mouth(f, firing, [&](FrameObject& m) {
      with_controllers(f, stage_window(kVolleyFire, kVolleyDone), [&](InstanceList& cs) {
        for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kVolleyDone; });
        muzzle(f, sprite_of(m));
        fire_volley(f, sprite_of(m));
      });
    });
    // The sixth mouth is drawn in to radius -60 while the fifth fires. Above half health the block
    // below puts the radius back to 0 and gives it the throwing angle.
    for_mouth(f, kMouth6, [](FrameObject& m) {
      value(m, P::part_turn) = -90;
      value(m, P::orbit_radius) = -60;
    });
    if (above_half(f)) {
      for_mouth(f, kMouth6, [](FrameObject& m) {
        value(m, P::part_turn) = -90;
        value(m, P::orbit_angle) = -70;
        value(m, P::orbit_radius) = 0;
      });
    }
  });
}

// The mouths' orbit is cleared first, so outside the attack windows they fall back to angle 0 and
// radius 0. Were it cleared after `mouth_attacks`, the poses would be lost. `part_turn` is not
// cleared here.
void second_form_loop(GameFrame& f) {
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return piece_of(p) >= kMouth5 && piece_of(p) <= kMouth6; },
                 [](FrameObject& m) {
                   value(m, P::orbit_angle) = 0;
                   value(m, P::orbit_radius) = 0;
                 });
  mouth_attacks(f);
  with_controllers(f, stage_window(kQuake, kQuakeDone), [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kQuakeDone; });
    resets_turning_first(f);
    for_each_selected(cs, [](FrameObject& c) { set_state(value(c, C::mode), HoleMode::quake); });
  });
  with_controllers(f, stage_from(kTurn), [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) {
      // The cycle goes back to 245, just past the setup window that starts at 240, so the hit box
      // and `tazoruk_hp` are not set up again. The flipped facing brings the boss up on the other
      // side at 255.
      value(c, C::stage_timer) = kCycleStart;
      value(c, C::facing) = -value(c, C::facing);
    });
    set(f, Key::ally_attacking, 0);
    resets(f);
    for_each_selected(cs, [](FrameObject& c) { set_state(value(c, C::mode), HoleMode::sway); });
  });
}

// --- stage 6: the defeat ---

constexpr double kBurnFrom = 100, kBurnStart = 105, kShakeEnd = 155, kTipOver = 180, kBurst = 400, kBurstDone = 405;
constexpr double kExit = 500, kExitEnd = 1000, kWalkAhead = 280, kWalkShort = 96;
constexpr int kExplodeEvery = 6, kExplodeAfter = 3;

// Picks out the boss's own bombs by kind and `variable` together, as thrown explosives with
// another `variable` occur too. `mouth_bomb` writes the 3; a skull bomb leaves `fire_volley` with
// 99 and matches once it reads 0.
bool boss_bomb(const FrameObject& n) {
  const double kind = value(n, N::type), variable = value(n, N::variable);
  return (kind == npc_kind::thrown_explosive && variable == 3) || (kind == npc_kind::skull_bomb && variable == 0);
}

// Runs in the pass where the clock is exactly 0. It drops what belongs to the fight, but leaves
// the controller with its stage, clock and facing, because the rest of the defeat runs on them.
void defeat_start(GameFrame& f) {
  tint_all_pieces(f, 255, 255, 255);
  boss_sound(f, sound_id::enemy_burst, 0.5, 0, -3);
  boss_sound(f, sound_id::egg_crack, 0.5, 0, -3);
  Sprite& flash = view_flash(f);
  value(flash, E::opacity) = 150;
  flash.move_to_back();
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.destroy(); });
  FrameObject* body = first_piece(f, piece::head);
  FrameObject* box = first_of(f, type_id::Mother);
  if (body != nullptr && box != nullptr) {
    value(*box, alt::Mother::move1) = special_state::walk_to_place;
    // The walk ends 280 from the body on the side the boss faces: body x 1000 and facing -1 give
    // 720. `burrowing_defeat_step` leaves the protagonist's direction and animation alone as long
    // as `move1` still holds this walk.
    value(*box, alt::Mother::move3) = first_facing(f) * kWalkAhead + body->exact_x;
  }
  for_each_where(f, type_id::Randoms, SelectionStart::select_all,
                 [](FrameObject& r) { return value(r, R::type) == random_type::generator && value(r, R::value2) == generator_kind::fire_wave; },
                 [](FrameObject& r) { r.destroy(); });
  for (Key key : {Key::tazoruk_hp, Key::tazoruk_hurt, Key::tazoruk_hp2, Key::shooting1, Key::shooting2, Key::ally_mode,
                  Key::ally_weapon, Key::ally_attacking, Key::ally_targeting, Key::ally_effect}) {
    remove(f, key);
  }
  // The ally's NPC goes, but the `N_Pimbrel` sprite stays: it is reset to its default animation
  // here and walks off at the end.
  for_each_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return value(n, N::type) == npc_kind::bomb_ally; },
                 [](FrameObject& n) { n.destroy(); });
  for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) {
    sprite_of(p).set_animation("Default");
    sprite_of(p).restart_animation();
  });
}

void burn_crackle(GameFrame& f) {
  if (effects_volume(f) <= 0) return;
  Hashtable* settings = f.settings();
  const double step = settings != nullptr ? settings->get_number_cached(HT_SLOT(), "setting3") : 0;
  play_sound_by_index(sound_id::big_explosion, sound_channel::locked, false);
  mark_channel(sound_channel::locked);
  set_channel_frequency(sound_channel::locked, 1.5);
  // Setting 9 gives -12, setting 4 gives -12 - 0.5 * 30 = -27, and setting 0, also used when there
  // are no settings, gives -39. Frequency and volume are set after the sound has started on its
  // channel.
  set_channel_volume(sound_channel::locked, -12 - (1 - (step + 1) / 10) * 30);
}

void burning(GameFrame& f) {
  const double d = dt();
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) < kBurnStart; }, [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kBurnStart; });
    tint_all_pieces(f, 255, 160, 160);
  });
  // The result is dereferenced unchecked, so `burning` has to be called with a controller
  // selected, as it is from inside `with_controllers`.
  const double m = round_half_up(value(*first_selected(f.instances(type_id::N_Controller)), C::stage_timer));
  // On the rounded clock the remainders 4 and 5 pass: 105 leaves 3 and waits, 106 and 107 pass,
  // 108 leaves 0. `starts_run` makes one blast of each such run, so there is about one for every 6
  // units of the clock whatever the frame rate.
  if (std::fmod(m, kExplodeEvery) > kExplodeAfter && f.state<BurrowingState>().burn_blast.starts_run(f.frame_counter)) {
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, body_piece, [&](FrameObject& body) {
      // Each explosion draws its x, its y, then its speed, in that order.
      for (const auto& [animation, slowest, spread] : {std::tuple{"Explosion 2", 300, 150}, std::tuple{"Explosion 3", 175, 50}}) {
        const int rx = random_int(224);
        const int ry = random_int(224);
        const int rs = random_int(spread);
        moving_effect(f, body.exact_x - 112 + rx, body.exact_y - 160 + ry, animation, slowest + rs, 270);
      }
      shake_view(f, 5, 8);
      burn_crackle(f);
    });
  }
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) < kShakeEnd; }, [&](InstanceList&) {
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, body_piece, [](FrameObject& p) { sprite_of(p).set_angle(static_cast<float>(random_int(41) - 20)); });
  });
  with_controllers(f, stage_from(kTipOver), [&](InstanceList&) {
    // The tilt adds to the angle the body already has, which begins as the last random jitter from
    // before 155. Scaling by `dt()` keeps the fall even, and the facing sets which way it turns.
    for_pieces(f, body_piece, [d](FrameObject& p, FrameObject& c) {
      p.set_y(p.exact_y + 50 * d);
      sprite_of(p).set_angle(static_cast<float>(sprite_of(p).get_angle() - 20 * d * value(c, C::facing)));
    });
    for_pieces(f, [](FrameObject& p) { return is_piece(p, kMouth5); }, [d](FrameObject& p, FrameObject& c) {
      sprite_of(p).set_angle(static_cast<float>(sprite_of(p).get_angle() - 30 * d * value(c, C::facing)));
      value(p, P::orbit_angle) -= 20 * d;
    });
    for_mouth(f, kMouth6, [d](FrameObject& p) { value(p, P::orbit_angle) -= 40 * d; });
  });
}

void burst(GameFrame& f) {
  FrameObject* body = first_piece(f, piece::head);
  FrameObject* c = first_selected(f.instances(type_id::N_Controller));
  if (body != nullptr) {
    // The place is copied out first, because the body is destroyed a few lines below while a later
    // sound still needs its x.
    const double x = body->exact_x, y = (c != nullptr ? value(*c, C::base_y) : 0) + 130;
    spark_ring_at(f, x, y, level_layer::collisions);
    boss_sound(f, sound_id::boom, 0.6, 0, -2);
    // The three trails form an even fan, 55 to either side of -90.
    for (const double heading : {-35.0, -145.0, -90.0}) trail_at(f, x, y, level_layer::collisions, heading, 1000, 800);
    for_each_where(f, type_id::BossPart, SelectionStart::select_all, body_piece, [](FrameObject& p) { p.destroy(); });
    boss_sound(f, sound_id::boom, 0.5, 0, -2);
    boss_sound(f, sound_id::explosion, 0.5, x, -2);
    view_flash(f);
    global_number(f, global_value::slow_motion_timer) = 30;
    shake_view(f, 40, 15);
    end_fight_for_boss_rush(f, level_flag::burrowing_boss);
  }
  // Runs even without a body, so the mouths and other pieces go in any case. The controller stays,
  // as the walk-off at 500 still needs its clock.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
}

void walk_off(GameFrame& f, InstanceList& cs) {
  if (FrameObject* box = first_of(f, type_id::Mother)) {
    value(*box, alt::Mother::move1) = special_state::walk_to_place;
    value(*box, alt::Mother::move3) = arena_centre(f) - kWalkShort;
  }
  if (FrameObject* ally = first_of(f, type_id::N_Pimbrel)) {
    Sprite& actor = new_sprite(f, type_id::Demo, ally->exact_x, ally->exact_y, level_layer::sprites);
    value(actor, alt::Demo::id) = 1;
    // The actor is tied to the ally by its identity value, so the `N_Pimbrel` object must outlive
    // this call; here it is only switched to running.
    value(actor, alt::Demo::uid) = ally->get_identity_value();
    const double w = sprite_of(*ally).get_width();
    // This is the sign of the width: 1 for a positive width, -1 for a mirrored one, 0 for none.
    // `burrowing_defeat_step` keeps the width mirrored against the boss's facing, so facing -1
    // sends the ally off in direction 1.
    value(actor, alt::Demo::direction) = (w > 0) - (w < 0);
    text(actor, alt::Demo::animation) = "Run";
    actor.move_to_back();
  }
  for_each_instance(f, type_id::N_Pimbrel, [](FrameObject& p) {
    sprite_of(p).set_animation("Run");
    sprite_of(p).restart_animation();
  });
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) value(*anchor, alt::ViewAnchor::scene_step) = 2;
  // Destroying the controllers is what makes the walk-off happen once, since nothing moves the
  // clock out of the exit window. Anything that reads a controller has to come before this.
  for_each_selected(cs, [](FrameObject& c) { c.destroy(); });
  set_level_flag(f, level_flag::npc_scenes, true);
  set_level_flag(f, level_flag::burrowing_boss, false);
}

}  // namespace

// The order matters: each part reads the clock as the one before left it. When the loop turns back
// to 245, the check below no longer matches in that pass.
void burrowing_second_form_step(GameFrame& f) {
  collapse(f);
  second_form(f);
  second_form_loop(f);
  // The defeat is taken from 325 on, when the body is well into its rise. A hit box already at 0
  // health earlier in the cycle waits until then.
  with_controllers(f, stage_from(kRiseFast), [&](InstanceList& cs) {
    if (count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& b) { return is_hit_box(b) && value(b, N::health) <= 0; }) == 0) return;
    for_each_selected(cs, [](FrameObject& c) {
      // Clock and stage change together, because `burrowing_defeat_step` starts its setup when it
      // finds a clock of exactly 0.
      value(c, C::stage_timer) = 0;
      value(c, C::stage_aux) = 0;
      set_state(value(c, C::stage), BurrowingStage::defeat);
    });
    change_music_call(f, 0, 1, 2, 0, {type_id::NPC, type_id::N_Controller});
    resets(f);
  });
}

void burrowing_defeat_step(GameFrame& f) {
  for_each_where(f, type_id::Effects, SelectionStart::select_all,
                 [](FrameObject& e) { return value(e, E::type) == effect_kind::burrowing_ally_shot || value(e, E::type) == effect_kind::deflect_flash ||
                                           value(e, E::type) == effect_kind::bouncing_spark; },
                 [](FrameObject& e) { e.destroy(); });
  for_each_instance(f, type_id::N_Pimbrel, [&](FrameObject& p, int k) {
    FrameObject* c = controller_for(f, k);
    if (c == nullptr) return;
    Sprite& s = sprite_of(p);
    // The ally is drawn at double size and turned against the boss's facing: an image 40 wide with
    // facing -1 becomes 80, with facing 1 it becomes -80, which mirrors it.
    s.set_width(static_cast<float>(s.image_width() * 2.0 * -value(*c, C::facing)));
  });
  // The comparison is exact, so the clock must not advance between the change of stage and this
  // line, or the whole setup would be passed over.
  with_controllers(f, [](FrameObject& c) { return value(c, C::stage_timer) == 0; }, [&](InstanceList&) { defeat_start(f); });
  for_each_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return value(e, E::type) == effect_kind::falling_bomb; }, [](FrameObject& e) { e.destroy(); });
  // The existence of an `ExplosiveBody` is tested once, before the loop. The first boss bomb
  // removes all of those bodies, and the remaining bombs still turn to smoke in the same pass.
  if (f.instances(type_id::ExplosiveBody).size() > 0) {
    for_each_instance(f, type_id::NPC, [&](FrameObject& npc) {
      if (!boss_bomb(npc)) return;  // one that went off earlier in the pass still smokes
      Sprite& smoke = *make_effect(f, npc.exact_x, npc.exact_y - sprite_of(npc).get_height() / 2, level_layer::front);
      smoke.set_animation("Smoke 2");
      npc.destroy();
      for_each_instance(f, type_id::ExplosiveBody, [](FrameObject& b) { b.destroy(); });
    });
  }
  FrameObject* box = first_of(f, type_id::Mother);
  if (box != nullptr && value(*box, alt::Mother::move1) != special_state::walk_to_place) {
    // Once the walk is over the protagonist turns to face the boss. The animation is changed just
    // when it differs, as restarting it in each pass would hold it on its first frame.
    value(*box, alt::Mother::direction) = -first_facing(f);
    if (FrameObject* hero = first_of(f, type_id::Tavik); hero != nullptr && !sprite_of(*hero).animation_is("Battler")) {
      sprite_of(*hero).set_animation("Battler");
      sprite_of(*hero).restart_animation();
    }
  }
  with_controllers(f, stage_in(kBurnFrom, kBurst), [&](InstanceList&) { burning(f); });
  with_controllers(f, stage_window(kBurst, kBurstDone), [&](InstanceList& cs) {
    for_each_selected(cs, [](FrameObject& c) { value(c, C::stage_timer) = kBurstDone; });
    burst(f);
  });
  with_controllers(f, stage_in(kExit, kExitEnd), [&](InstanceList& cs) { walk_off(f, cs); });
}

}  // namespace burrowing
