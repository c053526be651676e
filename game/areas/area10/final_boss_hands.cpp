// The final boss's states that work the left hand: the grab (6), the hovering hand (7) and the
// button masher (12), with the left hand's slam and the held orb they share.

// The final boss's state 6, the grab that opens phase 2: the right hand is held beside the head with
// a grab point riding on it, on which the protagonist hangs and swings; the left hand hovers over
// him and slams at 140 and every 80 after, the held orb firing at each slam. The clock stops at 300
// until his third wrench swing sets it to 1000; then the right hand bursts, the hands spread, he is
// freed, and at 1100 the state ends with the fight in phase 2.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/common/event_helpers.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace M = alt::Mother;
namespace GP = alt::Gadget::GrabPoint;

constexpr double kGrabBodyBelow = 80, kGrabAnchorBob = 60, kGrabSway = 20;
// Slams run on their own timer, wanim_var1, which loses 80 at each slam: 140 falls back to 60 and
// is at 140 again 80 units later. It keeps counting while the clock stands at 300, so the slams go
// on through the hold.
constexpr double kGrabFirstSlam = 140, kGrabSlamEvery = 80, kHeld = 300;
// All three marks lie above the hold at 300. The release jumps the clock from just past 1000 to
// 1010 once the hands are sent apart, which leaves 90 units of spreading before 1100.
constexpr double kGrabReleased = 1000, kSpread = 1010, kGrabEnd = 1100, kSpreadReach = 460, kSpreadRate = 6, kRightOut = 4.5;
// Key::whand serves two purposes: it counts swings from 0 to 3, then holds 100 for a hand whose
// burst is due and 101 for one that has burst.
constexpr double kHandLost = 100, kHandGone = 101, kShakes = 0.5, kSlowMotion = 80;
constexpr double kHandReach = 154, kHandTurn = 55, kHandTilt = 135, kOpenFrame = 14, kSwingFrom = 8;
constexpr double kSwings = 3, kSwingTint = -16, kSwingStop = 20, kHangBelow = 96;

bool is_grab_point(const FrameObject& g) { return value(g, GP::grab_point) == 1; }

// Entry work for the grab, called by grab_step while the clock still reads 0. It puts in play the
// two objects the later passes look up by their tags, the held orb and the grab point.
void prepare_hanging_hand(GameFrame& f) {
  ready_hands_for_the_left_hand(f);
  each_of_kind(f, final_part::left_twin, [](FrameObject& p) { p.set_visible(true); });
  FrameObject* tavik = first_of(f, type_id::Tavik);
  new_orb(f, effect_kind::final_boss_held_orb);
  // The origin is a placeholder position: carry_grab_point moves the gadget onto the right hand
  // later in the same step, provided a right hand is found.
  Sprite& grab = new_sprite(f, type_id::Gadget, 0, 0, level_layer::sprites);
  value(grab, GP::grab_point) = 1;
  if (tavik != nullptr) grab.move_behind(*tavik);
}

// The protagonist hanging on (modes 4 and 5) or swinging from (27) the grab point moves with it.
void carry_hanging_player(GameFrame& f, double dx, double dy) {
  // There must be a type_id::Mother instance here; carry_grab_point checks for one before it
  // calls.
  FrameObject& box = *first_of(f, type_id::Mother);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  const double mode = value(box, M::move1);
  if (mode >= special_state::wrench_swing && mode <= special_state::wrench_grab) {
    // The unrounded position is kept in x and y and only the placed position is rounded, so small
    // hand movements add up: two steps of 0.4 from 100 give 100.4 and 100.8, placed at 100 and
    // 101.
    value(box, M::x) += dx;
    value(box, M::y) += dy;
    box.set_position(round_half_up(value(box, M::x)), round_half_up(value(box, M::y)));
    if (tavik == nullptr) return;
    value(*tavik, alt::Tavik::swingx) += dx;
    value(*tavik, alt::Tavik::swingy) += dy;
    // The swing point moves in either case; the protagonist's own sprite is shifted here only
    // while freepos is set.
    if (value(box, M::freepos) != 0) tavik->set_position(tavik->exact_x + dx, tavik->exact_y + dy);
  }
  // In this mode the box is not moved by the difference but derived anew from the swing point, 96
  // below it, so the two cannot drift apart. A swingy of 300 with dy 4 becomes 304 and puts the
  // box at 400.
  if (mode == special_state::wrench_hang && tavik != nullptr) {
    value(*tavik, alt::Tavik::swingx) += dx;
    value(*tavik, alt::Tavik::swingy) += dy;
    value(box, M::x) = value(*tavik, alt::Tavik::swingx);
    value(box, M::y) = value(*tavik, alt::Tavik::swingy) + kHangBelow;
    box.set_position(round_half_up(value(box, M::x)), round_half_up(value(box, M::y)));
  }
}

