// The final boss's orbs, which its attacks make: the orb held at its left hand that throws sparks
// (kind -5080), the thrown orb that falls to the floor and is parried back (-5081) and the eye
// orb held under the head or thrown bouncing across the arena, which the player bursts (-5082).
// Their flight and fading are the effects' own; these are the boss's rules on top.

#include <array>
#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using namespace alt::BossPart::FinalBoss;
namespace E = alt::Effects;
namespace R = alt::Randoms;
namespace H = alt::Randoms::HitBox;

// An orb grows to twice its image's width (held orbs at 200 a second, eye orbs at 50).
constexpr double kMostScale = 2, kHeldGrowth = 200, kEyeGrowth = 50;
// The held orb: sparks every 0.3 s; it follows the left root 30 left of it and 64 below, at rate 10.
constexpr double kHeldSparkPeriod = 0.3, kGripLeft = 30, kGripBelow = 64, kGripRate = 10;
// The thrown orb's sparks every 4 units; the parry sends it away from the player at 4 times speed.
constexpr double kSparkStep = 4, kParryAbove = 48, kParrySpread = 90, kParrySpeedFactor = 4, kParriedLife = 2;
// The eye orb: held 128 under the head; thrown ones spin at 400, bounce off 738 either side of the
// centre and 32 above the floor, and burst by themselves at 500 units of age.
constexpr double kEyeBelowHead = 128, kEyeSpin = 400, kArenaHalf = 738, kBounceAbove = 32, kBounceSpeed = 400;
// kBurstNow has to be at or above kBurstAge: writing it to an orb's age in E::variable6 makes the
// sweep at the end of run_eye_orbs burst that orb in the same pass. The lifts are negative because
// y grows downwards.
constexpr double kBounceLift = -900, kBounceLiftHard = -650, kSideSpeed = 500, kBurstAge = 500, kBurstNow = 1000;
constexpr double kEyeTouch = 48, kEyeSparkPeriod = 0.3, kEyeFlashPeriod = 0.1, kEyeTrailPeriod = 0.1, kEyeSparkReach = 40;
constexpr double kTouchBox = 8, kTouchDamage = 7, kBurstBox = 140, kBurstDamage = 10, kBurstDamageHard = 15, kBurstInvincible = 6;

bool of_type(const FrameObject& e, int k) { return value(e, E::type) == k; }

// Destroyed effects can still turn up in a walk over the instances, so they are skipped; null
// means there is no live orb of that kind.
FrameObject* first_effect(GameFrame& f, int k) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (found == nullptr && !e.is_destroyed() && of_type(e, k)) found = &e;
  });
  return found;
}

void cap_effect_width(FrameObject& o) {
  Sprite& e = sprite_of(o);
  if (e.get_width() > kMostScale * e.image_width()) e.set_width(static_cast<float>(kMostScale * e.image_width()));
}
// A nonzero E::resize means the effect is already changing size, so growth stays out of its way.
// The cap runs afterwards to trim the overshoot: for an image 40 wide, 79 plus 0.02 s at 200 gives
// 83, cut to 80.
void grow(FrameObject& o, double rate) {
  Sprite& e = sprite_of(o);
  if (e.get_width() < kMostScale * e.image_width() && value(e, E::resize) == 0) e.set_width(static_cast<float>(e.get_width() + dt() * rate));
  cap_effect_width(e);
}
void keep_aspect(FrameObject& o) {
  Sprite& e = sprite_of(o);
  // Height follows width by the image's own ratio, so a 40 by 20 image at width 60 gets height 30.
  // The test avoids dividing by zero.
  if (e.image_width() != 0) e.set_height(static_cast<float>(e.image_height() * e.get_width() / e.image_width()));
}

std::string numbered(const char* text, double n) { return concat_string_number(text, n); }

