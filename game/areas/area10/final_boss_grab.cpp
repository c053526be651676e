// The final boss's state 6, the grab that opens phase 2: the right hand is held beside the head with
// a grab point riding on it, on which the protagonist hangs and swings; the left hand hovers over
// him and slams at 140 and every 80 after, the held orb firing at each slam. The clock stops at 300
// until his third wrench swing sets it to 1000; then the right hand bursts, the hands spread, he is
// freed, and at 1100 the state ends with the fight in phase 2.

#include <algorithm>
#include <cmath>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss_state_kit.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace M = alt::Mother;
namespace GP = alt::Gadget::GrabPoint;

// The clock has two separate stretches: up to kHeld, where it waits for the swings, and from
// kReleased on, where the hand is lost. The values between them are never kept, since the step
// pulls the clock back to 300.
constexpr double kGrabBodyBelow = 80, kAnchorBob = 60, kSway = 20;
constexpr double kFirstSlam = 140, kSlamEvery = 80, kHeld = 300;
constexpr double kReleased = 1000, kSpread = 1010, kEnd = 1100, kSpreadReach = 460, kSpreadRate = 6, kRightOut = 4.5;
// whand first counts the wrench swings, 0 to 3, and then serves as a stage: 100 asks for the burst
// and 101 says it is done. Both must stay clear of the swing counts.
constexpr double kHandLost = 100, kHandGone = 101, kShakes = 0.5, kSlowMotion = 80;
constexpr double kHandReach = 154, kHandTurn = 55, kHandTilt = 135, kOpenFrame = 14, kSwingFrom = 8;
constexpr double kSwings = 3, kSwingTint = -16, kSwingStop = 20, kHangBelow = 96;

bool is_grab_point(const FrameObject& g) { return !g.is_destroyed() && value(g, GP::grab_point) == 1; }

// The grab point starts at 0, 0 and is put on the right hand by carry_grab_point. It is moved
// behind Tavik, when there is one, so that he is drawn in front of it.
void prepare_hanging_hand(GameFrame& f) {
  ready_hands_for_the_left_hand(f);
  each_of_kind(f, final_part::left_twin, [](FrameObject& p) { p.set_visible(true); });
  FrameObject* tavik = first_of(f, type_id::Tavik);
  new_orb(f, effect_kind::final_boss_held_orb);
  Sprite& grab = new_sprite(f, type_id::Gadget, 0, 0, level_layer::sprites);
  value(grab, GP::grab_point) = 1;
  if (tavik != nullptr) grab.move_behind(*tavik);
}

// The protagonist hanging on (modes 4 and 5) or swinging from (27) the grab point moves with it.
void carry_hanging_player(GameFrame& f, double dx, double dy) {
  // The caller makes sure that a Mother exists before calling.
  FrameObject& box = *first_of(f, type_id::Mother);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  const double mode = value(box, M::move1);
  if (mode >= special_state::wrench_swing && mode <= special_state::wrench_grab) {
    // The exact place is kept in M::x and M::y and only the box is rounded, so small moves add up.
    // From 100, three moves of 0.4 put the box at 100, 101 and 101; rounding the stored value each
    // time would leave it at 100.
    value(box, M::x) += dx;
    value(box, M::y) += dy;
    box.set_position(round_half_up(value(box, M::x)), round_half_up(value(box, M::y)));
    if (tavik == nullptr) return;
    value(*tavik, alt::Tavik::swingx) += dx;
    value(*tavik, alt::Tavik::swingy) += dy;
    // The sprite is shifted here only when freepos is set, while the swing's centre moves in
    // either case.
    if (value(box, M::freepos) != 0) tavik->set_position(tavik->exact_x + dx, tavik->exact_y + dy);
  }
  if (mode == special_state::wrench_hang && tavik != nullptr) {
    value(*tavik, alt::Tavik::swingx) += dx;
    value(*tavik, alt::Tavik::swingy) += dy;
    // While he hangs, the box isn't moved by the difference but set anew from the swing point, 96
    // below it, so the two can't drift apart.
    value(box, M::x) = value(*tavik, alt::Tavik::swingx);
    value(box, M::y) = value(*tavik, alt::Tavik::swingy) + kHangBelow;
    box.set_position(round_half_up(value(box, M::x)), round_half_up(value(box, M::y)));
  }
}

