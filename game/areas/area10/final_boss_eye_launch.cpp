// The final boss's state 2, the eye launch: the boss rises above the centre with a low groan,
// opens both hands and circles them while it sinks; at clock 150 it throws them wide, the view
// shakes and flashes and every eye orb is thrown. Each entry adds one eye orb; with two already
// out, one of them, at random, bursts.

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
namespace E = alt::Effects;

// While a hand is left, the clock does not count from 150 to 500 but jumps, and the value 500
// itself tells the step that the throw is done. kThrown must therefore stay above kSpreadFrom, and
// kEnd - kThrown, 60 units, is how long the spread hands are held.
constexpr double kSineRate = 350, kAbove = 150, kAnchorBob = 20, kSink = 50;
constexpr double kThrown = 500, kEnd = 560, kFastFrom = 30, kFastRate = 25, kOpenRate = 10;
constexpr double kOpenReach = 240, kOpenTurn = 170, kOpenFrame = 14, kHeadTremble = 5;
constexpr double kCircleBelow = 160, kCircleSwing = 48, kCircleTurn = 180, kCircleTilt = 45;
constexpr double kSpreadFrom = 150, kSpreadReach = 500, kShake = 15;
constexpr double kOrbsBeforeBurst = 2, kBurstNow = 1000;
constexpr double kThrowSpeed = -1500, kThrowLift = 1000;

// A destroyed orb can still turn up in a walk over the instances. Leaving it out here keeps it
// from counting toward the two that trigger a burst and from being thrown.
bool is_eye_orb(const FrameObject& e) { return !e.is_destroyed() && value(e, E::type) == effect_kind::final_boss_eye_orb; }

void open_eye_hands(GameFrame& f, Hashtable& s) {
  const double cx = key(s, "wcenter");
  each_hand(f, [cx](FrameObject& p) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = kOpenRate;
    value(p, turn_rate) = kOpenRate;
    value(p, target_x) = cx + kOpenReach * value(p, side);
    value(p, angle_offset) = kOpenTurn * value(p, side);
    // The targets above are set for each hand, but the frame only for one with all the drawable
    // bits. The return leaves the lambda for this hand alone.
    if ((p.flags & kDrawableBits) != kDrawableBits) return;
    Sprite& hand = sprite_of(p);
    hand.force_frame(trunc_i32(kOpenFrame));
    hand.stop_animation();
  });
  // One eye orb too many: with two out, a random one bursts before the new one comes.
  double orbs = 0;
  // Only exactly two orbs lead to a burst: with none, one or three out, nothing is marked. The
  // count is taken before new_orb, so the newcomer can't be the one chosen.
  with_kept(f, type_id::Effects, SelectionStart::select_all, is_eye_orb, [&](InstanceList& eyes) {
    orbs = eyes.selected_count();
    if (orbs != kOrbsBeforeBurst) return;
    if (FrameObject* burst = select_random_one(eyes)) value(*burst, E::variable6) = kBurstNow;
  });
  new_orb(f, effect_kind::final_boss_eye_orb);
}

// The first eye orb gives the place for the sounds and the back flash, which come once however
// many orbs fly. With no orb left the method returns before any of them, while the shake set by
// the caller stays.
void launch_eyes(GameFrame& f) {
  FrameObject* eye = nullptr;
  for_each_instance(f, type_id::Effects, [&eye](FrameObject& e) {
    if (eye == nullptr && is_eye_orb(e)) eye = &e;
  });
  if (eye == nullptr) return;
  const double x = eye->exact_x, y = eye->exact_y;
  play_sound_call(f, sound_id::pillar_hum, 2, x, 0, {type_id::BossPart, type_id::Effects});
  play_sound_call(f, sound_id::stalk_burst, 2, x, -4, {type_id::BossPart, type_id::Effects});
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    spawn_effect_call(f, "HUD", anchor->exact_x, anchor->exact_y,
                      "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,40,#SubOpacity,1000,Filter,16773719,Back",
                      {type_id::BossPart, type_id::Effects});
  }
  spawn_effect_call(f, "Back", x, y, "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,3000,#Opacity,400,#SubOpacity,1000,Filter,16773719",
                    {type_id::BossPart, type_id::Effects});
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (!is_eye_orb(e)) return;
    sprite_of(e).set_animation("His Eye");
    // 0 marks an orb as held and 1 as thrown.
    value(e, E::variable3) = 1;
    value(e, E::movespeed) = kThrowSpeed;
    value(e, E::gravity) = kThrowLift;
    value(e, E::movedir) = 0;
  });
}

