#pragma once
// The pieces the final boss's state handlers share (the states in final_boss.cpp, the attacks in
// final_boss_attacks.cpp, the left hand's states in final_boss_hands.cpp, the collapse): the scene
// keys by name, the parts by kind and side, the section's NPCs by kind, and the end of a state.
// Only the area's state files include this.

#include <string>

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/scene/hashtable.h"

namespace final_boss_kit {

// The head's move and turn rates through the attacks.
inline constexpr double kAttackHeadRate = 4, kAttackHeadTurn = 6;
// A hand's trail timer (value 25) as an attack sets it going.
inline constexpr double kHandTrailStart = 20;
// The hands' sway in the grab and the hovering hand: 200 degrees a second, 300 more once the grab
// is broken ("wanim_var2" 1).
inline constexpr double kHandSwayRate = 200, kHandSwayFaster = 300;

// The attack cycle's stage, scene key "wb" (a stage past these holds the cycle), and its request
// for the next attack, "wb3".
enum class AttackStage : int { opening_wait = 0, attacking = 1 };
enum class AttackRequest : int { none = 0, requested = 1, taken = 2 };

// The fight's scene keys, each named by its literal (final_boss.cpp holds their table). The
// strings "worder" and "worder2" (the attack order) are read and written raw.
enum class Key : int {
  wanim_sine, wanim_add, wanim_var1, wanim_var2, wanim_var3, wanim_lerp, wanim_lerpx, wanim_lerpy, wbody,
  wanim, wbodx, wscroll, wphase, wb, wb3, wshakes, wstart, wcenter, wcentery, wred, wfloor, whand, worder4,
  wskipped, wb2, cocktavik, buttonmasher, wslime, worder3, from_x, from_y, from_a, bossmax,
  preventing_finalskip, seeeed, whangx, whangy, buttonmasher2, anim_faster, anim_sine2, anim_idle, anim,
  anim_lerp, anim_add, anim_sine, decompression, me_bodx, me_body, me_body2, me_handx, me_handy, me_start,
  me_center, me_bodx2, from_xr, from_yr, from_xl, from_yl, anim_new, anim_val, digital, digital2, digital3,
  digitalrate, digisounds,
  worder, worder2,  // the attacks' pool and their drawn order, texts
  count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

inline bool is_hand(const FrameObject& p) { return value(p, alt::BossPart::FinalBoss::role) == final_role::hand; }
// A hand part on the chosen side (value 24 against the state's "wanim_var1").
inline bool chosen(const FrameObject& p, double chosen_side) {
  return is_hand(p) && value(p, alt::BossPart::FinalBoss::side) == chosen_side;
}

// The fight's steps select its parts and its NPCs by kind alone, as its rules do: a part the morphs
// destroyed earlier in the pass (their new parts join the lists at the next commit) is still
// selected to the pass's end.
template <class Fn>
void each_part(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::BossPart, [&fn](FrameObject& p) { fn(p); });
}
template <class Fn>
void each_of_kind(GameFrame& f, int k, Fn fn) {
  each_part(f, [&](FrameObject& p) {
    if (value(p, alt::BossPart::FinalBoss::kind) == k) fn(p);
  });
}
template <class Fn>
void each_hand(GameFrame& f, Fn fn) {
  each_part(f, [&](FrameObject& p) {
    if (is_hand(p)) fn(p);
  });
}
template <class Fn>
void each_npc_of(GameFrame& f, int k, Fn fn) {
  for_each_of_kind(f, type_id::NPC, alt::NPC::type, k, fn);
}
inline FrameObject* first_npc_of(GameFrame& f, int k) {
  FrameObject* found = nullptr;
  each_npc_of(f, k, [&found](FrameObject& n) {
    if (found == nullptr) found = &n;
  });
  return found;
}

// The body's bob (the anchor's vertical offset) and the head at the attacks' move and turn rates.
inline void bob_body_and_steady_head(GameFrame& f, double bob) {
  each_of_kind(f, final_part::anchor, [bob](FrameObject& p) { value(p, alt::BossPart::FinalBoss::side) = bob; });
  each_of_kind(f, final_part::head, [](FrameObject& p) {
    value(p, alt::BossPart::FinalBoss::move_rate) = kAttackHeadRate;
    value(p, alt::BossPart::FinalBoss::turn_rate) = kAttackHeadTurn;
  });
}

// The hands' set-up of the states that work the left hand (6 and 7): every hand eases at 10 with
// no turn, offset or parent, and the left hand's trail starts.
inline constexpr double kLeftHandStatesRate = 10;
inline void ready_hands_for_the_left_hand(GameFrame& f) {
  namespace B = alt::BossPart::FinalBoss;
  each_hand(f, [](FrameObject& p) {
    value(p, B::move_rate) = kLeftHandStatesRate;
    value(p, B::turn_rate) = 0;
    value(p, B::angle_offset) = 0;
    value(p, B::parent_kind) = 0;
    if (value(p, B::side) == -1) value(p, B::trail_timer) = kHandTrailStart;
  });
}

// The state's end: the pose reset with an empty parameter list, then the next state.
inline void end_state(GameFrame& f, FinalBossState next) {
  f.params.count = 0;
  section10_animate_boss_parts(f);
  set_state(f, Key::wanim, next);
}

// Every part's colour (c, c, c), c the level clamped to 0..255, its alpha kept (states 8 and 11).
void grey_all_parts(GameFrame& f, double level);

// Fifteen pieces of floor debris thrown up along the arena floor, around "wcenter" + shift (the
// collapse's landing and the button masher's slam).
void spray_floor_debris(GameFrame& f, double shift);

// The debris a blow on the floor throws up (an effect's property list on layer "Back"): its gravity
// drawn first, then its direction; the caller draws the x offset after.
std::string debris_list();

// A hand's blow on the protagonist: an 8 x 8 hurt box at his middle, 10 damage (15 on the harder
// choice, story flag "dunmo_choice" 1).
void drop_hurt_box_on(GameFrame& f, FrameObject& mother);
// The same box with its own damage (the enemy controller's touch).
void drop_hurt_box(GameFrame& f, FrameObject& mother, double damage);

// The head turns to look at the target, at most 45 degrees either way (value 11).
void aim_head_at(GameFrame& f, const FrameObject& target);
// The left hand's slam, with the held orb's shot at the protagonist (states 6 and 7), and the held
// orb's shrinking (final_boss_hands.cpp).
void slam_left_hand(GameFrame& f);
void shrink_held_orb(GameFrame& f);
// A new orb of an effect kind (held or eye): at the top left, grown from nothing, behind the
// protagonist's sprite.
void new_orb(GameFrame& f, int kind);
// The left hand over the protagonist at half his distance from the centre (never past 32 right of
// it), trembling, in front of its layer (states 6 and 7).
void follow_player_with_left_hand(GameFrame& f, const FrameObject& box);

// The attack states (final_boss_attacks.cpp), the left hand's (final_boss_hands.cpp), the collapse.
void sweep_step(GameFrame& f, Hashtable& s);  // 1, the floor sweep
void eye_launch_step(GameFrame& f, Hashtable& s);  // 2, the eye launch
void floor_strike_step(GameFrame& f, Hashtable& s);  // 3, the floor strike
void double_slam_step(GameFrame& f, Hashtable& s);  // 4, the double slam
void grab_step(GameFrame& f, Hashtable& s);  // 6, the grab and the hanging hand
void hover_hand_step(GameFrame& f, Hashtable& s);  // 7, the hovering left hand
void collapse_step(GameFrame& f, Hashtable& s);  // 8, the collapse and the open mouth
void button_masher_step(GameFrame& f);  // 12, the button masher

}  // namespace final_boss_kit
