// Where the protagonist acts on the shock machine: the levers (a hit of damage type 3 flips an
// unblocked lever, whose message toggles the drive cog on its side; a flipped lever holds the
// fight's hurt check and resets itself once no shock runs), the cogs that turn and mesh, and the
// core: the exposed lever, the cog balance that sends the core 256 px aside or home, its contact
// hit box while away, its slide with the arms following, and the sway on arrival.

#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/shock_boss.h"
#include "game/kit/fight_keys.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using namespace fight_keys::verbs;
using shock_keys::Key;

namespace {

namespace P = alt::BossPart::ShockMachine;
namespace C = alt::N_Controller::ShockMachine;
namespace E = alt::Effects;
namespace R = alt::Randoms;

// A lever's flip clock (value 14), in ticks: at rest, hit, snapped to its angle, counting on its
// own, held during a shock, reset.
namespace lever_clock {
// The step from 4 to 9 is a jump: the update that finds the clock at 4 or more writes 9, so the
// exact angle is set once. Up to 15 the clock counts ticks. From 15 on, with no shock, it runs at
// kLeverRate, so reaching 570 takes 555 / 600, about 0.93 s. During a shock it goes on in ticks
// and stops near 500, which leaves about 70 / 600, or 0.12 s, to run once the shock is over.
constexpr double at_rest = 0, hit = 1, snap_from = 4, snapped = 9, running = 15, held = 500, reset = 570;
}  // namespace lever_clock

// kFlipAngle has to stay above kUprightWithin. A thrown lever stands 75 degrees off upright and
// fails the test for less than 71, so it takes no further hit while it stands there.
constexpr double kCogRate = 600, kMeshOffset = 22, kFlipAngle = 75, kFlipRate = 50, kSpinDecay = 195;
constexpr double kLeverRate = 600, kUprightWithin = 71, kHurtCheck = 50;
constexpr double kHitShake = 5, kSlide = 256, kSlideRate = 600, kSlideTilt = 35, kSwayStart = 35;
constexpr double kSwayRate = 900, kSwayDecay = 40, kChooserSlide = 48, kChooserShock = 64, kChooserSway = 12;
// With a core home of 1280, a slide to the left ends at 1280 - 256 = 1024. The left arm is then
// sent out to 880, and the right arm trails the core at 1024 + 128 = 1152.
constexpr double kChooserSwayShare = -0.75, kFollowGap = 128, kLeftOut = 880, kRightOut = 1680;
constexpr double kLeftHome = 990, kRightHome = 1570, kLeftOfMiddle = 1270, kRightOfMiddle = 1290;
constexpr double kSmokeEvery = 0.125, kContactBelow = 32, kContactWidth = 192, kContactHeight = 128;
constexpr double kCoreContactDamage = 15;
constexpr int kShakeReach = 9, kShakeBelow = 4, kSmokeReach = 60, kSmokeHalf = 30;

// A timer belongs to the lever that smokes, which is the blocked one, so a change of the exposed
// side does not use up the other lever's interval.
struct CoreTimers {
  EverySecondsMemo left_smoke, right_smoke;
};

// The number is matched with its sign. The defeat negates the number of a piece it breaks off, so
// from then on lookups by part pass over the detached levers, cogs and arms.
bool is_part(FrameObject& o, int part) { return value(o, P::part) == part; }
FrameObject* first_part(GameFrame& f, int part) { return shock_first_part(f, part); }
template <class Fn>
void for_each_part(GameFrame& f, int part, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (is_part(o, part)) fn(o);
  });
}
template <class Fn>
void for_each_swing(GameFrame& f, Fn fn) {
  // Swings are picked by the picture they show, not by part number, so one that shows another
  // frame at the moment is left alone.
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    Sprite& s = sprite_of(o);
    if (s.animation_is("Sozak") && s.get_frame() == shock_frame::swing) fn(o);
  });
}
// A controller holds one message at a time: a later one overwrites an earlier one, and sending 0
// withdraws it.
void send_message(GameFrame& f, double message) {
  for_each_instance(f, type_id::N_Controller, [message](FrameObject& c) { value(c, C::lever_message) = message; });
}
// The message is the part number of the drive cog to toggle. It relies on a drive cog being
// numbered two below its lever, so a renumbering of the parts must keep that gap.
double message_of(FrameObject& lever) { return value(lever, P::part) - 2; }
bool is_target_marker(FrameObject& e) { return value(e, E::type) == isle_effect::target_marker; }
void destroy_target_markers(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_target_marker(e)) e.destroy();
  });
}
float box_centre_x(FrameObject& o) {
  return (static_cast<float>(o.get_box_edge(BoxEdge::left)) + static_cast<float>(o.get_box_edge(BoxEdge::right))) / 2.0f;
}
float box_centre_y(FrameObject& o) {
  return (static_cast<float>(o.get_box_edge(BoxEdge::top)) + static_cast<float>(o.get_box_edge(BoxEdge::bottom))) / 2.0f;
}