// Moves each grab point onto its right hand part, then hands the first point's displacement to
// carry_hanging_player. The selection must not be empty, since every grab point takes a part from
// it; place_hanging_hands returns early when it is.
void carry_grab_point(GameFrame& f, InstanceList& right) {
  FrameObject* first = nullptr;
  int n = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_grab_point(g)) return;
    // The old position has to be stored before set_position below overwrites it, because the
    // distance the protagonist is carried is the new position less this one.
    if (first == nullptr) {
      first = &g;
      set(f, Key::whangx, g.exact_x);
      set(f, Key::whangy, g.exact_y);
    }
    FrameObject& hand = *right.paired(n++);
    g.set_position(hand.exact_x, hand.exact_y);
    value(g, GP::x) = g.exact_x;
    value(g, GP::y) = g.exact_y;
  });
  if (first != nullptr && first_of(f, type_id::Mother) != nullptr) {
    carry_hanging_player(f, first->exact_x - get(f, Key::whangx), first->exact_y - get(f, Key::whangy));
  }
  // The third swing is counted later in run_hanging_hand than this test, so it is acted on one
  // tick after it lands: that tick ends with whand at 3, the next with whand at 100 and the clock
  // at 1000. Writing 100 also keeps this block from running twice.
  if (get(f, Key::whand) == kSwings) {
    set(f, Key::wanim_var2, 1);
    set(f, Key::wanim_add, kGrabReleased);
    set(f, Key::whand, kHandLost);
    shrink_held_orb(f);
  }
}

// Works from the head position and angle that run_hanging_hand has stored in from_x, from_y and
// from_a, so it must run after them. If there was no head, the last stored values are used.
void place_hanging_hands(GameFrame& f) {
  const double fx = get(f, Key::from_x), fy = get(f, Key::from_y), fa = get(f, Key::from_a);
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return chosen(p, 1); },
      [&](InstanceList& right) {
        if (first_selected(right) == nullptr) return;
        for_each_selected(right, [&](FrameObject& p) {
          // The hand's target is a point 154 from the head's point, turned 55 degrees from the
          // head's angle, so the hand swings round with the head. At head angle 0 the offset is
          // about 88.3 in x and 126.1 in y.
          value(p, target_x) = fx + kHandReach * cos_deg(fa + kHandTurn);
          value(p, target_y) = fy + kHandReach * sin_deg(fa + kHandTurn);
          value(p, angle_offset) = fa + kHandTilt;
          sprite_of(p).force_frame(trunc_i32(kOpenFrame));
        });
        // The grab point takes the hands' current positions, not the targets written just above,
        // so it stays on the hand while the hand is still travelling.
        carry_grab_point(f, right);
      });
  // This stands outside the selection's callback, so the left hand follows the protagonist even
  // when no right hand was selected.
  if (FrameObject* box = first_of(f, type_id::Mother)) follow_player_with_left_hand(f, *box);
}

// One tick of the held phase: aim the head, hang both hands from it, then look for a new wrench
// swing. The head comes first because the hands are placed from its stored point and angle.
void run_hanging_hand(GameFrame& f) {
  FrameObject* box = first_of(f, type_id::Mother);
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, turn_rate) = kAttackHeadTurn; });
  if (box != nullptr) aim_head_at(f, *box);
  FrameObject* head = nullptr;
  each_of_kind(f, final_part::head, [&head](FrameObject& p) {
    if (head == nullptr) head = &p;
  });
  if (head != nullptr) {
    set(f, Key::from_x, value(*head, point_x));
    set(f, Key::from_y, value(*head, point_y));
    set(f, Key::from_a, sprite_of(*head).get_angle());
  }
  bool hands = false;
  each_hand(f, [&hands](FrameObject&) { hands = true; });
  if (hands) place_hanging_hands(f);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  if (tavik == nullptr) return;
  Sprite& t = sprite_of(*tavik);
  const bool swinging = t.animation_is("Swing Wrench");
  // wanim_var3 is a latch that lets one swing count once. Frame 8 does not count and frame 9 does;
  // frames after it find the latch at 1 and add nothing.
  if (swinging && t.get_frame() > kSwingFrom && get(f, Key::wanim_var3) == 0) {
    set(f, Key::wanim_var3, 1);
    add(f, Key::whand, 1);
    set(f, Key::wred, kSwingTint);
    play_sound_call(f, sound_id::enemy_hit, 0.9, box != nullptr ? box->exact_x : 0, 0);
    global_number(f, global_value::hit_stop_timer) = kSwingStop;
  }
  // The latch opens again only on a tick where another animation is playing, so a swing animation
  // that never leaves off counts as one swing.
  if (!swinging && get(f, Key::wanim_var3) == 1) set(f, Key::wanim_var3, 0);
}

// The twin is destroyed but the root is only hidden, so the root stays among the boss's parts and
// its position can be used for the effects below. Without a root no effects are spawned.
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

