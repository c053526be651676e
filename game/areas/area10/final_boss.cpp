// The final boss's pass while its group flag (level_flag::final_boss) is set: skip, set-up,
// slimes, stage opening, attack cycle, developer keys, states, camera, body, smoke, trails and
// bar; and the pose reset its states call.

#include <SDL_keycode.h>

#include <cstdint>

#include "game/areas/area10/area10.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "runtime/platform/keys.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::BossPart::FinalBoss;

// The parts by their kind (value 14): the anchor of the arms and the two that leave a trail (14,
// between them, does not).
constexpr double kAnchorKind = 18;
constexpr double kFirstTrailKind = 13, kLastTrailKind = 15, kUntrailedKind = 14;
// The arm roots (role 1) follow the part of kind 10 after a reset.
constexpr double kArmRootRole = 1, kArmRootParent = 10;
constexpr double kMoveRate = 25, kTurnRate = 8;
// The arm roots' height: a bob of 48 pixels on the animation's sine, 160 below the body's key.
constexpr double kBob = 48, kBelowBody = 160;
// The pieces' pose frames: one on frame 13 hides in front of the boss; one on 14 shows again as 12.
constexpr int kHiddenFrame = 13, kReturningFrame = 14, kShownFrame = 12;

bool arm_root(FrameObject& o) { return value(o, role) == kArmRootRole; }
bool leaves_trail(FrameObject& o) {
  const double k = value(o, kind);
  return k >= kFirstTrailKind && k <= kLastTrailKind && k != kUntrailedKind;
}

}  // namespace

void section10_animate_boss_parts(GameFrame& f) {
  if (section_group_runs(f, finale_section_on(f), level_flag::final_boss)) reset_final_boss_pose(f);
}

void reset_final_boss_pose(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  double wanim_sine = 0;
  double wbody = 0;
  if (scene != nullptr) {
    scene->set_double_cached(HT_SLOT(), "wanim_add", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_var1", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_var2", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_var3", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_sine", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_lerp", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_lerpx", 0);
    scene->set_double_cached(HT_SLOT(), "wanim_lerpy", 0);
  }
  const int part = type_id::BossPart;
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return value(o, kind) == kAnchorKind; },
      [](FrameObject& o) {
        value(o, section_fraction) = 0;
        value(o, side) = 0;
      });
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
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::NPC::type) == npc_kind::marker_41; },
      [](FrameObject& o) { o.destroy(); });
  for_each_where(f, part, SelectionStart::keep, arm_root, [](FrameObject& o) { value(o, parent_kind) = kArmRootParent; });
  if (scene != nullptr) {
    wanim_sine = scene->get_number_cached(HT_SLOT(), "wanim_sine");
    wbody = scene->get_number_cached(HT_SLOT(), "wbody");
  }
  for_each_where(f, part, SelectionStart::keep, arm_root, [&](FrameObject& o) {
    value(o, target_y) = kBob * sin_deg(2 * wanim_sine + 90 + 90 * value(o, side)) + wbody + kBelowBody;
    value(o, angle_offset) = 0;
    value(o, trail_timer) = 0;
  });
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return arm_root(o) && sprite_of(o).get_frame() != kHiddenFrame; },
      [](FrameObject& o) { o.set_layer(level_layer::back); });
  for_each_where(
      f, part, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).get_frame() == kHiddenFrame; },
      [](FrameObject& o) {
        o.set_visible(false);
        o.set_layer(level_layer::front);
        o.move_to_front();
      });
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

// The order in which the pass tests the state (state 5 before 1, so a planting that hands over to
// the sweep runs the sweep in the same pass).
constexpr FinalBossState kStateOrder[] = {
    FinalBossState::idle,       FinalBossState::planting,   FinalBossState::sweep,         FinalBossState::eye_launch,
    FinalBossState::floor_strike, FinalBossState::double_slam, FinalBossState::grab,       FinalBossState::hover_hand,
    FinalBossState::collapse,   FinalBossState::first_opening, FinalBossState::later_opening, FinalBossState::last_rise,
};

// The developer's keys: a digit puts the boss into a state.
struct DebugKey {
  int key;
  FinalBossState state;
};
constexpr DebugKey kDebugKeys[] = {
    {SDLK_1, FinalBossState::idle},       {SDLK_2, FinalBossState::sweep},     {SDLK_3, FinalBossState::eye_launch},
    {SDLK_4, FinalBossState::floor_strike}, {SDLK_5, FinalBossState::double_slam}, {SDLK_6, FinalBossState::planting},
    {SDLK_7, FinalBossState::grab},       {SDLK_8, FinalBossState::hover_hand}, {SDLK_9, FinalBossState::last_rise},
};

double state_number(FinalBossState s) { return static_cast<double>(static_cast<int>(s)); }

void animate_then_set_state(GameFrame& f, FinalBossState s) {
  f.params.count = 0;
  section10_animate_boss_parts(f);
  if (Hashtable* scene = f.scene_variables()) scene->set_double_cached(HT_SLOT(), "wanim", state_number(s));
}

void emit_last_phase_smoke(GameFrame& f, Hashtable& s) {
  const int r1 = random_int(trunc_i32(kSmokeHeight));
  const int r2 = random_int(trunc_i32(kSmokeWidth));
  const double x = s.get_number_cached(HT_SLOT(), "wbodx") - kSmokeLeft + r2;
  const double y = s.get_number_cached(HT_SLOT(), "wbody") + kSmokeBelow - r1;
  Sprite* puff = make_effect(f, trunc_i32(x), trunc_i32(y), level_layer::back);
  puff->set_animation("Smoke 2");
  puff->set_animation_speed(trunc_i32(kSmokeAnimSpeed));
  value(*puff, alt::Effects::movedir) = kSmokeDirection;
  value(*puff, alt::Effects::movespeed) = kSmokeRise + random_int(trunc_i32(kSmokeRiseSpread));
  puff->color.a = kSmokeAlpha;
}

}  // namespace

