// The cave boss's body: the rig of eleven pieces placed from the core in every pass, and the four
// hit boxes placed on what they stand for.

#include "game/areas/area06/mountain_boss.h"

#include <cmath>
#include <string>

#include "game/areas/area06/area06.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

// The cave boss's rig: the eleven pieces are not animated by frames but placed, turned and
// stretched every pass from a few numbers each. The core moves by the eye's own group; every other
// piece is derived from it here: two attachments and two arms on the core's action points, a chain
// of four links, the orbit piece at a distance and the tendon to the silver creature. The arms are
// kept inside the arena and knock against its edges; then the hit boxes go to their pieces.

using mountain_keys::Key;
using namespace fight_keys::verbs;

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

// Rates here are degrees a second, since they are multiplied by dt(). At 360 the core sways
// through one whole cycle a second, up to 2 degrees to either side.
constexpr double kCoreWobbleRate = 360, kCoreWobble = 2;
// The reach centres the draw on zero: a draw of 0 turns the core by -5 degrees and a draw of 10 by
// +5. Change the two numbers together or the shake leans to one side.
constexpr int kShakeRange = 11, kShakeReach = 5;
constexpr double kAttachmentARate = 370, kAttachmentBRate = 350, kPulseWidth = 6, kPulseHeight = 4;
constexpr double kArmSwingReach = 64, kArmSwingTilt = 10;
constexpr double kEaseRate = 24;
// Query selectors: the piece's own position, action point 0, and the action points by number.
constexpr double kOwnPosition = 0, kPointZero = 1, kPointTwo = 2, kPointThree = 3, kPointFour = 4;
// The chain: each link's base angle and length, and the pulse rate of each.
struct ChainLink {
  int32_t index;
  double base_angle, length, rate;
  // The index of the piece whose own position this link hangs from. It is a piece index, not a row
  // number of the table.
  int32_t anchor;
};
// Links 5 and 6 hang on the core itself, 7 on the first link and 8 on 7. Angles are for a boss
// with dir 1; anchor_boss_chain_link mirrors them for the other side.
constexpr ChainLink kChain[] = {
    {5, -172, 150, 360, mountain_piece::core},
    {6, -140, 120, 300, mountain_piece::core},
    {7, -150, 22, 320, mountain_piece::chain_first},
    {8, -208, 30, 380, 7},
};
// The tendon reaches 40 pixels above the creature, pulses 12 pixels thinner, and shrinks away at
// 3.5 times its length a second once cut.
constexpr double kTendonRate = 370, kTendonPulse = 12, kTendonAbove = 40, kTendonShrink = 3.5;
constexpr double kStunnedBehaviour = 4, kTendonToOrbitFrom = 240, kOrbitBehaviour = 5;
// Arm impacts: the view shakes, a thud at two pitches, three puffs of dust each.
constexpr double kImpactShake = 5, kImpactVolume = -4, kFrontPitch = 0.6, kBackPitch = 0.7;
constexpr int kDustPuffs = 3, kDustSpread = 90, kDustJitter = 13, kDustJitterReach = 6;
constexpr double kDustTurn = 45;

bool index_is(const FrameObject& p, int32_t index) { return value(p, B::piece_index) == index; }
bool group_is(const FrameObject& p, int32_t group) { return value(p, B::piece_group) == group; }
// The facing as a number, so that it can be multiplied into widths and offsets: 1 keeps them as
// written and -1 mirrors them.
double e_dir(GameFrame& f) { return get(f, Key::dir); }
// The phases are compared by order, not by name, so a phase added before defeat must have a
// smaller number to keep the rig moving.
bool before_defeat(GameFrame& f) { return get(f, Key::active) < mountain_boss_phase::defeat; }

// Takes off one turn at most, so 365 becomes 5 but 725 stays above a turn until later passes. That
// is enough for phases that grow by a few degrees a pass; negative angles are left as they are.
void wrap_turn(double& a) {
  if (a >= kFullTurn) a -= kFullTurn;
}

// width and height pulse around what the rig's first steps gave them this pass.
void pulse_size(Sprite& s, double phase) {
  // Adds to the present size, so it relies on place_mountain_boss_pieces having reset the size in
  // the same pass; otherwise the pulses would pile up. At phase 0 the width gains 6 and the height
  // nothing; at phase 90 the width gains nothing and the height loses 4.
  s.set_width(static_cast<float>(s.get_width() + kPulseWidth * cos_deg(phase)));
  s.set_height(static_cast<float>(s.get_height() + kPulseHeight * sin_deg(phase + kHalfTurn)));
}

// --- the core and what hangs on it ---

