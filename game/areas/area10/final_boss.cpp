// The final boss: its pass while its group flag (level_flag::final_boss) is set (skip, set-up,
// slimes, stage opening, attack cycle, developer keys, states, camera, body, smoke, trails and
// bar), the pose reset its states call, the set-up and the skip, its own states (the idle hover,
// the planting, the openings and the rise into the last phase) and the ordered run of all states.

#include <SDL_keycode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/common/boss_health_bar.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "game/objects/story_flag_names.h"
#include "game/world/world.h"
#include "runtime/platform/keys.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_boss_kit {

// Each row ties a Key to the text its value is stored under among the scene's variables. The "me-"
// texts have a hyphen where the enumerator has an underscore. Scripts and the room's cues use the
// plain texts, so a text changed here alone would part the fight from them.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::wanim_sine, "wanim_sine"},
    {Key::wanim_add, "wanim_add"},
    {Key::wanim_var1, "wanim_var1"},
    {Key::wanim_var2, "wanim_var2"},
    {Key::wanim_var3, "wanim_var3"},
    {Key::wanim_lerp, "wanim_lerp"},
    {Key::wanim_lerpx, "wanim_lerpx"},
    {Key::wanim_lerpy, "wanim_lerpy"},
    {Key::wbody, "wbody"},
    {Key::wanim, "wanim"},
    {Key::wbodx, "wbodx"},
    {Key::wscroll, "wscroll"},
    {Key::wphase, "wphase"},
    {Key::wb, "wb"},
    {Key::wb3, "wb3"},
    {Key::wshakes, "wshakes"},
    {Key::wstart, "wstart"},
    {Key::wcenter, "wcenter"},
    {Key::wcentery, "wcentery"},
    {Key::wred, "wred"},
    {Key::wfloor, "wfloor"},
    {Key::whand, "whand"},
    {Key::worder4, "worder4"},
    {Key::wskipped, "wskipped"},
    {Key::wb2, "wb2"},
    {Key::cocktavik, "cocktavik"},
    {Key::buttonmasher, "buttonmasher"},
    {Key::wslime, "wslime"},
    {Key::worder3, "worder3"},
    {Key::from_x, "from_x"},
    {Key::from_y, "from_y"},
    {Key::from_a, "from_a"},
    {Key::bossmax, "bossmax"},
    {Key::preventing_finalskip, "preventing_finalskip"},
    {Key::seeeed, "seeeed"},
    {Key::whangx, "whangx"},
    {Key::whangy, "whangy"},
    {Key::buttonmasher2, "buttonmasher2"},
    {Key::anim_faster, "anim_faster"},
    {Key::anim_sine2, "anim_sine2"},
    {Key::anim_idle, "anim_idle"},
    {Key::anim, "anim"},
    {Key::anim_lerp, "anim_lerp"},
    {Key::anim_add, "anim_add"},
    {Key::anim_sine, "anim_sine"},
    {Key::decompression, "decompression"},
    {Key::me_bodx, "me-bodx"},
    {Key::me_body, "me-body"},
    {Key::me_body2, "me-body2"},
    {Key::me_handx, "me-handx"},
    {Key::me_handy, "me-handy"},
    {Key::me_start, "me-start"},
    {Key::me_center, "me-center"},
    {Key::me_bodx2, "me-bodx2"},
    {Key::from_xr, "from_xr"},
    {Key::from_yr, "from_yr"},
    {Key::from_xl, "from_xl"},
    {Key::from_yl, "from_yl"},
    {Key::anim_new, "anim_new"},
    {Key::anim_val, "anim_val"},
    {Key::digital, "digital"},
    {Key::digital2, "digital2"},
    {Key::digital3, "digital3"},
    {Key::digitalrate, "digitalrate"},
    {Key::digisounds, "digisounds"},
    {Key::worder, "worder"},
    {Key::worder2, "worder2"},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }

}  // namespace final_boss_kit

using final_boss_kit::AttackRequest;
using final_boss_kit::AttackStage;
using final_boss_kit::Key;
using namespace fight_keys::verbs;

namespace {

using namespace alt::BossPart::FinalBoss;

// The arm roots (the hands' role) follow the head after a reset.
constexpr double kMoveRate = 25, kTurnRate = 8;
// The arm roots' height: a bob of 48 pixels on the animation's sine, 160 below the body's key.
constexpr double kBob = 48, kBelowBody = 160;
// The pieces' pose frames: one on frame 13 hides in front of the boss; one on 14 shows again as 12.
constexpr int kHiddenFrame = 13, kReturningFrame = 14, kShownFrame = 12;

// The role, not the kind, decides: build_arm_root gives it to the two roots and to both twins, so
// a loop over the arm roots reaches the hidden twins as well.
bool arm_root(FrameObject& o) { return value(o, role) == final_role::hand; }
// The two roots leave a trail (the right twin, between them by kind, does not).
bool leaves_trail(FrameObject& o) {
  const double k = value(o, kind);
  return k >= final_part::right_root && k <= final_part::left_root && k != final_part::right_twin;
}

}  // namespace

// The form other code calls to reset the pose: it does nothing unless the section and the boss's
// group are running. Callers clear the parameter count first and write their new state afterwards.
void section10_animate_boss_parts(GameFrame& f) {
  if (section_group_runs(f, finale_section_on(f), level_flag::final_boss)) reset_final_boss_pose(f);
}

// Zeroes the clock and working values a state counts with and gives the parts back their usual
// rates, parents and layers. "wanim" is left alone, so the caller picks the next state. The loops
// marked keep start from the current selection, so the caller must not leave the parts narrowed.
void reset_final_boss_pose(GameFrame& f) {
  for (Key k : {Key::wanim_add, Key::wanim_var1, Key::wanim_var2, Key::wanim_var3, Key::wanim_sine, Key::wanim_lerp,
                Key::wanim_lerpx, Key::wanim_lerpy}) {
    set(f, k, 0);
  }
  const int part = type_id::BossPart;
  // On the anchor, side is no mirror sign: idle_step stores the body's bob there, up to 40 either
  // way. Without the zero, the last bob of the hover would carry over into the next state.
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return value(o, kind) == final_part::anchor; },
      [](FrameObject& o) {
        value(o, section_fraction) = 0;
        value(o, side) = 0;
      });
  // States change these rates as they go, some of them down to 0, and do not put them back; this
  // is where the usual 25 and 8 return.
  for_each_instance(f, part, [](FrameObject& o) {
    value(o, move_rate) = kMoveRate;
    value(o, turn_rate) = kTurnRate;
    value(o, angle_term_b) = 0;
  });
  for_each_where(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& o) {
        return value(o, alt::Gadget::kind) == gadget_kind::pulley && value(o, alt::Gadget::GrabPoint::grab_point) == 1;
      },
      [](FrameObject& o) { o.destroy(); });
  // A planting cut short leaves its marker standing. Left there, the next planting would find it
  // and spray debris at it besides its own.
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::NPC::type) == npc_kind::marker_41; },
      [](FrameObject& o) { o.destroy(); });
  // The planting and the first opening set the roots' parent to 0 so that they go by their own
  // targets; here they hang from the head again.
  for_each_where(f, part, SelectionStart::keep, arm_root, [](FrameObject& o) { value(o, parent_kind) = final_part::head; });
  // Read after the zeroing above, so the sine is 0 here. The bob is then 48 * sin(180) for side 1
  // and 48 * sin(0) for side -1, which is 0 for both: with the body at 976, the roots aim at 1136.
  const double wanim_sine = get(f, Key::wanim_sine);
  const double wbody = get(f, Key::wbody);
  for_each_where(f, part, SelectionStart::keep, arm_root, [&](FrameObject& o) {
    value(o, target_y) = kBob * sin_deg(2 * wanim_sine + 90 + 90 * value(o, side)) + wbody + kBelowBody;
    value(o, angle_offset) = 0;
    value(o, trail_timer) = 0;
  });
  // A root on frame 13 is left out because the next step sends it to the front layer; the others
  // go back behind the boss.
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return arm_root(o) && sprite_of(o).get_frame() != kHiddenFrame; },
      [](FrameObject& o) { o.set_layer(level_layer::back); });
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).get_frame() == kHiddenFrame; },
      [](FrameObject& o) {
        // The layer is changed before move_to_front, so that the piece is put ahead of what stands
        // in its new layer.
        o.set_visible(false);
        o.set_layer(level_layer::front);
        o.move_to_front();
      });
  // Frame 14 is a request that is used up here: the piece becomes visible on frame 12, and the
  // next reset finds nothing left to do for it.
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).get_frame() == kReturningFrame; },
      [](FrameObject& o) {
        o.set_visible(true);
        sprite_of(o).force_frame(kShownFrame);
      });
  for_each_where(
      f, part, SelectionStart::keep, leaves_trail, [](FrameObject& o) { value(o, trail_timer) = 0; });
}