void open_final_battle_stage(GameFrame& f) {
  if (!section_group_runs(f, finale_section_on(f), level_flag::final_boss)) return;
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  if (!story_has(f, HT_SLOT(), "skiptophase3")) {
    // Built with a maximum of 0: the bar's update fixes "bossmax" from the receiver on its first
    // pass (a fill over a maximum of 0 is drawn empty, never divided by it).
    const int32_t count = f.params.count;
    show_boss_health_bar_call(f, kBarKind, 0);
    f.params.count = count;
  }
  s->set_int_if_absent_cached(HT_SLOT(), "wscroll", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "wphase", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "wb", 0);
  s->set_int_if_absent_cached(HT_SLOT(), "wb3", 0);
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, kLeftWallX, kLeftWallY, level_layer::collisions);
  value(wall, alt::ObstacleBox::wall_id) = kLeftWallId;
  value(wall, alt::ObstacleBox::home_x) = wall.exact_x;
  value(wall, alt::ObstacleBox::home_y) = wall.exact_y;
  wall.set_width(static_cast<float>(kLeftWallWidth));
  wall.set_height(static_cast<float>(kLeftWallHeight));
}

void apply_final_boss_debug_keys(GameFrame& f) {
  for (const DebugKey& k : kDebugKeys) {
    if (is_key_pressed(k.key)) animate_then_set_state(f, k.state);
  }
}

void run_final_boss_states(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  for (FinalBossState state : kStateOrder) {
    if (s->get_number_cached(HT_SLOT(), "wanim") == state_number(state)) run_final_boss_state(f, state_number(state));
  }
  const double twelve = state_number(FinalBossState::button_masher);
  if (s->has_cached(HT_SLOT(), "buttonmasher") && s->get_number_cached(HT_SLOT(), "wanim") != twelve) {
    animate_then_set_state(f, FinalBossState::button_masher);
  }
  if (s->get_number_cached(HT_SLOT(), "wanim") == twelve) run_final_boss_state(f, twelve);
  if (s->get_number_cached(HT_SLOT(), "wanim_sine") >= kFullCircle) s->sub_double_cached(HT_SLOT(), "wanim_sine", kFullCircle);
  if (s->get_number_cached(HT_SLOT(), "wanim_sine") < 0) s->add_double_cached(HT_SLOT(), "wanim_sine", kFullCircle);
}

void run_final_boss_group(GameFrame& f) {
  Hashtable* s = f.scene_variables();
  if (s == nullptr) return;
  const auto wanim = [s] { return s->get_number_cached(HT_SLOT(), "wanim"); };
  const auto has = [s](const char* key) { return s->has(key); };
  const double collapse = state_number(FinalBossState::collapse), last_rise = state_number(FinalBossState::last_rise);
  // The skip runs once per fight: its marker "wskipped" stops a second run, which would bring
  // another R_Oduzereze and another Demo 666.
  if (story_has(f, HT_SLOT(), "skiptophase3") && has("wstart") && wanim() != collapse && wanim() != last_rise &&
      !has("cocktavik") && !has("wskipped")) {
    f.params.count = 0;
    section10_animate_boss_parts(f);
    f.params.count = 0;
    open_final_battle_stage(f);
    s->set_double_cached(HT_SLOT(), "wanim", collapse);
    skip_to_final_phase(f);
  }
  if (!has("wstart")) init_final_boss_fight(f);
  if (has("wslime")) run_final_boss_slime_spawner(f);
  if (has("wstart") && has("wb2") && !has("wb")) {
    f.params.count = 0;
    open_final_battle_stage(f);
  }
  if (has("wb")) run_final_boss_attack_cycle(f);
  if (global_number(f, global_value::debug_mode) == 1 && is_key_down(SDLK_LSHIFT) && !is_key_down(SDLK_RCTRL)) {
    apply_final_boss_debug_keys(f);
  }
  if (has("wstart")) run_final_boss_states(f);
  if (has("wscroll") && !story_has(f, HT_SLOT(), "skiptophase3") && !has("cocktavik") &&
      value(*first_of(f, type_id::Mother), alt::Mother::cutscene) != 1) {
    update_final_boss_camera(f);
  }
  const double phase = s->get_number_cached(HT_SLOT(), "wphase");
  const bool last = phase == as_number(FinalBossPhase::last);
  if (last && wanim() != last_rise && wanim() != state_number(FinalBossState::button_masher)) {
    s->set_double_cached(HT_SLOT(), "wshakes", kLastPhaseShakes);
  }
  global_number(f, global_value::scratch_counter) = 3;
  update_final_boss_body(f);
  run_final_boss_projectiles(f);
  // The smoke's clock moves on at every half-second mark, made or not.
  if (f.state<Area10State>().boss_smoke.due(f.total_time, kSmokePeriod) && last && wanim() != last_rise) {
    emit_last_phase_smoke(f, *s);
  }
  with_kept(f, type_id::BossPart, SelectionStart::keep, leaves_trail, [&f](InstanceList&) { emit_final_boss_trails(f); });
  if (!has("cocktavik")) {
    with_kept(
        f, type_id::HudPiece, SelectionStart::keep,
        [](FrameObject& p) {
          const double k = value(p, alt::HudPiece::kind);
          return k >= hud_piece_kind::boss_bar_trail && k <= hud_piece_kind::boss_bar_frame;
        },
        [&f](InstanceList&) {
          global_number(f, global_value::scratch_counter) = 0;
          global_number(f, global_value::scratch_angle) = 0;
          update_final_boss_health_bar(f);
        });
  }
}