void wobble_boss_core(GameFrame& f, FrameObject& core) {
  // Cleared first so that from defeat on, when no new wobble is written, the core does not stay
  // tilted at its last offset.
  value(core, B::angle_offset) = 0;
  if (before_defeat(f)) value(core, B::angle_offset) = kCoreWobble * sin_deg(value(core, B::pulse_phase));
  // The search starts from every NPC, because the caller's selection says nothing about which hit
  // boxes are picked at this moment.
  const bool eye_open = count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
                          return value(n, N::type) == mountain_boss_box::eye && value(n, N::MountainEye::open) == 2;
                        }) > 0;
  // Replaces the slow wobble instead of adding to it: with the eye open the core trembles by whole
  // degrees, drawn anew in each pass.
  if (eye_open) value(core, B::angle_offset) = random_int(kShakeRange) - kShakeReach;
  wrap_turn(value(core, B::pulse_phase));
}

// Reads the core's point, then its angle, then the second point, each only if the one before was
// found. A failed lookup leaves the piece's old target and angle standing, so it stays put instead
// of jumping to the origin.
void attach_boss_core_pieces(GameFrame& f) {
  // Both attachments take the core's angle; each hangs on its own point of the core.
  const std::optional<PartPoint> a = get_boss_part_point_call(f, mountain_piece::core, kPointTwo);
  const std::optional<double> core_angle = a ? get_boss_part_angle_call(f, mountain_piece::core, 0) : std::nullopt;
  const bool found = core_angle.has_value();
  const double angle = core_angle.value_or(0);  // read only while found (b is asked for only then)
  const std::optional<PartPoint> b = found ? get_boss_part_point_call(f, mountain_piece::core, kPointZero) : std::nullopt;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (index_is(p, mountain_piece::attachment_a)) {
      if (found) {
        value(p, B::target_x) = a->x;
        value(p, B::target_y) = a->y;
        value(p, B::angle) = angle;
      }
      // Advances even when the core was not found, so the pulse goes on without a jump once the
      // piece is attached again.
      value(p, B::pulse_phase) += dt() * kAttachmentARate;
    }
  });
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    if (index_is(p, mountain_piece::attachment_b)) {
      if (b) {
        value(p, B::target_x) = b->x;
        value(p, B::target_y) = b->y;
        value(p, B::angle) = angle;
      }
      value(p, B::pulse_phase) += dt() * kAttachmentBRate;
    }
  });
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
    // The core is left out because wobble_boss_core wraps its phase itself; the next loop skips it
    // too, since its phase drives an angle and not a size.
    if (!index_is(p, mountain_piece::core)) wrap_turn(value(p, B::pulse_phase));
  });
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
    if (!index_is(p, mountain_piece::core)) pulse_size(sprite_of(p), value(p, B::pulse_phase));
  });
}

void attach_boss_arms(GameFrame& f) {
  // Lives outside the loop so that the back arm, which comes second, can use the angle read for
  // the front arm. Swapping the two pairs would leave the back arm without it.
  std::optional<double> core_angle;
  for (const auto& arm : {std::pair{mountain_piece::arm_front, kPointThree}, std::pair{mountain_piece::arm_back, kPointFour}}) {
    // Named copies: the fuzz build's clang cannot capture a structured binding in a lambda.
    const auto index = arm.first;
    const auto selector = arm.second;
    // Each arm's angle is the core's, read with the front arm's point.
    const std::optional<PartPoint> at = get_boss_part_point_call(f, mountain_piece::core, selector);
    if (!at) continue;
    if (index != mountain_piece::arm_back) {
      core_angle = get_boss_part_angle_call(f, mountain_piece::core, 0);
      if (!core_angle) continue;
    }
    for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
      if (!index_is(p, index)) return;
      value(p, B::target_x) = at->x;
      value(p, B::target_y) = at->y;
      // The fallback matters for the back arm alone: if the front arm's point was missing, no
      // angle was read and the back arm is set to 0.
      value(p, B::angle) = core_angle.value_or(0);
    });
  }
  // Clears the tilt of every selected arm, so one that stopped swinging straightens up; the swing
  // below writes it again where it applies.
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) { value(p, B::angle_offset) = 0; });
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  // For the arms pulse_phase is a switch and not an angle: exactly 1 means the arm swings. The
  // guard above limits this narrower selection to the rest of the function.
  if (keep_selected(f.instances(type_id::BossPart), [](FrameObject& p) { return value(p, B::pulse_phase) == 1; }) == 0) return;
  const std::optional<double> swing_angle = get_boss_part_angle_call(f, mountain_piece::core, 0);
  if (!swing_angle) return;
  const double turn = *swing_angle;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    // For a swinging arm came_from holds the place on the swing circle, in degrees.
    const double swing = value(p, B::came_from);
    // Moves the target around a circle of 64 pixels, turned with the core and mirrored in x by the
    // facing. With turn 0 and dir 1, a swing of 0 adds 64 to x and no tilt; a swing of 90 adds 64
    // to y and tilts the arm by 10 degrees.
    value(p, B::target_x) += e_dir(f) * kArmSwingReach * cos_deg(swing + turn);
    value(p, B::target_y) += kArmSwingReach * sin_deg(turn + swing);
    value(p, B::angle_offset) = kArmSwingTilt * sin_deg(swing);
    // Wrapped in both directions, so the swing may run forwards or backwards, as long as it moves
    // by less than a turn between passes.
    if (value(p, B::came_from) >= kFullTurn) value(p, B::came_from) -= kFullTurn;
    if (value(p, B::came_from) < 0) value(p, B::came_from) += kFullTurn;
  });
}