// Called on every tick from clock 1000 to the end of the state, so its one-time work is guarded:
// the burst by whand going from 100 to 101, the spread by the clock jumping to 1010.
void release_hanging_hand(GameFrame& f) {
  if (get(f, Key::whand) == kHandLost) {
    set(f, Key::whand, kHandGone);
    set(f, Key::wshakes, kShakes);
    play_sound_call(f, sound_id::heavy_hit, 0.8, 0, 0);
    play_sound_call(f, sound_id::energy_end, 0.6, 0, 0);
    global_number(f, global_value::slow_motion_timer) = kSlowMotion;
    // The parameter count is cleared before each of the two calls, so neither is run with a count
    // set before it.
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    unlock_player(f);
    burst_right_hand(f);
  }
  bool hands = false;
  each_hand(f, [&hands](FrameObject&) { hands = true; });
  // With hands in play the clock jumps to 1010 and this block is closed from the next tick on.
  // Without hands nothing is spread and the clock simply runs on to 1100.
  if (get(f, Key::wanim_add) < kSpread && hands) {
    set(f, Key::wanim_add, kSpread);
    const double cx = get(f, Key::wcenter), cy = get(f, Key::wcentery);
    each_hand(f, [&](FrameObject& p) {
      value(p, move_rate) = kSpreadRate;
      value(p, turn_rate) = kSpreadRate;
      // side is 1 for the right hand and -1 for the left, so one formula sends them opposite ways:
      // with the centre at 640 the targets are 1100 and 180.
      value(p, target_x) = cx + kSpreadReach * value(p, side);
      value(p, target_y) = cy;
      if (value(p, side) == 1) value(p, move_rate) = kRightOut;
    });
  }
  // The equality holds on the tick when the clock has just been set to 1010, so the head's angle
  // term is cleared then.
  if (get(f, Key::wanim_add) == kSpread) each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, angle_term_b) = 0; });
  // The release would also take away the fight's helpers of NPC type -160, but nothing in the game
  // makes them: they are left out until something does.
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_grab_point(g)) g.destroy();
  });
}

}  // namespace

void grab_step(GameFrame& f, Hashtable&) {
  // wanim_var2 is 0 during the hold and 1 from the third swing on, which adds kHandSwayFaster to
  // the sway's speed.
  add(f, Key::wanim_sine, (get(f, Key::wanim_var2) * kHandSwayFaster + kHandSwayRate) * dt());
  // A clock of 0 marks the entry. The clock is advanced right after this block, so the setup is
  // not repeated on the next tick.
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery) + kGrabBodyBelow);
    prepare_hanging_hand(f);
  }
  add(f, Key::wanim_add, frame_units());
  add(f, Key::wanim_var1, frame_units());
  const double sine = get(f, Key::wanim_sine);
  bob_body_and_steady_head(f, kGrabAnchorBob * sin_deg(sine));
  const double cy = get(f, Key::wcentery);
  // The sway runs a quarter turn behind the body's bob, between 60 and 100 below the centre: at
  // sine 0 it gives 80 - 20, at sine 180 it gives 80 + 20.
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) == -1) value(p, target_y) = cy + kGrabBodyBelow + kGrabSway * sin_deg(sine - 90);
  });
  // The release is tested before the held phase on purpose of order: run_hanging_hand may set the
  // clock to 1000, and the release then begins on the next tick. The other way round both would
  // happen in one tick.
  if (get(f, Key::wanim_add) >= kGrabReleased) release_hanging_hand(f);
  if (get(f, Key::wanim_add) < kGrabReleased) run_hanging_hand(f);
  if (get(f, Key::wanim_var1) >= kGrabFirstSlam && get(f, Key::wanim_add) < kGrabReleased) {
    // Subtracting the interval instead of resetting the timer keeps any overshoot: 140.5 becomes
    // 60.5, so uneven frame times do not delay later slams.
    add(f, Key::wanim_var1, -kGrabSlamEvery);
    slam_left_hand(f);
  }
  // Holds the clock by pulling it back, so 301 becomes 300 on every tick. The upper bound lets the
  // 1000 written at the third swing pass.
  if (get(f, Key::wanim_add) > kHeld && get(f, Key::wanim_add) < kGrabReleased) set(f, Key::wanim_add, kHeld);
  if (get(f, Key::wanim_add) >= kGrabEnd) {
    end_state(f, FinalBossState::idle);
    set(f, Key::wphase, as_number(FinalBossPhase::late));
  }
}

}  // namespace final_boss_kit

// The final boss's state 7, the hovering left hand: the right hand parks far to the right, the
// left hand hovers over the protagonist, following him at half the distance (never past 32 right
// of the centre), and slams down at 100 and every 60 after, the held orb firing at him at each
// slam. The state lasts 300 ticks, 150 in phase 3. Also the left hand's slam and the held orb's
// shot and shrinking, which the grab (state 6) shares.
namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace E = alt::Effects;

