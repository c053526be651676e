// The blocker's three attacks, chosen while it walks: a bullet volley, a spin that sends a rocket
// hand-bomb racing across the arena, and (in the second phase only) a hand-bomb lobbed at a
// target gadget of the arena; and the two hand-bombs' flight, warnings and explosions. A parried
// rocket flies back and blows up beside the blocker or at the arena's edges.

#include <cmath>
#include <string>

#include "game/areas/area07/area07.h"
#include "game/areas/area07/blocker_boss.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/enemies.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace blocker;
namespace N = alt::NPC;
namespace E = alt::Effects;

// The attack key is a clock that advances while the blocker walks. An attack leaves it at -100 or
// lower, so at least 150 units of walking lie between two attacks.
constexpr double kAttackAt = 50, kAttackRestBase = -100, kAttackRestRange = 70;
constexpr double kTargetAhead = 128, kArenaFloor = 448;
constexpr double kOpenFrom = 10, kOpenTo = 20;
// These are points on the `add` clock of one volley: shots from 100 to 160, the release pose up to
// 170, the end at 200. The spin shares kAttackEnd, so changing it alters both attacks.
constexpr double kVolleyFrom = 100, kVolleyTo = 160, kVolleyEvery = 8, kVolleyDoneTo = 170, kAttackEnd = 200;
constexpr int kAimFrame = 4, kVolleyFrame = 5, kVolleyEndFrame = 8, kShotDoneFrame = 11;
constexpr double kGunUp = 96, kShotOut = 180, kFlashOut = 148, kBombOut = 160, kBombHeight = 352;
constexpr int kSpinHoldFrame = 9, kSpinReleaseFrame = 10, kSpinDoneFrame = 17, kSpinSoundFrom = 4, kSpinSoundTo = 7;
constexpr double kReleaseFrom = 100, kReleaseTo = 110, kSpinSoundEvery = 0.1;
constexpr double kThrowAimFrom = 30, kThrowAimShow = 40, kThrowFrom = 50, kThrowTo = 60, kThrowEnd = 150;
constexpr double kLobSpin = 1800;
// The hand-bombs.
constexpr double kParriedNear = 180, kArenaLeft = 542, kArenaRight = 2018;
constexpr double kPuffBehind = 48, kPuffSpread = 80, kAfterimageEvery = 4;
constexpr double kRocketTop = 1000, kRocketRise = 850, kChallengeRocketTop = 1500, kChallengeRocketRise = 1600;
// States of a rocket, held in variable6. A rocket is turned to kRocketExplode first and destroyed
// by a later step of the same pass, so the different causes of a blast share one explosion.
constexpr double kRocketDangerous = 0, kRocketParried = 1, kRocketExplode = 2;
// States of a lobbed bomb, held in variable2. The rocket uses the same value as its puff timer, so
// the two kinds must be handled with their own selection.
constexpr double kLobbedNew = 0, kLobbedFlying = 1, kLobbedLanded = 2, kLobbedSpeed = 800, kLobbedGround = 438;
constexpr double kSparkEvery = 4, kFuseFast = 120, kFuseEnd = 180, kBlastY = 428, kBlastSize = 140;
constexpr float kFuseAnimationSpeed = 40;
constexpr int kSparkReach = 6;
const sound_channel::SoundChannel kBlockerChannel = sound_channel::from_number(49);
const sound_channel::SoundChannel kBombChannel = sound_channel::from_number(47);

// Without a body this gives 0, which lies far left of the arena's edge at 542. A parried rocket
// inside the arena is then never within 180 of it.
double bx(GameFrame& f) { return body(f) != nullptr ? body(f)->exact_x : 0; }
double by(GameFrame& f) { return body(f) != nullptr ? body(f)->exact_y : 0; }

// The rest is drawn anew after each attack, so the pause varies. A draw of 0 gives -100 and 150
// units of walking up to the threshold of 50; a draw of 60 gives -160 and 210 units.
void end_attack(GameFrame& f) {
  set(f, Key::attack, kAttackRestBase - random_int(kAttackRestRange));
  change_behave(f, Behave::walk);
}