// Puts the link's target at its length from the anchor, in the direction of its base angle turned
// by the core's angle. run_boss_chain must have set the link's angle before this is called.
void anchor_boss_chain_link(GameFrame& f, FrameObject& link, const ChainLink& row) {
  const std::optional<PartPoint> anchor = get_boss_part_point_call(f, row.anchor, kOwnPosition);
  value(link, B::pulse_phase) += dt() * row.rate;
  const double dir = e_dir(f);
  const double length = value(link, B::length) + value(link, B::extra_length);
  // With no anchor, or a facing that is neither 1 nor -1, the old target stays and only the pulse
  // goes on.
  if (anchor && (dir == 1 || dir == -1)) {
    // Facing the other way, the base angle is mirrored about the vertical while the core's angle
    // is added unchanged. Link 7 with length 22 and a level core: -150 puts it about 19 pixels
    // left and 11 up; mirrored, 180 + 150 = 330 puts it 19 right and 11 up.
    const double a = dir == 1 ? value(link, B::base_angle) + value(link, B::angle)
                              : kHalfTurn - value(link, B::base_angle) + value(link, B::angle);
    value(link, B::target_x) = anchor->x + length * cos_deg(a);
    value(link, B::target_y) = anchor->y + length * sin_deg(a);
  }
  wrap_turn(value(link, B::pulse_phase));
}

void run_boss_chain(GameFrame& f) {
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& link) {
    // Each link is set up once. Writing the table values again in every pass would undo any later
    // change to base_angle, length or ease_flag.
    if (value(link, B::chain_setup_done) != 0) return;
    value(link, B::chain_setup_done) = 1;
    // Makes ease_boss_parts let the link trail behind its target instead of snapping to it, which
    // gives the chain its lag.
    value(link, B::ease_flag) = 1;
    for (const ChainLink& row : kChain) {
      if (!index_is(link, row.index)) continue;
      value(link, B::base_angle) = row.base_angle;
      value(link, B::length) = row.length;
    }
  });
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& link, int i) {
    f.loop_index = i + 1;
    // Must come before anchor_boss_chain_link, which adds this angle to the link's direction. If
    // the core is not found, the link keeps its last angle.
    if (const std::optional<double> a = get_boss_part_angle_call(f, mountain_piece::core, 0)) value(link, B::angle) = *a;
    // Uses the phase as the last pass left it, because anchor_boss_chain_link advances it
    // afterwards.
    pulse_size(sprite_of(link), value(link, B::pulse_phase));
    for (const ChainLink& row : kChain) {
      if (index_is(link, row.index)) anchor_boss_chain_link(f, link, row);
    }
  });
}

// Here base_angle and length are polar coordinates around the core, taken as they are: neither the
// facing nor the core's angle is added, unlike the chain.
void anchor_boss_orbit_piece(GameFrame& f) {
  const std::optional<PartPoint> core = get_boss_part_point_call(f, mountain_piece::core, kOwnPosition);
  if (!core) return;
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    value(p, B::target_x) = core->x + value(p, B::length) * cos_deg(value(p, B::base_angle));
    value(p, B::target_y) = core->y + value(p, B::length) * sin_deg(value(p, B::base_angle));
  });
}

// --- the tendon ---

void aim_tendon(Sprite& t, double x, double y) {
  const double sx = value(t, B::target_x), sy = value(t, B::target_y);
  // The angle is taken between whole pixels but the length below between exact positions. From
  // (100.9, 50.2) to (104.2, 53.9) the angle comes from a step of 4 by 3, about 36.9 degrees,
  // while the width is about 4.96.
  value(t, B::angle) = std::atan2(trunc_i32(y) - trunc_i32(sy), trunc_i32(x) - trunc_i32(sx)) * kDegreesPerRadian;
  t.set_width(static_cast<float>(std::sqrt((y - sy) * (y - sy) + (x - sx) * (x - sx))));
}

