// The climb (sections 1 and 2): the eye rises behind the floor, contact hurts and drops it away,
// weapons knock it down, goop rains from above. The chase (section 3): the eye rolls after the
// protagonist, bites on contact, is pushed back when it runs too far ahead and is knocked back by
// weapons, each knock-back throwing goop.

#include "game/areas/area06/boat_ride.h"

#include <cmath>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace O = alt::BossPart::Omega;
namespace R = alt::Randoms;

constexpr double kEyeBite = 10;
constexpr double kGoopPeriod = 4;
// The two periods share no short common multiple (0.3 and 0.511 first meet at 153.3), so the
// shakes of 6 and 4 drift against each other instead of falling into one beat.
constexpr double kShakePeriodA = 0.3, kShakePeriodB = 0.511;

// The radii within which each hit source reaches the eye, per section.
struct HitRadii {
  // Measured from the keyed centre of the eye; a source exactly on the radius still counts.
  double weapon, blast, shot, grenade;  // grenade 0: not tested
};
constexpr HitRadii kClimbRadii{600, 500, 350, 500};
constexpr HitRadii kChaseRadii{400, 350, 350, 0};

// Uses the keys "o_x" and "o_y", not an eye object, so it gives a distance even when no eye piece
// exists. The chase therefore asks any_eye as well before it bites.
double distance_to_eye(GameFrame& f, double x, double y) {
  return std::hypot(x - get(f, Key::o_x), y - get(f, Key::o_y));
}

bool any_eye(GameFrame& f) {
  return count_where(f, type_id::BossPart, SelectionStart::select_all,
                     [](FrameObject& p) { return value(p, O::kind) == omega_ride::eye_kind; }) > 0;
}

// Whether an armed missile among the shots hit the eye (it is spent).
bool test_player_shots_on_eye(InstanceList& shots) {
  // A positive state scores and ends the missile by setting its life to 0. The second pass turns a
  // state of exactly 0 into -1 and leaves negative ones alone. With states 2, 0 and -1 the first
  // hits, the second becomes -1 and the third is unchanged.
  bool hit = false;
  for_each_selected(shots, [&](FrameObject& s) {
    if (value(s, alt::PlayerShot::kind_state_b) > 0) {
      hit = true;
      value(s, alt::PlayerShot::life) = 0;
    }
  });
  for_each_selected(shots, [](FrameObject& s) {
    if (value(s, alt::PlayerShot::kind_state_b) == 0) value(s, alt::PlayerShot::kind_state_b) = -1;
  });
  return hit;
}

// Whether some source found something within its radius.
bool test_hit_sources(GameFrame& f, const HitRadii& r) {
  // A hit does not end the function early, because the later tests also spend what they find:
  // charges are zeroed, missiles used up, grenades destroyed.
  bool hit = false;
  const double dir = get(f, Key::movedir);
  auto near = [&](double radius) { return [&f, radius](FrameObject& o) { return distance_to_eye(f, o.exact_x, o.exact_y) <= radius; }; };
  // A knock-back sets "movedir" to a quarter turn in the climb or a half turn in the chase. While
  // the eye still moves that way the shotgun boxes are ignored, so a box that lasts several passes
  // does not knock it again and again. The exact comparison works because the same constants are
  // stored. The other sources have no such gate.
  if (dir != kQuarterTurn && dir != kHalfTurn) {
    const auto close = near(r.weapon);
    if (count_where(f, type_id::Randoms, SelectionStart::select_all, [&](FrameObject& o) {
          return value(o, R::type) == random_type::hitbox && value(o, R::HitBox::damage) > 0 &&
                 value(o, R::HitBox::target) <= hit_target::everyone &&
                 value(o, R::damagetype) == damage_type::shotgun_blast && close(o);
        }) > 0) {
      hit = true;
    }
  }
  const auto blast_close = near(r.blast);
  // Zeroing value25 spends the charge: the filter wants it above 0, so the same body cannot hit
  // again on the next pass.
  if (for_each_where(
          f, type_id::ExplosiveBody, SelectionStart::select_all,
          [&](FrameObject& o) {
            return value(o, alt::ExplosiveBody::body_class) == 2 && value(o, alt::ExplosiveBody::value25) > 0 &&
                   blast_close(o);
          },
          [](FrameObject& o) { value(o, alt::ExplosiveBody::value25) = 0; }) > 0) {
    hit = true;
  }
  const auto shot_close = near(r.shot);
  with_kept(f, type_id::PlayerShot, SelectionStart::select_all,
            [&](FrameObject& o) { return value(o, alt::PlayerShot::kind) == player_shot_kind::missile && shot_close(o); },
            [&](InstanceList& shots) {
              if (test_player_shots_on_eye(shots)) hit = true;
            });
  // Needed for the chase, whose grenade radius is 0: the test in near is inclusive, so a grenade
  // exactly on the centre would otherwise match.
  if (r.grenade <= 0) return hit;
  const auto grenade_close = near(r.grenade);
  double bx = 0, by = 0;
  // Grenades in range are all destroyed, but the first one alone supplies the position, read
  // before it is destroyed. Three grenades give one spawn, at the place of the first.
  if (for_each_where(
          f, type_id::Effects, SelectionStart::select_all,
          [&](FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::pit_grenade && grenade_close(o); },
          [&](FrameObject& o, int i) {
            if (i == 0) bx = o.exact_x, by = o.exact_y;
            o.destroy();
          }) > 0) {
    hit = true;
    spawn_random_call(f, "Front", bx, by, "#Value2,7", {type_id::Effects, type_id::ObstacleBox});
  }
  return hit;
}

