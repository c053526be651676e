// The summoner's creature in the fight: its group (the arrival, then the attack machine), the
// volleys it fires and the two projectiles of its own, the bone nails and the orbiting ring.

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/areas/extra/summoner_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "runtime/scene/sprite.h"

namespace summoner {

namespace {

namespace E = alt::Effects;

// --- the arrival ---

constexpr double kHomeY = 290, kHomeFixedAt = 75, kArrivedAt = 125;

// Guarded by rbadd being 0, so the burst belongs to the first update of the arrival;
// summoner_arrival advances rbadd after this call. The results of first_of are dereferenced
// directly, so an N_Obrenn and a ViewAnchor must exist when the arrival begins.
void summoner_arrival_burst(GameFrame& f) {
  if (get(f, Key::rbadd) != 0) return;
  const FrameObject& o = *first_of(f, type_id::N_Obrenn);
  const double x = o.exact_x, y = o.exact_y;
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  global_number(f, global_value::slow_motion_timer) = 70;
  play_sound_call(f, sound_id::explosion, 0.6, x, -6);
  play_sound_call(f, sound_id::splash, 0.4, x, -5);
  spawn_effect_call(f, "HUD", view.exact_x, view.exact_y,
                    property_text({"#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,110,#SubOpacity,800"}));
  spawn_random_call(f, "Front", x - 128, y - 16, property_text({"#Value2,21,#Value4,2,#Value5,7"}));
  spawn_random_call(f, "Front", x + 128, y - 16, property_text({"#Value2,21,#Value4,2,#Value5,7"}));
  spawn_random_call(f, "Front", x, y + 32, property_text({"#Value2,20"}));
  for (const auto& [dx, dy] : {std::pair{0.0, 40.0}, std::pair{-212.0, 0.0}, std::pair{212.0, 0.0}}) {
    spawn_effect_call(f, "Front", x + dx, y + dy, property_text({"Animation,Goop Blast,Width*,2,Height*,2,#AnimDestroy,1"}));
  }
  change_music_call(f, 2, 1, 0.75, 0);
  shake_view(f, 40);
}

void summoner_arrival(GameFrame& f) {
  summoner_arrival_burst(f);
  // Smaller y is higher on screen, so the creature climbs while it is below 290. The pull shrinks
  // with the distance, but the fixed 120 can carry the last step past home: from 300 it lands near
  // 180, and the climb then stops.
  if (get(f, Key::rybase) > kHomeY) add(f, Key::rybase, (kHomeY - get(f, Key::rybase)) * dt() - 120);
  // From clock 75 the base is pinned to 290, which removes that overshoot before the fight state
  // changes at 125.
  if (get(f, Key::rbadd) >= kHomeFixedAt) set(f, Key::rybase, kHomeY);
  if (get(f, Key::rbadd) >= kArrivedAt) set_state(f, Key::rbehave, FightState::creature);
  // Advancing the clock last lets the burst see 0 in the opening update. At 60 per second, the
  // hand-over to the creature state comes after about 2.1 seconds.
  add(f, Key::rbadd, 60 * dt());
}

// --- the attack machine ---


void enter_attack(GameFrame& f, AttackState s, double ract3) {
  // ract2 is the clock of the new state and starts at 0. ract3 depends on the state: idle reads it
  // as a cooldown, while a volley uses it as its count of shots left.
  set_state(f, Key::ract, s);
  set(f, Key::ract2, 0);
  set(f, Key::ract3, ract3);
}

// A hidden marker of `kind` at a random point below and around the creature's home.
Sprite& spawn_near_home(GameFrame& f, double kind) {
  // The two draws stand in their own declaration so that their order is fixed; C++ leaves the
  // evaluation order of function arguments open. The first is the vertical offset, the second the
  // horizontal one.
  const int a = random_int(64), b = random_int(240);
  Sprite& e = *make_effect(f, std::trunc(get(f, Key::rxbase) - 160 + b), std::trunc(get(f, Key::rybase) + a), level_layer::front);
  value(e, E::type) = kind;
  e.set_visible(false);
  return e;
}

// variable8 = 1 marks a spinning nail, and summoner_nail_update picks its motion by that mark. The
// direction set here lasts for an aimed nail until it takes aim; a spinning one gets a new
// direction in summoner_nail_launch_sparks.
void spawn_summoner_nail(GameFrame& f, bool spinning) {
  Sprite& nail = spawn_near_home(f, effect_kind::creature_nail);
  if (spinning) value(nail, E::variable8) = 1;
  value(nail, E::movedir) = -150 - random_int(45);
}

void spawn_summoner_cross(GameFrame& f) { spawn_near_home(f, effect_kind::creature_cross_mark); }

// rearm is the clock value that sends the volley back for another shot, and cooldown is handed to
// idle as ract3. Keep rearm above 100, where a shot parks the clock, and no higher than 140, where
// the volley ends.
struct Volley {
  bool random_count;  // 2 + random(3) shots, else 2
  double rearm, cooldown;
  void (*shot)(GameFrame&);
};
// With rearm 105 the clock needs 5 ticks from 100 before it returns to 10, so these shots follow
// one another quickly; the other two volleys wait 25 ticks. Idle then drains the cooldown at 120
// per second, so 250 lasts about 2.1 seconds.
constexpr Volley kNailVolley{true, 105, 250, [](GameFrame& f) { spawn_summoner_nail(f, false); }};
constexpr Volley kSpinVolley{true, 125, 200, [](GameFrame& f) { spawn_summoner_nail(f, true); }};
constexpr Volley kCrossVolley{false, 125, 350, spawn_summoner_cross};

// One shot leaves whenever the clock passes 10; while shots remain the clock is set back to 10
// from the re-arm mark, so no shot is lost to a long update.
void summoner_volley(GameFrame& f, const Volley& v) {
  // A clock of exactly 0 means the volley has just begun, so the shot count is drawn once, before
  // the clock moves. Whoever enters a volley state must therefore leave ract2 at 0.
  if (get(f, Key::ract2) == 0) set(f, Key::ract3, v.random_count ? 2 + random_int(3) : 2);
  add(f, Key::ract2, 60 * dt());
  // The lower bound is strict, so a clock set back to 10 fires after the next advance and not in
  // the same update. Jumping to 100 closes the window until the re-arm.
  if (get(f, Key::ract2) > 10 && get(f, Key::ract2) < 100) {
    set(f, Key::ract2, 100);
    add(f, Key::ract3, -1);
    v.shot(f);
  }
  // This test must come before the end test. If a long update lifts the clock from 100 to 145 with
  // one shot left, the clock returns to 10 and the volley goes on; in the other order it would end
  // early.
  if (get(f, Key::ract2) >= v.rearm && get(f, Key::ract3) > 0) set(f, Key::ract2, 10);
  if (get(f, Key::ract2) >= 140) enter_attack(f, AttackState::idle, v.cooldown);
}

// A pause of 150 ticks, about 2.5 seconds, before the first idle, which starts with a short
// cooldown of 50.
void summoner_attack_opening(GameFrame& f) {
  add(f, Key::ract2, 60 * dt());
  if (get(f, Key::ract2) >= 150) enter_attack(f, AttackState::idle, 50);
}

// Values other than 4, 5 and 6 leave the state at idle. A draw of 7, for example, starts nothing,
// and with the cooldown already at 0 idle draws again in the next update.
void summoner_attack_pick(GameFrame& f) {
  switch (trunc_i32(get(f, Key::rrand))) {
    case 4: set_state(f, Key::ract, AttackState::cross_volley); break;
    case 5: set_state(f, Key::ract, AttackState::nail_volley); break;
    case 6: set_state(f, Key::ract, AttackState::spin_volley); break;
    default: break;
  }
}

// The cooldown falls by 2 per tick, so 200 takes about 100 ticks. It is clamped to exactly 0
// because the two tests below compare with 0; a value left negative would block the draw for good.
void summoner_attack_idle(GameFrame& f) {
  if (get(f, Key::ract3) > 0) {
    add(f, Key::ract3, -120 * dt());
    if (get(f, Key::ract3) < 0) set(f, Key::ract3, 0);
  }
  if (get(f, Key::ract3) == 0) add(f, Key::ract2, 60 * dt());
  if (get(f, Key::ract3) == 0 && get(f, Key::ract2) >= 0) {
    set(f, Key::rrand, random_int(10));
    set(f, Key::ract2, 0);
    set(f, Key::ract3, 0);
    // The pick comes after both resets, since a volley recognises its first update by ract2 being
    // 0.
    summoner_attack_pick(f);
  }
}

// After 140 ticks the machine returns to idle with a cooldown of 200 and one hidden ring marker is
// made. The position given here does not last: summoner_ring_events places the ring around rx and
// ry and makes it visible when it starts it.
void summoner_ring_release(GameFrame& f) {
  add(f, Key::ract2, 60 * dt());
  if (get(f, Key::ract2) < 140) return;
  enter_attack(f, AttackState::idle, 200);
  Sprite& ring = *make_effect(f, f.get_mouse_x(), f.get_mouse_y(), level_layer::front);
  value(ring, E::type) = effect_kind::creature_ring;
  ring.set_visible(false);
}

using AttackStep = void (*)(GameFrame&);
// The order of the rows is behaviour. Opening can pass into idle and idle into a volley within one
// update, while a volley or the ring release that returns to idle waits for the next update,
// because the idle row has already been passed.
constexpr StateStep<AttackState, AttackStep> kAttackSteps[] = {
    {AttackState::opening, summoner_attack_opening},
    {AttackState::idle, summoner_attack_idle},
    {AttackState::nail_volley, [](GameFrame& f) { summoner_volley(f, kNailVolley); }},
    {AttackState::spin_volley, [](GameFrame& f) { summoner_volley(f, kSpinVolley); }},
    {AttackState::cross_volley, [](GameFrame& f) { summoner_volley(f, kCrossVolley); }},
    {AttackState::ring_release, summoner_ring_release},
};

// Each state is tested in turn, so a state entered from a lower one runs its first step at once.
void summoner_attack_select(GameFrame& f) {
  // The state is handed over as a function and not as a value, so a change made by one step can be
  // seen when a later row is tested.
  run_steps_in_order(kAttackSteps, [&] { return fight_keys::state<AttackState>(f, Key::ract); }, f);
}

// --- shared by the nails and the ring ---

// The protagonist's centre: the movement box raised by half its height.
void protagonist_centre(GameFrame& f, double& x, double& y) {
  FrameObject& box = *first_of(f, type_id::Mother);
  x = box.exact_x;
  y = box.exact_y - sprite_of(box).get_height() / 2;
}

double distance_to(const FrameObject& e, double x, double y) { return std::hypot(e.exact_x - x, e.exact_y - y); }

// --- the nails ---

constexpr double kNailFlying = 150, kFloorLine = 608, kShatterNow = -1;

// One drawn angle serves both as the movement direction and as the sprite's rotation, so the spark
// points the way it flies.
void spawn_nail_spark(GameFrame& f, const FrameObject& nail) {
  const std::string& a = list_number(f, 0, random_int(kFullTurn));
  spawn_effect_call(f, "Front", nail.exact_x, nail.exact_y + 32,
                    property_text({"Animation,Default3,AnimFrame,44,#MoveDir,", a, ",Angle,", a,
                                   ",#MoveSpeed,1600,#Opacity,150,#SubOpacity,400"}),
                    {type_id::Effects});
}

// For a spinning nail this replaces the speed and direction given earlier and moves its clock
// straight to 150. It thus skips the aiming phase and can be parried or hit the protagonist from
// its first update.
void summoner_nail_launch_sparks(GameFrame& f, FrameObject& nail) {
  if (value(nail, E::variable8) == 1) {
    value(nail, E::movespeed) = -1000;
    value(nail, E::movedir) = 100 + random_int(600);
    value(nail, E::gravity) = -350 - random_int(400);
    value(nail, E::variable) = kNailFlying;
  }
  for (int i = 0; i < 3; ++i) spawn_nail_spark(f, nail);
  spawn_effect_call(f, "Front", nail.exact_x, nail.exact_y + 32, property_text({"AnimFrame,12,#Variable,1,#Death,3"}),
                    {type_id::Effects});
}

// Turns the hidden marker into a visible nail with a box for collisions. The launch step has to
// stay last, because it overwrites the speed set here when the nail spins.
void summoner_nail_start(GameFrame& f, FrameObject& nail) {
  play_sound_call(f, sound_id::gong, 1.5, nail.exact_x, -6, {type_id::Effects});
  play_sound_call(f, sound_id::energy_shot, 1.45, nail.exact_x, -5, {type_id::Effects});
  Sprite& s = sprite_of(nail);
  s.set_visible(true);
  value(nail, E::movespeed) = 900 - random_int(200);
  show_from_start(s, "Bone Nail");
  s.set_collision_type(collision_type::box);
  summoner_nail_launch_sparks(f, nail);
}

// Phases of an aimed nail by its clock: below 20 it drifts and whirls, at 20 it stops, from 30 to
// 90 it tracks the protagonist, and from 150 it flies.
void summoner_nail_aim(GameFrame& f, FrameObject& nail) {
  Sprite& s = sprite_of(nail);
  if (value(nail, E::variable) < 20) s.set_angle(static_cast<float>(s.get_angle() + 1900 * dt()));
  if (value(nail, E::variable) >= 20 && value(nail, E::variable) < 30) {
    // The jump of 10 takes the clock out of this window, so the stop happens once: 20.4 becomes
    // 30.4, and tracking begins in the same update.
    value(nail, E::variable) += 10;
    value(nail, E::movespeed) = 0;
  }
  if (value(nail, E::variable) >= 30 && value(nail, E::variable) < kNailFlying) {
    double px = 0, py = 0;
    protagonist_centre(f, px, py);
    // Both positions are cut to whole pixels before subtracting. The angle is in degrees with y
    // growing downwards, so a protagonist 300 px to the right and 300 px below gives 45.
    const double dy = trunc_i32(py) - trunc_i32(nail.exact_y), dx = trunc_i32(px) - trunc_i32(nail.exact_x);
    value(nail, E::movedir) = std::atan2(dy, dx) * 57.29577951308232;
    s.set_angle(static_cast<float>(value(nail, E::movedir)));
  }
  // Reaching 90 skips ahead to 150, so the nail launches in the same update as its last aim and
  // keeps that direction from then on.
  if (value(nail, E::variable) >= 90 && value(nail, E::variable) < kNailFlying) value(nail, E::variable) = kNailFlying;
  if (value(nail, E::variable) >= kNailFlying) {
    value(nail, E::movespeed) = 1650;
    value(nail, E::variable2) += 60 * dt();
    // variable3 makes the launch sound and the life and death values a one-time step, while the
    // speed above is set again in each flying update.
    if (value(nail, E::variable3) == 0) {
      play_sound_call(f, sound_id::swing, 1.2, nail.exact_x, -2, {type_id::Effects});
      value(nail, E::variable3) = 1;
      value(nail, E::life) = 5;
      value(nail, E::death) = 100;
    }
  }
}

void summoner_nail_shatter(GameFrame& f, const FrameObject& nail) {
  goo_splash(f, nail.exact_x, nail.exact_y, nullptr, {type_id::Effects});
  play_sound_call(f, sound_id::crash, 1, nail.exact_x, -5, {type_id::Effects});
  play_sound_call(f, sound_id::splash, 1.4, nail.exact_x, -4, {type_id::Effects});
  spawn_effect_call(f, "Sprites", nail.exact_x, nail.exact_y + 16, property_text({"Animation,Goop Blast,#AnimDestroy,1"}),
                    {type_id::Effects});
  shake_view(f, 5);
}

void summoner_nail_update(GameFrame& f, FrameObject& nail) {
  Sprite& s = sprite_of(nail);
  if (value(nail, E::variable8) == 1) s.set_angle(static_cast<float>(s.get_angle() - 800 * dt()));
  // Spinning nails do not pass through the aiming step, so they keep their launch speed. Their
  // variable2 is not advanced there either, which means they leave no trail copies below.
  if (value(nail, E::variable8) == 0) summoner_nail_aim(f, nail);
  // Touching the floor line sets the same mark as a parry, so both endings go through the one
  // shatter branch that follows.
  if (nail.exact_y >= kFloorLine) value(nail, E::cutscenemade) = kShatterNow;
  if (value(nail, E::cutscenemade) == kShatterNow) {
    nail.destroy();
    summoner_nail_shatter(f, nail);
  }
  // variable2 counts flying ticks, and one fading copy is left for every 2 of them, at most one
  // per update. Subtracting 2 instead of clearing keeps the remainder: 2.5 leaves 0.5 towards the
  // next copy.
  if (value(nail, E::variable2) >= 2) {
    value(nail, E::variable2) -= 2;
    spawn_effect_call(f, "Sprites", nail.exact_x, nail.exact_y,
                      property_text({"Animation,Bone Nail,Angle,", list_number(f, 0, s.get_angle()), ",#Resize,-500,Filter,255"}),
                      {type_id::Effects});
  }
}

// The range test includes both ends and relies on the numeric order of the attack kinds; a kind
// inserted between wrench_spin and wrench_swing would count as a parry too.
bool is_parry_box(const FrameObject& r) {
  const double attack = value(r, alt::Randoms::HitBox::attack);
  return value(r, alt::Randoms::type) == random_type::hitbox && attack >= attack_kind::wrench_spin &&
         attack <= attack_kind::wrench_swing;
}

// Whatever effect touches a parry box is turned away and shatters in its next update.
void summoner_nail_parried(GameFrame& f, const FrameObject& r) {
  if (!is_parry_box(r)) return;
  // The selection here is what the parry test kept: effects overlapping this box. variable4 = 1
  // records the parry, which bars a second one and also takes the nail out of the contact check in
  // summoner_nail_events.
  InstanceList& hit = f.instances(type_id::Effects);
  for_each_selected(hit, [](FrameObject& e) {
    value(e, E::variable4) = 1;
    value(e, E::cutscenemade) = kShatterNow;
    value(e, E::damager) = 0;
  });
  for_each_selected(hit, [](FrameObject& e) {
    value(e, E::movedir) = 110 + random_int(50);
    sprite_of(e).set_angle(static_cast<float>(value(e, E::movedir)));
  });
}

bool parry_eligible(const FrameObject& nail) { return value(nail, E::variable) >= kNailFlying && value(nail, E::variable4) == 0; }

// The nail passed in merely opens the test; the effects turned away are picked by overlap with
// each box. The guard is needed because that search starts from all effects and would otherwise
// replace the caller's selection of nails.
void summoner_nail_parry_test(GameFrame& f, const FrameObject& nail) {
  if (!parry_eligible(nail)) return;
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    with_kept(f, type_id::Effects, SelectionStart::select_all, [&](FrameObject& e) { return e.overlaps(r); },
              [&](InstanceList&) { summoner_nail_parried(f, r); });
  });
}

