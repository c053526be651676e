// The landing of a ground pound, in the movement pass after the ground-pound group marked it (Tavik
// `alt`): with the multi-charge power active a shockwave (a wide hit object and a row of puffs on
// both sides, once per landing), a slide off an edge with open space diagonally below, and a
// pending bounce turned into a "Flip" jump.

#include "game/player/tool_steps.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace R = alt::Randoms;

constexpr float kShockwaveWidth = 320;
constexpr float kShockwaveHeight = 56;
constexpr double kShockwaveBelowFeet = 8;
constexpr double kShockwaveDamage = 50;
constexpr double kShockwavePostInvincible = 20;
constexpr double kPuffSpacing = 32;
constexpr int kPuffRounds = 4;
constexpr double kPuffsAboveFeet = 8;
constexpr double kEdgeProbe = 3;       // open space this far out and down is an edge
constexpr double kBounceSpeed = -600;

void spawn_stomp_puffs(GameFrame& f) {
  const Sprite& box = movement_box(f);
  play_sound_call(f, sound_id::splash, 0.6, box.exact_x, 0);
  double& offset = global_number(f, global_value::scratch_counter);
  for (int round = 0; round < kPuffRounds; ++round) {
    offset += kPuffSpacing;
    for (double side : {1.0, -1.0}) {
      std::string list = "Animation,Blue Puff,#MoveDir,-90,#MoveSpeed,";
      list += int_to_string(25 + random_int(50));
      KeptParams keep(f, 0);
      spawn_effect_call(f, "Sprites", box.exact_x + side * offset, box.exact_y - kPuffsAboveFeet, list);
    }
  }
}

void release_shockwave(GameFrame& f) {
  const Sprite& box = movement_box(f);
  Sprite* wave = make_random(f, box.exact_x, box.exact_y + kShockwaveBelowFeet, level_layer::sprites);
  wave->set_height(kShockwaveHeight);
  wave->set_width(kShockwaveWidth);
  value(*wave, R::HitBox::damage) = kShockwaveDamage;
  value(*wave, R::HitBox::target) = hit_target::enemies;
  value(*wave, R::HitBox::post_invincible) = kShockwavePostInvincible;
  value(*wave, R::HitBox::marked) = 1;
  value(*wave, R::HitBox::attack) = attack_kind::wrench_swing;
  value(*wave, R::damagetype) = damage_type::shockwave;
  spawn_stomp_puffs(f);
}

void slide_off_edge(GameFrame& f, double direction) {
  if (overlaps_platform(f, movement_box(f))) return;
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  Sprite& box = movement_box(f);
  value(box, M::move1) = special_state::edge_slide;
  value(box, M::direction) = direction;
  value(tavik(f), T::alt) = 0;
}

}  // namespace

void run_stomp_landing(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  // 1. The shockwave, once per landing.
  if (value(t, T::quadactive) > 0 && tool_memos(f).shockwave.starts_run(f.frame_counter)) release_shockwave(f);
  // 2. An open edge to the right, then to the left (the left one stays when both are open).
  box.set_position(box.exact_x + kEdgeProbe, box.exact_y + kEdgeProbe);
  if (!overlaps_solid(f, box)) slide_off_edge(f, 1);
  box.set_x(box.exact_x - 2 * kEdgeProbe);
  if (!overlaps_solid(f, box)) slide_off_edge(f, -1);
  box.set_position(box.exact_x + kEdgeProbe, box.exact_y - kEdgeProbe);
  // 3. A pending bounce.
  if (value(t, T::bounce) == 1 && value(t, T::alt) == 1) {
    value(t, T::bounce) = 0;
    play_animation(t, "Flip");
    value(box, M::speed2) = kBounceSpeed;
    value(box, M::lockjump) = 1;
    value(box, M::air) = air_state::rising;
  }
  // 4. The landing is handled.
  value(t, T::alt) = 0;
}