// The nearest gadget to (body x, floor) among those `ahead` keeps, the first on a tie.
FrameObject* nearest_target(GameFrame& f, bool (*ahead)(double gadget_x, double body_x)) {
  const double x = bx(f);
  FrameObject* best = nullptr;
  double best_d = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (value(g, alt::Gadget::kind) != gadget_kind::door_opener || !ahead(g.exact_x, x)) return;
    // Squared distances are enough for a comparison, so no root is taken. Height counts from the
    // arena floor at 448 and not from the body, so a gadget high above the floor loses to a low
    // one at the same x.
    const double d = (kArenaFloor - g.exact_y) * (kArenaFloor - g.exact_y) + (x - g.exact_x) * (x - g.exact_x);
    if (best == nullptr || d < best_d) {
      best = &g;
      best_d = d;
    }
  });
  return best;
}

// Looks for a gadget at least 128 pixels ahead in the direction the NPC faces and stores its x as
// the aim. With the body at 1000, facing 1 accepts gadgets from 1128 on, and facing -1 those below
// 872. Gadgets behind the blocker are found too, but the facing test drops them.
void pick_blocker_bomb_target(GameFrame& f, FrameObject& n) {
  bool found = false;
  if (FrameObject* g = nearest_target(f, [](double gx, double x) { return gx >= x + kTargetAhead; })) {
    if (value(n, N::direction) == 1) {
      set(f, Key::xaim, g->exact_x);
      found = true;
    }
  }
  if (FrameObject* g = nearest_target(f, [](double gx, double x) { return x - kTargetAhead > gx; })) {
    if (value(n, N::direction) == -1) {
      set(f, Key::xaim, g->exact_x);
      found = true;
    }
  }
  // Nothing to aim at on the facing side: the bomb chosen by the caller is replaced by a random
  // draw that starts at the shots, so the blocker still attacks.
  if (!found) set(f, Key::behave, as_number(Behave::shots) + random_int(2));
}

// Called on walking passes. Below 50 on the attack clock it does nothing; after that it draws one
// of the two basic attacks and, in the half-health phase, may override the draw with a bomb.
void choose_blocker_attack(GameFrame& f, FrameObject& n) {
  if (get(f, Key::attack) < kAttackAt) return;
  set(f, Key::attack2, random_int(2));
  change_behave(f, static_cast<Behave>(trunc_i32(get(f, Key::attack2)) + static_cast<int>(Behave::shots)));
  if (state_is(f, Key::phase, BlockerPhase::half_health)) {
    add(f, Key::phase2, 1);
    // The count goes 1, 2 and back to 0, so every second choice in this phase is a bomb, whatever
    // was drawn above. The target search below can still turn it back into a basic attack.
    if (get(f, Key::phase2) == 2) {  // a count of choices, not a state
      set_state(f, Key::behave, Behave::bomb);
      set(f, Key::phase2, 0);  // not a state: the count
    }
  }
  if (state_is(f, Key::behave, Behave::bomb) &&
      count_where(f, type_id::Gadget, SelectionStart::select_all,
                  [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::door_opener; }) > 0) {
    pick_blocker_bomb_target(f, n);
  }
}

constexpr auto sound86 = kind_sound<type_id::NPC>;

void fire_blocker_shots(GameFrame& f, FrameObject& n) {
  // The muzzle offset follows the side of the body, while the bullet's heading follows the NPC's
  // direction value. Any direction other than 1 or -1 fires nothing.
  const double s = body_side(f), x = bx(f), y = by(f) - kGunUp;
  const double dir = value(n, N::direction);
  if (dir != 1 && dir != -1) return;
  spawn_effect_call(f, "Sprites", x + s * kShotOut, y,
                    property_text({dir == 1 ? "#Type,32,#MoveDir,0,#MoveSpeed,1800,AnimFrame,74,Angle,0,Back"
                                            : "#Type,32,#MoveDir,180,#MoveSpeed,1800,AnimFrame,74,Angle,180,Back"}),
                    {type_id::NPC});
  const int speed = 50 + random_int(51);
  // The flash drifts within about 22 degrees of the firing line. Facing right, a draw of 0 gives
  // -22 and a draw of 22 gives 0; facing left, the same draws give -202 and -180.
  const int angle = random_int(45) - (dir == 1 ? 22 : 202);
  spawn_effect_call(f, "Sprites", x + s * kFlashOut, y,
                    property_text({"Animation,Explosion 1,#MoveDir,", number_to_string(angle), ",#MoveSpeed,",
                                   number_to_string(speed)}),
                    {type_id::NPC});
}