// The i-th selected nail; the parry test narrows and restores the selection, so the walk starts
// again for each nail.
FrameObject* selected_at(InstanceList& list, int i) {
  // Stays null when i is past the end of the selection, which is how the caller's loop finishes.
  FrameObject* found = nullptr;
  for_each_selected(list, [&](FrameObject& e, int k) {
    if (k == i) found = &e;
  });
  return found;
}

}  // namespace

// Works on the effects already selected by the caller. New nails are started, then clocks and
// motion advance, then parries are tested, and contact comes last, so a nail parried in this
// update no longer hurts the protagonist.
void summoner_nail_events(GameFrame& f) {
  InstanceList& nails = f.instances(type_id::Effects);
  for_each_selected(nails, [&](FrameObject& n) {
    if (value(n, E::variable) == 0) summoner_nail_start(f, n);
  });
  for_each_selected(nails, [&](FrameObject& n) {
    // Moving the clock off 0 is what keeps the start step from running again for this nail.
    value(n, E::variable) += 60 * dt();
    summoner_nail_update(f, n);
  });
  for (int i = 0;; ++i) {
    FrameObject* nail = selected_at(nails, i);
    if (nail == nullptr) break;
    summoner_nail_parry_test(f, *nail);
  }
  double px = 0, py = 0;
  protagonist_centre(f, px, py);
  const int near = count_where(f, type_id::Effects, SelectionStart::keep, [&](FrameObject& n) {
    return value(n, E::variable) >= kNailFlying && value(n, E::variable4) == 0 && distance_to(n, px, py) <= 16;
  });
  // The count serves as a yes or no: several nails within 16 px in one update still cause a single
  // hit of 10.
  if (near > 0) hit_protagonist(f, 10);
}

