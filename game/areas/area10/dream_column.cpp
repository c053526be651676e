// The dream creature's third variant, the column ("nmset" 3): it floats bobbing where it was made,
// fades in from a tall invisible shape, then repeats an attack: a flash and a pose (front, or
// turned to the protagonist's side), then columns of red shots rising from the floor while their
// place sweeps across the view (pairs closing in and opening out, or one column walking across).
// "pimbrel_score" spaces the attacks and columns, makes the front attack rarer (never from 4) and
// from 6 on stops the attacks for flowers. Both full stalks start its defeat.

#include <cmath>

#include "game/areas/area10/dream_kit.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "runtime/scene/collision.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;
namespace Shot = alt::Effects::RedShot;

// The column's state (DreamCreatureBody value 22).
enum class ColumnState : int { fading_in = 0, attacking = 1, defeated = 4 };
// The attack side (DreamCreatureBody value 30).
enum class ColumnAttack : int { none = 0, front = -1, side = 1 };

constexpr double kCalmScore = 6, kBobRate = 100, kBob = 8;
constexpr double kCycleFrom = 150, kAttackStarted = 200, kSweepFrom = 270, kSweepEnded = 1000, kCycleEnd = 1050;
constexpr double kWindRate = 50, kWindRatePerScore = 10, kResetPerScore = 10, kResetBelow = 150;
constexpr double kSweepStart = 480, kSweepRate = 300, kSweepRatePerScore = 20, kSweepEnd = 300, kSweepEndPerScore = 50;
constexpr double kStepEvery = 8, kStepPerScore = 2, kCentreGap = 48, kColumnFloor = 1368, kFlashAbove = 64, kShotSpeed = 600;
constexpr int kPoseFrame = 4, kTurnBackFrame = 6, kPoseFromFrame = 3;
constexpr float kPoseSpeed = 8;
constexpr int kFrontChance = 2, kFrontNeverScore = 4;

double score(GameFrame& f) { return story_number(f, HT_SLOT(), "pimbrel_score"); }
bool state_is(const FrameObject& b, ColumnState s) { return value(b, D::state) == as_number(s); }
bool attack_is(const FrameObject& b, ColumnAttack a) { return value(b, D::variant_value_c) == as_number(a); }
bool shows_past(Sprite& b, const char* animation, int frame) { return b.animation_is(animation) && b.get_frame() > frame; }

void play(Sprite& b, const char* animation) {
  b.set_animation(animation);
  b.restart_animation();
  b.set_animation_speed(kPoseSpeed);
}

void hold_pose(Sprite& b) {
  b.force_frame(kPoseFrame);
  b.set_animation_speed(0);
}

void spawn_dream_column(GameFrame& f, FrameObject& npc, Sprite& b, double side) {
  const double x = value(b, D::column_offset) * value(npc, N::direction) * side + global_number(f, global_value::view_width) * 0.5;
  Sprite& shot = new_sprite(f, type_id::Effects, x, kColumnFloor, level_layer::sprites);
  value(shot, alt::Effects::type) = effect_kind::homing_red_shot;
  shot.set_animation("Redshot");
  value(shot, Shot::side) = -1;
  value(shot, Shot::no_aim) = 1;
  value(shot, Shot::speed) = kShotSpeed;
  value(shot, Shot::phase) = 2;
  value(shot, Shot::heading) = -90;
  value(shot, Shot::aim) = -90;
  value(shot, Shot::burst_now) = 2;
  shot.set_collision_type(collision_type::point);
  play_channel_sound_call(f, sound_id::rocket_blast, 0.8, 0, -1, sound_channel::menu_arrival,
                          {type_id::NPC, type_id::DreamCreatureBody});
  for (const char* list : {"Animation,Red Puff,Width*,2,Height*,2,AnimSpeed,18,#MoveDir,-90,#MoveSpeed,600",
                           "Animation,Redshot,AnimFrame,1,Width*,2,Height*,2,#Resize,-700,Filter,255",
                           "AnimFrame,12,#Variable,1,Width*,0.7,Height*,0.7,#Life,1,#Death,5"}) {
    spawn_effect_call(f, level_layer::sprites, x, kColumnFloor, list, {type_id::NPC, type_id::DreamCreatureBody});
  }
}

// One step of columns: a pair in the front attack (none while the pair is within 48 pixels of the
// middle), one column in the side attack.
void step_dream_columns(GameFrame& f, FrameObject& npc, Sprite& b) {
  const double sc = score(f);
  if (value(b, D::column_step_clock) >= 0) {
    value(b, D::column_step_clock) -= kStepPerScore * sc + kStepEvery;
    const bool front = attack_is(b, ColumnAttack::front);
    const bool skip = front && std::abs(value(b, D::column_offset)) <= kCentreGap;
    if (!skip) {
      spawn_dream_column(f, npc, b, 1);
      if (front) spawn_dream_column(f, npc, b, -1);
    }
  }
  if (value(b, D::column_offset) <= kSweepEndPerScore * sc - kSweepEnd) {
    value(b, D::variant_value_e) = kSweepEnded;
    if (b.animation_is("Tri Front") || b.animation_is("Tri Side")) {
      b.force_frame(kPoseFrame);
      b.set_animation_speed(kPoseSpeed);
      b.resume_animation();
    }
  }
}