// Moves the grab point onto the hand and hands the distance on to the player. The old place must
// be stored in whangx and whangy before the move: if the point goes from x 400 to 406, he is
// carried 6.
void carry_grab_point(GameFrame& f, Hashtable& s, InstanceList& right) {
  FrameObject* first = nullptr;
  int n = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_grab_point(g)) return;
    if (first == nullptr) {
      first = &g;
      set(s, "whangx", g.exact_x);
      set(s, "whangy", g.exact_y);
    }
    FrameObject& hand = *right.paired(n++);
    // The point follows the hand's actual place, not its target, so he moves just as the hand
    // does.
    g.set_position(hand.exact_x, hand.exact_y);
    value(g, GP::x) = g.exact_x;
    value(g, GP::y) = g.exact_y;
  });
  if (first != nullptr && first_of(f, type_id::Mother) != nullptr) {
    carry_hanging_player(f, first->exact_x - key(s, "whangx"), first->exact_y - key(s, "whangy"));
  }
  // Equality with 3 holds for one tick only, because whand becomes 100 here. Setting wanim_var2 to
  // 1 also makes the sway in grab_step faster.
  if (key(s, "whand") == kSwings) {
    set(s, "wanim_var2", 1);
    set(s, "wanim_add", kReleased);
    set(s, "whand", kHandLost);
    shrink_held_orb(f);
  }
}

void place_hanging_hands(GameFrame& f, Hashtable& s) {
  const double fx = key(s, "from_x"), fy = key(s, "from_y"), fa = key(s, "from_a");
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return !p.is_destroyed() && chosen(p, 1); },
      [&](InstanceList& right) {
        if (first_selected(right) == nullptr) return;
        for_each_selected(right, [&](FrameObject& p) {
          // The hand is kept 154 from the head's point, at 55 degrees past the head's angle, so it
          // swings round as the head turns. With the head at 0 that is about 88 to the right and
          // 126 down.
          value(p, target_x) = fx + kHandReach * cos_deg(fa + kHandTurn);
          value(p, target_y) = fy + kHandReach * sin_deg(fa + kHandTurn);
          value(p, angle_offset) = fa + kHandTilt;
          sprite_of(p).force_frame(trunc_i32(kOpenFrame));
        });
        carry_grab_point(f, s, right);
      });
  if (FrameObject* box = first_of(f, type_id::Mother)) follow_player_with_left_hand(f, s, *box);
}

// The order matters: the head is aimed, its point and angle are stored, and then the hands are
// placed from them. The swing is counted last, so the third one takes effect in carry_grab_point
// on the next tick.
void run_hanging_hand(GameFrame& f, Hashtable& s) {
  FrameObject* box = first_of(f, type_id::Mother);
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, turn_rate) = kAttackHeadTurn; });
  if (box != nullptr) aim_head_at(f, *box);
  FrameObject* head = nullptr;
  each_of_kind(f, final_part::head, [&head](FrameObject& p) {
    if (head == nullptr) head = &p;
  });
  if (head != nullptr) {
    set(s, "from_x", value(*head, point_x));
    set(s, "from_y", value(*head, point_y));
    set(s, "from_a", sprite_of(*head).get_angle());
  }
  bool hands = false;
  each_hand(f, [&hands](FrameObject&) { hands = true; });
  if (hands) place_hanging_hands(f, s);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  if (tavik == nullptr) return;
  Sprite& t = sprite_of(*tavik);
  const bool swinging = t.animation_is("Swing Wrench");
  // wanim_var3 is a latch: a swing counts once, when its animation passes frame 8, and can't count
  // again until the animation has ended and the latch is cleared below. Without it, each later
  // frame of the same swing would add to whand.
  if (swinging && t.get_frame() > kSwingFrom && key(s, "wanim_var3") == 0) {
    set(s, "wanim_var3", 1);
    add(s, "whand", 1);
    set(s, "wred", kSwingTint);
    play_sound_call(f, sound_id::enemy_hit, 0.9, box != nullptr ? box->exact_x : 0, 0);
    global_number(f, global_value::hit_stop_timer) = kSwingStop;
  }
  if (!swinging && key(s, "wanim_var3") == 1) set(s, "wanim_var3", 0);
}

// The twin is destroyed but the root only hidden, and the first root gives the place for the
// explosion. Without a root there are no effects.
void burst_right_hand(GameFrame& f) {
  each_of_kind(f, final_part::right_twin, [](FrameObject& p) { p.destroy(); });
  FrameObject* root = nullptr;
  each_of_kind(f, final_part::right_root, [&root](FrameObject& p) {
    p.set_visible(false);
    if (root == nullptr) root = &p;
  });
  if (root == nullptr) return;
  const double x = root->exact_x, y = root->exact_y;
  spawn_random_call(f, "Front", x, y, "#Value2,15,!String,Explosion 2,#Value8,600,#Value9,1600,#Value1,10", {type_id::BossPart});
  spawn_effect_call(f, "Front", x, y, "AnimFrame,12,#Opacity,110,#SubOpacity,200,Filter,255", {type_id::BossPart});
  spawn_effect_call(f, "Collisions", x, y, "Animation,Default3,AnimFrame,19,#MoveDir,300,#MoveSpeed,-2400,#Gravity,-800,#Life,1,#Death,200,#Angle,-400",
                    {type_id::BossPart});
  spawn_effect_call(f, "HUD", x, y, "AnimFrame,23,#Type,16,Width,1280,Height,720,Filter,255,Opacity,50,#Opacity,50,#SubOpacity,80",
                    {type_id::BossPart});
}