// Four steps in order: grow, spark, follow the hand, then mark new orbs. The marking is last
// because the follow step reads the unmarked state.
void run_held_orbs(GameFrame& f, InstanceList& orbs) {
  for_each_selected(orbs, [](FrameObject& o) {
    grow(o, kHeldGrowth);
    keep_aspect(o);
  });
  FrameObject* sparking = nullptr;
  for_each_selected(orbs, [&sparking](FrameObject& o) {
    // A shrinking orb gives no sparks. One orb is chosen and the timer is shared, so several held
    // orbs still make one spark per 0.3 s.
    if (sparking == nullptr && value(o, E::resize) == 0) sparking = &o;
  });
  if (sparking != nullptr && f.state<Area10State>().held_orb_sparks.due(f.total_time, kHeldSparkPeriod)) {
    // The random numbers are drawn into locals because C++ doesn't fix the order in which call
    // arguments are evaluated; this keeps the draws in one order.
    const int angle = random_int(kFullTurn);
    const int dy = random_int(16);
    const int dx = random_int(33);
    spawn_effect_call(f, "Back", sparking->exact_x - 16 + dx, sparking->exact_y - 8 + dy,
                      numbered("Animation,His Bolt,Width*,0.75,Height*,0.75,Angle,", angle), {type_id::Effects});
  }
  std::array<FrameObject*, 4> roots{};
  int count = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!p.is_destroyed() && p.is_visible() && value(p, role) == final_role::hand && value(p, kind) == final_part::left_root &&
        count < static_cast<int>(roots.size())) {
      roots[count++] = &p;
    }
  });
  if (count > 0) {
    for_each_selected(orbs, [&](FrameObject& o, int i) {
      // Orbs are dealt out to the roots in turn: with two roots, orbs 0, 1 and 2 get roots 0, 1
      // and 0. The count test above keeps the modulo from dividing by zero.
      const FrameObject& root = *roots[i % count];
      // x closes a share of the gap, 20% at a dt of 0.02, so an orb 50 away moves 10, while y is
      // set outright. A new orb skips the easing, or it would slide in from the place it was made.
      o.set_position(o.exact_x + (root.exact_x - kGripLeft - o.exact_x) * dt() * kGripRate, root.exact_y + kGripBelow);
      if (value(o, E::variable) == 0) o.set_position(root.exact_x - kGripLeft, o.exact_y);
    });
  }
  for_each_selected(orbs, [](FrameObject& o) {
    if (value(o, E::variable) != 0) return;
    value(o, E::variable) = 1;
    sprite_of(o).set_animation("His Saturn");
    sprite_of(o).restart_animation();
  });
}

void run_thrown_orb(GameFrame& f, Hashtable& s, FrameObject& orb) {
  // The caller adds the frame's units to E::variable first. A spark pays back 4, so a long frame
  // catches up: 9 runs 9, 5, 1, -3 and makes three sparks.
  while (value(orb, E::variable) >= 0) {
    value(orb, E::variable) -= kSparkStep;
    const int dy = random_int(16);
    const int dx = random_int(16);
    spawn_effect_call(f, "Back", orb.exact_x - 8 + dx, orb.exact_y - 8 + dy, "AnimFrame,75,Width,64,Height,64,#Resize,-200",
                      {type_id::Effects});
  }
  const double floor = s.get_number_cached(HT_SLOT(), "wfloor");
  if (orb.exact_y >= floor) {
    // The orb is put on the floor before the blast is made, so the effects start at floor height
    // and not at the depth it fell to.
    orb.set_position(orb.exact_x, floor);
    orb.destroy();
    play_sound_call(f, sound_id::rocket_blast, 1, orb.exact_x, 0, {type_id::Effects});
    spawn_effect_call(f, "Back", orb.exact_x, orb.exact_y,
                      "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,3000,#Opacity,400,#SubOpacity,2000,Filter,16773719", {type_id::Effects});
    spawn_effect_call(f, "Back", orb.exact_x, orb.exact_y, "AnimFrame,12,#SubOpacity,1000", {type_id::Effects});
    spawn_random_call(f, "Back", orb.exact_x, orb.exact_y,
                      "#Value2,1,#Value3,-90,#Value4,200,#Value5,256,#Value8,200,#Value9,-90,#Value11,0.35,#Grey,1", {type_id::Effects});
  }
  // The parry test follows the landing: a swing that meets the orb in the pass it lands still
  // parries it, though it is gone.
  if (value(orb, E::variable4) != 0) return;
  // A live hit box counts when its attack kind lies between wrench_spin and wrench_swing
  // inclusive, so this depends on the numeric order of those kinds.
  bool parried = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    const double attack = value(r, H::attack);
    parried = parried || (!r.is_destroyed() && value(r, R::type) == random_type::hitbox && attack >= attack_kind::wrench_spin &&
                          attack <= attack_kind::wrench_swing && r.overlaps(orb));
  });
  if (!parried) return;
  // Marked so that a swing still overlapping on the next pass can't turn the orb and multiply its
  // speed again.
  value(orb, E::variable4) = 1;
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double to_player = std::atan2(std::trunc(mother.exact_y - kParryAbove) - std::trunc(orb.exact_y),
                                      std::trunc(mother.exact_x) - std::trunc(orb.exact_x)) *
                           kDegreesPerRadian;
  // Straight away from the player, give or take 45 degrees: with the player directly below,
  // to_player is 90 and the result runs from -135 to -46.
  value(orb, E::movedir) = to_player - kFullTurn / 2 - kParrySpread / 2 + random_int(trunc_i32(kParrySpread));
  value(orb, E::movespeed) *= kParrySpeedFactor;
  value(orb, E::life) = kParriedLife;
  parry_call(f, orb.exact_x, orb.exact_y, {type_id::Effects, type_id::Randoms});
}