constexpr double kHoverBodyBelow = 80, kHoverAnchorBob = 60;
constexpr double kParkRight = 400, kSwayBelow = 80, kHoverSway = 20;
// Timed as in the grab, with 100 falling back to 40: at one unit a tick the slams come at 100,
// 160, 220 and 280 before the end at 300, and the short form that ends at 150 has only the first.
constexpr double kHoverFirstSlam = 100, kHoverSlamEvery = 60, kShort = 150, kHoverEnd = 300, kFollow = 0.5, kMostRight = 32, kTremble = 5;
constexpr double kOrbCorner = 10, kSlamJump = 128, kSlamEase = 4, kShotWidth = 16;
constexpr double kSlamShake = 10, kShakeSpeed = 20, kShrink = -150, kHoverReleased = 1000;

bool is_held_orb(const FrameObject& e) { return value(e, E::type) == effect_kind::final_boss_held_orb; }

// The held orb's shot at the protagonist, 10 damage on the choice -1 and 15 on the choice 1;
// any other choice (absent reads 0) fires nothing.
void throw_orbs_at_player(GameFrame& f) {
  const double choice = story_number(f, HT_SLOT(), story_flag::dunmo_choice);
  if (choice != -1 && choice != 1) return;
  FrameObject* orb = nullptr;
  // Every held orb is set to the shot width, but only the first one found fires.
  for_each_instance(f, type_id::Effects, [&orb](FrameObject& e) {
    if (!is_held_orb(e)) return;
    sprite_of(e).set_width(trunc_i32(kShotWidth));
    if (orb == nullptr) orb = &e;
  });
  FrameObject* box = first_of(f, type_id::Mother);
  if (orb == nullptr || box == nullptr) return;
  const double dy = std::trunc(box->exact_y) - std::trunc(orb->exact_y);
  const double dx = std::trunc(box->exact_x - sprite_of(*box).get_height() / 2.0) - std::trunc(orb->exact_x);
  const double aim = std::atan2(dy, dx) * kDegreesPerRadian;
  // The aim is appended to this text as the value of #MoveDir, so both strings must end with that
  // key and its comma.
  const char* shot = choice == 1 ? "#Type,-5081,Animation,His Saturn,#MoveSpeed,400,#Death,160,#Damager,15,#MoveDir,"
                                 : "#Type,-5081,Animation,His Saturn,#MoveSpeed,400,#Death,160,#Damager,10,#MoveDir,";
  spawn_effect_call(f, "Sprites", orb->exact_x, orb->exact_y, std::string(shot) + number_to_string(aim), {type_id::BossPart, type_id::Effects});
}

// Gives both hands the same swaying height but sets x for the right hand alone; the left hand's x
// comes from follow_player_with_left_hand.
void sway_hands(GameFrame& f) {
  const double cx = get(f, Key::wcenter), y = get(f, Key::wcentery) + kSwayBelow + kHoverSway * sin_deg(get(f, Key::wanim_sine) - 90);
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) == 1) {
      value(p, target_x) = cx + kParkRight;
      value(p, target_y) = y;
    }
    if (value(p, side) == -1) value(p, target_y) = y;
  });
}

}  // namespace

// Called by both the grab and the hover when their slam timers run out. Without a left hand there
// is no sound, shake or shot; with one, a type_id::Scroll instance must exist.
void slam_left_hand(GameFrame& f) {
  FrameObject* first = nullptr;
  each_hand(f, [&first](FrameObject& p) {
    if (value(p, side) != -1) return;
    if (first == nullptr) first = &p;
    // Only point_y jumps by 128. target_y is left alone, so the hand's goal is still the height
    // its state has given it.
    value(p, point_y) -= kSlamJump;
    value(p, move_rate) = kSlamEase;
  });
  if (first == nullptr) return;
  play_sound_call(f, sound_id::energy_shot, 1.8, first->exact_x, 0, {type_id::BossPart});
  play_sound_call(f, sound_id::dash_start, 0.75, first->exact_x, 0, {type_id::BossPart});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kSlamShake, kShakeSpeed);
  throw_orbs_at_player(f);
}

void follow_player_with_left_hand(GameFrame& f, const FrameObject& box) {
  const double cx = get(f, Key::wcenter);
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) != -1) return;
    // With the centre at 640, a box at 400 gives 520; a box at 900 would give 770 and is cut to
    // 672. The outer max keeps the target from going below 0.
    value(p, target_x) = std::max(0.0, std::min(cx + (box.exact_x - cx) * kFollow, cx + kMostRight));
    value(p, angle_offset) = random_int(trunc_i32(2 * kTremble + 1)) - kTremble;
    p.move_to_front();
    value(p, trail_timer) = 0;
  });
}