// Pins the tendon's start to the core and stretches it to its present goal. It also runs after
// defeat, so a cut tendon can still shrink away then.
void run_boss_tendon(GameFrame& f) {
  const std::optional<PartPoint> core = get_boss_part_point_call(f, mountain_piece::core, kOwnPosition);
  const Area06State& s = f.state<Area06State>();
  // The orbit piece's target is copied to the area state earlier in the same pass, because the
  // orbit piece is not in the selection while the tendon runs.
  const double orbit_x = s.orbit_target_x, orbit_y = s.orbit_target_y;
  InstanceList& silver = f.instances(type_id::N_Silver);
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p, int n) {
    Sprite& t = sprite_of(p);
    if (core) {
      value(t, B::target_x) = core->x;
      value(t, B::target_y) = core->y;
    }
    value(t, B::pulse_phase) += dt() * kTendonRate;
    // The pulse runs from 0 to 24 pixels off the height: at the sine's top 12 - 12 leaves it
    // whole, at its bottom -12 - 12 takes 24. The tendon therefore never gets thicker than the
    // height it was reset to.
    t.set_height(static_cast<float>(t.get_height() + kTendonPulse * sin_deg(value(t, B::pulse_phase)) - kTendonPulse));
    wrap_turn(value(t, B::pulse_phase));
    const double attached = get(f, Key::tendon);
    // Without a silver creature the tendon keeps its last aim.
    if (attached == 1 && silver.size() > 0) {
      // The remainder wraps the count around the list, so several tendons can share fewer
      // creatures without reading past the end.
      const FrameObject& s = *silver.instance(n % silver.size());
      aim_tendon(t, s.exact_x, s.exact_y - kTendonAbove);
    }
    const double behaviour = get(f, Key::silverbehave);
    // The aims are tried in order and the last one that applies wins, so these two override the
    // aim at the creature set above.
    if (behaviour == kStunnedBehaviour && get(f, Key::silveradd) >= kTendonToOrbitFrom && attached == 1) {
      aim_tendon(t, orbit_x, orbit_y);
    }
    if (behaviour == kOrbitBehaviour) aim_tendon(t, orbit_x, orbit_y);
    // Shrinks by a share of what is left: at a dt() of 0.02 it loses 7 percent, so 200 becomes
    // 186. It builds on the width of the last pass, which is why the width reset leaves the tendon
    // out.
    if (attached == 0) t.set_width(static_cast<float>(t.get_width() - t.get_width() * dt() * kTendonShrink));
  });
}

// --- the arms against the arena's edges ---

void spawn_arm_impact_dust(GameFrame& f, Sprite& arm, const char* tail) {
  std::string direction;
  for (int i = 0; i < kDustPuffs; ++i) {
    const int d = random_int(kDustSpread);
    // Spreads the puffs over a quarter turn: for an arm at 180 degrees a draw of 0 gives 135 and a
    // draw of 89 gives 46.
    number_to_string_into(value(arm, B::angle) - kDustTurn - d, direction);
    // The tail is joined straight onto the speed, so it must be empty or begin with a comma.
    const std::string& list = property_text({"Animation,Smoke 2,#MoveDir,", direction, ",#MoveSpeed,80", tail});
    // The direction is drawn first, then y, then x. Reordering these lines would change what each
    // random draw is used for.
    const double y = arm.action_point_y(0) + random_int(kDustJitter) - kDustJitterReach;
    const double x = arm.action_point_x(0) + random_int(kDustJitter) - kDustJitterReach;
    spawn_effect_call(f, "Sprites", x, y, list, {type_id::BossPart});
  }
}

// Expects the selection to hold just the arms that have newly struck an edge, as clamp_boss_arms
// leaves it, so a resting arm makes no sound or dust.
void boss_arm_impact(GameFrame& f) {
  InstanceList& arms = f.instances(type_id::BossPart);
  FrameObject* front = nullptr;
  FrameObject* back = nullptr;
  for_each_selected(arms, [&](FrameObject& a) {
    if (front == nullptr && index_is(a, mountain_piece::arm_front)) front = &a;
    if (back == nullptr && index_is(a, mountain_piece::arm_back)) back = &a;
  });
  if (front != nullptr) {
    play_sound_call(f, sound_id::fireball_landing, kFrontPitch, front->exact_x, kImpactVolume, {type_id::BossPart});
    spawn_arm_impact_dust(f, sprite_of(*front), "");
  }
  if (back != nullptr) {
    play_sound_call(f, sound_id::fireball_landing, kBackPitch, back->exact_x, kImpactVolume, {type_id::BossPart});
    spawn_arm_impact_dust(f, sprite_of(*back), ",Back");
  }
}

// Holds the arms inside the four edges and finds fresh impacts. gait_phase is the mark for
// touching an edge and must be 0 on entry; impact_latch remembers that this contact has already
// been heard.
void clamp_boss_arms(GameFrame& f) {
  const double bottom = get(f, Key::armbottomy), top = get(f, Key::armtopy);
  const double right = get(f, Key::armrightx), left = get(f, Key::armleftx);
  InstanceList& arms = f.instances(type_id::BossPart);
  for_each_selected(arms, [&](FrameObject& a) {
    if (a.exact_y > bottom) {
      // The stored position is clamped along with the object, since easing and placing start from
      // it; otherwise the arm would go on building up distance beyond the edge. The four tests are
      // separate, so an arm in a corner is held on both axes.
      value(a, B::pos_y) = bottom;
      a.set_y(bottom);
      value(a, B::gait_phase) = 1;
    }
    if (a.exact_y < top) {
      value(a, B::pos_y) = top;
      a.set_y(top);
      value(a, B::gait_phase) = 1;
    }
    if (a.exact_x > right) {
      value(a, B::pos_x) = right;
      a.set_x(value(a, B::pos_x));
      value(a, B::gait_phase) = 1;
    }
    if (a.exact_x < left) {
      value(a, B::pos_x) = left;
      a.set_x(value(a, B::pos_x));
      value(a, B::gait_phase) = 1;
    }
    // The latch opens only in a pass without contact. An arm pressed against an edge thuds once
    // and must come away before it can thud again.
    if (value(a, B::gait_phase) == 0) value(a, B::impact_latch) = 0;
  });
  // Returns before the latch is set, so an arm that touched while the speed was 0 still gives its
  // impact if the speed rises during the same contact.
  if (get(f, Key::speed) <= 0) return;
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  if (keep_selected(arms, [](FrameObject& a) { return value(a, B::gait_phase) == 1 && value(a, B::impact_latch) == 0; }) == 0) {
    return;
  }
  for_each_selected(arms, [](FrameObject& a) { value(a, B::impact_latch) = 1; });
  // One shake for the pass, even when both arms strike together.
  shake_view(f, kImpactShake);
  boss_arm_impact(f);
}