void drop_goop_bursts(GameFrame& f) {
  double count = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& o) {
    if (value(o, alt::Effects::type) == effect_kind::hatching_spawner) count += 1;
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& o) {
    if (value(o, alt::NPC::type) == npc_kind::first_area_enemy) count += 1;
  });
  // Spawners and enemies share one limit of two, counted afresh on each call. The timer is asked
  // last, when there is room for another burst. Without a view anchor the burst starts from height
  // 0.
  if (count < 2 && f.state<Area06State>().goop_drop.due(f.total_time, kGoopPeriod)) {
    const double x = 240 + random_int(800);
    FrameObject* anchor = first_of(f, type_id::ViewAnchor);
    numbers_call(f, spawn_goop_burst, {type_id::ObstacleBox}, {x, anchor != nullptr ? anchor->exact_y : 0, 232, 0, 0}, 3);
  }
}

void check_goop_trigger(GameFrame& f) {
  // Both conditions must hold: the floor is still rising, and some floor sprite stands at y 350 or
  // lower on the screen, as y grows downward.
  if (get(f, Key::behave2) == as_number(FloorRise::rising) &&
      count_where(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& o) {
        return value(o, alt::Effects::type) == omega_ride::floor_sprite && o.exact_y >= 350;
      }) > 0) {
    drop_goop_bursts(f);
  }
}

// The eye drops away or is thrown back: its target speed 0, the given speed and braking, the
// given direction.
void knock_eye(GameFrame& f, double move, double accel, double dir) {
  set(f, Key::movespeed, 0);
  set(f, Key::move, move);
  set(f, Key::moveaccel, accel);
  set(f, Key::movedir, dir);
  set(f, Key::spin, 100);
}

// The bite is tested before the weapons, and both may act in one pass. The drop then keeps its
// speed of 900 and spin of 100, while the weapon branch lowers the braking from 1000 to 600.
void test_eye_contact_climb(GameFrame& f) {
  FrameObject& box = protagonist(f);
  // Measured from a point 48 above the protagonist's own y. Straight above the eye, 450 over its
  // centre gives 498 and a bite, while 470 gives 518 and none. The second test catches him level
  // with or below the centre at whatever sideways distance.
  const bool bitten = distance_to_eye(f, box.exact_x, box.exact_y - 48) <= 510 || box.exact_y >= get(f, Key::o_y);
  if (bitten && get(f, Key::behave2) != as_number(FloorRise::risen)) {
    hurt_player_box(f, kEyeBite);
    knock_eye(f, 900, 1000, kQuarterTurn);
  }
  if (test_hit_sources(f, kClimbRadii)) {
    set(f, Key::movespeed, 0);
    set(f, Key::moveaccel, 600);
    set(f, Key::movedir, kQuarterTurn);
    play_sound_call(f, sound_id::armour_shift, 0.45, get(f, Key::o_x), -7, {type_id::ObstacleBox});
    // The speed is raised to 450 but not lowered, so a weapon hit cannot slow a faster drop. The
    // spin is treated the other way round: capped at 300, with lower values kept.
    if (get(f, Key::move) < 450) set(f, Key::move, 450);
    if (get(f, Key::spin) > 300) set(f, Key::spin, 300);
  }
}

// Unlike the climb, a hit here overwrites speed and spin outright, so it also replaces a faster
// push-back that is already running.
void test_eye_hits_chase(GameFrame& f) {
  if (!test_hit_sources(f, kChaseRadii)) return;
  set(f, Key::movespeed, 0);
  set(f, Key::moveaccel, 400);
  set(f, Key::movedir, kHalfTurn);
  set(f, Key::move, 350);
  set(f, Key::spin, 100);
  const double x = get(f, Key::o_x);
  play_sound_call(f, sound_id::armour_shift, 0.45, x, -5);
  // One goop piece goes to either side of the centre, each with its own random number: an eye at x
  // 1000 throws from 840 and 1160.
  for (double side : {-160.0, 160.0}) {
    const std::string& r = ride_number_text(f, 0, 500 + random_int(400));
    spawn_random_call(f, "Front", x + side, 576,
                      property_text({"#Value2,1,#Value3,-90,#Value4,500,#Value5,", r, ",#Grey,1"}));
  }
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  set_shake_settle(scroll, 15);
  shake_view(scroll, 8);
  flash_omega_eye(f);
}

}  // namespace