namespace {

// --- the ring ---

constexpr double kRingStartAngle = 180, kRingRadius = 660, kRingWideRadius = 720, kRingSwing = 64, kRingSpeed = 80;
constexpr double kRingFastSpeed = 200;

// Slots of a ring: variable is the orbit angle, variable2 the horizontal reach, variable3 the
// vertical reach and variable4 the degrees per second. The angle starts at 180 because 0 marks a
// ring not yet started; the sine of 180 also puts it at the centre. Its width grows from 0 in
// summoner_ring_look.
void summoner_ring_start(FrameObject& ring) {
  Sprite& s = sprite_of(ring);
  s.set_visible(true);
  s.set_animation("Default3");
  s.force_frame(45);
  s.set_width(0);
  value(ring, E::variable2) = kRingRadius;
  value(ring, E::variable3) = kRingSwing;
  value(ring, E::variable4) = kRingSpeed;
  value(ring, E::variable) = kRingStartAngle;
  value(ring, E::angle) = 800;
}

// A fading copy of the first ring on each side of the orbit, behind it on the far side.
void summoner_ring_trail(GameFrame& f, InstanceList& rings) {
  for (const bool near_side : {false, true}) {
    FrameObject* first = nullptr;
    for_each_selected(rings, [&](FrameObject& r) {
      if (first == nullptr && (value(r, E::variable5) >= 1) == near_side) first = &r;
    });
    // With a single ring one of the two sides has no match, and that side leaves no copy.
    if (first == nullptr) continue;
    const Sprite& s = sprite_of(*first);
    spawn_effect_call(f, near_side ? "Front" : "Back", first->exact_x, first->exact_y,
                      property_text({"Animation,Default3,AnimFrame,45,#Resize,-50,Filter,255,#Opacity,150,#SubOpacity,600,Back,Width,",
                                     list_number(f, 0, s.get_width()), ",Height,", list_number(f, 1, s.get_height())}),
                      {type_id::Effects});
  }
}

// From the collapsed state on, the tilt phase gains 80 degrees per second on top of the usual 20,
// and the orbit widens from 660 to 720.
void summoner_ring_look(GameFrame& f, InstanceList& rings) {
  if (get(f, Key::rbehave) >= as_number(FightState::collapsed)) {
    for_each_selected(rings, [](FrameObject& r) {
      value(r, E::variable7) += 80 * dt();
      value(r, E::variable2) = kRingWideRadius;
    });
  }
  for_each_selected(rings, [](FrameObject& r) {
    // Subtracting a turn keeps the surplus, so 361.5 goes on as 1.5 without a visible jump.
    if (value(r, E::variable) >= kFullTurn) value(r, E::variable) -= kFullTurn;
    if (value(r, E::variable7) >= kFullTurn) value(r, E::variable7) -= kFullTurn;
    // variable6 is the growth factor; at 2 per second a new ring reaches full size after half a
    // second, and the minimum stops it at exactly 1.
    if (value(r, E::variable6) < 1) value(r, E::variable6) = std::min(1.0, value(r, E::variable6) + 2 * dt());
    Sprite& s = sprite_of(r);
    // variable5 is the depth, between 0.5 and 1.5, so a grown ring is drawn at 1 to 3 times its
    // image size.
    const double scale = 2 * value(r, E::variable6) * value(r, E::variable5);
    s.set_width(static_cast<float>(s.image_width() * scale));
    s.set_height(static_cast<float>(s.image_height() * scale));
    // Depth also sets the grey level: 0.5 gives 168, 1 gives 208 and 1.5 gives 248, which stays
    // within a byte. Alpha is carried over unchanged.
    const auto c = static_cast<uint8_t>(trunc_i32(value(r, E::variable5) * 80 + 128));
    r.color = Color{c, c, c, r.color.a};
  });
  // variable8 is the trail clock. Taking off 5 when it reaches 0 leaves a copy about every 5
  // ticks, and the trail sees just the rings that are due.
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& r) { return value(r, E::variable8) >= 0; },
            [&](InstanceList& due) {
              for_each_selected(due, [](FrameObject& r) { value(r, E::variable8) -= 5; });
              summoner_ring_trail(f, due);
            });
  for_each_selected(rings, [](FrameObject& r) { r.set_layer(value(r, E::variable5) >= 1 ? level_layer::back : level_layer::front); });
}

}  // namespace