// --- placing ---

void place_piece(FrameObject& p) {
  p.set_position(round_half_up(value(p, B::pos_x)), round_half_up(value(p, B::pos_y)));
}
void turn_piece(FrameObject& p) { p.set_angle(static_cast<float>(value(p, B::angle) + value(p, B::angle_offset))); }

void ease_boss_parts(FrameObject& p) {
  // With the flag at 0 the piece snaps to its target, in whole pixels. With a flag other than 0 or
  // 1 neither branch runs and pos_x and pos_y stay as they are.
  if (value(p, B::ease_flag) == 0) {
    value(p, B::pos_x) = round_half_up(value(p, B::target_x));
    value(p, B::pos_y) = round_half_up(value(p, B::target_y));
  }
  if (value(p, B::ease_flag) == 1) {
    // Covers a share of the remaining gap: at 60 passes a second that is 24 / 60, so a gap of 100
    // pixels closes by 40. The step stays within the gap as long as dt() is no more than 1/24.
    value(p, B::pos_x) += (value(p, B::target_x) - value(p, B::pos_x)) * kEaseRate * dt();
    value(p, B::pos_y) += (value(p, B::target_y) - value(p, B::pos_y)) * kEaseRate * dt();
  }
}

// Narrows the piece selection for the length of fn and skips fn when nothing is kept, so the
// callbacks can count on at least one selected piece.
template <class Keep, class Fn>
void on_pieces(GameFrame& f, Keep keep, Fn fn) {
  with_kept(f, type_id::BossPart, SelectionStart::keep, keep, [&](InstanceList&) { fn(); });
}

}  // namespace

// Works in a fixed order: sizes are reset, targets are computed, positions follow the targets, the
// arms are clamped, and the hit boxes come last because they read where the pieces ended up.
void place_mountain_boss_pieces(GameFrame& f) {
  InstanceList& parts = f.instances(type_id::BossPart);
  const double dir = e_dir(f);
  for_each_selected(parts, [&](FrameObject& p) {
    // The tendon's width is its length, set by aim_tendon and carried from pass to pass, so it is
    // not reset here. Its height is reset below with the others.
    if (index_is(p, mountain_piece::tendon)) return;
    Sprite& s = sprite_of(p);
    // The sign carries the facing: an image 50 wide becomes 100 at dir 1 and -100 at dir -1, which
    // mirrors it.
    s.set_width(static_cast<float>(dir * 2 * s.image_width()));
  });
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    Sprite& s = sprite_of(p);
    s.set_height(static_cast<float>(2 * s.image_height()));
  });
  for_each_selected(parts, [&](FrameObject& p) {
    if (!index_is(p, mountain_piece::core)) return;
    value(p, B::pulse_phase) += dt() * kCoreWobbleRate;
    wobble_boss_core(f, p);
  });
  // From defeat on these targets are no longer renewed, so the pieces settle on their last ones.
  // The orbit copy, the tendon and the easing below go on.
  if (before_defeat(f)) {
    on_pieces(f, [](FrameObject& p) { return group_is(p, mountain_piece_group::core); }, [&] { attach_boss_core_pieces(f); });
    on_pieces(f, [](FrameObject& p) { return group_is(p, mountain_piece_group::arms); }, [&] { attach_boss_arms(f); });
    on_pieces(f, [](FrameObject& p) { return group_is(p, mountain_piece_group::chain); }, [&] { run_boss_chain(f); });
    on_pieces(f, [](FrameObject& p) { return index_is(p, mountain_piece::orbit); }, [&] { anchor_boss_orbit_piece(f); });
  }
  on_pieces(f, [](FrameObject& p) { return index_is(p, mountain_piece::orbit); }, [&] {
    const FrameObject& orbit = *first_selected(parts);
    Area06State& s = f.state<Area06State>();
    // Must come after anchor_boss_orbit_piece and before run_boss_tendon, so that the tendon aims
    // at this pass's target and not the last one's.
    s.orbit_target_x = value(orbit, B::target_x);
    s.orbit_target_y = value(orbit, B::target_y);
  });
  on_pieces(f, [](FrameObject& p) { return index_is(p, mountain_piece::tendon); }, [&] { run_boss_tendon(f); });
  for_each_selected(parts, [](FrameObject& p) {
    // The core is left out because nothing here gives it a target; easing it would pull it away
    // from where its own movement put it.
    if (!index_is(p, mountain_piece::core)) ease_boss_parts(p);
  });
  // Once the counter holds the torn-down mark, the stored positions and angles are no longer
  // written to the pieces here.
  if (global_number(f, global_value::scratch_counter) != kMountainBossTornDown) {
    for_each_instance(f, type_id::BossPart, place_piece);
    for_each_instance(f, type_id::BossPart, turn_piece);
  }
  on_pieces(f, [](FrameObject& p) { return group_is(p, mountain_piece_group::arms); }, [&] {
    for_each_selected(parts, [](FrameObject& a) {
      // Placed again regardless of the counter above, because clamp_boss_arms compares the arms'
      // actual positions with the edges. The touch mark is cleared here so that it speaks for this
      // pass alone.
      place_piece(a);
      turn_piece(a);
      value(a, B::gait_phase) = 0;
    });
    clamp_boss_arms(f);
  });
  // Comes after the placing and clamping, since the boxes are centred on the pieces' collision
  // boxes as they stand now.
  place_mountain_boss_hit_boxes(f);
}

