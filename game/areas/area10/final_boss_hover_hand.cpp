// The final boss's state 7, the hovering left hand: the right hand parks far to the right, the
// left hand hovers over the protagonist, following him at half the distance (never past 32 right
// of the centre), and slams down at 100 and every 60 after, the held orb firing at him at each
// slam. The state lasts 300 ticks, 150 in phase 3. Also the left hand's slam and the held orb's
// shot and shrinking, which the grab (state 6) shares.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace final_boss_kit {
namespace {

using namespace alt::BossPart::FinalBoss;
namespace E = alt::Effects;

constexpr double kHoverBodyBelow = 80, kAnchorBob = 60;
constexpr double kParkRight = 400, kSwayBelow = 80, kSway = 20;
// wanim_add times the state and wanim_var1 the slams, both in frame units. kShort and kEnd are
// read against the first, kFirstSlam and kSlamEvery against the second.
constexpr double kFirstSlam = 100, kSlamEvery = 60, kShort = 150, kEnd = 300, kFollow = 0.5, kMostRight = 32, kTremble = 5;
constexpr double kOrbCorner = 10, kSlamJump = 128, kSlamEase = 4, kShotWidth = 16;
constexpr double kSlamShake = 10, kShakeSpeed = 20, kShrink = -150, kReleased = 1000;

bool is_held_orb(const FrameObject& e) { return !e.is_destroyed() && value(e, E::type) == effect_kind::final_boss_held_orb; }

// The held orb's shot at the protagonist, 10 damage on the choice -1 and 15 on the choice 1;
// any other choice (absent reads 0) fires nothing.
void throw_orbs_at_player(GameFrame& f) {
  const double choice = story_number(f, HT_SLOT(), "dunmo_choice");
  if (choice != -1 && choice != 1) return;
  FrameObject* orb = nullptr;
  // Held orbs drop to width 16 at the slam even when no protagonist is found to aim at;
  // run_held_orbs then grows them back by 200 a second while E::resize is 0. The first one found
  // is the one that fires.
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
  const char* shot = choice == 1 ? "#Type,-5081,Animation,His Saturn,#MoveSpeed,400,#Death,160,#Damager,15,#MoveDir,"
                                 : "#Type,-5081,Animation,His Saturn,#MoveSpeed,400,#Death,160,#Damager,10,#MoveDir,";
  spawn_effect_call(f, "Sprites", orb->exact_x, orb->exact_y, std::string(shot) + number_to_string(aim), {type_id::BossPart, type_id::Effects});
}

// The sine starts a quarter turn back, so at wanim_sine 0 the hands are 80 - 20 = 60 below
// wcentery, swinging down to 100. The left hand's x is left for follow_player_with_left_hand to
// set.
void sway_hands(GameFrame& f, Hashtable& s) {
  const double cx = key(s, "wcenter"), y = key(s, "wcentery") + kSwayBelow + kSway * sin_deg(key(s, "wanim_sine") - 90);
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) == 1) {
      value(p, target_x) = cx + kParkRight;
      value(p, target_y) = y;
    }
    if (value(p, side) == -1) value(p, target_y) = y;
  });
}

}  // namespace

// Lifts the left hand's point by 128 without touching its target_y, then fires the orb. With no
// left hand there is no sound, shake or shot.
void slam_left_hand(GameFrame& f) {
  FrameObject* first = nullptr;
  each_hand(f, [&first](FrameObject& p) {
    if (value(p, side) != -1) return;
    if (first == nullptr) first = &p;
    value(p, point_y) -= kSlamJump;
    value(p, move_rate) = kSlamEase;
  });
  if (first == nullptr) return;
  play_sound_call(f, sound_id::energy_shot, 1.8, first->exact_x, 0, {type_id::BossPart});
  play_sound_call(f, sound_id::dash_start, 0.75, first->exact_x, 0, {type_id::BossPart});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::shake) = kSlamShake;
  value(scroll, alt::Scroll::shakevel) = kShakeSpeed;
  throw_orbs_at_player(f);
}

void follow_player_with_left_hand(GameFrame& f, Hashtable& s, const FrameObject& box) {
  const double cx = key(s, "wcenter");
  each_hand(f, [&](FrameObject& p) {
    if (value(p, side) != -1) return;
    // Worked from the centre: 300 left gives -150, 40 right gives 20, 400 right gives 200 and is
    // cut to 32. The outer max keeps the target from going below scene x 0.
    value(p, target_x) = std::max(0.0, std::min(cx + (box.exact_x - cx) * kFollow, cx + kMostRight));
    // A fresh whole number from -5 to 5 on each call makes the hand tremble.
    value(p, angle_offset) = random_int(trunc_i32(2 * kTremble + 1)) - kTremble;
    p.move_to_front();
    value(p, trail_timer) = 0;
  });
}

// The orb is made with no width near the scene's corner; the projectile pass moves it into place
// and grows it.
void new_orb(GameFrame& f, int kind) {
  Sprite& orb = new_sprite(f, type_id::Effects, kOrbCorner, kOrbCorner, level_layer::sprites);
  value(orb, E::type) = kind;
  orb.set_width(0);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) orb.move_behind(*tavik);
}

// A resize other than 0 also stops grow from widening the orb and run_held_orbs from sparking it,
// so nothing works against the shrinking.
void shrink_held_orb(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_held_orb(e)) value(e, E::resize) = kShrink;
  });
}

void hover_hand_step(GameFrame& f, Hashtable& s) {
  add(s, "wanim_sine", (key(s, "wanim_var2") * kHandSwayFaster + kHandSwayRate) * dt());
  // A zero clock marks the first step. The clock has to be advanced after this test, or the orb
  // would not be made.
  if (key(s, "wanim_add") == 0) {
    set(s, "wbodx", key(s, "wcenter"));
    set(s, "wbody", key(s, "wcentery") + kHoverBodyBelow);
    ready_hands_for_the_left_hand(f);
    new_orb(f, effect_kind::final_boss_held_orb);
  }
  add(s, "wanim_add", frame_units());
  add(s, "wanim_var1", frame_units());
  const double sine = key(s, "wanim_sine");
  bob_body_and_steady_head(f, kAnchorBob * sin_deg(sine));
  sway_hands(f, s);
  FrameObject* box = first_of(f, type_id::Mother);
  if (key(s, "wanim_add") < kReleased && box != nullptr) {
    each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, turn_rate) = kAttackHeadTurn; });
    aim_head_at(f, *box);
    follow_player_with_left_hand(f, s, *box);
  }
  if (key(s, "wanim_var1") >= kFirstSlam && key(s, "wanim_add") < kReleased) {
    // Subtracting 60 rather than clearing keeps any overshoot: 100 falls to 40 and needs 60 more,
    // giving slams at 160, 220 and 280.
    add(s, "wanim_var1", -kSlamEvery);
    slam_left_hand(f);
  }
  // Moving the clock to 300 lets phase 3 end through the same branch below, so the orb is told to
  // shrink there too.
  if (key(s, "wanim_add") >= kShort && key(s, "wphase") == as_number(FinalBossPhase::last)) set(s, "wanim_add", kEnd);
  if (key(s, "wanim_add") >= kEnd) {
    end_state(f, s, FinalBossState::idle);
    shrink_held_orb(f);
  }
}

}  // namespace final_boss_kit