// The caller's selection must hold the rings. Positions and depth are computed first, then size
// and layer follow from the depth, and the contact test comes last because its reach is the width
// just drawn.
void summoner_ring_events(GameFrame& f) {
  InstanceList& rings = f.instances(type_id::Effects);
  for_each_selected(rings, [](FrameObject& r) {
    if (value(r, E::variable) == 0) summoner_ring_start(r);
  });
  if (state_is(f, Key::rbehave, FightState::collapsed)) {
    // The faster speed stays after this state has passed, since the start step is the other place
    // here that writes variable4.
    for_each_selected(rings, [](FrameObject& r) { value(r, E::variable4) = kRingFastSpeed; });
  }
  const double cx = get(f, Key::rx), cy = get(f, Key::ry);
  for_each_selected(rings, [&](FrameObject& r) {
    // x and y share one sine, so the ring swings along a tilted line through the centre; the
    // depth, a quarter turn apart, makes that look like an orbit. At angle 90 it is 660 px to the
    // right with depth 1, at 180 in the centre with depth 1.5.
    const double s = sin_deg(value(r, E::variable));
    r.set_position(cx + value(r, E::variable2) * s, cy + value(r, E::variable3) * s + 64);
    value(r, E::variable5) = 1 + 0.5 * sin_deg(value(r, E::variable) - 90);
    value(r, E::variable) += value(r, E::variable4) * dt();
    value(r, E::variable7) += 20 * dt();
    value(r, E::variable8) += 60 * dt();
    // Overwrites the starting swing after the first placement; from then on the tilt of the orbit
    // rocks between -160 and 160.
    value(r, E::variable3) = 160 * sin_deg(value(r, E::variable7));
  });
  summoner_ring_look(f, rings);
  double px = 0, py = 0;
  protagonist_centre(f, px, py);
  // Just the half of the orbit with depth 1 or more can hurt, so the ring passes harmlessly on the
  // far half.
  const int near = count_where(f, type_id::Effects, SelectionStart::keep, [&](FrameObject& r) {
    return value(r, E::variable5) >= 1 && distance_to(r, px, py) <= sprite_of(r).get_width();
  });
  if (near > 0) hit_protagonist(f, 15);
}