// --- levers ---

void shock_lever_hit(GameFrame& f, FrameObject& lever) {
  // A blocked lever ignores the hit altogether: no clock, no sound and no message.
  if (value(lever, P::lever_blocked) != 0) return;
  bool typed = false;
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) {
    typed = typed || (r.overlaps(lever) && value(r, R::damagetype) == damage_type::wrench);
  });
  // The angle test refuses a lever that is already thrown. At 75 degrees it is refused, while one
  // that has swung back to 40 can be hit again.
  if (!typed || angle_between(value(lever, P::target_angle), 0) >= kUprightWithin) return;
  // Writing 1 starts the flip clock or restarts a running one. The return speed in arm_phase is
  // cleared too, or a lever hit on its way back would carry that speed into its next return.
  value(lever, P::arm_state) = lever_clock::hit;
  value(lever, P::arm_phase) = 0;
  play_sound_call(f, sound_id::crash, 1.6, lever.exact_x, 0, {type_id::BossPart, type_id::Randoms});
  shake_view(f, kHitShake);
  send_message(f, message_of(lever));
  // A lever that is not exactly at 0 was hit before and has not been reset, so its cog is engaged
  // already. The 0 replaces the message just sent; a second toggle would release the cog too
  // early.
  if (value(lever, P::target_angle) != 0) send_message(f, 0);
  destroy_target_markers(f);
}

// Settles a hit once the hurt count has reached kHurtCheck. While hp is below hp2 the fight goes
// on and the lever is pushed to its reset mark; at hp2 or above, death becomes 1, the mark on
// which the defeat starts. In that second case hurt keeps its value, so the lever is not reset.
void shock_lever_hurt_check(GameFrame& f, FrameObject& lever) {
  if (get(f, Key::hp) < get(f, Key::hp2)) {
    value(lever, P::arm_state) = lever_clock::reset;
    set(f, Key::hurt, 0);
  }
  if (get(f, Key::hp) >= get(f, Key::hp2)) set(f, Key::death, 1);
}

// --- the core ---