// --- the fight's pass ---

namespace {

namespace NPC = alt::NPC;

// The arena's left wall, closed when the stage opens.
constexpr double kLeftWallX = 464, kLeftWallY = 720, kLeftWallWidth = 64, kLeftWallHeight = 720, kLeftWallId = 70;
// The boss bar's kind.
constexpr double kBarKind = 3;
// The head trembles by 2 degrees through the last phase.
constexpr double kLastPhaseShakes = 2;
// The body's smoke in the last phase: every half second, over 320 by 388 pixels of the body.
constexpr double kSmokePeriod = 0.5, kSmokeWidth = 320, kSmokeHeight = 388, kSmokeLeft = 160, kSmokeBelow = 128;
constexpr double kSmokeRise = 50, kSmokeRiseSpread = 50, kSmokeDirection = -90, kSmokeAnimSpeed = 8;
constexpr uint8_t kSmokeAlpha = 102;
constexpr double kFullCircle = kFullTurn;

// The developer's keys: a digit puts the boss into a state.
struct DebugKey {
  int key;
  FinalBossState state;
};
// The two openings, the collapse and the button masher have no digit.
constexpr DebugKey kDebugKeys[] = {
    {SDLK_1, FinalBossState::idle},       {SDLK_2, FinalBossState::sweep},     {SDLK_3, FinalBossState::eye_launch},
    {SDLK_4, FinalBossState::floor_strike}, {SDLK_5, FinalBossState::double_slam}, {SDLK_6, FinalBossState::planting},
    {SDLK_7, FinalBossState::grab},       {SDLK_8, FinalBossState::hover_hand}, {SDLK_9, FinalBossState::last_rise},
};

// The reset has to come first: it zeroes the clock, so the new state starts from its entry branch.
// If the group is not running the reset does nothing, yet the state is still written.
void animate_then_set_state(GameFrame& f, FinalBossState s) {
  f.params.count = 0;
  section10_animate_boss_parts(f);
  set_state(f, Key::wanim, s);
}

// With the body at (x, y) a puff appears from x - 160 to x + 159 across and from y + 128 up to y -
// 259. Its speed is drawn from 50 to 99.
void emit_last_phase_smoke(GameFrame& f) {
  const int r1 = random_int(trunc_i32(kSmokeHeight));
  const int r2 = random_int(trunc_i32(kSmokeWidth));
  const double x = get(f, Key::wbodx) - kSmokeLeft + r2;
  const double y = get(f, Key::wbody) + kSmokeBelow - r1;
  Sprite* puff = make_effect(f, trunc_i32(x), trunc_i32(y), level_layer::back);
  puff->set_animation("Smoke 2");
  puff->set_animation_speed(trunc_i32(kSmokeAnimSpeed));
  value(*puff, alt::Effects::movedir) = kSmokeDirection;
  value(*puff, alt::Effects::movespeed) = kSmokeRise + random_int(trunc_i32(kSmokeRiseSpread));
  puff->color.a = kSmokeAlpha;
}

}  // namespace

// Closes the arena and starts the camera, the phase and the attack cycle by making their keys.
// Once "skiptophase3" is in the story the health bar is left out, but the keys and the wall are
// still made.
void open_final_battle_stage(GameFrame& f) {
  if (!section_group_runs(f, finale_section_on(f), level_flag::final_boss)) return;
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  if (!story_has(f, HT_SLOT(), "skiptophase3")) {
    // Built with a maximum of 0: the bar's update fixes "bossmax" from the receiver on its first
    // pass (a fill over a maximum of 0 is drawn empty, never divided by it).
    const int32_t count = f.params.count;
    show_boss_health_bar_call(f, kBarKind, 0);
    // The bar's call is made in the middle of an event function, so the count its caller passed is
    // put back once it is done.
    f.params.count = count;
  }
  insert(f, Key::wscroll, 0);
  insert(f, Key::wphase, as_number(FinalBossPhase::attacks));
  // The presence of "wb" does two jobs: run_final_boss_group runs the attack cycle while it
  // exists, and does not open the stage a second time.
  insert(f, Key::wb, as_number(AttackStage::opening_wait));
  insert(f, Key::wb3, as_number(AttackRequest::none));
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, kLeftWallX, kLeftWallY, level_layer::collisions);
  value(wall, alt::ObstacleBox::wall_id) = kLeftWallId;
  value(wall, alt::ObstacleBox::home_x) = wall.exact_x;
  value(wall, alt::ObstacleBox::home_y) = wall.exact_y;
  wall.set_width(static_cast<float>(kLeftWallWidth));
  wall.set_height(static_cast<float>(kLeftWallHeight));
}

// Rows are tried one after another without stopping, so if two digits are pressed in one pass, the
// later row's state is the one that stays.
void apply_final_boss_debug_keys(GameFrame& f) {
  for (const DebugKey& k : kDebugKeys) {
    if (is_key_pressed(k.key)) animate_then_set_state(f, k.state);
  }
}

// One pass of the fight, steered mostly by which keys exist: "wstart" means set up, "wb2" without
// "wb" means the stage may open, "wb" runs the attacks, "wslime" the slimes and "wscroll" the
// camera. The body is updated after the states, so it follows the targets they wrote in this same
// pass.
void run_final_boss_group(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  // Read afresh at each use, because the skip, the developer's keys and the states can all change
  // "wanim" within the pass.
  const auto wanim = [&f] { return get(f, Key::wanim); };
  const double collapse = as_number(FinalBossState::collapse), last_rise = as_number(FinalBossState::last_rise);
  // The skip runs once per fight: its marker "wskipped" stops a second run, which would bring
  // another R_Oduzereze and another Demo 666.
  if (story_has(f, HT_SLOT(), "skiptophase3") && has(f, Key::wstart) && wanim() != collapse && wanim() != last_rise &&
      !has(f, Key::cocktavik) && !has(f, Key::wskipped)) {
    f.params.count = 0;
    // The reset stands ahead of the skip because it zeroes "wanim_add"; after it, the collapse
    // would lose the clock value of 795 that the skip gives it.
    section10_animate_boss_parts(f);
    f.params.count = 0;
    open_final_battle_stage(f);
    set(f, Key::wanim, collapse);
    // Runs last of the three, since it replaces the phase and the attack stage that opening the
    // stage has just written.
    skip_to_final_phase(f);
  }
  // The set-up comes after the skip's test, which asks for "wstart". On a new attempt the first
  // pass therefore builds the body, and the skip can follow on the next one.
  if (!has(f, Key::wstart)) init_final_boss_fight(f);
  if (has(f, Key::wslime)) run_final_boss_slime_spawner(f);
  // first_opening_step may make "wb2" further down, when the states run; the stage then opens here
  // on the following pass.
  if (has(f, Key::wstart) && has(f, Key::wb2) && !has(f, Key::wb)) {
    f.params.count = 0;
    open_final_battle_stage(f);
  }
  if (has(f, Key::wb)) run_final_boss_attack_cycle(f);
  // Digits count in debug mode with the left Shift held and the right Ctrl not held.
  if (global_number(f, global_value::debug_mode) == 1 && is_key_down(SDLK_LSHIFT) && !is_key_down(SDLK_RCTRL)) {
    apply_final_boss_debug_keys(f);
  }
  if (has(f, Key::wstart)) run_final_boss_states(f);
  if (has(f, Key::wscroll) && !story_has(f, HT_SLOT(), "skiptophase3") && !has(f, Key::cocktavik) &&
      value(*first_of(f, type_id::Mother), alt::Mother::cutscene) != 1) {
    update_final_boss_camera(f);
  }
  // Taken after the states have run, so the pass in which the rise writes the last phase already
  // counts as part of it.
  const double phase = get(f, Key::wphase);
  const bool last = phase == as_number(FinalBossPhase::last);
  // The rise writes a smaller tremor of its own into "wshakes", which this fixed 2 would
  // overwrite; the button masher is left out as well.
  if (last && wanim() != last_rise && wanim() != as_number(FinalBossState::button_masher)) {
    set(f, Key::wshakes, kLastPhaseShakes);
  }
  global_number(f, global_value::scratch_counter) = 3;
  update_final_boss_body(f);
  run_final_boss_projectiles(f);
  // The smoke's clock moves on at every half-second mark, made or not.
  if (f.state<Area10State>().boss_smoke.due(f.total_time, kSmokePeriod) && last && wanim() != last_rise) {
    emit_last_phase_smoke(f);
  }
  with_kept(f, type_id::BossPart, SelectionStart::keep, leaves_trail, [&f](InstanceList&) { emit_final_boss_trails(f); });
  // The rider's key turns off the updates of the boss's bar, and of the camera above, for as long
  // as it exists.
  if (!has(f, Key::cocktavik)) {
    with_kept(
        f, type_id::HudPiece, SelectionStart::keep,
        is_boss_bar_piece,
        [&f](InstanceList&) {
          global_number(f, global_value::scratch_counter) = 0;
          global_number(f, global_value::scratch_angle) = 0;
          update_final_boss_health_bar(f);
        });
  }
}

