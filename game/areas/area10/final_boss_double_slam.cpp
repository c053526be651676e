// The final boss's state 4, the double slam: both hands spread far out and slam the floor eight
// times, landing 640, 480, 320, 160, 80, 240, 400 and 560 to each side of the centre. The clock
// runs double through each wind-up (shorter once the receiver is down to 60 %), stands at 200
// while the hands fall, and each landing sends it back to 40; after the eighth it runs on from 201
// to 250. From 200 on, a hand near the protagonist hurts him.

#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;

constexpr double kSineRate = 120, kBodyBelow = 40, kAnchorBob = 30, kSpreadHandRate = 4;
constexpr double kReach = 640, kHandAbove = 80, kHandTilt = 12, kSlam = 200, kEnd = 250;
// The wind-up ends at 130. With a worn receiver it ends at 110, so a restart from 40 covers 70
// units of clock instead of 90.
constexpr double kHurryFrom = 110, kTensed = 130, kHurryHealth = 0.6, kJerkRate = 10, kJerkTurn = 4, kJerk = 10;
constexpr double kFallRate = 8, kBodyHigh = 32, kBodyDrop = 208, kReleaseRate = 8, kReleaseTilt = 45, kHandLandingShake = 10;
// 201 sits just past the 200 at which the fall runs, so the clock can move on to 250 without
// starting a ninth slam.
constexpr double kStep = 160, kShift = 80, kRestart = 40, kSlams = 8, kLastMove = 7, kShiftAt = 4, kAfterLast = 201;
constexpr double kShownFrame = 12, kPieceReach = 64, kPieceDrop = 64, kHitAhead = 32, kReachX = 80, kReachY = 160;
constexpr int kDebrisLeft = 100, kLandingDebris = 5;

// Runs once per state, on the pass that finds the clock at 0. It sets the hands' first targets:
// side 1 goes to the centre + 640, side -1 to the centre - 640, both 80 above the centre height.
void prepare_double_slam(GameFrame& f, Hashtable& s) {
  const double cx = key(s, "wcenter"), cy = key(s, "wcentery");
  each_hand(f, [&](FrameObject& p) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = kSpreadHandRate;
    value(p, target_x) = cx + kReach * value(p, side);
    value(p, target_y) = cy - kHandAbove;
    value(p, angle_offset) = -kHandTilt * value(p, side);
    p.set_visible(true);
  });
  each_of_kind(f, final_part::head, [](FrameObject& p) {
    value(p, move_rate) = kAttackHeadRate;
    value(p, turn_rate) = kAttackHeadTurn;
  });
}

// One receiver at exactly 60 % is enough: with a maximum of 100, a health of 60 already counts.
// With no receiver present the wind-up keeps its full length.
bool receiver_worn(GameFrame& f) {
  bool worn = false;
  for_each_instance(f, type_id::NPC, [&worn](FrameObject& n) {
    if (is_final_boss_receiver(n) && value(n, alt::NPC::health) <= kHurryHealth * value(n, alt::NPC::maxhealth)) worn = true;
  });
  return worn;
}

// Lifts the clock in two jumps that can happen in one pass: 110 or more becomes 130 for a worn
// receiver, and 130 or more becomes 200. Setting exactly 200 matters, because the fall is tested
// by equality.
void windup_double_slam(GameFrame& f, Hashtable& s) {
  if (key(s, "wanim_add") >= kHurryFrom && receiver_worn(f)) set(s, "wanim_add", kTensed);
  if (key(s, "wanim_add") < kTensed) return;
  set(s, "wanim_add", kSlam);
  each_hand(f, [](FrameObject& p) { value(p, trail_timer) = kHandTrailStart; });
  each_of_kind(f, final_part::head, [](FrameObject& p) {
    value(p, move_rate) = kJerkRate;
    value(p, turn_rate) = kJerkTurn;
    sprite_of(p).set_angle(static_cast<float>(random_int(trunc_i32(2 * kJerk + 1)) - kJerk));
  });
}