// The orb starts with no width in the corner at (10, 10); throw_orbs_at_player later gives held
// orbs their shot width. The kind is stored as its type, which is how is_held_orb finds it again.
void new_orb(GameFrame& f, int kind) {
  Sprite& orb = new_sprite(f, type_id::Effects, kOrbCorner, kOrbCorner, level_layer::sprites);
  value(orb, E::type) = kind;
  orb.set_width(0);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) orb.move_behind(*tavik);
}

// Writes a negative resize to the held orbs and leaves other effects alone. The grab calls it at
// the third swing, the hover as it ends.
void shrink_held_orb(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_held_orb(e)) value(e, E::resize) = kShrink;
  });
}

void hover_hand_step(GameFrame& f, Hashtable&) {
  add(f, Key::wanim_sine, (get(f, Key::wanim_var2) * kHandSwayFaster + kHandSwayRate) * dt());
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery) + kHoverBodyBelow);
    ready_hands_for_the_left_hand(f);
    new_orb(f, effect_kind::final_boss_held_orb);
  }
  add(f, Key::wanim_add, frame_units());
  add(f, Key::wanim_var1, frame_units());
  const double sine = get(f, Key::wanim_sine);
  bob_body_and_steady_head(f, kHoverAnchorBob * sin_deg(sine));
  sway_hands(f);
  FrameObject* box = first_of(f, type_id::Mother);
  // Without a box the head is not aimed and the left hand keeps its last target_x, while
  // sway_hands still moves its height.
  if (get(f, Key::wanim_add) < kHoverReleased && box != nullptr) {
    each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, turn_rate) = kAttackHeadTurn; });
    aim_head_at(f, *box);
    follow_player_with_left_hand(f, *box);
  }
  if (get(f, Key::wanim_var1) >= kHoverFirstSlam && get(f, Key::wanim_add) < kHoverReleased) {
    add(f, Key::wanim_var1, -kHoverSlamEvery);
    slam_left_hand(f);
  }
  // This must come before the end test below: in the last phase a clock of 150 becomes 300 and the
  // state ends in the same tick.
  if (get(f, Key::wanim_add) >= kShort && get(f, Key::wphase) == as_number(FinalBossPhase::last)) set(f, Key::wanim_add, kHoverEnd);
  if (get(f, Key::wanim_add) >= kHoverEnd) {
    end_state(f, FinalBossState::idle);
    shrink_held_orb(f);
  }
}

}  // namespace final_boss_kit

// The final boss's state 12, its side of the last phase's button masher: the boss quivers with a
// flickering pale tint and throws debris, its left hand reaches across to the rider and presses
// down, the body slams to the floor and the state holds at clock 901 until the scene writes
// "seeeed"; the head then sprays goop blasts and bursts. Each new "buttonmasher" 0 restarts it from
// the entry. The clock ("wanim_add", 60 a second) holds at 200, 500 and 900 while a move runs and
// at 901 until the release.
namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace E = alt::Effects;

// The marks come in pairs: at 200, 500 and 900 the clock stands while a move runs, and the
// finished move writes the value one higher, which for 201 and 501 sets the clock going again.
constexpr double kReach = 200, kReached = 201, kPress = 500, kPressed = 501, kSlam = 900, kSlammed = 901;
// Reaching a From mark jumps the clock to the matching hold: 90 to 200, 300 to 500 and 670 to 900.
// The waits are therefore shorter than the hold values suggest, for example 99 units between 201
// and 300.
constexpr double kMasherReleased = 902, kStrongShakeUntil = 40, kReachFrom = 90, kPressFrom = 300, kSlamFrom = 670;
constexpr double kGoopFrom = 1050, kGoopUntil = 1550, kRumbleFrom = 1090, kBurstsFrom = 1150;
// A move's progress grows by its rate times dt() until it is 1, so 0.5 needs 2 units of dt(), 6
// about 0.17 and 3.5 about 0.29.
constexpr double kReachRate = 0.5, kPressRate = 6, kSlamRate = 3.5, kBodyBelow = 64, kHeadBelow = 128;
constexpr double kPartRate = 10, kReachLeft = 420, kPastRider = 200, kHandAbove = 48, kHandAboveFloor = 16;
constexpr double kBodyRight = 160, kBodyBack = 80, kBodyAboveFloor = 96, kReachTilt = 35, kPressTilt = 10;
// The slam's tilt starts where the press leaves off, 35 - 10 = 25, and ends at 25 - 35 = -10.
// Changing the reach or press tilt without this one would make the head jump.
constexpr double kSlamTilt = 25, kSlamTiltDrop = 35, kGoopReach = 80;
constexpr double kDebrisEvery = 0.08, kGoopEvery = 0.23, kGoopSoundEvery = 0.16, kBurstEvery = 0.25;
constexpr double kRedFlashFrom = 3, kFullTint = 255, kTintFlicker = 80;
// A missing release is a content fault: a debug build gives up waiting after this long.
constexpr double kReleaseTimeout = 60;

