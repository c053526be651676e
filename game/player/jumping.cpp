// Jumping: the ground jump with its press buffer and the grace time after running off an edge,
// the hops of roulette type 4 and the buffered "killjump" request, the double jump that a stack
// slot item grants, the jump from a crouch and the drop through a thin platform.

#include "game/kit/function_groups.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// A press stays good for a jump while its hold time is below this (the update of the press and
// the six after it at 60 updates per second).
constexpr double kJumpBuffer = 7.5;
// The double jump listens a little longer.
constexpr double kDoubleJumpBuffer = 10;
constexpr double kRouletteHopping = 4;
// Jump speeds, in pixels per second (upwards is negative).
constexpr double kJumpSpeed = -750;
constexpr double kSwordAllyJumpSpeed = -450;
constexpr double kCarryAllyJumpSpeed = -430;
constexpr double kDoubleJumpSpeed = -650;
// The headroom test lifts the box this far; from a crouch by the crouched-away height more.
constexpr double kHeadroom = 8;
constexpr double kCrouchExtraHeadroom = 56;
// Ground this near under the feet refuses the double jump.
constexpr double kDoubleJumpClearance = 32;
// The crouch jump needs 64 pixels of headroom; its test stands one pixel below the feet.
constexpr double kCrouchJumpHeadroom = 64;
// A drop through a platform puts the feet 8 pixels into it and blocks ledge grabs for 50/60 s.
constexpr double kDropDepth = 8;
constexpr double kDropLedgeBlock = 50;
// A jump turns a slight up hold into this much, so the crouch group stands the protagonist up.
constexpr double kUpHold = -5;
// "hoproll" marks a jump press for the update after it.
constexpr double kHoproll = 0.75;
// The jumps' pitches: the jump (and the other characters' lighter jump), the double jump.
constexpr double kJumpPitch = 1.5;
constexpr double kDoubleJumpPitch = 1.25;

FrameObject& controls(GameFrame& f) { return control_state(f); }
double& hold_jump(GameFrame& f) { return value(controls(f), alt::ControlState::Play::hold_jump); }
double& hold_vertical(GameFrame& f) { return value(controls(f), alt::ControlState::hold_vertical); }
double& grace(GameFrame& f) { return value(player_arm(f), alt::PlayerArm::jump_grace); }

// The jump press (test_jump_press, mark_hoproll).
void test_jump_press(GameFrame& f, double& request) {
  Sprite& box = movement_box(f);
  if (Hashtable* scene = f.scene_variables()) {
    scene->set_double_if_absent_cached(HT_SLOT(), "hoproll", kHoproll);
    scene->set_double_cached(HT_SLOT(), "hoproll", kHoproll);
  }
  const double air = value(box, M::air);
  if (air == air_state::grounded || (air == air_state::falling && hold_vertical(f) <= 0 && grace(f) > 0)) request = 1;
  if (value(box, M::character) == player_character::shotgun_companion && air == air_state::grounded &&
      value(box, M::movestate) == movestate::crouch) {
    request = 0;
  }
  if (scene_has(f, HT_SLOT(), "lock_press")) request = 0;
}

// A buffered request that other groups leave ("killjump").
void take_killjump(GameFrame& f, double& request) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "killjump")) return;
  scene->remove("killjump");
  const double variant = global_number(f, global_value::platform_variant);
  if (value(movement_box(f), M::air) == air_state::grounded) request = 1;
  if (variant <= 0 && value(controls(f), alt::ControlState::hold_button_100) > 0) request = 1;
  if (variant > 0) request = 1;
}

void jump_sound_and_speed(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& speed2 = value(box, M::speed2);
  if (value(box, M::character) != player_character::sword_ally) {
    play_channel_sound_call(f, sound_id::jump, kJumpPitch, box.exact_x, 0, sound_channel::song_cue);
  } else {
    speed2 = kSwordAllyJumpSpeed;
    play_sound_call(f, sound_id::swing, kJumpPitch, box.exact_x, 0);
  }
  if (value(box, M::move1) == special_state::carry_ally) speed2 = kCarryAllyJumpSpeed;
  double& vertical = hold_vertical(f);
  if (vertical > kUpHold && vertical < 0) vertical = kUpHold;
}