// The final boss's set-up: the fight's keys, the opening state, the damage receiver and the 36
// parts of the body (all frames of "Plenmaw 2"), built once per fight; and the skip straight to
// the last phase on a new attempt after that phase was once reached.
namespace {

using namespace alt::BossPart::FinalBoss;
namespace NPC = alt::NPC;

// Where every part is first made, and the hit point.
constexpr double kPartX = 1280, kPartY = 360, kHitPointX = 3000;
// The arena: its centre, its floor.
constexpr double kCentreX = 1280, kCentreY = 912, kFloor = 1328, kBodyBelowCentre = 64;
// The body's frames of "Plenmaw 2".
constexpr int kChestFrame = 4, kPieceFrame = 5, kNeckFrame = 6, kHeadFrame = 7, kLowerArmFrame = 8, kUpperArmFrame = 10;
constexpr int kRootFrame = 12, kTwinFrame = 13, kAnchorFrame = 8, kLostHandFrame = 15;
constexpr int kLowerSegments = 5, kUpperSegments = 6;
// The arm roots hang 480 from the head, at 22.5 degrees on the right and 157.5 on the left.
constexpr double kRootDistance = 480, kRightRootDirection = 22.5, kLeftRootDirection = 157.5;
// The receiver: 80 by 80, 2400 health, taking hits as its lists say.
constexpr double kReceiverSize = 80, kReceiverHealth = 2400;
constexpr int kReceiverFrame = 2;
constexpr double kReceiverQuads = 30;
// The RoomProps of the arena's animation "10" at frame 92 go to the far layer.
constexpr int kFarPropFrame = 92;
// The skip: the body 420 below the centre, the state clock at 795, the hand lost, phase 2.
constexpr double kSkipBodyBelow = 420, kSkipClock = 795, kLostHand = 101, kSkipStage = 5, kLastPhaseTilt = 22;
constexpr double kSkipX = 1280, kSkipY = 10, kSkipDemoId = 666;

Sprite& new_part(GameFrame& f, int kind_number) {
  Sprite& p = new_sprite(f, type_id::BossPart, kPartX, kPartY, level_layer::back);
  p.set_animation("Plenmaw 2");
  value(p, kind) = kind_number;
  return p;
}

// A negative width flips the picture left to right. A second call would flip it back, so it is
// used once for each left-hand piece.
void mirror(Sprite& p) { p.set_width(static_cast<float>(-p.get_width())); }

// One arm section: `count` segments alternating two frames, each at its share of the section.
void build_arm(GameFrame& f, int kind_number, int count, int first_frame, double side_sign, int role_number) {
  for (int i = 1; i <= count; ++i) {
    Sprite& s = new_part(f, kind_number);
    s.force_frame(first_frame + (i - 1) % 2);
    // Counting from 1 leaves no segment at share 0 and puts the last one at the section's end:
    // five segments get 0.2, 0.4, 0.6, 0.8 and 1.0, on frames 8, 9, 8, 9, 8 in a lower arm.
    value(s, section_fraction) = static_cast<float>(i) / static_cast<float>(count);
    value(s, side) = side_sign;
    if (side_sign < 0) mirror(s);
    value(s, role) = role_number;
  }
}

// Sets up a root or its twin. The left direction mirrors the right one, 157.5 being 180 - 22.5.
// Both kinds share role, distance and parent, so they hang from the same point; the twin differs
// in frame, layer and visibility.
void build_arm_root(Sprite& p, int kind_number) {
  const bool right = kind_number == final_part::right_root || kind_number == final_part::right_twin;
  const bool twin = kind_number == final_part::right_twin || kind_number == final_part::left_twin;
  p.force_frame(kRootFrame);
  value(p, side) = right ? 1 : -1;
  value(p, role) = final_role::hand;
  value(p, distance) = kRootDistance;
  value(p, direction) = right ? kRightRootDirection : kLeftRootDirection;
  if (!right) mirror(p);
  value(p, parent_kind) = final_part::head;
  if (twin) {
    // The twin's frame is the one reset_final_boss_pose treats as hidden (13), so a twin left on
    // it stays invisible and in front through each reset.
    p.force_frame(kTwinFrame);
    p.set_layer(level_layer::front);
    p.set_visible(false);
  }
}

// The head brings two more objects: the eyes, a Gadget that start_rider_fight later removes, and
// the hit point, a part hung from the head.
void build_head(GameFrame& f, Sprite& head) {
  head.force_frame(kHeadFrame);
  value(head, parent_kind) = final_part::anchor;
  Sprite& eyes = new_sprite(f, type_id::Gadget, 0, 0, level_layer::back);
  eyes.set_animation("Plenmaw Eyes");
  value(eyes, alt::Gadget::kind) = gadget_kind::final_boss_eyes;
  // This is the hit point that stays. The set-up loop also makes one when it comes to that kind,
  // and build_final_boss_part destroys that one, so the boss does not get two.
  Sprite& hit = new_part(f, final_part::hit_point);
  hit.set_x(trunc_i32(kHitPointX));
  hit.set_animation("Plenmaw Hitpoint");
  hit.restart_animation();
  value(hit, parent_kind) = final_part::head;
  value(hit, move_rate) = 0;
  value(hit, turn_rate) = 0;
}

// The part just made for kind `k`: its frame, values, layer; the arms replace it by their rows.
void build_final_boss_part(GameFrame& f, Sprite& p, int k) {
  // Kinds without a case keep what new_part gave them. The parents set here form a chain: chest
  // and side pieces hang from the neck, the neck from the head, the head from the anchor.
  switch (k) {
    case final_part::far_layer:
    case final_part::middle_layer:
    case final_part::near_layer:
      // For these three layers the kind's number is also the frame's number.
      p.force_frame(k);
      if (k == final_part::near_layer) {
        // The near layer stays in the boss's own layer, behind whatever stands there; the other
        // two move to the far layer.
        p.move_to_back();
        break;
      }
      p.set_layer(level_layer::far);
      if (k == final_part::far_layer) {
        FrameObject* haze = first_of_kind(f, type_id::HazeLayer, alt::HazeLayer::first_haze, 0);
        // Only the farthest picture goes behind the haze; in a room without haze it keeps its
        // place in the far layer.
        if (haze != nullptr) p.move_behind(*haze);
      }
      break;
    case final_part::chest:
      p.force_frame(kChestFrame);
      value(p, parent_kind) = final_part::neck;
      break;
    case final_part::right_piece:
    case final_part::left_piece:
      p.force_frame(kPieceFrame);
      value(p, side) = k == final_part::right_piece ? 1 : -1;
      value(p, parent_kind) = final_part::neck;
      if (k == final_part::left_piece) mirror(p);
      break;
    case final_part::right_lower_arm:
    case final_part::left_lower_arm:
      // The part made for this kind is thrown away, because an arm section is a row of segments
      // that build_arm creates itself.
      p.destroy();
      build_arm(f, k, kLowerSegments, kLowerArmFrame, k == final_part::right_lower_arm ? 1 : -1, final_role::lower_arm);
      break;
    case final_part::neck:
      p.force_frame(kNeckFrame);
      value(p, parent_kind) = final_part::head;
      break;
    case final_part::head: build_head(f, p); break;
    case final_part::right_upper_arm:
    case final_part::left_upper_arm:
      p.destroy();
      build_arm(f, k, kUpperSegments, kUpperArmFrame, k == final_part::right_upper_arm ? 1 : -1, final_role::upper_arm);
      break;
    case final_part::right_root:
    case final_part::right_twin:
    case final_part::left_root:
    case final_part::left_twin: build_arm_root(p, k); break;
    case final_part::hit_point: p.destroy(); break;  // made with the head
    case final_part::anchor:
      p.force_frame(kAnchorFrame);
      // The anchor is not drawn. It serves as the head's parent and holds the hover's bob.
      p.set_visible(false);
      break;
    default: break;
  }
}

// Makes the NPC that carries the boss's health, apart from the parts that are drawn. Its size goes
// both into the NPC's values and into the sprite, so the two have to change together. It starts
// with enabled at 0.
void create_final_boss_receiver(GameFrame& f) {
  Sprite& r = new_sprite(f, type_id::NPC, 0, 0, level_layer::collisions);
  r.force_frame(kReceiverFrame);
  value(r, NPC::type) = npc_kind::final_boss_receiver;
  value(r, NPC::width) = kReceiverSize;
  value(r, NPC::height) = kReceiverSize;
  r.set_width(static_cast<float>(kReceiverSize));
  r.set_height(static_cast<float>(kReceiverSize));
  value(r, NPC::maxhealth) = kReceiverHealth;
  value(r, NPC::health) = kReceiverHealth;
  value(r, NPC::vulnerable) = 1;
  value(r, NPC::enabled) = 0;
  value(r, NPC::stompable) = 0;
  value(r, NPC::deathstyle) = 1;
  value(r, NPC::seeme) = 1;
  value(r, NPC::drop) = 0;
  value(r, NPC::quads) = kReceiverQuads;
  value(r, NPC::usurper) = 0;
  text(r, NPC::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
  text(r, NPC::weakmulti) = "0,-0.4,0,0,0,0,0,0,0,0,-0.35";
}

void init_final_boss_state(GameFrame& f) {
  // The state begins as none, which has no row among the steps, so a fight whose progress matches
  // neither test below stands still until something else writes "wanim".
  insert(f, Key::wanim, as_number(FinalBossState::none));
  for (Key key : {Key::wanim_add, Key::wanim_var1, Key::wanim_var2, Key::wanim_var3, Key::wanim_sine, Key::wanim_lerp,
                  Key::wanim_lerpx, Key::wanim_lerpy}) {
    insert(f, key, 0);
  }
  const double progress = story_number(f, HT_SLOT(), story_flag::final_battle);
  // Progress of 1 or less gives the first opening and exactly 2 the later one. A progress of 3
  // picks neither and leaves the state at none.
  if (progress <= 1) set_state(f, Key::wanim, FinalBossState::first_opening);
  if (progress == 2) set_state(f, Key::wanim, FinalBossState::later_opening);
  create_final_boss_receiver(f);
}

}  // namespace

// Builds the fight from nothing: leftover parts go first, then come the keys, the opening state
// with its receiver, and the parts. It relies on a Tavik being in the room. "wstart" keeps
// run_final_boss_group from calling it again on the next pass.
void init_final_boss_fight(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
  insert(f, Key::wstart, 0);
  insert(f, Key::wcenter, kCentreX);
  insert(f, Key::wcentery, kCentreY);
  insert(f, Key::wscroll, 0);
  insert(f, Key::wred, kOpaque);
  insert(f, Key::wfloor, kFloor);
  insert(f, Key::whand, 0);
  // The body's place is read back from the centre's keys, so those have to be made first. The body
  // starts at (1280, 976), since 912 + 64 is 976.
  insert(f, Key::wbodx, get(f, Key::wcenter));
  insert(f, Key::wbody, get(f, Key::wcentery) + kBodyBelowCentre);
  for (Key key : {Key::from_x, Key::from_y, Key::from_xr, Key::from_yr, Key::from_xl, Key::from_yl, Key::from_a,
                  Key::whangx, Key::whangy, Key::wshakes, Key::worder3}) {
    insert(f, key, 0);
  }
  fight_keys::insert_text(f, Key::worder, "0,1,2,3,5");
  fight_keys::insert_text(f, Key::worder2, "0,1,2,5");
  // Counted from the text of "worder2", so it must come after that text is written, and it follows
  // the list if the list is changed.
  insert(f, Key::worder4, count_tokens_default(fight_keys::text(f, Key::worder2)));
  // A new fight may take the skip again.
  remove(f, Key::wskipped);
  init_final_boss_state(f);
  double k = 0;
  for (int i = 0; i < final_part::kCount; ++i) {
    // Raised before use, so the kinds run from 1 to kCount and not from 0.
    k += 1;
    Sprite& p = new_part(f, trunc_i32(k));
    build_final_boss_part(f, p, trunc_i32(k));
  }
  for_each_instance(f, type_id::RoomProp, [](FrameObject& o) {
    Sprite& prop = sprite_of(o);
    if (prop.animation_is("10") && prop.get_frame() == kFarPropFrame) prop.set_layer(level_layer::far);
  });
}

// With "wstart" gone, the next pass of a running group sets the fight up anew. Keys outside this
// list stay, among them "cocktavik", "buttonmasher" and "wb2"'s neighbours from the hands' states,
// such as "anim".
void clear_final_boss_keys(GameFrame& f) {
  for (Key key : {Key::wstart, Key::wanim, Key::wanim_add, Key::wanim_var1, Key::wanim_var2, Key::wanim_var3,
                  Key::wanim_sine, Key::wanim_lerp, Key::wanim_lerpx, Key::wanim_lerpy, Key::wphase, Key::wb,
                  Key::wb2, Key::wb3, Key::wscroll, Key::wshakes, Key::wslime, Key::wcenter, Key::wcentery,
                  Key::wfloor, Key::wbodx, Key::wbody, Key::wred, Key::whand, Key::whangx, Key::whangy,
                  Key::from_x, Key::from_y, Key::from_a, Key::from_xr, Key::from_yr, Key::from_xl,
                  Key::from_yl, Key::worder, Key::worder2, Key::worder3, Key::worder4, Key::bossmax,
                  Key::wskipped}) {
    remove(f, key);
  }
}

// Puts the fight where the collapse is about to leave it, without playing what came before. It
// writes the keys, then the camera and the protagonist, then the rider's display and actor, then
// the parts. The room must have its ViewAnchor, Scroll and Mother.
void skip_to_final_phase(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  insert(f, Key::wskipped, 1);
  set(f, Key::wb, kSkipStage);
  insert(f, Key::wb2, 0);
  set(f, Key::wanim_add, kSkipClock);
  set(f, Key::wbody, get(f, Key::wcentery) + kSkipBodyBelow);
  set(f, Key::whand, kLostHand);
  // The set-up put the body at 976; here its key goes to 912 + 420 = 1332. "whand" becomes 101,
  // which prepare_planting_hands reads as a lost hand because it is 100 or more.
  set_state(f, Key::wphase, FinalBossPhase::late);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    value(p, move_rate) = 0;
    value(p, turn_rate) = 0;
  });
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  value(scroll, alt::Scroll::skiproom) = 1;
  value(scroll, alt::Scroll::forcex) = kSkipX;
  FrameObject& mother = *first_of(f, type_id::Mother);
  // The protagonist is set down at the arena's centre on its floor, (1280, 1328) with the keys the
  // set-up wrote.
  value(mother, alt::Mother::x) = get(f, Key::wcenter);
  value(mother, alt::Mother::y) = get(f, Key::wfloor);
  // This display is what the room's cues look for when they place their sounds, rods and actors. A
  // second run of the skip would add another one.
  Sprite& rider = new_sprite(f, type_id::R_Oduzereze, kSkipX, kSkipY, level_layer::sprites);
  if (FrameObject* tavik = first_of(f, type_id::Tavik); tavik != nullptr && tavik->layer != nullptr) rider.move_behind(*tavik);
  Sprite& demo = new_sprite(f, type_id::Demo, kSkipX, kSkipY, level_layer::collisions);
  value(demo, alt::Demo::id) = kSkipDemoId;
  value(demo, alt::Demo::direction) = -1;
  value(demo, alt::Demo::uid) = -1;
  for_each_instance(f, type_id::BossPart, [](FrameObject& o) {
    Sprite& p = sprite_of(o);
    const double k = value(p, kind);
    if (k == final_part::head) value(p, angle_term_b) = kLastPhaseTilt;
    if (k == final_part::right_twin) p.destroy();
    // The right root is hidden, not destroyed: it keeps its role, so loops over the arm roots
    // still find it. Its twin goes for good.
    if (k == final_part::right_root) p.set_visible(false);
    if (k == final_part::hit_point) {
      // The hit point is given a new use: it stops being a target's picture and shows frame 15 of
      // the body's pictures, held still, for the lost hand.
      p.set_animation("Plenmaw 2");
      p.force_frame(kLostHandFrame);
      p.stop_animation();
    }
  });
}