void expose_lever(GameFrame& f, int lever, int blocked, double cog, EverySecondsMemo& smoke) {
  // A lever that is still thrown gets no marker and no cog highlight, but the other lever is
  // blocked and smokes all the same.
  FrameObject* l = first_part(f, lever);
  if (l != nullptr && value(*l, P::arm_state) == lever_clock::at_rest) {
    bool marked = false;
    for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
      if (is_target_marker(e)) marked = true;
    });
    // One marker serves the whole room, so it is made only when none is found. This runs in every
    // update of the exposure and would otherwise pile markers up.
    if (!marked) {
      Sprite& marker = new_sprite(f, type_id::Effects, box_centre_x(*l), box_centre_y(*l), level_layer::front);
      marker.set_visible(false);
      value(marker, E::type) = isle_effect::target_marker;
    }
    // Set only if absent, so a highlight already in the table keeps its cog.
    scene_table(f).set_int_if_absent_cached(HT_SLOT(), "highlightcog", trunc_i32(cog));
  }
  for_each_part(f, blocked, [](FrameObject& b) { value(b, P::lever_blocked) = 1; });
  FrameObject* b = first_part(f, blocked);
  // The timer is asked only when the blocked lever exists, and everything below it runs once per
  // interval.
  if (b == nullptr || !smoke.due(f.total_time, kSmokeEvery)) return;
  // Half the reach is taken off to centre the puff on the lever's box. The y offset is drawn
  // before the x offset, so swapping the lines changes which random number each one gets.
  const float y = box_centre_y(*b) - static_cast<float>(kSmokeHalf) + static_cast<float>(random_int(kSmokeReach));
  const float x = box_centre_x(*b) - static_cast<float>(kSmokeHalf) + static_cast<float>(random_int(kSmokeReach));
  spawn_effect_call(f, "Front", x, y, "Animation,Smoke 1,#MoveSpeed,100,#MoveDir,-90", {type_id::BossPart});
}

// Turns the cog balance into a target x and, if the core is not there yet, a direction. With a
// home of 1280, a balance of -1 gives 1024, 0 gives 1280 and 1 gives 1536. A core standing exactly
// on its target leaves go untouched, so the caller clears go first.
void shock_core_set_target(GameFrame& f, FrameObject& core) {
  const double balance = get(f, Key::moveto), home = value(core, P::core_home_x);
  if (balance == 0) set(f, Key::gox, home);
  if (balance == -1) set(f, Key::gox, home - kSlide);
  if (balance == 1) set(f, Key::gox, home + kSlide);
  if (get(f, Key::gox) != core.exact_x) {
    set(f, Key::go, 1);
    set(f, Key::sign, sign(get(f, Key::gox) - core.exact_x));
  }
  // The comparison is exact. It holds for a core that came home because the arrival writes the
  // target itself as its x.
  for_each_part(f, shock_part::core, [&](FrameObject& c) {
    if (c.exact_x == value(c, P::core_home_x)) set(f, Key::inmiddle, 1);
  });
}

// Makes one damage box at the first core's present position. The caller repeats this in each
// update in which the core is away from home, so the damage follows the core through its slide.
void shock_core_contact_hitbox(GameFrame& f) {
  FrameObject* core = first_part(f, shock_part::core);
  if (core == nullptr) return;
  Sprite& box = new_sprite(f, type_id::Randoms, core->exact_x, core->exact_y + kContactBelow, level_layer::collisions);
  value(box, alt::Randoms::HitBox::damage) = kCoreContactDamage;
  value(box, alt::Randoms::HitBox::target) = hit_target::protagonist;
  box.set_width(static_cast<float>(kContactWidth));
  box.set_height(static_cast<float>(kContactHeight));
}

// Ends a slide once the core has reached or passed its target in the direction of travel. At 600
// px per second a step is about 10 px at 60 updates per second, so the core can overshoot and is
// then put back on the exact target.
void shock_core_arrive(GameFrame& f) {
  const double target = get(f, Key::gox), side = get(f, Key::sign);
  bool arrived = false;
  double arrived_x = 0;
  for_each_part(f, shock_part::core, [&](FrameObject& core) {
    if (get(f, Key::shock) >= 1) core.set_y(value(core, P::home_y) - kShakeBelow + random_int(kShakeReach));
  });
  for_each_part(f, shock_part::core, [&](FrameObject& core) {
    if ((side == -1 && core.exact_x <= target) || (side == 1 && core.exact_x >= target)) {
      if (!arrived) arrived_x = core.exact_x;
      arrived = true;
    }
  });
  if (!arrived) return;
  // A phase above 0 is the signal for the sway to begin. The slide writes 0 just before this, so
  // the sway stays off until the arrival.
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) { value(c, C::phase_angle) = 1; });
  play_sound_call(f, sound_id::clink, 0.4, arrived_x, -5, {type_id::BossPart});
  for_each_part(f, shock_part::core, [&](FrameObject& core) {
    // The exact x matters for the next update: shock_core_set_target compares it with the target,
    // and any remainder would start another slide.
    if ((side == -1 && core.exact_x <= target) || (side == 1 && core.exact_x >= target)) core.set_x(target);
  });
}