// Runs the volley along the `add` clock, which the caller has already advanced: a warning mark at
// 10, the aim held from 20, shots from 100 and the walk again at 200. The clock is read again
// after the warning because that step moves it.
void run_blocker_shot_attack(GameFrame& f, FrameObject& n) {
  Area07State& area = f.state<Area07State>();
  double a = get(f, Key::add);
  if (a >= kOpenFrom && a < kOpenTo && area.shot_mark.starts_run(f.frame_counter)) {
    // Pushes the clock on from the opening window. Together with the memo in the condition this
    // keeps the warning from being made again on the next pass.
    add(f, Key::add, kTenTicks);
    Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
    value(mark, E::type) = effect_kind::alert_mark;
    value(mark, E::variable) = 1;
    value(mark, E::x) = n.exact_x;
    // In this mark movedir carries the NPC's id and not a direction, and the x and y values carry
    // the place over its head. The object itself is created at the parking position.
    value(mark, E::movedir) = value(n, N::id);
    value(mark, E::y) = n.exact_y - sprite_of(n).get_height();
    mark.force_frame(kAlertMarkFrame);
    mark.stop_animation();
    bodies_show(f, "Shoot");
  }
  a = get(f, Key::add);
  if (a >= kOpenTo && a < kVolleyFrom) bodies_hold_at(f, kAimFrame);
  if (a >= kVolleyFrom && a <= kVolleyTo) {
    add(f, Key::behave2, frame_units());
    if (get(f, Key::behave2) >= 0) {
      play_channel_sound_call(f, sound_id::rocket_blast, 1.2, bx(f), 3, kBlockerChannel, {type_id::NPC});
      for_each_instance(f, type_id::N_Soldier, [](FrameObject& s) { value(s, alt::N_Soldier::step_timer) += 1; });
      // Subtracting the interval, and not setting a fixed value, keeps the remainder, so the rate
      // holds when passes vary in length. A value of 0.5 becomes -7.5 and the next shot is due 7.5
      // units later.
      add(f, Key::behave2, -kVolleyEvery);
      bodies_set_frame_running(f, kVolleyFrame);
      fire_blocker_shots(f, n);
    }
  }
  a = get(f, Key::add);
  if (a >= kVolleyTo && a < kVolleyDoneTo && area.shot_release.starts_run(f.frame_counter)) {
    bodies_set_frame_running(f, kVolleyEndFrame);
  }
  if (get(f, Key::add) >= kAttackEnd) end_attack(f);
  if (body(f) != nullptr && body(f)->get_frame() >= kShotDoneFrame) bodies_show(f, "Default");
}

// Sends out the rocket and a Randoms object with the same heading from 160 pixels to the body's
// side, at a fixed height of 352. The type in the text, -332, has to stay equal to kRocketKind.
// The flash at the end appears for either direction.
void release_blocker_spin_bombs(GameFrame& f, FrameObject& n) {
  const double x0 = bx(f) + body_side(f) * kBombOut;
  const double dir = value(n, N::direction);
  if (dir == 1) {
    spawn_effect_call(f, "Front", x0, kBombHeight,
                      property_text({"#Type,-332,#MoveDir,0,#MoveSpeed,200,Animation,Default2,AnimFrame,95,Back"}),
                      {type_id::NPC});
    spawn_random_call(f, "Front", x0, kBombHeight,
                      property_text({"#Value2,1,#Value3,0,#Value4,800,#Value5,210,#Value9,0,#Value11,0.35"}), {type_id::NPC});
  }
  if (dir == -1) {
    spawn_effect_call(f, "Front", x0, kBombHeight,
                      property_text({"#Type,-332,#MoveDir,180,#MoveSpeed,200,Animation,Default2,AnimFrame,95,Back"}),
                      {type_id::NPC});
    spawn_random_call(f, "Front", x0, kBombHeight,
                      property_text({"#Value2,1,#Value3,180,#Value4,800,#Value5,210,#Value9,180,#Value11,0.35"}), {type_id::NPC});
  }
  spawn_effect_call(
      f, "Front", x0, kBombHeight,
      property_text({"#Resize,1600,#SubOpacity,1000,#Opacity,150,Animation,Default2,AnimFrame,122,Back,Width*,0.5,Height*,0.5"}),
      {type_id::NPC});
}