void bounce_eye_orbs(GameFrame& f, Hashtable& s, InstanceList& thrown) {
  const double centre = s.get_number_cached(HT_SLOT(), "wcenter"), floor = s.get_number_cached(HT_SLOT(), "wfloor");
  FrameObject* first_bounce = nullptr;
  // For these orbs E::movedir is a signed sideways speed, not an angle. Putting the orb back on
  // the edge as well as turning it keeps it from counting as outside again on the next pass.
  for_each_selected(thrown, [&](FrameObject& o) {
    if (o.exact_x < centre - kArenaHalf) {
      value(o, E::movedir) = kBounceSpeed;
      o.set_position(centre - kArenaHalf, o.exact_y);
    }
    if (o.exact_x > centre + kArenaHalf) {
      value(o, E::movedir) = -kBounceSpeed;
      o.set_position(centre + kArenaHalf, o.exact_y);
    }
  });
  for_each_selected(thrown, [&](FrameObject& o) {
    // An orb bounces while falling. After a bounce it sits exactly on the line and would pass the
    // height test again, so its upward speed is what stops a second bounce.
    if (o.exact_y < floor - kBounceAbove || value(o, E::gravity) <= 0) return;
    o.set_position(o.exact_x, floor - kBounceAbove);
    value(o, E::gravity) = kBounceLift;
    // Width halves at each bounce and grow wins it back at 50 a second, so 80 drops to 40 and
    // needs 0.8 s to recover.
    sprite_of(o).set_width(static_cast<float>(sprite_of(o).get_width() / 2));
    if (first_bounce == nullptr) first_bounce = &o;
    if (global_number(f, global_value::challenge_level) > 0) value(o, E::gravity) = kBounceLiftHard;
    // E::variable3 is 0 while held, 1 when thrown and 2 after the first floor bounce. That first
    // bounce picks -500 or 500 at random; later floor bounces keep the direction.
    if (value(o, E::variable3) == 1) {
      value(o, E::variable3) = 2;
      value(o, E::movedir) = random_int(2) * 2 * kSideSpeed - kSideSpeed;
    }
  });
  if (first_bounce == nullptr) return;
  play_sound_call(f, sound_id::stalk_burst, 4, first_bounce->exact_x, -7, {type_id::Effects});
  spawn_effect_call(f, "Back", first_bounce->exact_x, first_bounce->exact_y,
                    "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,3000,#Opacity,400,#SubOpacity,2200,Filter,16773719", {type_id::Effects});
  spawn_effect_call(f, "Back", first_bounce->exact_x, floor, "Animation,Blue Puff,#MoveDir,-90,#MoveSpeed,60", {type_id::Effects});
}