void arm_target(GameFrame& f, int arm, double x, double follow) {
  for_each_part(f, arm, [&](FrameObject& a) {
    value(a, P::arm_target_x) = x;
    value(a, P::arm_follow) = follow;
  });
}

// One update of the slide. It runs while go is 1; the mode it leaves on the controllers tells the
// next update that the slide is already under way.
void shock_core_slide(GameFrame& f) {
  destroy_target_markers(f);
  FrameObject* core = first_part(f, shock_part::core);
  bool starting = false;
  // Has to be read before the loop below writes mode 1, or the sound and the goop drop of the
  // slide's first update would not happen.
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) {
    starting = starting || value(c, C::mode) != 1;
  });
  if (starting && core != nullptr) {
    play_sound_call(f, sound_id::swing, 0.4, core->exact_x, -4, {type_id::BossPart, type_id::N_Controller});
    // The drop goes with a slide away from home, not with the way back, and needs hp above 1.
    if (get(f, Key::hp) > 1 && value(*core, P::core_home_x) != get(f, Key::gox)) {
      f.params.count = 0;
      shock_boss_goop_drop(f);
    }
  }
  for_each_instance(f, type_id::N_Controller, [](FrameObject& c) {
    value(c, C::mode) = 1;
    value(c, C::phase_angle) = 0;
    value(c, C::sway_amplitude) = kSwayStart;
  });
  const double side = get(f, Key::sign), balance = get(f, Key::moveto);
  for_each_part(f, shock_part::core, [&](FrameObject& c) {
    // The height is put back to home first. During a shock the arrival step then adds a fresh
    // shake to it, so the shakes do not add up.
    c.set_y(value(c, P::home_y));
    value(c, P::target_angle) = side * kSlideTilt;
    c.set_x(c.exact_x + dt() * kSlideRate * side);
  });
  // Comes before the arms are placed, so that they follow the core's corrected x and not an
  // overshoot.
  shock_core_arrive(f);
  for_each_swing(f, [side](FrameObject& s) { value(s, P::target_angle) = side * kSlideTilt; });
  if (core != nullptr && side == -1 && balance != 0) {
    const double follow = core->exact_x + kFollowGap;
    if (get(f, Key::gox) < kLeftOfMiddle) {
      for_each_part(f, shock_part::left_arm, [](FrameObject& a) {
        // An arm that is already at 880 or further out keeps its target, so the push moves it
        // outward and not back in.
        if (value(a, P::arm_target_x) <= kLeftOut) return;
        value(a, P::arm_target_x) = kLeftOut;
        value(a, P::arm_follow) = 1;
      });
    }
    arm_target(f, shock_part::right_arm, follow, 1);
  }
  if (core != nullptr && side == 1 && balance != 0) {
    arm_target(f, shock_part::left_arm, core->exact_x - kFollowGap, 1);
    if (get(f, Key::gox) > kRightOfMiddle) {
      for_each_part(f, shock_part::right_arm, [](FrameObject& a) {
        if (value(a, P::arm_target_x) >= kRightOut) return;
        value(a, P::arm_target_x) = kRightOut;
        value(a, P::arm_follow) = 1;
      });
    }
  }
  // A balance of 0 means the core is on its way home, so both arms go back to their resting x and
  // stop following.
  if (balance == 0) {
    arm_target(f, shock_part::left_arm, kLeftHome, 0);
    arm_target(f, shock_part::right_arm, kRightHome, 0);
    destroy_target_markers(f);
  }
  for_each_part(f, shock_part::lever_chooser, [&](FrameObject& p) {
    value(p, P::target_distance) = get(f, Key::shock) >= 1 ? kChooserShock : kChooserSlide;
  });
  for (const int rail : {shock_part::rail_end_left, shock_part::rail_end_right}) {
    // The rail ends turn against the direction of travel, at the slide's own rate.
    for_each_part(f, rail, [side](FrameObject& r) { value(r, P::target_angle) -= side * dt() * kSlideRate; });
  }
}