// Damage is not taken from the protagonist here; a hit box is created to deliver it. His y counts
// as the lower edge, so y 500 with height 96 puts the box at 452.
void hurt_player_box(GameFrame& f, double damage) {
  FrameObject& box = protagonist(f);
  Sprite* hit = make_random(f, trunc_i32(box.exact_x), trunc_i32(box.exact_y - box.height * 0.5), level_layer::sprites);
  hit->set_width(8);
  hit->set_height(8);
  value(*hit, R::HitBox::damage) = damage;
  value(*hit, R::HitBox::target) = hit_target::protagonist;
}

void run_climb_section(GameFrame& f) {
  // Runs once, as the state changes at the same time. "movedir" is missing here on purpose of
  // order: "move" is 0, so the block further down supplies the upward direction in the same pass.
  if (get(f, Key::behave) == as_number(EyeRun::waiting)) {
    set_state(f, Key::behave, EyeRun::running);
    set(f, Key::spinspeed, 500);
    set(f, Key::spinaccel, 400);
    set(f, Key::movespeed, 70);
    set(f, Key::move, 0);
    set(f, Key::moveaccel, 20);
  }
  // Takes the first of the current ObstacleBox selection and makes none of its own, so the caller
  // must have the floor markers selected, with at least one present.
  FrameObject* floor = first_selected(f.instances(type_id::ObstacleBox));
  const double floor_y = value(*floor, alt::ObstacleBox::home_y);
  // Keeps the centre from rising more than 64 above the floor marker. With the floor at 1000, an
  // eye at 900 is put at 936 and one at 950 stays. This comes before the contact test, which
  // measures from the corrected centre.
  if (floor_y - 64 >= get(f, Key::o_y)) set(f, Key::o_y, floor_y - 64);
  // A knock leaves a target speed of 0. When "move" is back at exactly 0 the eye is sent up again,
  // towards 70.
  if (get(f, Key::behave) == as_number(EyeRun::running) && get(f, Key::move) == 0) {
    set(f, Key::movespeed, 70);
    set(f, Key::move, 0);
    set(f, Key::moveaccel, 20);
    set(f, Key::movedir, -kQuarterTurn);
  }
  Area06State& area = f.state<Area06State>();
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  if (area.shake_a.due(f.total_time, kShakePeriodA)) shake_view(scroll, 6);
  if (area.shake_b.due(f.total_time, kShakePeriodB)) shake_view(scroll, 4);
  check_goop_trigger(f);
  test_eye_contact_climb(f);
}

// The waiting state is not handled here: until "behave" is running, the eye is neither restarted
// nor tested against weapons, though the bite and the push-back still apply.
void run_chase_section(GameFrame& f) {
  if (get(f, Key::behave) == as_number(EyeRun::running) && get(f, Key::move) == 0) {
    set(f, Key::movespeed, 350);
    set(f, Key::move, 0);
    set(f, Key::moveaccel, 160);
    set(f, Key::movedir, 0);
  }
  FrameObject& box = protagonist(f);
  const bool bitten = distance_to_eye(f, box.exact_x, box.exact_y - 48) <= 280;
  // any_eye stands last, so the pieces are scanned when the cheaper tests have already passed.
  if (value(box, alt::Mother::cutscene) != 1 && bitten && get(f, Key::behave2) != as_number(FloorRise::risen) && any_eye(f)) {
    hurt_player_box(f, kEyeBite);
    knock_eye(f, 800, 1000, kHalfTurn);
    flash_omega_eye(f);
  }
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  // With the anchor at x 2000 the eye is thrown back from 3100 on. Coming after the bite, this
  // stronger push replaces it when both apply.
  if (anchor != nullptr && get(f, Key::o_x) >= anchor->exact_x + 1100 && any_eye(f)) {
    knock_eye(f, 1400, 1000, kHalfTurn);
    flash_omega_eye(f);
  }
  // Tested last, so a blast, missile or other ungated hit replaces the bite's 800 with 350. A
  // shotgun box cannot, since the bite has already turned "movedir" to a half turn.
  if (get(f, Key::behave) == as_number(EyeRun::running)) test_eye_hits_chase(f);
}