void spark_eye_orbs(GameFrame& f, FrameObject* held, FrameObject* thrown) {
  Area10State& area = f.state<Area10State>();
  if (held != nullptr) {
    // The timers live in Area10State, so the rates hold however many orbs there are; the caller
    // passes just the first held and first thrown orb.
    if (area.eye_orb_bolts.due(f.total_time, kEyeSparkPeriod)) {
      const double a = random_int(kFullTurn);
      const int angle = random_int(kFullTurn);
      spawn_effect_call(f, "Back", held->exact_x + kEyeSparkReach * cos_deg(a), held->exact_y + kEyeSparkReach * sin_deg(a),
                        numbered("Animation,His Bolt,Width*,1,Filter,16696846,Height*,1,Angle,", angle), {type_id::Effects});
    }
    if (area.eye_orb_flashes.due(f.total_time, kEyeFlashPeriod)) {
      spawn_effect_call(f, "Back", held->exact_x, held->exact_y,
                        numbered("AnimFrame,76,Width,128,Height,128,#Resize,-600,#MoveSpeed,800,#MoveDir,", random_int(kFullTurn)),
                        {type_id::Effects});
    }
  }
  if (thrown != nullptr && area.eye_orb_trail.due(f.total_time, kEyeTrailPeriod)) {
    const Sprite& t = sprite_of(*thrown);
    std::string list = numbered("AnimFrame,76,Width,96,Height,96,#Resize,-400,Width,", t.get_width());
    list = concat_string_number(list + ",Height,", t.get_height());
    spawn_effect_call(f, "Back", thrown->exact_x, thrown->exact_y, list, {type_id::Effects});
  }
}

void run_eye_orbs(GameFrame& f, Hashtable& s, InstanceList& orbs) {
  with_kept(f, type_id::Effects, SelectionStart::keep, [](FrameObject& o) { return value(o, E::variable3) > 0; },
            [&](InstanceList& thrown) {
              // Spin follows the sign of the sideways speed. Age is counted in this loop over
              // thrown orbs, so an orb that is still held doesn't grow old.
              for_each_selected(thrown, [](FrameObject& o) {
                const double d = value(o, E::movedir);
                value(o, E::angle) = d > 0 ? kEyeSpin : (d < 0 ? -kEyeSpin : 0);
                value(o, E::variable6) += frame_units();
              });
              bounce_eye_orbs(f, s, thrown);
            });
  FrameObject* held = nullptr;
  FrameObject* thrown = nullptr;
  for_each_selected(orbs, [&](FrameObject& o) {
    grow(o, kEyeGrowth);
    keep_aspect(o);
    // This is a reference to one of the two pointers, so assigning to it fills held or thrown.
    FrameObject*& first = value(o, E::variable3) == 0 ? held : thrown;
    if (first == nullptr) first = &o;
  });
  spark_eye_orbs(f, held, thrown);
  std::array<FrameObject*, 2> heads{};
  int count = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (!p.is_destroyed() && value(p, kind) == final_part::head && count < static_cast<int>(heads.size())) heads[count++] = &p;
  });
  if (count > 0) {
    int n = 0;
    for_each_selected(orbs, [&](FrameObject& o) {
      if (value(o, E::variable3) != 0) return;
      // n counts held orbs alone, so a thrown orb doesn't use up a turn when heads are shared out.
      const FrameObject& h = *heads[n++ % count];
      o.set_position(h.exact_x, h.exact_y + kEyeBelowHead);
      if (value(o, E::variable) == 0) o.set_position(h.exact_x - kGripLeft, o.exact_y);
    });
  }
  for_each_selected(orbs, [](FrameObject& o) {
    if (value(o, E::variable) != 0) return;
    value(o, E::variable) = 1;
    sprite_of(o).set_animation("His Eye 2");
    sprite_of(o).restart_animation();
  });
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double cx = mother.exact_x, cy = mother.exact_y - mother.get_height() / 2.0;
  bool touching = false;
  // Measured from centre to centre against the protagonist's middle, with 48 itself counting as a
  // touch. However many orbs touch, one hit box of 7 damage is made per pass.
  for_each_selected(orbs, [&](FrameObject& o) { touching = touching || std::hypot(o.exact_x - cx, o.exact_y - cy) <= kEyeTouch; });
  if (touching) {
    Sprite* box = make_random(f, cx, cy, level_layer::sprites);
    box->set_width(static_cast<float>(kTouchBox));
    box->set_height(static_cast<float>(kTouchBox));
    value(*box, H::damage) = kTouchDamage;
    value(*box, H::target) = hit_target::protagonist;
  }
  const bool hard = story_number(f, HT_SLOT(), "dunmo_choice") == 1;
  for_each_selected(orbs, [&](FrameObject& o) {
    bool burst = false;
    for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
      burst = burst || (!r.is_destroyed() && value(r, R::type) == random_type::hitbox && value(r, H::damage) > 0 &&
                        value(r, R::damagetype) == damage_type::shock_escape && r.overlaps(o));
    });
    if (!burst) return;
    // Being hit doesn't destroy the orb here; it sets the age so that the sweep below bursts it.
    // The box made next carries the same damage type this test looks for.
    value(o, E::variable6) = kBurstNow;
    Sprite* box = make_random(f, o.exact_x, o.exact_y, level_layer::collisions);
    box->set_width(static_cast<float>(kBurstBox));
    box->set_height(static_cast<float>(kBurstBox));
    value(*box, H::damage) = hard ? kBurstDamageHard : kBurstDamage;
    value(*box, H::target) = hit_target::enemies;
    value(*box, H::post_invincible) = kBurstInvincible;
    value(*box, R::damagetype) = damage_type::shock_escape;
  });
  // The grab clears away the eye orbs, held ones included, by ageing them past the limit.
  if (s.get_number_cached(HT_SLOT(), "wanim") == as_number(FinalBossState::grab)) {
    for_each_selected(orbs, [](FrameObject& o) { value(o, E::variable6) = kBurstNow; });
  }
  FrameObject* old = nullptr;
  for_each_selected(orbs, [&old](FrameObject& o) {
    if (old == nullptr && value(o, E::variable6) >= kBurstAge) old = &o;
  });
  if (old == nullptr) return;
  // The burst is drawn once, at the first old orb, though the loop below removes all that are old
  // enough.
  spawn_random_call(f, "Back", old->exact_x, old->exact_y, "#Value2,15,!String,Blue Puff,#Value8,800,#Value9,1600,#Value1,8",
                    {type_id::Effects});
  spawn_effect_call(f, "Back", old->exact_x, old->exact_y, "AnimFrame,12,#Life,1,#Death,6", {type_id::Effects});
  for_each_selected(orbs, [](FrameObject& o) {
    if (value(o, E::variable6) >= kBurstAge) o.destroy();
  });
}

}  // namespace