// The final boss's state handlers: the idle hover (0), the enemy planting (5), the two openings
// (9, the first attempt; 10, a later one) and the rise into the last phase (11); the attacks 1 to
// 4 are in final_boss_attacks.cpp, the grab (6), the hovering hand (7) and the button masher (12)
// in final_boss_hands.cpp, the collapse (8) in final_boss_collapse.cpp.
namespace {

using namespace alt::BossPart::FinalBoss;
using namespace final_boss_kit;
namespace NPC = alt::NPC;

// --- state 0 ---
// The body bobs 40 pixels at 240 degrees a second and drifts to a new point within 64 across and
// 48 up or down of the centre every 20 to 89 units.
constexpr double kIdleSineRate = 240, kIdleBob = 40, kIdleHandRate = 6, kIdleHeadRate = 4;
constexpr double kIdleWaitMin = 20, kIdleWaitSpread = 70, kIdleDriftX = 64, kIdleDriftY = 48;

// --- state 5 ---
constexpr double kPlantSineRate = 500, kPlantBob = 30, kPlantBodyBelow = 80;
constexpr double kPlantHandBelow = 180, kPlantHandSway = 30, kPlantHandSpread = 250, kPlantAimRate = 10;
constexpr double kPlantRaiseRate = 5, kPlantHandRise = 30, kPlantHandShake = 20, kPlantTilt = -35;
// The planting by its clock, in units of a sixtieth of a second: the hand lifts until 100, the
// clock jumps to 500, the enemy is planted once and the clock set to 530, the head watches from
// 600, and 1050 ends the state. The guard covers the first 50 units.
constexpr double kPlantRiseEnd = 100, kPlantJump = 500, kPlantOnce = 530, kPlantWatch = 600, kPlantEnd = 1050, kPlantGuard = 50;
constexpr double kPlantExactFrom = 50, kMarkerBelowHand = 64, kMarkerFall = 50, kMarkerFastFall = 20, kMarkerAboveFloor = 4;
// The spray at the marker: debris thrown up (gravity -500 to -1299, sideways -500 to 499) and
// puffs rising at 600 to 1199.
constexpr int kSprayGravity = 500, kSprayGravitySpread = 800, kSpraySideSpread = 1000, kSpraySideHalf = 500;
constexpr int kPuffSpeed = 600, kPuffSpeedSpread = 600, kDebrisSpread = 96, kPuffSpreadY = 20, kPuffSpreadX = 100;
constexpr double kDebrisLeft = 48, kPuffLeft = 100, kPuffAbove = 30;
constexpr double kSprayStep = 4, kPlantShake = 40, kPlantShakeSpeed = 30, kPlantHeadFollow = 10, kPlantHandLift = 3;
constexpr double kPlantHandTop = 80, kPlantedSpeed = 500, kPlantedHealth = 150, kPlantedHealthHard = 200;
constexpr double kLostHandFrom = 100;

// --- states 9 and 10 ---
constexpr double kStopClock = 10000, kOpeningSineRate = 240;
constexpr double kFirstRate = 40, kFirstBelow = 480, kFirstGlowTo = 800, kFirstGlow = 32, kFirstSwayFrom = 760, kFirstSway = 20;
constexpr double kFirstSwayBelow = 80, kFirstTubesFrom = 550, kFirstRiseFrom = 600, kFirstSettleFrom = 900, kFirstSettleTo = 910;
constexpr double kFirstDriftFrom = 1000, kFirstDriftTo = 1130, kFirstDriftX = 20, kFirstDriftY = 40, kFirstRiseRate = 2;
constexpr double kFirstSlideY = 1048, kFirstShake = 30, kFirstShakeSpeed = 15, kFirstSettleTurn = 2, kFirstSettleTilt = 30;
constexpr double kBurstOffsets[] = {224, 64, -64, -224};
// A first opening whose scene never hands the fight over ("gofight" never came): it starts once
// the clock has run this far and no scene holds the protagonist.
constexpr double kFirstReleaseAt = 1200;
constexpr double kLitTube = 2;
constexpr double kLaterLeft = 20, kLaterBelow = 30, kLaterDrift = 7, kLaterDriftFast = 10, kLaterTilt = 25, kLaterSpread = 35;
constexpr double kLaterReach = -200, kLaterSpreadRate = 2, kLaterJoltX = 15, kLaterJoltY = -20, kLaterMoveRate = 15;
constexpr double kLaterTurnRate = 6, kLaterBedFrame = 15, kLaterEnd = 850, kLaterAngerClock = 750;
constexpr double kJoltX = 1250, kJoltY = 980, kStandSpeed = 8, kSubtractiveSpeed = 20;

// --- state 0, the idle hover ---
void idle_step(GameFrame& f, Hashtable&) {
  add(f, Key::wanim_sine, kIdleSineRate * dt());
  const double sine = get(f, Key::wanim_sine);
  // The bob goes into the anchor's side value, not into "wbody", so the drift below can move the
  // body's key without disturbing the sine.
  each_of_kind(f, final_part::anchor, [sine](FrameObject& p) { value(p, side) = kIdleBob * sin_deg(sine); });
  each_hand(f, [](FrameObject& p) { value(p, move_rate) = kIdleHandRate; });
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, move_rate) = kIdleHeadRate; });
  // Counts up from a negative wait to 0. A reset leaves it at 0, so the first hover pass picks a
  // point at once. With a draw of 30 it becomes -50, and the next point comes 50 units later.
  add(f, Key::wanim_var1, frame_units());
  if (get(f, Key::wanim_var1) >= 0) {
    set(f, Key::wanim_var1, -kIdleWaitMin - random_int(trunc_i32(kIdleWaitSpread)));
    set(f, Key::wbodx, get(f, Key::wcenter) + kIdleDriftX - random_int(trunc_i32(kIdleDriftX * 2 + 1)));
    set(f, Key::wbody, get(f, Key::wcentery) + kIdleDriftY - random_int(trunc_i32(kIdleDriftY * 2 + 1)));
  }
}