void run_blocker_spin_attack(GameFrame& f, FrameObject& n) {
  Area07State& area = f.state<Area07State>();
  double a = get(f, Key::add);
  if (a >= kOpenFrom && a < kOpenTo && area.spin_start.starts_run(f.frame_counter)) {
    add(f, Key::add, kTenTicks);
    spawn_burst_effect_call(f, bx(f), by(f) - kGunUp, {type_id::NPC});
    bodies_show(f, "Shoot Spin");
  }
  a = get(f, Key::add);
  Sprite* b = body(f);
  if (a >= kOpenTo && a < kReleaseFrom && b != nullptr) {
    bodies_hold_at(f, kSpinHoldFrame);
    // The sound timer is asked last, so it is consulted only while the body shows frames 4 to 7.
    // The gong thus repeats at most every 0.1 of total time and stays silent on the other frames.
    if (b->get_frame() >= kSpinSoundFrom && b->get_frame() <= kSpinSoundTo && area.spin_sound.due(f.total_time, kSpinSoundEvery)) {
      play_channel_sound_call(f, sound_id::gong, 2.7, b->exact_x, 3, kBlockerChannel, {type_id::BlockerBossBody, type_id::NPC});
    }
  }
  if (clock_step_due(get(f, Key::add), frame_units(), kReleaseFrom, kReleaseTo + 0.0000001)) {
    // Moves the clock on past the release step, so that one spin sends out one rocket. The throw
    // below does the same after its bomb.
    add(f, Key::add, kTenTicks);
    shake_view(f, 10);
    sound86(f, sound_id::rocket_blast, 0.6, bx(f), 2);
    bodies_set_frame_running(f, kSpinReleaseFrame);
    release_blocker_spin_bombs(f, n);
  }
  if (get(f, Key::add) >= kAttackEnd) end_attack(f);
  if (body(f) != nullptr && body(f)->get_frame() >= kSpinDoneFrame) bodies_show(f, "Default");
}

// Rest pose at 10, aiming pose from 30, bomb out at 50, walk again at 150. The pose is started
// before 40 but held at frame 4 until 50, so the throw leaves from a still arm.
void run_blocker_bomb_throw(GameFrame& f, FrameObject& n) {
  Area07State& area = f.state<Area07State>();
  double a = get(f, Key::add);
  if (a >= kOpenFrom && a < kOpenTo && area.throw_start.starts_run(f.frame_counter)) {
    add(f, Key::add, kTenTicks);
    bodies_show(f, "Default");
  }
  a = get(f, Key::add);
  if (a >= kThrowAimFrom && a < kThrowFrom) {
    if (a < kThrowAimShow && area.throw_aim.starts_run(f.frame_counter)) bodies_show(f, "Shoot");
    bodies_hold_at(f, kAimFrame);
  }
  if (clock_step_due(get(f, Key::add), frame_units(), kThrowFrom, kThrowTo + 0.0000001)) {
    for_each_instance(f, type_id::BlockerBossBody, [](FrameObject& b) { sprite_of(b).resume_animation(); });
    add(f, Key::add, kTenTicks);
    shake_view(f, 10);
    sound86(f, sound_id::launch, 0.6, bx(f), 0);
    const double x0 = bx(f) + body_side(f) * kBombOut;
    spawn_random_call(f, "Front", x0, kBombHeight, property_text({"#Value2,2,#Value5,250"}), {type_id::NPC});
    // The heading 0 and speed 200 are provisional: the bomb starts in state 0, and
    // run_lobbed_handbomb then gives it its real course. The sign of the 1800 spin follows the
    // facing. The type -338 has to match kLobbedKind.
    spawn_effect_call(f, "Sprites", x0, kBombHeight,
                      property_text({"#Type,-338,#MoveDir,0,#MoveSpeed,200,Animation,Handlebomb,#Angle,",
                                     number_to_string(value(n, N::direction) * kLobSpin)}),
                      {type_id::NPC});
    spawn_effect_call(f, "Front", x0, kBombHeight, property_text({"#SubOpacity,1000,#Opacity,150,AnimFrame,12"}), {type_id::NPC});
  }
  if (get(f, Key::add) >= kThrowEnd) end_attack(f);
  if (body(f) != nullptr && body(f)->get_frame() >= kShotDoneFrame) bodies_show(f, "Default");
}