// Draws one update of the swing after an arrival. The amplitude starts at 35 and loses 40 per
// second, so the sway lasts about 0.88 s; at 900 degrees per second that is a little over two full
// swings. The chooser and the swings trail the core by a quarter turn.
void shock_core_sway(GameFrame& f, FrameObject& c) {
  const double amplitude = value(c, C::sway_amplitude), phase = value(c, C::phase_angle), side = get(f, Key::sign);
  const bool shocking = get(f, Key::shock) >= 1;
  for_each_part(f, shock_part::core, [&](FrameObject& core) {
    value(core, P::target_angle) = side * amplitude * -1 * sin_deg(phase);
    if (shocking) core.set_y(value(core, P::home_y) - kShakeBelow + random_int(kShakeReach));
  });
  for_each_part(f, shock_part::lever_chooser, [&](FrameObject& p) {
    value(p, P::target_distance) = shocking ? kChooserShock : kChooserSway;
    value(p, P::target_angle) = side * amplitude * kChooserSwayShare * sin_deg(phase - kQuarterTurn);
  });
  for_each_swing(f, [&](FrameObject& s) { value(s, P::target_angle) = side * amplitude * -1 * sin_deg(phase - kQuarterTurn); });
  // Mode 0 closes the movement, and the next slide then counts as a new one with its own sound.
  if (value(c, C::sway_amplitude) <= 0) {
    value(c, C::mode) = 0;
    value(c, C::phase_angle) = 0;
    value(c, C::sway_amplitude) = 0;
  }
}

}  // namespace

// Returns the first match in instance order, or null when no piece has that number; callers have
// to test for null.
FrameObject* shock_first_part(GameFrame& f, int part) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& o) {
    if (found == nullptr && is_part(o, part)) found = &o;
  });
  return found;
}

// The cogs turn while they show their "Sozak" frame: the drive cog whose lever is exposed plays
// "Cog" and stands, and its driven cog stands with it.
void shock_boss_cog_spin(GameFrame& f) {
  const auto turning = [](FrameObject& o) {
    const Sprite& s = sprite_of(o);
    return s.animation_is("Sozak") && s.get_frame() == shock_frame::cog;
  };
  const auto turning_part = [&](int part) {
    FrameObject* found = nullptr;
    for_each_part(f, part, [&](FrameObject& o) {
      if (found == nullptr && turning(o)) found = &o;
    });
    return found;
  };
  // Without a controller the message is 0, which stands for no cog.
  const double message = f.instances(type_id::N_Controller).empty()
                             ? 0
                             : value(*first_of(f, type_id::N_Controller), C::lever_message);
  int loop = 0;
  for_each_instance(f, type_id::BossPart, [&](FrameObject& cog) {
    if (!is_part(cog, shock_part::left_drive_cog) && !is_part(cog, shock_part::right_drive_cog)) return;
    if (turning(cog)) {
      f.loop_index = ++loop;
      value(cog, P::target_angle) += dt() * kCogRate * part_facing(cog);
    }
    // A lever's message reaches its drive cog also while the cog is highlighted. That happens only
    // to a lever's reset message: a lever reset by the hurt check during a shock stands at rest
    // and is exposed again in the same update, so its cog plays "Cog" when the message comes.
    // Dropped there, the cog would stay engaged under a lever at rest, and the lever's next hit
    // would bring the core home instead of sending it aside: each hit and its reset toggle the
    // cog once.
    if (value(cog, P::part) == message) value(cog, P::arm_state) = 1 - value(cog, P::arm_state);
  });
  for (const auto& [drive, driven] : {std::pair{shock_part::left_drive_cog, shock_part::left_driven_cog},
                                      std::pair{shock_part::right_drive_cog, shock_part::right_driven_cog}}) {
    FrameObject* d = turning_part(drive);
    // An engaged drive cog goes on turning by itself but no longer drives its partner, whose angle
    // then stays where it was.
    if (d == nullptr || value(*d, P::arm_state) != 0) continue;
    const double drive_angle = value(*d, P::target_angle);
    for_each_part(f, driven, [&](FrameObject& c) {
      if (!turning(c)) return;
      // The driven cog turns the opposite way, offset by 22 degrees so that the teeth mesh: a
      // drive angle of 90 gives -68.
      value(c, P::target_angle) = kMeshOffset - drive_angle;
      if (value(c, P::arm_phase) == 0) {
        value(c, P::current_angle) = value(c, P::target_angle);
        value(c, P::arm_phase) = 1;
      }
    });
  }
  // Relies on the four cogs having consecutive part numbers, from the left driven cog to the right
  // drive cog.
  for (int part = shock_part::left_driven_cog; part <= shock_part::right_drive_cog; ++part) {
    for_each_part(f, part, [&](FrameObject& c) {
      if (!turning(c)) return;
      double& a = value(c, P::target_angle);
      // Brings the angle back by one full turn, so 365 becomes 5. Target and current angle are
      // written together and stay equal across that jump. The mesh holds too: 22 - 365 = -343
      // points the same way as 22 - 5 = 17.
      if (a >= kFullTurn) a -= kFullTurn;
      if (a <= -kFullTurn) a += kFullTurn;
      value(c, P::current_angle) = a;
    });
  }
}