// --- state 5, planting an enemy ---
void prepare_planting_hands(GameFrame& f) {
  // Once the hand is lost, the random pick is overruled and the left side, -1, does the planting.
  if (get(f, Key::whand) >= kLostHandFrom) set(f, Key::wanim_var1, -1);
  const double pick = get(f, Key::wanim_var1), cx = get(f, Key::wcenter), cy = get(f, Key::wcentery);
  FrameObject* first = nullptr;
  each_hand(f, [&](FrameObject& p) {
    value(p, move_rate) = kPlantAimRate;
    value(p, angle_offset) = 0;
    // Without a parent the hands go by their own targets: 1030 and 1530 across, 1092 down, for a
    // centre of (1280, 912).
    value(p, parent_kind) = 0;
    value(p, target_x) = cx + kPlantHandSpread * value(p, side);
    value(p, target_y) = cy + kPlantHandBelow;
    if (chosen(p, pick) && first == nullptr) first = &p;
  });
  if (first == nullptr) return;
  // The marker's 0 across is a placeholder within the pass: drop_planting_marker puts it under its
  // hand while the hand is being raised.
  Sprite& marker = new_sprite(f, type_id::NPC, 0, trunc_i32(first->exact_y + kMarkerBelowHand), level_layer::collisions);
  value(marker, NPC::type) = npc_kind::marker_41;
}