void release_hanging_hand(GameFrame& f, Hashtable& s) {
  // The stage moves from 100 to 101 at once, so the sounds, the slow motion, the freeing of the
  // player and the burst happen in one tick only, although this method runs until the state ends.
  if (key(s, "whand") == kHandLost) {
    set(s, "whand", kHandGone);
    set(s, "wshakes", kShakes);
    play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0);
    play_sound_call(f, sound_id::energy_end, 0.6, 0, 0);
    global_number(f, global_value::slow_motion_timer) = kSlowMotion;
    // The parameter count is cleared before each of the two calls, so neither starts with
    // parameters left over from an earlier one.
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    unlock_player(f);
    burst_right_hand(f);
  }
  bool hands = false;
  each_hand(f, [&hands](FrameObject&) { hands = true; });
  // The jump to 1010 makes the spread's targets a one-time setting and leaves 90 units until the
  // end. Usually the clock is at 1001 when it gets here.
  if (key(s, "wanim_add") < kSpread && hands) {
    set(s, "wanim_add", kSpread);
    const double cx = key(s, "wcenter"), cy = key(s, "wcentery");
    each_hand(f, [&](FrameObject& p) {
      value(p, move_rate) = kSpreadRate;
      value(p, turn_rate) = kSpreadRate;
      value(p, target_x) = cx + kSpreadReach * value(p, side);
      value(p, target_y) = cy;
      // Overrides the rate set above, so the right side drifts out at 4.5 while the left moves at
      // 6.
      if (value(p, side) == 1) value(p, move_rate) = kRightOut;
    });
  }
  if (key(s, "wanim_add") == kSpread) each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, angle_term_b) = 0; });
  // The release would also take away the fight's helpers of NPC type -160, but nothing in the game
  // makes them: they are left out until something does.
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_grab_point(g)) g.destroy();
  });
}

}  // namespace

void grab_step(GameFrame& f, Hashtable& s) {
  // The rate rises once wanim_var2 is 1, that is after the third swing.
  add(s, "wanim_sine", (key(s, "wanim_var2") * kHandSwayFaster + kHandSwayRate) * dt());
  if (key(s, "wanim_add") == 0) {
    set(s, "wbodx", key(s, "wcenter"));
    set(s, "wbody", key(s, "wcentery") + kGrabBodyBelow);
    prepare_hanging_hand(f);
  }
  add(s, "wanim_add", frame_units());
  // The slams have a clock of their own, so they go on while the main clock is held at 300.
  add(s, "wanim_var1", frame_units());
  const double sine = key(s, "wanim_sine");
  bob_body_and_steady_head(f, kAnchorBob * sin_deg(sine));
  const double cy = key(s, "wcentery");
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) == -1) value(p, target_y) = cy + kGrabBodyBelow + kSway * sin_deg(sine - 90);
  });
  // The release is tested before the hanging hand runs. When the third swing sets the clock to
  // 1000 in the second call, the release waits for the next tick, and the two never run in the
  // same one.
  if (key(s, "wanim_add") >= kReleased) release_hanging_hand(f, s);
  if (key(s, "wanim_add") < kReleased) run_hanging_hand(f, s);
  if (key(s, "wanim_var1") >= kFirstSlam && key(s, "wanim_add") < kReleased) {
    // Taking 80 off instead of setting 0 gives the rhythm: 140 becomes 60, and 80 units later it
    // is 140 again.
    add(s, "wanim_var1", -kSlamEvery);
    slam_left_hand(f);
  }
  // From 300 the clock goes to 301 and back to 300 each tick, until the swings send it to 1000,
  // which this test leaves alone.
  if (key(s, "wanim_add") > kHeld && key(s, "wanim_add") < kReleased) set(s, "wanim_add", kHeld);
  if (key(s, "wanim_add") >= kEnd) {
    end_state(f, s, FinalBossState::idle);
    set(s, "wphase", static_cast<int>(FinalBossPhase::late));
  }
}

}  // namespace final_boss_kit