namespace {

// --- the body's motion ---

namespace P = alt::BossPart::SummonerCreature;

// Picks one random part among the numbers below 11, leaving out 3, 4, 5 and 7, and lays a fading
// shape of the same size over it. With no such part nothing is spawned.
void summoner_part_glimmer(GameFrame& f) {
  with_kept(f, type_id::BossPart, SelectionStart::select_all,
            [](FrameObject& p) {
              const double n = value(p, P::part_number);
              return n < 11 && n != 3 && n != 4 && n != 5 && n != 7;
            },
            [&](InstanceList& parts) {
              FrameObject* g = select_random_one(parts);
              if (g == nullptr) return;
              const Sprite& s = sprite_of(*g);
              spawn_effect_call(f, "Sprites", g->exact_x, g->exact_y,
                                property_text({"AnimFrame,75,Filter,255,Width,", list_number(f, 0, s.get_width()), ",Height,",
                                               list_number(f, 1, s.get_height()),
                                               ",#Opacity,100,#SubOpacity,400,#Resize,-500,#MoveDir,90,#MoveSpeed,400"}),
                                {type_id::BossPart});
            });
}

// Takes off one turn at most, which is enough because the phase advances by 80 degrees per second.
void wrap_part_phase(FrameObject& p) {
  if (value(p, P::phase) >= kFullTurn) value(p, P::phase) -= kFullTurn;
}

// Pulsing offsets from the part's phase, `lag` degrees apart, read by the rig.
void sway_offsets(FrameObject& p, double first_lag, double second_lag) {
  // A full cycle takes 4.5 seconds. Both offsets run from 0 to 20 and do not go negative, since
  // the sine is raised by its own amplitude.
  value(p, P::phase) += 80 * dt();
  value(p, P::mount_direction_add) = 10 + 10 * sin_deg(value(p, P::phase) - first_lag);
  value(p, P::angle_offset) = 10 + 10 * sin_deg(value(p, P::phase) - second_lag);
}

// Each draw gives every part a tremble countdown in ticks; a positive one shakes the part by
// 2 px, changing side each update.
void summoner_part_tremble(GameFrame& f, InstanceList& parts, FightCopy copy) {
  // The timers belong to the given copy of the fight, so the copies do not use up each other's
  // draws.
  SummonerTimers& timers = f.state<SummonerBossState>().of(copy);
  for (const auto& [memo, period, range] : {std::tuple{&timers.tremble_draws, 1.0, 40}, std::tuple{&timers.tremble_long_draws, 2.8, 30}}) {
    if (!memo->due(f.total_time, period)) continue;
    // Subtracting 15 makes some draws negative, and those parts stay still: a draw of 20 shakes
    // for 5 ticks, a draw of 10 not at all. When both timers are due together, the second draw
    // replaces the first.
    for_each_selected(parts, [range = range](FrameObject& p) { value(p, P::swing_speed) = random_int(range) - 15; });
    // Without this reset a part interrupted in mid-shake by a draw of 0 or less would stay 2 px
    // off, because the loop below leaves such parts untouched.
    for_each_selected(parts, [](FrameObject& p) { value(p, P::tremble) = 0; });
  }
  for_each_selected(parts, [](FrameObject& p) {
    if (value(p, P::swing_speed) <= 0) return;
    value(p, P::swing_speed) -= 60 * dt();
    // The first shaking update goes from 0 to 2 and is then negated to -2; the next gives 2, and
    // so on until the countdown ends and the offset returns to 0.
    if (value(p, P::tremble) == 0) value(p, P::tremble) = 2;
    value(p, P::tremble) = -value(p, P::tremble);
    if (value(p, P::swing_speed) <= 0) value(p, P::tremble) = 0;
  });
}

void summoner_part_sway(GameFrame& f, FightCopy copy) {
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_part(p, CreaturePart::core); }, [&](FrameObject& p, int i) {
    sway_offsets(p, 0, 15);
    // The first core part alone drives rsize, which pulses between 0.9 and 1.3 in step with its
    // phase.
    if (i == 0) set(f, Key::rsize, 1.1 + 0.2 * sin_deg(value(p, P::phase)));
    wrap_part_phase(p);
  });
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_part(p, CreaturePart::hanging_body); }, [](FrameObject& p) {
    sway_offsets(p, 0, 15);
    Sprite& s = sprite_of(p);
    // The width swings 10 px either way around twice the image width, at double the phase rate.
    // The height follows by the same ratio: an image 100 px wide is drawn 190 to 210 px wide and
    // 1.9 to 2.1 times as high. A width of 0 would divide by zero, hence the check.
    const double width = 2 * s.image_width() + 10 * sin_deg(2 * value(p, P::phase));
    s.set_width(static_cast<float>(width));
    if (s.image_width() > 0) s.set_height(static_cast<float>(s.image_height() * (width / s.image_width())));
    wrap_part_phase(p);
  });
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_part(p, CreaturePart::core_shade); }, [](FrameObject& p) {
    // Lags of 15 and 30 degrees put the shade 15 degrees behind the core, roughly 0.19 seconds at
    // this rate.
    sway_offsets(p, 15, 30);
    wrap_part_phase(p);
  });
  if (get(f, Key::rbehave) == as_number(FightState::defeated)) return;
  with_kept(f, type_id::BossPart, SelectionStart::select_all,
            [](FrameObject& p) { return is_part(p, CreaturePart::core) || is_part(p, CreaturePart::hanging_body) || is_part(p, CreaturePart::core_shade); },
            [&](InstanceList& parts) { summoner_part_tremble(f, parts, copy); });
}