// The Effects the caller selected (one kind of hand-bomb), narrowed to those `keep` holds; the
// first of them, or null.
template <class Keep>
FrameObject* first_bomb_where(GameFrame& f, Keep keep) {
  // Used in pairs with each_bomb_where: the first match lends its place to one effect or sound,
  // then all matches have their timer or state changed. Two bombs due on the same pass therefore
  // give a single effect.
  FrameObject* first = nullptr;
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& e) {
    if (first == nullptr && keep(e)) first = &e;
  });
  return first;
}
template <class Keep, class Fn>
void each_bomb_where(GameFrame& f, Keep keep, Fn fn) {
  for_each_selected(f.instances(type_id::Effects), [&](FrameObject& e) {
    if (keep(e)) fn(e);
  });
}

constexpr auto sound87 = kind_sound<type_id::Effects>;

}  // namespace

// Walking is tested first, so an attack chosen there already takes its first step on this pass. An
// attack that ends sets the walk again, but its clock resumes on the next pass. Without a selected
// NPC all these clocks stand still.
void run_blocker_behaviours(GameFrame& f) {
  FrameObject* n = first_selected(f.instances(type_id::NPC));
  if (n == nullptr) return;
  if (state_is(f, Key::behave, Behave::walk)) {
    add(f, Key::attack, frame_units());
    choose_blocker_attack(f, *n);
  }
  if (state_is(f, Key::behave, Behave::shots)) {
    add(f, Key::add, frame_units());
    run_blocker_shot_attack(f, *n);
  }
  if (state_is(f, Key::behave, Behave::spin)) {
    add(f, Key::add, frame_units());
    run_blocker_spin_attack(f, *n);
  }
  if (state_is(f, Key::behave, Behave::bomb)) {
    add(f, Key::add, frame_units());
    run_blocker_bomb_throw(f, *n);
  }
}