// The state's own timers and the debug build's wait for the release.
struct ButtonMasherTimers {
  EverySecondsMemo debris{0}, goop{0}, goop_sound{0}, bursts{0};
  // A negative value means that no wait is running; otherwise it is the total time at which the
  // hold was first seen.
  double held_since = -1;
  bool logged = false;
};

FrameObject* first_of_kind(GameFrame& f, int k) {
  FrameObject* found = nullptr;
  each_of_kind(f, k, [&found](FrameObject& p) {
    if (found == nullptr) found = &p;
  });
  return found;
}

bool is_left_hand(const FrameObject& p) {
  const double k = value(p, kind);
  return k == final_part::left_root || k == final_part::left_twin;
}

// Every part's colour (r, 128 + r / 2, 255), r the tint level clamped; its alpha kept.
void tint_parts_pale(GameFrame& f, double level) {
  // Clamping comes before the narrowing casts, so a level out of range cannot wrap round: -16
  // gives (0, 128, 255), 100 gives (100, 178, 255) and 255 gives (255, 255, 255).
  const auto r = static_cast<uint8_t>(trunc_i32(std::clamp(level, 0.0, kFullTint)));
  const auto g = static_cast<uint8_t>(128 + trunc_i32(std::clamp(level / 2, 0.0, 128.0)));
  each_part(f, [r, g](FrameObject& p) { p.color = Color{r, g, 255, p.color.a}; });
}

void whiten_parts(GameFrame& f) {
  each_part(f, [](FrameObject& p) { p.color = Color{255, 255, 255, p.color.a}; });
}

void prepare_masher_pose(GameFrame& f) {
  const double cx = get(f, Key::wcenter);
  if (get(f, Key::buttonmasher2) >= kRedFlashFrom) {
    set(f, Key::wred, 0);
    play_channel_sound_call(f, sound_id::electric, 1.5, cx, -6, sound_channel::enemy_burst);
  }
  each_of_kind(f, final_part::head, [&](FrameObject& p) {
    // point_x and target_x get the same value, so the head starts on the centre line with no
    // sideways distance left to cover.
    value(p, point_x) = cx;
    value(p, target_x) = cx;
    value(p, point_y) = get(f, Key::wcentery) + kHeadBelow;
  });
}

void spawn_masher_debris(GameFrame& f) {
  FrameObject* first = first_of(f, type_id::BossPart);
  if (first == nullptr) return;
  // The three draws are separate variables, which fixes their order. C++ leaves the evaluation
  // order of function arguments open, so drawing them inside the call could change which number
  // goes where.
  const int a = random_int(200), b = random_int(400), c = random_int(400);
  Sprite& e = new_sprite(f, type_id::Effects, first->exact_x - 200 + c, first->exact_y - a + b, level_layer::back);
  value(e, E::type) = effect_kind::mote_chain;
  value(e, E::variable) = 2;
  e.set_animation("Default2");
  value(e, E::variable2) = 1;
  e.force_frame(1 + random_int(3));
  e.set_angle(static_cast<float>(random_int(360)));
  value(e, E::variable3) = random_int(2);
  randomize_angle_once(f, e);
}

// The left hand's parts (root and twin) in list order, the n-th paired with the n-th rider. With no
// rider in play the hand reaches toward the arena centre.
template <class Fn>
void each_left_hand_with_rider_x(GameFrame& f, Fn fn) {
  std::vector<double> riders;
  for_each_instance(f, type_id::R_Oduzereze, [&riders](FrameObject& r) { riders.push_back(r.exact_x); });
  size_t n = 0;
  each_part(f, [&](FrameObject& p) {
    if (!is_left_hand(p)) return;
    // n counts left-hand parts only and wraps round the riders: with one rider both root and twin
    // get his x, with two they get one each.
    fn(p, riders.empty() ? get(f, Key::wcenter) : riders[n % riders.size()]);
    ++n;
  });
}

// Writes the clamped value back, so a move that overshoots to 1.02 ends at exactly 1. The moves
// rely on that when they test l != 1 to see whether they are done.
double clamped_lerp(GameFrame& f) {
  if (get(f, Key::wanim_lerp) > 1) set(f, Key::wanim_lerp, 1);
  return get(f, Key::wanim_lerp);
}

void reach_left_hand_to_rider(GameFrame& f) {
  const double l = clamped_lerp(f), cx = get(f, Key::wcenter), cy = get(f, Key::wcentery);
  set(f, Key::wbodx, cx + kBodyRight * l);
  each_of_kind(f, final_part::head, [l](FrameObject& p) { value(p, angle_term_b) = kReachTilt * l; });
  const double a = cx - kReachLeft, c = cy + kHeadBelow;
  each_left_hand_with_rider_x(f, [&](FrameObject& p, double rider_x) {
    value(p, parent_kind) = 0;
    value(p, move_rate) = 4;
    value(p, turn_rate) = 0;
    // Runs from 420 left of the centre to 200 past the rider. With the centre at 640 and a rider
    // at 500 that is 220 to 700, and 460 halfway.
    value(p, target_x) = a + (rider_x + kPastRider - a) * l;
    value(p, target_y) = c + (cy - kHandAbove - c) * l;
    value(p, angle_offset) = random_int(4) - 2;
  });
  // On arrival the clock is set to 201 so it runs again, and the progress goes back to 0; left at
  // 1, it would finish the press on its first tick.
  if (l != 1) return;
  set(f, Key::wanim_add, kReached);
  set(f, Key::wanim_lerp, 0);
}