// Lowers each marker from where it is while taking its place across from the hand paired with it.
// It falls 50 pixels a second, 70 in the late phase, and stops 4 above the floor, at 1324 for a
// floor of 1328.
void drop_planting_marker(GameFrame& f, InstanceList& hands) {
  if (get(f, Key::wanim_add) > kPlantExactFrom) for_each_selected(hands, [](FrameObject& p) { value(p, move_rate) = 0; });
  const double floor = get(f, Key::wfloor);
  const bool fast = get(f, Key::wphase) == as_number(FinalBossPhase::late);
  int n = 0;
  each_npc_of(f, npc_kind::marker_41, [&](FrameObject& m) {
    FrameObject& hand = *hands.paired(n++);
    double y = m.exact_y + kMarkerFall * dt();
    if (fast) y += kMarkerFastFall * dt();
    if (y > floor - kMarkerAboveFloor) y = floor - kMarkerAboveFloor;
    m.set_position(hand.exact_x, y);
  });
}

void raise_planting_hand(GameFrame& f) {
  // The late phase counts the spray's clock a second time here. A spray costs 4 units, so it comes
  // about every 4 units normally and about every 2 in that phase.
  if (get(f, Key::wphase) == as_number(FinalBossPhase::late)) add(f, Key::wanim_var2, frame_units());
  const double pick = get(f, Key::wanim_var1);
  each_of_kind(f, final_part::head, [pick](FrameObject& p) { value(p, angle_term_b) = kPlantTilt * pick; });
  each_hand(f, [](FrameObject& p) { value(p, move_rate) = kPlantRaiseRate; });
  with_kept(
      f, type_id::BossPart, SelectionStart::select_all, [pick](FrameObject& p) { return chosen(p, pick); },
      [&](InstanceList& hands) {
        for_each_selected(hands, [](FrameObject& p) {
          // The target creeps up by 30 pixels a second while the angle is drawn anew from -20 to
          // 20 on each pass, which makes the rising hand shake.
          value(p, target_y) -= kPlantHandRise * dt();
          value(p, angle_offset) = random_int(trunc_i32(kPlantHandShake * 2 + 1)) - kPlantHandShake;
        });
        set(f, Key::wanim_var1, value(*first_selected(hands), side));
        // Must stay inside this selection, because the markers are paired with the hands that are
        // selected here.
        drop_planting_marker(f, hands);
      });
  // Jumping from 100 to 500 ends the lifting and lets planting_step plant the enemy later in this
  // same pass.
  if (get(f, Key::wanim_add) >= kPlantRiseEnd) set(f, Key::wanim_add, kPlantJump);
}

void spray_at_marker(GameFrame& f, FrameObject& marker) {
  const double floor = get(f, Key::wfloor);
  {
    const int gravity = -kSprayGravity - random_int(kSprayGravitySpread);
    const int direction = random_int(kSpraySideSpread) - kSpraySideHalf;
    const int x = random_int(kDebrisSpread);
    std::string list = concat_string_number("Animation,Default2,AnimFrame,63,#Resize,-200,#MoveDir,", direction);
    list = concat_string_number(list + ",#Gravity,", gravity) + ",Width*,2,Height*,2,#MoveSpeed,-3000,#Angle,800";
    spawn_effect_call(f, "Back", marker.exact_x - kDebrisLeft + x, floor, list, {type_id::NPC});
  }
  const int speed = kPuffSpeed + random_int(kPuffSpeedSpread);
  const int y = random_int(kPuffSpreadY);
  const int x = random_int(kPuffSpreadX);
  spawn_effect_call(f, "Sprites", marker.exact_x - kPuffLeft + x, floor - kPuffAbove + y,
                    concat_string_number("Animation,Blue Puff,AnimSpeed,20,AnimSpeed,20,#MoveDir,-90,#MoveSpeed,", speed),
                    {type_id::NPC});
}

// Puts the enemy on the floor below the first chosen hand, then lets that hand go up to 832 for a
// centre of 912. Without a chosen hand there is no enemy, but the markers are still removed.
void plant_enemy(GameFrame& f) {
  each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, move_rate) = kPlantHeadFollow; });
  const double pick = get(f, Key::wanim_var1);
  FrameObject* first = nullptr;
  each_hand(f, [&](FrameObject& p) {
    if (!chosen(p, pick)) return;
    value(p, move_rate) = kPlantHandLift;
    value(p, target_y) = get(f, Key::wcentery) - kPlantHandTop;
    if (first == nullptr) first = &p;
  });
  if (first != nullptr) {
    Sprite& enemy = new_sprite(f, type_id::NPC, first->exact_x, get(f, Key::wfloor), level_layer::collisions);
    value(enemy, NPC::type) = npc_kind::enemy_controller;
    value(enemy, NPC::maxspeed) = kPlantedSpeed;
    value(enemy, NPC::maxhealth) = story_number(f, HT_SLOT(), story_flag::dunmo_choice) == 1 ? kPlantedHealthHard : kPlantedHealth;
  }
  // With the marker gone, planting_step finds nothing to spray at, so the debris stops with the
  // planting.
  each_npc_of(f, npc_kind::marker_41, [](FrameObject& m) { m.destroy(); });
}

void aim_head_at_planted_enemy(GameFrame& f) {
  FrameObject* enemy = first_npc_of(f, npc_kind::enemy_controller);
  if (enemy == nullptr) return;
  aim_head_at(f, *enemy);
  each_of_kind(f, final_part::head, [](FrameObject& h) { value(h, turn_rate) = kAttackHeadTurn; });
}

void planting_step(GameFrame& f, Hashtable&) {
  add(f, Key::wanim_sine, kPlantSineRate * dt());
  // The entry runs at a clock of exactly 0, which the reset before the state provides. The clock
  // moves on right after it, so the entry is not repeated.
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery) + kPlantBodyBelow);
    set(f, Key::wanim_var1, 2 * random_int(2) - 1);
    prepare_planting_hands(f);
  }
  add(f, Key::wanim_add, frame_units());
  const double sine = get(f, Key::wanim_sine);
  bob_body_and_steady_head(f, kPlantBob * sin_deg(sine));
  const double pick = get(f, Key::wanim_var1);
  each_hand(f, [&](FrameObject& p) {
    // The hand that was not picked sways 30 pixels around its resting height, a quarter turn
    // behind the body's bob.
    if (value(p, side) != pick) value(p, target_y) = get(f, Key::wcentery) + kPlantHandBelow + kPlantHandSway * sin_deg(sine - 90);
  });
  if (get(f, Key::wanim_add) < kPlantJump) {
    add(f, Key::wanim_var2, frame_units());
    raise_planting_hand(f);
  }
  FrameObject* marker = first_npc_of(f, npc_kind::marker_41);
  if (marker != nullptr && get(f, Key::wanim_var2) >= 0) {
    // Taking 4 off, not setting a fixed value, keeps any surplus, so the spray's pace does not
    // drift with the length of a pass.
    add(f, Key::wanim_var2, -kSprayStep);
    spray_at_marker(f, *marker);
  }
  // Read again because raise_planting_hand may just have jumped it to 500. Setting it to 530 below
  // closes this window, so the shake and the planting happen once.
  const double clock = get(f, Key::wanim_add);
  if (clock >= kPlantJump && clock < kPlantOnce) {
    set(f, Key::wanim_add, kPlantOnce);
    set(f, Key::wbodx, get(f, Key::wcenter));
    set(f, Key::wbody, get(f, Key::wcentery));
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    shake_view(scroll, kPlantShake, kPlantShakeSpeed);
    plant_enemy(f);
  }
  const bool watching = get(f, Key::wanim_add) >= kPlantWatch;
  if (watching) aim_head_at_planted_enemy(f);
  double standing = 0;
  if (watching) {
    standing = first_npc_of(f, npc_kind::enemy_controller) != nullptr ? 1 : 0;
    // If the enemy is gone, the clock is sent to 1050 and the test below ends the state at once.
    // An enemy that lives holds the boss here for 450 units at most, about 7.5 seconds.
    if (standing == 0) set(f, Key::wanim_add, kPlantEnd);
    if (get(f, Key::wanim_add) >= kPlantEnd) end_state(f, FinalBossState::idle);
  }
  if (get(f, Key::wanim_add) < kPlantGuard) {
    standing = first_npc_of(f, npc_kind::enemy_controller) != nullptr ? 1 : 0;
    // An enemy from an earlier planting is still standing, so no second one is planted. The sweep
    // has a later row than the planting and therefore starts in this same pass.
    if (standing == 1) end_state(f, FinalBossState::sweep);
  }
}