// Runs the rockets the caller selected. The order matters: the parry, the body and the arena edges
// set the states before the explosion is handled, and the hitbox comes last, so a rocket that blew
// up on this pass no longer hurts.
void run_rocket_handbomb(GameFrame& f) {
  const double body_x = bx(f);
  each_bomb_where(
      f, [&](FrameObject& e) { return value(e, E::variable6) == kRocketParried && std::abs(e.exact_x - body_x) <= kParriedNear; },
      [](FrameObject& e) { value(e, E::variable6) = kRocketExplode; });
  each_bomb_where(f, [](FrameObject& e) { return value(e, E::variable6) == kRocketDangerous; }, [&](FrameObject& e) {
    // The test starts again from all Randoms for each rocket. Otherwise a second rocket would be
    // checked only against those that had touched the first.
    SelectionGuard guard(f, type_id::Randoms, SelectionStart::select_all);
    if (keep_selected(f.instances(type_id::Randoms), [&](FrameObject& r) { return r.overlaps(e); }) > 0) reflect_on_parry(f, e);
  });
  if (FrameObject* puff = first_bomb_where(f, [](FrameObject& e) { return value(e, E::variable2) >= 0; })) {
    // Half a turn from the rocket's angle points behind it: at angle 0 the puff appears 48 pixels
    // to its left, at 180 to its right. The height is scattered separately, about 80 pixels either
    // way.
    const double a = sprite_of(*puff).get_angle() + kHalfTurn;
    const double x = puff->exact_x + cos_deg(a) * kPuffBehind;
    const double y = puff->exact_y + kPuffSpread - random_int(2 * kPuffSpread);
    each_bomb_where(f, [](FrameObject& e) { return value(e, E::variable2) >= 0; }, [](FrameObject& e) { value(e, E::variable2) -= 1; });
    spawn_effect_call(f, "Front", x, y, property_text({"AnimFrame,4,#Resize,-1000,Back"}), {type_id::Effects});
  }
  if (FrameObject* image = first_bomb_where(f, [](FrameObject& e) { return value(e, E::variable) >= 0; })) {
    Sprite& s = sprite_of(*image);
    const double x = s.exact_x, y = s.exact_y;
    const std::string& look = property_text(
        {"Animation,Default2,AnimFrame,96,#SubOpacity,100,#Opacity,150,#Resize,-400,Back,Angle,", number_to_string(s.get_angle()),
         ",#FixWidth,", number_to_string(s.get_width()), ",Height,", number_to_string(s.get_height())});
    // The timer drops by 4 for each afterimage, and the next one waits until it is back at 0 or
    // above. The puffs above work the same way with a step of 1, so they come more densely.
    each_bomb_where(f, [](FrameObject& e) { return value(e, E::variable) >= 0; },
                    [](FrameObject& e) { value(e, E::variable) -= kAfterimageEvery; });
    spawn_effect_call(f, "Front", x, y, look, {type_id::Effects});
  }
  const bool challenge = global_number(f, global_value::challenge_level) > 0;
  const double top = challenge ? kChallengeRocketTop : kRocketTop, rise = challenge ? kChallengeRocketRise : kRocketRise;
  // The speed is tested before the step and not clamped after it, so it may end up to one step
  // above the top. From the launch speed of 200 a normal rocket has 800 to gain, at 850 times dt
  // per pass.
  each_bomb_where(f, [&](FrameObject& e) { return value(e, E::movespeed) < top; },
                  [&](FrameObject& e) { value(e, E::movespeed) += dt() * rise; });
  // Applies to dangerous and parried rockets alike, so a missed parry or a rocket sent back past
  // the blocker still ends here. Exactly 542 or 2018 still counts as inside.
  each_bomb_where(f, [](FrameObject& e) { return e.exact_x < kArenaLeft || e.exact_x > kArenaRight; },
                  [](FrameObject& e) { value(e, E::variable6) = kRocketExplode; });
  if (FrameObject* boom = first_bomb_where(f, [](FrameObject& e) { return value(e, E::variable6) == kRocketExplode; })) {
    // The place is copied first because the rocket is destroyed before the shake, the burst and
    // the sounds that need it.
    const double x = boom->exact_x, y = boom->exact_y;
    each_bomb_where(f, [](FrameObject& e) { return value(e, E::variable6) == kRocketExplode; }, [](FrameObject& e) { e.destroy(); });
    shake_view(f, 8);
    spawn_random_call(f, "Front", x, y, property_text({"#Value2,2,#Value5,250"}), {type_id::Effects});
    sound87(f, sound_id::fizzle, 1.6, x, 0);
    sound87(f, sound_id::clank, 1.6, x, -2);
  }
  // A hitbox is spawned on every pass on which a dangerous rocket exists, at its current place. A
  // parried rocket has another state and so gets none.
  if (FrameObject* live = first_bomb_where(f, [](FrameObject& e) { return value(e, E::variable6) == kRocketDangerous; })) {
    spawn_hitbox_call(f, "Collisions", live->exact_x, live->exact_y, property_text({"HitPlayer,Damage,15,Width,32,Height,192"}),
                      {type_id::Effects});
  }
}