void press_left_hand_down(GameFrame& f) {
  const double l = clamped_lerp(f), cx = get(f, Key::wcenter);
  set(f, Key::wbodx, (cx + kBodyRight) + ((cx + kBodyBack) - (cx + kBodyRight)) * l);
  each_of_kind(f, final_part::head, [l](FrameObject& p) { value(p, angle_term_b) = kReachTilt - kPressTilt * l; });
  // The press starts at the height where the reach ended, 48 above the centre line, and goes to 16
  // above the floor. target_x is not touched, so the hand comes down where the reach left it.
  const double c = get(f, Key::wcentery) - kHandAbove, floor = get(f, Key::wfloor) - kHandAboveFloor;
  each_part(f, [&](FrameObject& p) {
    if (!is_left_hand(p)) return;
    value(p, target_y) = c + (floor - c) * l;
    value(p, move_rate) = 0;
    value(p, turn_rate) = 0;
  });
  each_of_kind(f, final_part::left_twin, [](FrameObject& p) {
    p.set_visible(true);
    p.move_to_front();
  });
  if (l != 1) return;
  set(f, Key::wanim_add, kPressed);
  set(f, Key::wanim_lerp, 0);
  // This runs after the tick's tint_parts_pale, so the parts finish the tick white; in the other
  // order the tint would cover it.
  whiten_parts(f);
}

void burst_at_slam(GameFrame& f) {
  const double cx = get(f, Key::wcenter) + kBodyBack, floor = get(f, Key::wfloor);
  // Three bursts along the floor, centred on where the press left the body, 80 right of the
  // centre: with the centre at 640 they are at 720, 528 and 912.
  for (double dx : {0.0, -192.0, 192.0}) spawn_random_call(f, "Sprites", cx + dx, floor, "#Value2,3");
  spray_floor_debris(f, kBodyBack);
}

void slam_body_to_floor(GameFrame& f) {
  // Starts from the body height set at the state's entry, so the body does not jump. With wcentery
  // 200 and the floor at 600 it goes from 264 to 504.
  const double l = clamped_lerp(f), a = get(f, Key::wcentery) + kBodyBelow;
  set(f, Key::wbody, a + (get(f, Key::wfloor) - kBodyAboveFloor - a) * l);
  each_of_kind(f, final_part::head, [l](FrameObject& p) {
    value(p, move_rate) = 0;
    value(p, angle_term_b) = kSlamTilt - kSlamTiltDrop * l;
  });
  if (l != 1) return;
  set(f, Key::wanim_lerp, 0);
  set(f, Key::wanim_add, kSlammed);
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    shake_view(*scroll, 40, 25);
  }
  play_sound_call(f, sound_id::boom, 0.7, 0, 0);
  play_sound_call(f, sound_id::crash, 0.5, 0, 0);
  burst_at_slam(f);
}

void spray_goop_blasts(GameFrame& f, ButtonMasherTimers& timers) {
  FrameObject* head = first_of_kind(f, final_part::head);
  // The direction is read from the shared scratch counter, which button_masher_step draws afresh
  // just before each call.
  const double a = global_number(f, global_value::scratch_counter);
  if (timers.goop.due(f.total_time, kGoopEvery) && head != nullptr) {
    // The blast appears 80 from the head along its direction and flies on the same way, turned by
    // a further 90 degrees: a direction of -90 places it at (0, -80) from the head with angle 0.
    Sprite& e = new_sprite(f, type_id::Effects, head->exact_x + kGoopReach * cos_deg(a),
                           head->exact_y + kGoopReach * sin_deg(a), level_layer::back);
    e.set_animation("Goop Blast");
    e.set_animation_speed(9);
    value(e, E::animdestroy) = 1;
    e.set_width(e.get_width() * 2);
    e.set_height(e.get_height() * 2);
    value(e, E::movedir) = a;
    value(e, E::movespeed) = 500;
    value(e, E::slowdown) = 600;
    e.set_angle(static_cast<float>(a + 90));
    e.move_behind(*head);
  }
  if (get(f, Key::wanim_add) >= kRumbleFrom) {
    if (FrameObject* scroll = first_of(f, type_id::Scroll)) shake_view(*scroll, 5);
    if (timers.goop_sound.due(f.total_time, kGoopSoundEvery)) {
      const float frequency = static_cast<float>(40 + random_int(21)) / 100.0F;
      play_channel_sound_call(f, sound_id::fireball_landing, frequency, 0, -3, sound_channel::shot);
    }
  }
  // due() stands first in the condition, so the burst timer is asked on every pass from clock 1050
  // on, although nothing is spawned before 1150.
  if (timers.bursts.due(f.total_time, kBurstEvery) && get(f, Key::wanim_add) >= kBurstsFrom && head != nullptr) {
    const double y = head->exact_y - 200 + random_int(400);
    const double x = head->exact_x - 200 + random_int(400);
    spawn_random_call(f, "Front", x, y, "#Value2,21,#Value4,2,#Value5,1");
  }
}