void shock_lever_events(GameFrame& f, FrameObject& lever) {
  bool touched = false;
  // Every listed hit box counts, also one already destroyed in this update: a wrench swing's box
  // is spent by its own step before the machine's events run, and stays listed until the next one.
  for_each_instance(f, type_id::Randoms, [&](FrameObject& r) { touched = touched || r.overlaps(lever); });
  if (touched) shock_lever_hit(f, lever);
  // A reference to the lever's stored clock, so a mark written by the hurt check further down is
  // seen through t in the same update.
  double& t = value(lever, P::arm_state);
  const double facing = part_facing(lever);
  if (t >= lever_clock::hit) {
    if (t < lever_clock::running) t += frame_units();
    if (t >= lever_clock::running) {
      if (get(f, Key::shock) != 0) {
        if (t < lever_clock::held) t += frame_units();
      } else {
        t += dt() * kLeverRate;
      }
    }
  }
  // Closes a share of the remaining angle in each update. With dt() at 1/60 the share is 50 / 60,
  // so a lever at 0 goes to 62.5 and then to about 73, before the snap sets exactly 75.
  if (t >= lever_clock::hit && t < lever_clock::snap_from && get(f, Key::hurt) == 0) {
    value(lever, P::target_angle) += angle_between(value(lever, P::target_angle), facing * kFlipAngle) * facing * dt() * kFlipRate;
  }
  if (t >= lever_clock::snap_from && t < lever_clock::snapped) {
    t = lever_clock::snapped;
    value(lever, P::target_angle) = facing * kFlipAngle;
  }
  if (t >= lever_clock::running) {
    // From here arm_phase is a turning speed that falls from 0, so the lever tips back faster and
    // faster. Over a return of 0.93 s it covers about 83 degrees, a little past upright, and the
    // reset then sets it to 0.
    if (get(f, Key::shock) == 0) value(lever, P::arm_phase) -= dt() * kSpinDecay;
    value(lever, P::target_angle) += facing * value(lever, P::arm_phase) * dt();
  }
  if (t >= lever_clock::hit && get(f, Key::hurt) >= kHurtCheck) shock_lever_hurt_check(f, lever);
  // The reset waits until hurt is 0, however far the clock has run. Its message toggles the cog a
  // second time and so takes back what the hit did to the core's balance.
  if (t >= lever_clock::reset && get(f, Key::hurt) == 0) {
    send_message(f, message_of(lever));
    t = lever_clock::at_rest;
    value(lever, P::arm_phase) = 0;
    value(lever, P::current_angle) = 0;
    value(lever, P::target_angle) = 0;
    play_sound_call(f, sound_id::crash, 1.5, lever.exact_x, 0, {type_id::BossPart});
  }
}