void summoner_body_motion(GameFrame& f, FightCopy copy) {
  SummonerTimers& timers = f.state<SummonerBossState>().of(copy);
  // The timer stands first in the condition, so it is asked in each update that gets here,
  // whatever the fight state. Glimmers stop at the collapse, while the sparkles below go on until
  // the defeat.
  if (timers.creature_glimmers.due(f.total_time, 0.3) && get(f, Key::rbehave) < as_number(FightState::collapsed)) {
    summoner_part_glimmer(f);
  }
  if (timers.creature_sparkles.due(f.total_time, 0.29) && get(f, Key::rbehave) < as_number(FightState::defeated)) {
    // Drawn in separate variables for a fixed order, vertical first. kFullTurn serves here as a
    // plain range of 360, so the sparkles spread over an area of 480 by 360 around rx and ry.
    const int a = random_int(kFullTurn), b = random_int(480);
    spawn_effect_call(f, "Sprites", get(f, Key::rx) - 240 + b, get(f, Key::ry) - 180 + a,
                      property_text({"AnimFrame,8,Height*,0.35,Width*,0.35,#Resize,-400,#Angle,400"}));
  }
  if (!state_is(f, Key::rbehave, FightState::ending)) summoner_part_sway(f, copy);
}

}  // namespace

// The state is read afresh for each step, so the update in which the arrival ends can already run
// the attack machine, if rmake is above 0, and the body's motion.
void summoner_body_events(GameFrame& f, FightCopy copy) {
  if (state_is(f, Key::rbehave, FightState::rising)) summoner_arrival(f);
  if (state_is(f, Key::rbehave, FightState::creature) && get(f, Key::rmake) > 0) summoner_attack_select(f);
  if (get(f, Key::rbehave) >= as_number(FightState::creature)) summoner_body_motion(f, copy);
  auto life_box = [](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::creature_life_box; };
  with_kept(f, type_id::NPC, SelectionStart::select_all, life_box, [&](InstanceList&) {
    global_number(f, global_value::scratch_amount) = 0;
    summoner_wound_events(f, copy);
  });
  // The life box is selected again from all NPCs and the scratch amount cleared again, so the
  // break-up step does not inherit what the wound step left in either.
  with_kept(f, type_id::NPC, SelectionStart::select_all, life_box, [&](InstanceList&) {
    global_number(f, global_value::scratch_amount) = 0;
    summoner_breakup_events(f);
  });
  with_kept(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return is_part(p, CreaturePart::hanging_body); },
            [&](InstanceList& bodies) {
              // The phase advances before the glow parts are handled, and both steps work on the
              // same selection of hanging bodies.
              for_each_selected(bodies, [](FrameObject& p) { value(p, P::orbit_phase) += 750 * dt(); });
              summoner_glow_parts(bodies);
            });
}

}  // namespace summoner