// The hold at 901 waits for the scene's "seeeed". Its absence is logged once; a debug build stops
// waiting after a minute.
void watch_the_release(GameFrame& f, ButtonMasherTimers& timers) {
  // Any other clock value cancels the wait, so each new hold is timed from its own start.
  if (get(f, Key::wanim_add) != kSlammed) {
    timers.held_since = -1;
    return;
  }
  if (timers.held_since < 0) timers.held_since = f.total_time;
  if (f.total_time - timers.held_since < kReleaseTimeout) return;
  if (!timers.logged) {
    log_write_cstring("final boss: the button masher waits at 901 for the scene key \"seeeed\", which no scene wrote");
    timers.logged = true;
  }
  // Writing the key here takes the normal way out: button_masher_step looks for it right after
  // this call, so the release follows in the same tick.
  if (global_number(f, global_value::debug_mode) == 1) insert(f, Key::seeeed, 1);
}

}  // namespace

void button_masher_step(GameFrame& f) {
  ButtonMasherTimers& timers = f.state<ButtonMasherTimers>();
  if (get(f, Key::buttonmasher) == 0) {
    set(f, Key::wanim_add, 0);
    set(f, Key::buttonmasher, 1);
  }
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery) + kBodyBelow);
    each_part(f, [](FrameObject& p) {
      value(p, move_rate) = kPartRate;
      value(p, turn_rate) = kPartRate;
    });
    prepare_masher_pose(f);
  }
  // The clock is read anew at each use because the steps below change it within the tick: a jump
  // to 200 must be seen by the move that starts at 200.
  const auto clock = [&f] { return get(f, Key::wanim_add); };
  // The exact comparisons work because these four values are assigned, never reached by adding.
  // While one of them stands, the lerp or the scene's key moves the state on.
  if (clock() != kReach && clock() != kPress && clock() != kSlam && clock() != kSlammed) add(f, Key::wanim_add, frame_units());
  if (clock() < kStrongShakeUntil) set(f, Key::wshakes, 9);
  if (clock() >= kStrongShakeUntil && clock() < kPress) {
    set(f, Key::wshakes, 3);
    set(f, Key::wred, kFullTint - random_int(trunc_i32(kTintFlicker)));
  }
  if (timers.debris.due(f.total_time, kDebrisEvery) && clock() < kMasherReleased) spawn_masher_debris(f);
  // Uses the level set just above: a draw of 50 gives 205 and the colour (205, 230, 255).
  tint_parts_pale(f, get(f, Key::wred));
  // The upper bound keeps a finished reach, at 201 or later, from being sent back to 200. The
  // press and the slam are guarded in the same way.
  if (clock() >= kReachFrom && clock() < kReach) set(f, Key::wanim_add, kReach);
  if (clock() == kReach) {
    add(f, Key::wanim_lerp, kReachRate * dt());
    reach_left_hand_to_rider(f);
  }
  if (clock() >= kPressFrom && clock() < kPress) set(f, Key::wanim_add, kPress);
  if (clock() == kPress) {
    add(f, Key::wanim_lerp, kPressRate * dt());
    press_left_hand_down(f);
  }
  if (clock() >= kSlamFrom && clock() < kSlam) {
    set(f, Key::wanim_add, kSlam);
    set(f, Key::wshakes, 1);
  }
  if (clock() == kSlam) {
    add(f, Key::wanim_lerp, kSlamRate * dt());
    slam_body_to_floor(f);
  }
  watch_the_release(f, timers);
  if (has(f, Key::seeeed)) {
    set(f, Key::wanim_add, kMasherReleased);
    set(f, Key::wshakes, 0);
    // The key has to be removed once used; left in place it would set the clock back to 902 on
    // every tick, and the goop at 1050 would never begin.
    remove(f, Key::seeeed);
  }
  // The goop begins 148 units after the release. Past 1550 the clock runs on without it, and this
  // step does not end the state itself.
  if (clock() >= kGoopFrom && clock() < kGoopUntil) {
    set(f, Key::wshakes, 6);
    global_number(f, global_value::scratch_counter) = -random_int(180);
    spray_goop_blasts(f, timers);
  }
}

}  // namespace final_boss_kit