void circle_eye_hands(GameFrame& f, Hashtable& s) {
  // Until clock 30 the slower rate 10 from open_eye_hands holds, so the hands open gently before
  // they follow the circling at 25.
  if (key(s, "wanim_add") >= kFastFrom) {
    each_hand(f, [](FrameObject& p) {
      value(p, move_rate) = kFastRate;
      value(p, turn_rate) = kFastRate;
    });
  }
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, angle_term_b) = random_int(trunc_i32(2 * kHeadTremble + 1)) - kHeadTremble; });
  const double sine = key(s, "wanim_sine");
  bool any = false;
  each_hand(f, [&](FrameObject& p) {
    any = true;
    const double side_of = value(p, side);
    value(p, target_y) = key(s, "wbody") + kCircleBelow + kCircleSwing * sin_deg(2 * sine + 90 + 90 * side_of);
    // The right hand's angle runs between 90 and 180 and the left's between 180 and 270; both
    // start from 180 when the sine clock is at 0.
    value(p, angle_offset) = kCircleTurn - kCircleTilt * side_of + kCircleTilt * sin_deg(90 * side_of + 2 * sine);
  });
  // Without a hand there is no throw: the clock then counts on to 500 by itself. The targets
  // written here replace the circling ones set just above in the same tick.
  if (any && key(s, "wanim_add") >= kSpreadFrom) {
    const double cx = key(s, "wcenter"), body = key(s, "wbody");
    each_hand(f, [&](FrameObject& p) {
      value(p, target_x) = cx + kSpreadReach * value(p, side);
      value(p, target_y) = body;
      value(p, angle_offset) = kOpenTurn * value(p, side);
      value(p, move_rate) = kOpenRate;
      value(p, turn_rate) = kOpenRate;
    });
    set(s, "wanim_add", kThrown);
    value(*first_of(f, type_id::Scroll), alt::Scroll::shake) = kShake;
    launch_eyes(f);
  }
  // This holds only in the tick of the throw, since the step stops calling this method once the
  // clock is at 500. It ends the head's tremble, which would otherwise keep its last random angle.
  if (key(s, "wanim_add") == kThrown) each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, angle_term_b) = 0; });
}

}  // namespace

void eye_launch_step(GameFrame& f, Hashtable& s) {
  add(s, "wanim_sine", kSineRate * dt());
  // Clock 0 marks the entry. The clock must be advanced after this block, or the opening would run
  // again and add another orb.
  if (key(s, "wanim_add") == 0) {
    set(s, "wbodx", key(s, "wcenter"));
    set(s, "wbody", key(s, "wcentery") - kAbove);
    play_sound_call(f, sound_id::stalk_burst, 0.4, key(s, "wcenter"), 1);
    open_eye_hands(f, s);
  }
  add(s, "wanim_add", frame_units());
  const double sine = key(s, "wanim_sine");
  // For the anchor part, side holds the bob, from -20 to 20, and not a side of -1 or 1 as for the
  // hands.
  each_of_kind(f, final_part::anchor, [sine](FrameObject& p) { value(p, side) = kAnchorBob * sin_deg(sine); });
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, move_rate) = kAttackHeadRate; });
  if (key(s, "wanim_add") < kThrown) {
    // The body sinks before the hands are placed, because their height is taken from wbody.
    add(s, "wbody", kSink * dt());
    circle_eye_hands(f, s);
  }
  if (key(s, "wanim_add") >= kEnd) end_state(f, s, FinalBossState::idle);
}

}  // namespace final_boss_kit