// Floor pieces (gadget kinds up to 32) near a landing hand are pushed down, and debris flies.
void sink_floor_pieces(GameFrame& f, Hashtable& s, FrameObject& hand) {
  for_each_instance(f, type_id::Gadget, [&hand](FrameObject& g) {
    if (!g.is_destroyed() && value(g, alt::Gadget::kind) <= gadget_kind::rocket && std::fabs(g.exact_x - hand.exact_x) <= kPieceReach) {
      g.set_position(g.exact_x, g.exact_y + kPieceDrop);
    }
  });
  for (int i = 0; i < kLandingDebris; ++i) {
    // Fetched before the call because C++ leaves the order of argument evaluation open; this way
    // it always precedes the random x offset.
    const std::string list = debris_list();
    spawn_effect_call(f, "Back", hand.exact_x - kDebrisLeft + random_int(kDebrisLeft), key(s, "wfloor"), list, {type_id::BossPart});
  }
}

// Reads the landing count before count_double_slams raises it, so the first landing sees 0. The
// eighth sees 7 and sets no new targets, which leaves the hands down until the state ends.
void land_double_slam(GameFrame& f, Hashtable& s) {
  const double cy = key(s, "wcentery");
  if (key(s, "wanim_var1") < kLastMove) {
    const double shift = key(s, "wanim_var2");
    each_hand(f, [&](FrameObject& p) {
      // The step is inward while wanim_var2 is 1 and outward once it is -1: 640, 480, 320, 160,
      // then 0, which the later shift of 80 corrects before the hands come down again.
      value(p, target_x) -= kStep * value(p, side) * shift;
      value(p, target_y) = cy - kHandAbove;
    });
  }
  play_sound_call(f, sound_id::crash, 0.85, 0, -1, {type_id::BossPart});
  play_sound_call(f, sound_id::heavy_hit, 1.25, 0, -3, {type_id::BossPart});
  each_hand(f, [&](FrameObject& p) {
    // Skips just this hand part; the others are still tested for the frame that brings the effect
    // and debris.
    if (sprite_of(p).get_frame() != kShownFrame) return;
    spawn_random_call(f, "Sprites", p.exact_x, key(s, "wfloor"), "#Value2,3", {type_id::BossPart});
    sink_floor_pieces(f, s, p);
  });
}

// Called once per landing, after the targets have moved. Restarting at 40 rather than 0 keeps the
// one-time setup from running again and putting the hands back at 640.
void count_double_slams(GameFrame& f, Hashtable& s) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  if (key(s, "wanim_var1") < kSlams) {
    set(s, "wanim_lerp", 0);
    set(s, "wanim_add", kRestart);
    set(s, "wbody", key(s, "wcentery") + kBodyHigh);
    add(s, "wanim_var1", 1);
    value(scroll, alt::Scroll::shake) = kHandLandingShake;
    value(scroll, alt::Scroll::shakevel) = kHandLandingShake;
  }
  bool hands = false;
  each_hand(f, [&hands](FrameObject&) { hands = true; });
  // After the fourth landing the targets stand at 0, so both hands would meet in the centre.
  // Adding 80 puts the fifth landing at 80, and the reversed sign then gives 240, 400 and 560.
  if (key(s, "wanim_var1") == kShiftAt && hands) {
    const double shift = key(s, "wanim_var2");
    each_hand(f, [shift](FrameObject& p) { value(p, target_x) += shift * kShift * value(p, side); });
    set(s, "wanim_var2", -1);
  }
  // Overrides the 40 set above in the same call, so the eighth landing leads to the closing
  // stretch instead of another wind-up.
  if (key(s, "wanim_var1") == kSlams) {
    set(s, "wanim_add", kAfterLast);
    each_hand(f, [](FrameObject& p) { value(p, angle_offset) = 0; });
  }
}