void start_double_jump(GameFrame& f) {
  Sprite& box = movement_box(f);
  value(box, M::speed2) = kDoubleJumpSpeed;
  value(box, M::air) = air_state::rising;
  hold_jump(f) = kPressConsumed;
  if (Hashtable* scene = f.scene_variables()) scene->set_double_cached(HT_SLOT(), "dubjump", 1);
  play_sound_call(f, sound_id::swing, kDoubleJumpPitch, box.exact_x, 0);
  spawn_random_call(f, "Back", box.exact_x, box.exact_y - kDoubleJumpClearance, "#Value2,3");
  Sprite& t = tavik(f);
  t.set_animation("Flip");
  t.restart_animation();
}

void test_double_jump(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  scene->set_double_if_absent_cached(HT_SLOT(), "dubjump", 0);
  Sprite& box = movement_box(f);
  const double h = hold_jump(f);
  if (h >= frame_units() && h < kDoubleJumpBuffer && scene->get_number_cached(HT_SLOT(), "dubjump") == 0 &&
      hold_vertical(f) <= 0 && value(box, M::air) != air_state::grounded) {
    shift_frame_y(box, kDoubleJumpClearance);  // double_jump_if_airborne: no ground just below
    if (!overlaps_solid(f, box)) start_double_jump(f);
    shift_frame_y(box, -kDoubleJumpClearance);
  }
}

// crouch_jump_or_drop, with the box one pixel below its feet.
void crouch_jump_or_drop(GameFrame& f, bool headroom) {
  Sprite& box = movement_box(f);
  if (!overlaps_solid(f, box) && overlaps_platform(f, box)) {  // drop_through_platform
    shift_frame_y(box, kDropDepth);
    value(box, M::y) = box.exact_y;
    value(box, M::air) = air_state::rising;
    value(box, M::speed2) = 0;
    Sprite& t = tavik(f);
    value(t, alt::Tavik::hopdown) = value(box, M::y);
    value(t, alt::Tavik::dropledge) = kDropLedgeBlock;
  }
  if (headroom && value(box, M::character) == player_character::protagonist && overlaps_solid(f, box)) {
    value(box, M::speed2) = kJumpSpeed;
    hold_vertical(f) = kUpHold;
    play_sound_call(f, sound_id::jump, kJumpPitch, box.exact_x, 0, {group_id::Solids});
  }
  shift_frame_y(box, -1);
}

}  // namespace

void run_jump_requests(GameFrame& f) {
  Sprite& box = movement_box(f);
  double request = 0;
  if (roulette_type_is(f, kRouletteHopping) && value(box, M::air) == air_state::grounded && value(box, M::movestate) == movestate::normal) {
    request = 1;
    value(box, M::lockjump) = 1;  // the hops are never cut short
  }
  const double h = hold_jump(f);
  if (h >= frame_units() && h < kJumpBuffer) test_jump_press(f, request);
  take_killjump(f, request);
  if (request == 1) start_jump(f);
  if (value(box, M::character) == player_character::protagonist) {
    count_stack_slot_item_call(f, stack_slot_item::double_jump);
    run_double_jump_group(f);
  }
}

void start_jump(GameFrame& f) {
  Sprite& box = movement_box(f);
  const double extra = value(box, M::movestate) == movestate::crouch ? kCrouchExtraHeadroom : 0;
  shift_frame_y(box, -kHeadroom - extra);
  if (!overlaps_solid(f, box)) {
    value(box, M::speed2) = kJumpSpeed;
    value(box, M::jumped) = 1;
    hold_jump(f) = kPressConsumed;  // the held control is no new press
    value(box, M::air) = air_state::rising;
    jump_sound_and_speed(f);
  }
  shift_frame_y(box, kHeadroom + extra);
}

void run_double_jump_group(GameFrame& f) {
  // Only exactly one slot holding the item grants the double jump.
  if (global_number(f, global_value::scratch_state) == 1) test_double_jump(f);
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "dubjump") && value(movement_box(f), M::air) == air_state::grounded) {
    scene->set_double_cached(HT_SLOT(), "dubjump", 0);
  }
}

void run_crouch_jump(GameFrame& f) {
  Sprite& box = movement_box(f);
  double no_headroom = 0;
  shift_frame_y(box, -kCrouchJumpHeadroom);
  if (overlaps_solid(f, box)) no_headroom = 1;
  if (value(box, M::stop) == 0 && pressed_now(hold_jump(f))) {
    shift_frame_y(box, kCrouchJumpHeadroom + 1);
    crouch_jump_or_drop(f, no_headroom == 0);
  }
  set_frame_y(box, value(box, M::y));
}