void run_final_boss_projectiles(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  double& sx = global_number(f, global_value::scratch_counter);
  double& sy = global_number(f, global_value::scratch_angle);
  // The place is noted before run_held_orbs moves the orb. The bolts below use it during the grab,
  // and the globals keep their last values when no held orb exists.
  if (FrameObject* first = first_effect(f, effect_kind::final_boss_held_orb)) {
    sx = first->exact_x;
    sy = first->exact_y;
    with_kept(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return of_type(e, effect_kind::final_boss_held_orb); },
              [&f](InstanceList& orbs) { run_held_orbs(f, orbs); });
  }
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (e.is_destroyed() || !of_type(e, effect_kind::final_boss_thrown_orb)) return;
    value(e, E::variable) += frame_units();
    run_thrown_orb(f, *s, e);
  });
  // This has to stay ahead of the eye-orb block, which overwrites sx and sy with an eye orb's
  // position.
  if (s->get_number_cached(HT_SLOT(), "wanim") == as_number(FinalBossState::grab) &&
      s->get_number_cached(HT_SLOT(), "wanim_var2") == 0) {
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (sprite_of(e).animation_is("His Bolt")) e.set_position(sx, sy);
    });
  }
  if (FrameObject* first = first_effect(f, effect_kind::final_boss_eye_orb)) {
    sx = first->exact_x;
    sy = first->exact_y;
    with_kept(f, type_id::Effects, SelectionStart::select_all, [](FrameObject& e) { return of_type(e, effect_kind::final_boss_eye_orb); },
              [&](InstanceList& orbs) { run_eye_orbs(f, *s, orbs); });
  }
}