void slam_both_hands(GameFrame& f, Hashtable& s) {
  // The clamp makes the equality tests below dependable. With a dt of 1/60 the lerp grows by 0.133
  // a pass, and the eighth step, 1.067, becomes exactly 1.
  if (key(s, "wanim_lerp") > 1) set(s, "wanim_lerp", 1);
  const double lerp = key(s, "wanim_lerp"), cy = key(s, "wcentery"), floor = key(s, "wfloor");
  set(s, "wbody", (cy + kBodyHigh) + kBodyDrop * lerp);
  bool hands = false;
  each_hand(f, [&](FrameObject& p) {
    hands = true;
    // The zero lasts only for the fall: the landing sets 8 in the pass where the lerp reaches 1,
    // and that rate carries into the next wind-up.
    value(p, move_rate) = 0;
    value(p, target_y) = (cy - kHandAbove) + (floor - (cy - kHandAbove)) * lerp;
  });
  if (hands && lerp == 1) {
    each_hand(f, [](FrameObject& p) {
      value(p, move_rate) = kReleaseRate;
      value(p, turn_rate) = kReleaseRate;
      value(p, angle_offset) = kReleaseTilt * value(p, side);
    });
    land_double_slam(f, s);
  }
  // Not tied to the hands: with no hand left the landing effects are skipped, but the slam is
  // still counted, so the state can reach its end.
  if (lerp != 1) return;
  set(s, "wanim_lerp", 0);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::shake) = kHandLandingShake;
  value(scroll, alt::Scroll::shakevel) = kHandLandingShake;
  count_double_slams(f, s);
}

// Every hand part near the protagonist (32 ahead of it on its side) drops its own hurt box.
void hit_protagonist_with_hands(GameFrame& f) {
  FrameObject* mother = first_of(f, type_id::Mother);
  if (mother == nullptr) return;
  const double mx = mother->exact_x, middle = mother->exact_y - sprite_of(*mother).get_height() / 2.0;
  each_hand(f, [&](FrameObject& p) {
    const float bx = static_cast<float>(p.get_box_edge(BoxEdge::left) + p.get_box_edge(BoxEdge::right)) / 2.0f;
    const float by = static_cast<float>(p.get_box_edge(BoxEdge::top) + p.get_box_edge(BoxEdge::bottom)) / 2.0f;
    // The 32 shifts the reach toward the centre: a side 1 hand hits with its box middle from 48
    // left to 112 right of the protagonist, a side -1 hand the mirror of that.
    if (std::fabs(bx - kHitAhead * value(p, side) - mx) <= kReachX && std::fabs(by - middle) <= kReachY) drop_hurt_box_on(f, *mother);
  });
}

}  // namespace

void double_slam_step(GameFrame& f, Hashtable& s) {
  add(s, "wanim_sine", kSineRate * dt());
  // The clock moves off 0 later in this same pass, so the setup is not repeated. It leaves
  // wanim_var1 and wanim_lerp alone; the eight slams rely on both starting at 0.
  if (key(s, "wanim_add") == 0) {
    set(s, "wbodx", key(s, "wcenter"));
    set(s, "wbody", key(s, "wcentery") + kBodyBelow);
    set(s, "wanim_var2", 1);
    Sprite& marker = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
    value(marker, alt::NPC::type) = npc_kind::marker_41;
    prepare_double_slam(f, s);
  }
  // A clock at exactly 200 matches neither test and stands still until the landing changes it.
  if (key(s, "wanim_add") < kSlam) add(s, "wanim_add", frame_units());
  if (key(s, "wanim_add") > kSlam) add(s, "wanim_add", frame_units());
  const double sine = key(s, "wanim_sine");
  bob_body_and_steady_head(f, kAnchorBob * sin_deg(sine));
  // The second advance of the pass, which doubles the wind-up's speed. If it brings the clock to
  // 200, the first step of the fall follows at once.
  if (key(s, "wanim_add") < kSlam) {
    add(s, "wanim_add", frame_units());
    windup_double_slam(f, s);
  }
  if (key(s, "wanim_add") == kSlam) {
    add(s, "wanim_lerp", kFallRate * dt());
    slam_both_hands(f, s);
  }
  // Tested after the landing has set the clock: landings one to seven are already back at 40 and
  // drop no box in that pass, while the eighth, at 201, does.
  if (key(s, "wanim_add") >= kSlam) hit_protagonist_with_hands(f);
  if (key(s, "wanim_add") >= kEnd) end_state(f, s, FinalBossState::idle);
}

}  // namespace final_boss_kit