// The cave boss's four hit boxes, placed on what they stand for in every pass: the silver creature
// (with its own bar above it while its health is above 1000), the core's armour (shrunk to nothing
// once the eye is alone), the orbit piece (in reach only while the stunned creature exposes it)
// and the eye (in reach only while it is open, the fight is at the eye alone and the core stands
// level). A hurt target flashes.

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::MountainBoss;

constexpr double kParkedY = -200;
// The bar: above the creature, its fill 44 pixels for the health above 1000.
constexpr double kBarAbove = 192, kBarLeft = 32, kBarFloor = 1000, kFillWidth = 44, kFillX = 6, kFillY = 16;
constexpr uint8_t kFillTint[] = {254, 254, 238};
constexpr double kShakeHurt = 4;
constexpr int kTintRange = 256, kJitter = 21, kJitterReach = 10;
const std::string kArmourShut = "-1,-1,-1,-1,-1,-1,-1,0,-1,-1,-1";
const std::string kEyeShut = "0,0,0,0,0,0,0,0,0,0,0";
const std::string kEyeOpen = "1,1,1,1,1,1,1,0,1,1,1";
constexpr double kShrunk = 8, kOrbitDrop = 50, kEyeSide = 40;
// wobble_boss_core tests the same open state with a plain 2, so the two must change together.
constexpr double kEyeOpenMark = 2, kEyeCooldown = 20;
constexpr double kEyeMarkRise = 96, kEyeSoundPitch = 2.0, kEyeSoundVolume = -5;
constexpr int kEyeMarkFrame = 27;

bool box_kind(const FrameObject& n, int32_t kind) { return value(n, N::type) == kind; }
double phase(GameFrame& f) { return get(f, Key::active); }
// Replaces the colour but keeps the alpha, so a flash does not disturb a fade.
void tint(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) { o.color = Color{r, g, b, o.color.a}; }
void size_box(FrameObject& n, double w, double h) {
  sprite_of(n).set_width(static_cast<float>(w));
  sprite_of(n).set_height(static_cast<float>(h));
}

// The middle of a piece's collision box, in single precision as the game takes it.
float centre_x(const FrameObject& o) {
  return static_cast<float>(o.get_box_edge(BoxEdge::left) + o.get_box_edge(BoxEdge::right)) * 0.5f;
}
float centre_y(const FrameObject& o) {
  return static_cast<float>(o.get_box_edge(BoxEdge::top) + o.get_box_edge(BoxEdge::bottom)) * 0.5f;
}

// The n-th selected piece for the n-th selected box, counting on from the start.
template <class Fn>
void with_paired(GameFrame& f, int list_id, Fn fn) {
  // Dereferences the partner without a test, so both selections must hold something; the callers
  // see to that by narrowing both lists first.
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& box, int n) { fn(box, *partner(f, list_id, n)); });
}

// --- the silver creature ---

void flash_silver_when_hurt(GameFrame& f) {
  // Looks just at the boxes the caller left selected, so a hit on another kind of box does not
  // make the creature flash.
  if (count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return npc_hurt(n); }) == 0) return;
  for_each_instance(f, type_id::N_Silver, [](FrameObject& s) { tint(s, kOpaque, 0, 0); });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::shake) = kShakeHurt; });
  for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
    // Red and green stay full while blue is random, so the fill flickers between yellow and white.
    if (value(p, alt::HudPiece::kind) == mountain_boss_bar::fill) tint(p, kOpaque, kOpaque, static_cast<uint8_t>(random_int(kTintRange)));
  });
}