// One update of levers, balance, slide and sway, in that order. The cogs add to moveto, and
// inmiddle is only ever raised here, so both have to be 0 when this starts.
void shock_boss_core_events(GameFrame& f) {
  CoreTimers& timers = f.state<CoreTimers>();
  FrameObject& m = protagonist(f);
  const bool held = value(m, alt::Mother::cutscene) == 1;
  FrameObject* chooser = first_part(f, shock_part::lever_chooser);
  // Which lever the protagonist may hit in this update: 1 the left, 2 the right, 0 none.
  int exposed = 0;
  if (!held && chooser != nullptr) {
    const auto pick = state_in<ExposedLever>(value(*chooser, P::cannon_clock));
    if (pick == ExposedLever::left) exposed = 1;
    if (pick == ExposedLever::right) exposed = 2;
  }
  const bool levers = first_part(f, shock_part::left_lever) != nullptr && first_part(f, shock_part::right_lever) != nullptr;
  // The go tested here is the one left by the previous update, since it is worked out again
  // further down. A lever is therefore not exposed while the core is sliding.
  if (!held && fight_keys::state_is(f, Key::start, MachineStart::fighting) && get(f, Key::go) == 0 && get(f, Key::shock) > 0 && get(f, Key::hurt) == 0 &&
      get(f, Key::noflash) == 0 && levers) {
    // Both blocks are lifted before one is set again, so a block does not outlast a change of the
    // exposed side.
    for (const int lever : {shock_part::left_lever, shock_part::right_lever}) {
      for_each_part(f, lever, [](FrameObject& l) { value(l, P::lever_blocked) = 0; });
    }
    if (exposed == 1) {
      expose_lever(f, shock_part::left_lever, shock_part::right_lever, shock_part::left_drive_cog, timers.right_smoke);
    }
    if (exposed == 2) {
      expose_lever(f, shock_part::right_lever, shock_part::left_lever, shock_part::right_drive_cog, timers.left_smoke);
    }
  }
  // An engaged left cog adds 1 and an engaged right cog takes 1 away. The left lever thus sends
  // the core to the right, and with both engaged the balance is 0 and the core goes home.
  for_each_part(f, shock_part::left_drive_cog, [&](FrameObject& c) {
    if (value(c, P::arm_state) == 1) set(f, Key::moveto, get(f, Key::moveto) + 1);
  });
  for_each_part(f, shock_part::right_drive_cog, [&](FrameObject& c) {
    if (value(c, P::arm_state) == 1) set(f, Key::moveto, get(f, Key::moveto) - 1);
  });
  if (FrameObject* core = first_part(f, shock_part::core)) {
    set(f, Key::go, 0);
    shock_core_set_target(f, *core);
  }
  if (get(f, Key::inmiddle) == 0) shock_core_contact_hitbox(f);
  if (get(f, Key::moveto) == 0) {
    for (const int arm : {shock_part::left_arm, shock_part::right_arm}) {
      for_each_part(f, arm, [](FrameObject& a) { value(a, P::arm_follow) = 0; });
    }
  }
  if (get(f, Key::go) == 1) shock_core_slide(f);
  // Runs after the slide, so an arrival in this update already gets its first step of sway here.
  for_each_instance(f, type_id::N_Controller, [&](FrameObject& c) {
    if (value(c, C::mode) != 1 || value(c, C::phase_angle) <= 0) return;
    value(c, C::phase_angle) += dt() * kSwayRate;
    value(c, C::sway_amplitude) -= dt() * kSwayDecay;
    shock_core_sway(f, c);
  });
}