void face_protagonist(GameFrame& f, FrameObject& npc, Sprite& b) {
  value(npc, N::direction) = sign(protagonist(f).exact_x - npc.exact_x);
  play(b, "Tri Turn");
}

void run_dream_tri_attack(GameFrame& f, FrameObject& npc, Sprite& b) {
  double& clock = value(b, D::variant_value_e);
  const double sc = score(f);
  if (clock < kAttackStarted) {
    clock = kAttackStarted;
    dream_sound(f, sound_id::dash_start, 1.55, npc.exact_x, -3);
    dream_effect(f, "Front", npc.exact_x, npc.exact_y - kFlashAbove,
                 "AnimFrame,7,Width*,1,Height*,1,#Opacity,500,Filter,255,#SubOpacity,500,#Resize,450");
    const double choice = random_int(trunc_i32(sc) + kFrontChance);
    if (sc < kFrontNeverScore && choice == 0) {
      play(b, "Tri Front");
    } else {
      face_protagonist(f, npc, b);
    }
  }
  if (shows_past(b, "Tri Front", kPoseFromFrame) && attack_is(b, ColumnAttack::none)) {
    set_state(value(b, D::variant_value_c), ColumnAttack::front);
    hold_pose(b);
    value(b, D::column_offset) = kSweepStart;
  }
  if (shows_past(b, "Tri Turn", kPoseFromFrame) && attack_is(b, ColumnAttack::none)) {
    set_state(value(b, D::variant_value_c), ColumnAttack::side);
    value(b, D::column_offset) = kSweepStart;
    play(b, "Tri Side");
  }
  if (shows_past(b, "Tri Side", kPoseFromFrame) && clock < kSweepEnded) hold_pose(b);
  if (clock >= kSweepFrom && clock < kSweepEnded && !attack_is(b, ColumnAttack::none)) {
    value(b, D::column_step_clock) += frame_units();
    value(b, D::column_offset) -= (kSweepRate - kSweepRatePerScore * sc) * dt();
    step_dream_columns(f, npc, b);
  }
  if (clock >= kSweepEnded && shows_past(b, "Tri Side", kTurnBackFrame)) {
    b.set_animation("Tri Turn");
    b.force_frame(kPoseFrame);
    b.resume_animation();
  }
  if (clock >= kCycleEnd) {
    clock = kResetPerScore * sc - kResetBelow;
    value(b, D::column_step_clock) = 0;
    value(b, D::column_offset) = 0;
    set_state(value(b, D::variant_value_c), ColumnAttack::none);
  }
}

}  // namespace

void run_dream_variant3(GameFrame& f, FrameObject& npc, FrameObject& body) {
  Sprite& b = sprite_of(body);
  const double sc = score(f);
  if (state_is(b, ColumnState::fading_in)) {
    value(b, D::state_timer) += frame_units();
    if (value(b, D::state_timer) < kDreamFadedIn && fade_in_dream_body(b)) {
      value(b, D::state_timer) = kDreamFadedIn;
      set_state(value(b, D::state), ColumnState::attacking);
    }
  }
  if (sc >= kCalmScore && !state_is(b, ColumnState::defeated)) shed_dream_flower(f, b.exact_x, b.exact_y);
  if (value(b, D::state) >= 0) {
    value(b, D::variant_value_d) += kBobRate * dt();
    if (value(b, D::variant_value_d) >= kFullTurn) value(b, D::variant_value_d) -= kFullTurn;
    value(npc, N::y) = value(b, D::target_y) + kBob * sin_deg(value(b, D::variant_value_d));
    npc.set_y(value(npc, N::y));
    value(npc, N::enabled) = 0;
  }
  if (state_is(b, ColumnState::attacking) && sc < kCalmScore) {
    double& clock = value(b, D::variant_value_e);
    clock += frame_units();
    if (clock < kCycleFrom) clock += (kWindRate - kWindRatePerScore * sc) * dt();
    if (clock >= kCycleFrom) run_dream_tri_attack(f, npc, b);
  }
  if (scene_number(f, HT_SLOT(), "lerp_stalk1") == 1 && scene_number(f, HT_SLOT(), "lerp_stalk2") == 1 &&
      !state_is(b, ColumnState::defeated)) {
    start_dream_defeat(b);
  }
}