void place_silver_health_bar(GameFrame& f) {
  InstanceList& boxes = f.instances(type_id::NPC);
  InstanceList& bar = f.instances(type_id::HudPiece);
  InstanceList& demos = f.instances(type_id::Demo);
  bool shown = false;
  // One box above 1000 is enough to show the bar. Otherwise the pieces stay where
  // place_silver_hit_box parked them.
  for_each_selected(boxes, [&](FrameObject& b) { shown = shown || value(b, N::health) > kBarFloor; });
  if (shown && demos.size() > 0) {
    for_each_selected(bar, [&](FrameObject& p, int k) {
      const FrameObject& d = *demos.instance(k % demos.size());
      p.set_position(round_half_up(d.exact_x - kBarLeft), round_half_up(d.exact_y - kBarAbove));
    });
  }
  int k = 0;
  for_each_selected(bar, [&](FrameObject& p) {
    if (value(p, alt::HudPiece::kind) != mountain_boss_bar::fill) return;
    const FrameObject& box = *boxes.paired(k++);
    // A box whose maximum is the floor itself has no bar to fill.
    const float room = static_cast<float>(value(box, N::maxhealth) - kBarFloor);
    // The fill shows the share of health above the floor: with a maximum of 3000 and a health of
    // 2000, 1000 of 2000 gives 22 of the 44 pixels.
    const float width = room != 0 ? static_cast<float>(kFillWidth) * static_cast<float>(value(box, N::health) - kBarFloor) / room : 0;
    sprite_of(p).set_width(width);
    // Shifted from where the piece was just put, so this works only because the bar is placed anew
    // in each pass; otherwise the fill would creep right and down.
    p.set_position(p.exact_x + kFillX, p.exact_y + kFillY);
    tint(p, kFillTint[0], kFillTint[1], kFillTint[2]);
  });
  // Stands last so that it overrides the placing above: in phase 0 the bar stays hidden whatever
  // the health.
  if (phase(f) == 0) for_each_selected(bar, [](FrameObject& p) { p.set_position(kParkedX, 0); });
}

void place_silver_hit_box(GameFrame& f) {
  if (phase(f) == 0) for_each_selected(f.instances(type_id::NPC), [](FrameObject& b) { b.set_position(kParkedX, 0); });
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& p) { return value(p, alt::HudPiece::kind) <= mountain_boss_bar::frame; },
      [&](InstanceList& bar) {
        // Parks the bar before deciding whether to show it, so it disappears by itself in the
        // first pass in which no box is above the floor.
        for_each_selected(bar, [](FrameObject& p) { p.set_position(kParkedX, 0); });
        place_silver_health_bar(f);
      });
  // The plain tint comes before the flash, so the red lasts only for passes in which a box is
  // hurt.
  for_each_instance(f, type_id::N_Silver, [](FrameObject& s) { tint(s, kOpaque, kOpaque, kOpaque); });
  flash_silver_when_hurt(f);
}

void place_silver_box(GameFrame& f) {
  // Cleared before flash_silver_when_hurt may set it, so the shake ends in the first pass without
  // a hit.
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { value(d, alt::Demo::shake) = 0; });
  InstanceList& demos = f.instances(type_id::Demo);
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& b, int n) {
    // With no creature to follow, the box stays at its last stored position.
    if (demos.size() > 0) {
      const FrameObject& d = *demos.instance(n % demos.size());
      value(b, N::x) = d.exact_x;
      value(b, N::y) = d.exact_y;
    }
    b.set_position(round_half_up(value(b, N::x)), round_half_up(value(b, N::y)));
  });
  place_silver_hit_box(f);
}

// --- the boss's pieces ---

void flash_boss_parts_when_hurt(GameFrame& f) {
  if (count_where(f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return npc_hurt(n); }) == 0) return;
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& p) {
    tint(p, kOpaque, 0, 0);
    Sprite& s = sprite_of(p);
    // The jitter lands on the angle turn_piece gave in this pass. Because turn_piece sets the
    // whole angle again, the jitter does not add up from pass to pass.
    s.set_angle(static_cast<float>(s.get_angle() - kJitterReach + random_int(kJitter)));
  });
}

void open_eye_effects(GameFrame& f) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  InstanceList& boxes = f.instances(type_id::NPC);
  // The effects play only for a box whose cooldown has run out. The countdown in place_eye_hit_box
  // passes over open eyes, so they play once per opening, and again only after the eye has been
  // shut for 20 frame units.
  if (keep_selected(boxes, [](FrameObject& b) { return value(b, N::MountainEye::effect_cooldown) == 0; }) == 0) return;
  for_each_selected(boxes, [](FrameObject& b) { value(b, N::MountainEye::effect_cooldown) = kEyeCooldown; });
  const FrameObject& core = *first_selected(f.instances(type_id::BossPart));
  spawn_effect_call(f, "Text", core.exact_x, core.exact_y,
                    "AnimFrame,122,Width*,0.8,Height*,0.8,#Opacity,300,#SubOpacity,400,#Resize,700",
                    {type_id::BossPart, type_id::NPC});
  Sprite& mark = *make_effect(f, kParkedX, kParkedY, level_layer::collisions);
  // The mark is created out of sight and gets its real place through its stored x and y, 96 pixels
  // above the core.
  value(mark, alt::Effects::type) = effect_kind::alert_mark;
  value(mark, alt::Effects::x) = core.exact_x;
  value(mark, alt::Effects::y) = core.exact_y - kEyeMarkRise;
  mark.force_frame(kEyeMarkFrame);
  play_sound_call(f, sound_id::discovery, kEyeSoundPitch, first_selected(boxes)->exact_x, kEyeSoundVolume,
                  {type_id::BossPart, type_id::NPC});
}