// --- state 9, the first opening ---
void tint_all_parts(GameFrame& f, double level) {
  each_part(f, [level](FrameObject& p) { tint_final_boss_part(p, level); });
}

void first_opening_step(GameFrame& f, Hashtable&) {
  add(f, Key::wanim_sine, kOpeningSineRate * dt());
  const double cx = get(f, Key::wcenter), cy = get(f, Key::wcentery), floor = get(f, Key::wfloor);
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, cx);
    set(f, Key::wbody, cy + kFirstBelow);
    each_part(f, [](FrameObject& p) { value(p, move_rate) = 0; });
  }
  // The clock runs at 40 a second, so the tubes light after 13.75 seconds and the rise comes after
  // 15. A clock of exactly 10000 stands still.
  if (get(f, Key::wanim_add) != kStopClock) add(f, Key::wanim_add, kFirstRate * dt());
  const double clock = get(f, Key::wanim_add);
  // The dim level lasts to 800, which is one second past the rise, because the clock jumps to 760
  // there. Afterwards the tint follows whatever "wred" holds.
  if (clock < kFirstGlowTo) set(f, Key::wred, kFirstGlow);
  tint_all_parts(f, get(f, Key::wred));
  const double sine = get(f, Key::wanim_sine);
  // Uses the clock as it was read above, so the sway starts on the pass after the jump to 760 and
  // does not overwrite the body's new height in the pass that sets it.
  if (clock >= kFirstSwayFrom) {
    each_of_kind(f, final_part::head, [&](FrameObject& p) { value(p, target_y) = cy + kFirstSwayBelow + kFirstSway * sin_deg(sine - 90); });
    if (count_where(f, type_id::BossPart, SelectionStart::select_all, [](FrameObject& p) { return value(p, kind) == final_part::head; }) > 0) {
      set(f, Key::wbody, cy + kFirstSway * sin_deg(sine));
    }
    each_hand(f, [&](FrameObject& p) { value(p, target_y) = cy + kFirstSwayBelow + kFirstSway * sin_deg(sine - 90); });
  }
  if (clock >= kFirstTubesFrom) {
    // Tubes already lit do not match, so although the test above stays true from 550 on, the
    // sounds play when some tube has really changed.
    const int lit = for_each_where(
        f, type_id::Effects, SelectionStart::select_all,
        [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::fuel_tube && value(e, alt::Effects::variable3) < kLitTube; },
        [](FrameObject& e) { value(e, alt::Effects::variable3) = kLitTube; });
    if (lit > 0) {
      play_channel_sound_call(f, sound_id::crumble, 0.8, 0, -6, sound_channel::menu_arrival, {type_id::Effects});
      play_channel_sound_call(f, sound_id::goop, 1.25, 0, -4, sound_channel::menu_step, {type_id::Effects});
    }
  }
  // The jump to 760 leaves this window at once, so the shake, the boom and the bursts come a
  // single time.
  if (clock >= kFirstRiseFrom && clock < kFirstSwayFrom) {
    set(f, Key::wanim_add, kFirstSwayFrom);
    set(f, Key::wbody, cy);
    each_part(f, [](FrameObject& p) { value(p, move_rate) = kFirstRiseRate; });
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    value(scroll, alt::Scroll::slidey) = kFirstSlideY;
    shake_view(scroll, kFirstShake, kFirstShakeSpeed);
    play_sound_call(f, sound_id::boom, 0.75, 0, 0);
    for (double dx : kBurstOffsets) {
      const int strength = 256 + random_int(128);
      const int life = 200 + random_int(200);
      std::string list = concat_string_number("#Value2,1,#Value9,-90,#Value4,", life);
      list = concat_string_number(list + ",#Value11,2,#Value5,", strength);
      spawn_random_call(f, "Back", cx + dx, floor, list);
    }
  }
  // Read again after the possible jump. Writing the settling values on several passes between 900
  // and 910 does no more than writing them once.
  const double now = get(f, Key::wanim_add);
  if (now >= kFirstSettleFrom && now < kFirstSettleTo) {
    each_of_kind(f, final_part::head, [](FrameObject& p) {
      value(p, turn_rate) = kFirstSettleTurn;
      value(p, angle_term_b) = kFirstSettleTilt;
    });
    each_hand(f, [](FrameObject& p) { value(p, parent_kind) = 0; });
  }
  if (now >= kFirstDriftFrom && now < kFirstDriftTo) {
    // These offsets add up: over 130 clock units, 3.25 seconds, the head ends about 65 pixels
    // further left and 130 lower.
    each_of_kind(f, final_part::head, [](FrameObject& p) {
      value(p, offset_x) -= kFirstDriftX * dt();
      value(p, offset_y) += kFirstDriftY * dt();
    });
  }
  // The opening hands over to the fight when its scene has started it ("gofight" made "wb2") and
  // lets the protagonist go; a scene that never does so leaves the fight starting by itself.
  const bool held = value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1;
  if (held || now < kFirstSettleTo) return;
  // Without "wb2" the opening waits until 1200, about 26 seconds after it began. A scene that
  // holds the protagonist stops the test above and can make this longer.
  if (!has(f, Key::wb2) && now < kFirstReleaseAt) return;
  if (!has(f, Key::wb2)) {
    log_write_cstring("final boss: the opening scene wrote no \"gofight\"; the fight starts without it");
    log_write_char('\n');
    // The key is made in the scene's stead, so that run_final_boss_group opens the stage on its
    // next pass; without it the attack cycle would not begin.
    insert(f, Key::wb2, 0);
  }
  end_state(f, FinalBossState::idle);
}

// --- state 10, a later opening ---
void later_opening_step(GameFrame& f, Hashtable&) {
  add(f, Key::wanim_sine, kOpeningSineRate * dt());
  const double cx = get(f, Key::wcenter), cy = get(f, Key::wcentery);
  if (get(f, Key::wanim_add) == 0) {
    set(f, Key::wbodx, cx - kLaterLeft);
    set(f, Key::wbody, cy + kLaterBelow);
    each_part(f, [](FrameObject& p) {
      value(p, move_rate) = 0;
      value(p, turn_rate) = 0;
    });
  }
  if (get(f, Key::wanim_add) != kStopClock) add(f, Key::wanim_add, frame_units());
  // A function and not a stored number, since several steps below jump the clock and the later
  // tests have to see the new value.
  const auto clock = [&f] { return get(f, Key::wanim_add); };
  if (clock() < 150) {
    // Moves the body's key 7 pixels a second to the left and down; over 150 units, 2.5 seconds,
    // that is about 17.5 pixels each way.
    add(f, Key::wbodx, -kLaterDrift * dt());
    add(f, Key::wbody, kLaterDrift * dt());
    each_of_kind(f, final_part::head, [](FrameObject& p) { value(p, angle_term_b) = kLaterTilt; });
    each_hand(f, [](FrameObject& p) {
      value(p, extra_direction) = kLaterSpread * value(p, side);
      value(p, extra_distance) = kLaterReach;
    });
  }
  if (clock() >= 200 && clock() < 400) {
    add(f, Key::wbodx, -kLaterDriftFast * dt());
    add(f, Key::wbody, kLaterDriftFast * dt());
    each_hand(f, [](FrameObject& p) { value(p, extra_direction) += kLaterSpreadRate * value(p, side) * dt(); });
  }
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  if (clock() >= 380 && clock() < 400) {
    tavik.resume_animation();
    set(f, Key::wanim_add, 400);
    if (Hashtable* story = f.story_flags()) {
      story->set_double_cached(HT_SLOT(), story_flag::subtractive_goal, 0);
      story->set_double_cached(HT_SLOT(), story_flag::subtractive_speed, kSubtractiveSpeed);
    }
  }
  // Once its animation runs again, Tavik is held at frame 15 of "Bed" until the clock reaches 580
  // and the standing pose replaces it.
  if (tavik.animation_is("Bed") && tavik.get_frame() > kLaterBedFrame) tavik.force_frame(trunc_i32(kLaterBedFrame));
  if (clock() >= 450 && clock() < 500) {
    set(f, Key::wanim_add, 500);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
    spawn_effect_call(f, "Collisions", kJoltX, kJoltY, "#Type,3,AnimFrame,27");
    // The entry set both rates to 0; they get working values here together with the body's jolt to
    // (1295, 892).
    each_part(f, [](FrameObject& p) {
      value(p, move_rate) = kLaterMoveRate;
      value(p, turn_rate) = kLaterTurnRate;
    });
    set(f, Key::wbodx, cx + kLaterJoltX);
    set(f, Key::wbody, cy + kLaterJoltY);
    play_sound_call(f, sound_id::swing, 0.7, 0, -3);
    shake_view(f, 5);
    each_hand(f, [](FrameObject& p) { value(p, extra_direction) = 0; });
  }
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (clock() >= 580 && clock() < 650) {
    set(f, Key::wanim_add, 650);
    tavik.set_animation("Stand");
    tavik.restart_animation();
    value(tavik, alt::Tavik::offy) = 0;
    tavik.set_animation_speed(static_cast<float>(kStandSpeed));
    // Tavik keeps its place across and takes the protagonist's height, rounded to a whole pixel.
    tavik.set_position(tavik.exact_x, round_half_up(value(mother, alt::Mother::y)));
    value(mother, alt::Mother::anilock) = 0;
  }
  if (clock() >= 690 && clock() < 750) {
    // A choice of -1 plays the anger and goes on from 750, leaving 100 units to the end. A choice
    // of 1 jumps to 850, so the test below ends the opening in this pass. With any other value the
    // clock runs on from 690 by itself.
    const double choice = story_number(f, HT_SLOT(), story_flag::dunmo_choice);
    if (choice == -1) {
      set(f, Key::wanim_add, kLaterAngerClock);
      play_sound_call(f, sound_id::swing, 1.5, mother.exact_x, 0);
      tavik.set_animation("Anger");
      tavik.restart_animation();
      value(tavik, alt::Tavik::idle) = 1;
      value(mother, alt::Mother::anilock) = 1;
    }
    if (choice == 1) set(f, Key::wanim_add, kLaterEnd);
  }
  if (clock() >= kLaterEnd) end_state(f, FinalBossState::idle);
}