void run_lobbed_handbomb(GameFrame& f) {
  const double xaim = get(f, Key::xaim);
  each_bomb_where(f, [](FrameObject& e) { return value(e, E::variable2) == kLobbedNew; }, [&](FrameObject& e) {
    value(e, E::variable2) = kLobbedFlying;
    // The course is fixed once, on the bomb's first pass, so a later change of xaim does not bend
    // it. From height 352 with the target 400 to the right, the angle is atan2(96, 400), about
    // 13.5 degrees downwards. It stops at 438, short of the floor at 448, after about 358 of the
    // 400 pixels.
    value(e, E::movedir) = std::atan2(kArenaFloor - trunc_i32(e.exact_y), trunc_i32(xaim) - trunc_i32(e.exact_x)) * kDegreesPerRadian;
    value(e, E::movespeed) = kLobbedSpeed;
  });
  if (FrameObject* spark = first_bomb_where(
          f, [](FrameObject& e) { return value(e, E::variable2) == kLobbedFlying && value(e, E::variable3) >= 0; })) {
    const double x = spark->exact_x, y = spark->exact_y;
    each_bomb_where(f, [](FrameObject& e) { return value(e, E::variable2) == kLobbedFlying && value(e, E::variable3) >= 0; },
                    [](FrameObject& e) { value(e, E::variable3) -= kSparkEvery; });
    play_channel_sound_call(f, sound_id::swing, 5, x, -3, kBombChannel, {type_id::Effects});
    // Scatters the spark by up to 6 pixels each way around the bomb, with the y offset drawn
    // before the x offset.
    const double sy = y - kSparkReach + random_int(2 * kSparkReach + 1);
    const double sx = x - kSparkReach + random_int(2 * kSparkReach + 1);
    spawn_effect_call(f, "Sprites", sx, sy,
                      property_text({"AnimFrame,122,Width*,0.08,Height*,0.08,#Resize,80,#SubOpacity,1000,#Opacity,200,Back"}),
                      {type_id::Effects});
  }
  if (FrameObject* landed = first_bomb_where(
          f, [](FrameObject& e) { return value(e, E::variable2) == kLobbedFlying && e.exact_y >= kLobbedGround; })) {
    const double x = landed->exact_x;
    each_bomb_where(f, [](FrameObject& e) { return value(e, E::variable2) == kLobbedFlying && e.exact_y >= kLobbedGround; },
                    [](FrameObject& e) {
                      value(e, E::variable2) = kLobbedLanded;
                      value(e, E::movespeed) = 0;
                      // The launch gave this value a spin of 1800 either way. It is cleared along
                      // with the drawn angle, or the landed bomb would not stay level.
                      value(e, E::angle) = 0;
                      // A step of flight can carry the bomb below the ground line, so it is put
                      // back exactly on 438.
                      e.set_y(kLobbedGround);
                      sprite_of(e).set_angle(0);
                    });
    play_channel_sound_call(f, sound_id::boing, 0.9, x, 0, kBombChannel, {type_id::Effects});
    spawn_effect_call(f, "Sprites", x, kLobbedGround, property_text({"Animation,Smoke 2,Back"}), {type_id::Effects});
  }
  FrameObject* ticking = first_bomb_where(
      f, [](FrameObject& e) { return value(e, E::variable2) == kLobbedLanded && sprite_of(e).get_frame() == 2; });
  // The memo is asked only while a landed bomb shows frame 2, so the blip sounds once per showing
  // of that frame. It is shared: two bombs whose showings overlap blip as one.
  if (ticking != nullptr && f.state<Area07State>().bomb_landed.starts_run(f.frame_counter)) {
    sound87(f, sound_id::blip, 3, ticking->exact_x, 0);
  }
  each_bomb_where(f, [](FrameObject& e) { return value(e, E::variable) >= kFuseFast; },
                  [](FrameObject& e) { sprite_of(e).set_animation_speed(kFuseAnimationSpeed); });
  // The fuse alone decides, with no test for having landed. Bombs that reach 180 on the same pass
  // are all destroyed, with one blast at the first one's place.
  if (FrameObject* blast = first_bomb_where(f, [](FrameObject& e) { return value(e, E::variable) >= kFuseEnd; })) {
    const double x = blast->exact_x, y = blast->exact_y;
    shake_view(f, 15);
    sound87(f, sound_id::explosion, 0.85, x, -1);
    spawn_random_call(f, "Front", x, y, property_text({"#Value2,2,#Value5,250"}), {type_id::Effects});
    each_bomb_where(f, [](FrameObject& e) { return value(e, E::variable) >= kFuseEnd; }, [](FrameObject& e) { e.destroy(); });
    // The damage area takes the bomb's x but a fixed height of 428, so its reach over the floor
    // does not depend on where the bomb was when the fuse ran out.
    Sprite* hit = make_random(f, trunc_i32(x), kBlastY, level_layer::collisions);
    value(*hit, alt::Randoms::damagetype) = damage_type::shotgun_blast;
    value(*hit, alt::Randoms::value2) = 0;
    hit->set_width(static_cast<float>(kBlastSize));
    hit->set_height(static_cast<float>(kBlastSize));
  }
}