void place_eye_hit_box(GameFrame& f) {
  InstanceList& boxes = f.instances(type_id::NPC);
  // In other phases, or with a tilted core, the box simply stays where the caller parked it.
  if (phase(f) == mountain_boss_phase::eye_alone) {
    with_kept(
        f, type_id::BossPart, SelectionStart::keep, [](FrameObject& c) { return value(c, B::angle) == 0; },
        [&](InstanceList&) {
          // Shifts the box 40 pixels towards the side the boss faces.
          const float side = static_cast<float>(get(f, Key::dir) * kEyeSide);
          with_paired(f, type_id::BossPart, [&](FrameObject& box, FrameObject& core) {
            box.set_position(static_cast<float>(core.exact_x) + side,
                             centre_y(core) + 0.5f * static_cast<float>(sprite_of(box).get_height()));
          });
        });
  }
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& b) { return value(b, N::MountainEye::open) == kEyeOpenMark; },
      [&](InstanceList& open) {
        // Overrides the shut value the caller wrote a moment ago, so the eye falls back to shut by
        // itself when it is no longer marked open.
        for_each_selected(open, [](FrameObject& b) { text(b, N::weaknesses) = kEyeOpen; });
        open_eye_effects(f);
      });
  for_each_selected(boxes, [](FrameObject& b) {
    if (value(b, N::MountainEye::open) == kEyeOpenMark) return;
    value(b, N::MountainEye::effect_cooldown) -= frame_units();
    if (value(b, N::MountainEye::effect_cooldown) < 0) value(b, N::MountainEye::effect_cooldown) = 0;
  });
  // Must come before the flash below, which would otherwise be wiped out in the same pass.
  for_each_selected(f.instances(type_id::BossPart), [](FrameObject& c) { tint(c, kOpaque, kOpaque, kOpaque); });
  flash_boss_parts_when_hurt(f);
}

// Runs fn with the boxes of `kind` and the pieces that `piece` keeps selected, when both exist.
template <class Piece, class Fn>
void with_box_and_piece(GameFrame& f, int32_t kind, Piece piece, Fn fn) {
  with_kept(f, type_id::NPC, SelectionStart::keep, [kind](FrameObject& n) { return box_kind(n, kind); }, [&](InstanceList&) {
    with_kept(f, type_id::BossPart, SelectionStart::keep, piece, [&](InstanceList&) { fn(); });
  });
}

bool is_core(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::core; }
bool is_orbit(const FrameObject& p) { return value(p, B::piece_index) == mountain_piece::orbit; }

}  // namespace

// Handles one kind of box after another, each within its own narrowed selection. The armour and
// the eye both follow the core, and a kind that has no box or no piece is skipped.
void place_mountain_boss_hit_boxes(GameFrame& f) {
  with_kept(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return box_kind(n, mountain_boss_box::silver); },
      [&](InstanceList&) { place_silver_box(f); });
  with_box_and_piece(f, mountain_boss_box::armour, is_core, [&] {
    with_paired(f, type_id::BossPart, [](FrameObject& box, FrameObject& core) { box.set_position(centre_x(core), centre_y(core)); });
    if (phase(f) != mountain_boss_phase::eye_alone) return;
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& box) {
      text(box, N::weaknesses) = kArmourShut;
      // The stored size is changed as well as the sprite's, so that the two agree.
      value(box, N::width) = kShrunk;
      value(box, N::height) = kShrunk;
      size_box(box, kShrunk, kShrunk);
    });
  });
  with_box_and_piece(f, mountain_boss_box::orbit, is_orbit, [&] {
    // Parked by default and brought back only while hurtable is 1, so the box leaves reach as soon
    // as that ends. The flash comes before that test, so a hit still shows in the pass that ends
    // it.
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& box) { box.set_position(kParkedX, kParkedY); });
    flash_boss_parts_when_hurt(f);
    if (get(f, Key::hurtable) != 1) return;
    with_paired(f, type_id::BossPart, [](FrameObject& box, FrameObject& orbit) {
      box.set_position(centre_x(orbit), centre_y(orbit) + static_cast<float>(kOrbitDrop));
    });
  });
  with_box_and_piece(f, mountain_boss_box::eye, is_core, [&] {
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& box) {
      // Each pass starts with the eye out of reach and shut; place_eye_hit_box then undoes either
      // part where its conditions hold.
      box.set_position(kParkedX, kParkedY);
      text(box, N::weaknesses) = kEyeShut;
    });
    place_eye_hit_box(f);
  });
}