constexpr double kHandLost = 101;

// --- state 11, the rise into the last phase ---
// The entry clears what is left of the hand and the hit point; the clock (60 a second) then holds
// at 4000, the boss low and grey, until the rider's button attack sets it to 4001. The hold waits
// only while the last phase's rider is in play: a fight without one rises at once. He is in play
// from the pass in which the room's "cockfight" switches his fight on; his keys ("cocktavik") come
// only with his group's first run, after this one, so a hold that waited for them let go at once.
// The rise trembles, turns the fight into phase 3, eases the body back to the centre over about
// 3.3 s and re-arms the attack cycle past 4250.
constexpr double kRiseHold = 4000, kRiseEnd = 4250, kRiseBelow = 240, kRiseRate = 0.3, kHeldGrey = 128;
constexpr int kTremorSpread = 10;
constexpr float kTremorScale = 100;

// Removes the health carrier, so from the last rise on there is no receiver left from the set-up.
void destroy_receivers(GameFrame& f) {
  each_npc_of(f, npc_kind::final_boss_receiver, [](FrameObject& r) { r.destroy(); });
}

void last_rise_step(GameFrame& f, Hashtable&) {
  // Runs once, because it lifts the clock to 4000 itself. It repeats the removal of the hand that
  // the skip does, since the rise can also be entered without the skip.
  if (get(f, Key::wanim_add) < kRiseHold) {
    set(f, Key::wanim_add, kRiseHold);
    set(f, Key::whand, kHandLost);
    each_part(f, [](FrameObject& p) {
      const double k = value(p, kind);
      if (k == final_part::hit_point || k == final_part::right_twin) p.destroy();
      if (k == final_part::right_root) p.set_visible(false);
    });
    destroy_receivers(f);
  }
  const bool rider_in_play = has(f, Key::cocktavik) || level_flag_on(f, level_flag::final_rider);
  // The extra 1 takes the clock off exactly 4000, so the next line begins to count in the same
  // pass.
  if (get(f, Key::wanim_add) == kRiseHold && !rider_in_play) add(f, Key::wanim_add, 1);
  if (get(f, Key::wanim_add) != kRiseHold) add(f, Key::wanim_add, frame_units());
  const double cy = get(f, Key::wcentery);
  // Written again on each pass of the hold, so the boss stays at 1152 for a centre of 912,
  // whatever else touched these values.
  if (get(f, Key::wanim_add) == kRiseHold) {
    set(f, Key::wred, kHeldGrey);
    set(f, Key::wbody, cy + kRiseBelow);
    each_part(f, [](FrameObject& p) { value(p, move_rate) = 0; });
  }
  grey_all_parts(f, get(f, Key::wred));
  if (get(f, Key::wanim_add) > kRiseHold) {
    set(f, Key::wshakes, static_cast<float>(1 + random_int(kTremorSpread)) / kTremorScale);
    set(f, Key::wphase, as_number(FinalBossPhase::last));
    // At 0.3 a second the share reaches 1 after about 3.3 seconds, while the clock needs about 4.2
    // to pass 4250, so the body is back first. At a share of 0.5 it stands at 912 + 240 - 120 =
    // 1032.
    add(f, Key::wanim_lerp, kRiseRate * dt());
    set(f, Key::wbody, cy + kRiseBelow - kRiseBelow * std::clamp(get(f, Key::wanim_lerp), 0.0, 1.0));
  }
  if (get(f, Key::wanim_add) > kRiseEnd) {
    end_state(f, FinalBossState::idle);
    // The attack stage is set after the state has ended, so the cycle takes up again from the idle
    // hover.
    set_state(f, Key::wb, AttackStage::attacking);
  }
}

using StateHandler = void (*)(GameFrame&, Hashtable&);
// The states in the order the pass tries them: each runs when "wanim" holds it as the row comes up,
// so a state that hands over to a later row runs that row in the same pass (the planting, 5, stands
// before the sweep, 1, that it hands over to).
constexpr StateStep<FinalBossState, StateHandler> kStepsInOrder[] = {
    {FinalBossState::idle, idle_step},
    {FinalBossState::planting, planting_step},
    {FinalBossState::sweep, sweep_step},
    {FinalBossState::eye_launch, eye_launch_step},
    {FinalBossState::floor_strike, floor_strike_step},
    {FinalBossState::double_slam, double_slam_step},
    {FinalBossState::grab, grab_step},
    {FinalBossState::hover_hand, hover_hand_step},
    {FinalBossState::collapse, collapse_step},
    {FinalBossState::first_opening, first_opening_step},
    {FinalBossState::later_opening, later_opening_step},
    {FinalBossState::last_rise, last_rise_step},
};

// "wanim" as a state; a number that is no whole state reads as none, which has no row.
FinalBossState stored_state(GameFrame& f) {
  return fight_keys::exact_state<FinalBossState>(f, Key::wanim).value_or(FinalBossState::none);
}

}  // namespace

// Runs the rows, then the button masher, which has no row of its own, then tidies the sine. Since
// the state is read afresh at each row, one pass can run two states when the first hands over to a
// later one.
void run_final_boss_states(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  run_steps_in_order(kStepsInOrder, [&f] { return stored_state(f); }, f, *s);
  // The button masher, once the scene asks for it, takes over from whatever state runs.
  if (has(f, Key::buttonmasher) && stored_state(f) != FinalBossState::button_masher) {
    // The test on the current state makes this happen on entry alone; without it the masher's
    // clock would be zeroed on each pass.
    animate_then_set_state(f, FinalBossState::button_masher);
  }
  if (stored_state(f) == FinalBossState::button_masher) button_masher_step(f);
  // One turn is taken off, so 365 becomes 5 and the sines stay the same. It comes after the
  // states, which may therefore see a value slightly past 360 for the rest of a pass.
  if (get(f, Key::wanim_sine) >= kFullCircle) add(f, Key::wanim_sine, -kFullCircle);
  if (get(f, Key::wanim_sine) < 0) add(f, Key::wanim_sine, kFullCircle);
}
