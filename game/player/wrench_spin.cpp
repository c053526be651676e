// The wrench spin: holding the button through the first half of a swing whirls the wrench around
// the protagonist, hitting every update, for a time the stack slots lengthen; an upgraded wrench
// charges the overdrive while it whirls. The Level core's animation events end the spin when
// "Wrench Spin" finishes.

#include <cmath>

#include "game/player/tool_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace CS = alt::ControlState;
namespace R = alt::Randoms;
namespace E = alt::Effects;

// Frames of "Wrench Spin": 5 to 8 whirl, 9 to 12 finish.
constexpr int kWhirlFirst = 5;
constexpr int kWhirlLast = 8;
constexpr int kFinishFirst = 9;
// The swing turns into a spin past this frame.
constexpr int kSpinFromFrame = 4;
constexpr double kBaseSpinLength = 30;
constexpr double kSpinLengthPerItem = 20;
constexpr double kDemoSpinLength = 70;
constexpr double kTickEvery = 5;  // units between the whirl's sound ticks
constexpr float kSwimSpinSpeed = 13;
constexpr double kChargePerSecond = 1650;
constexpr double kSparkPeriod = 0.08;
constexpr double kGlowPeriod = 0.05;
constexpr double kSparkDistance = 256;
constexpr double kWrenchHeadAhead = 60;
constexpr double kWrenchHeadUp = 50;

bool whirling(const Sprite& t) { return t.get_frame() >= kWhirlFirst && t.get_frame() <= kWhirlLast; }

void play_spin_tick(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (value(box, M::move4) < kTickEvery) return;
  value(box, M::move4) -= kTickEvery;
  play_sound_call(f, sound_id::wrench_spin, (900.0 + random_int(401)) / 1000.0, box.exact_x, -2);
}

void spawn_spin_hitbox(GameFrame& f, int items) {
  Sprite& box = movement_box(f);
  const double dir = value(box, M::direction);
  Sprite* hit = make_random(f, box.exact_x + dir * 25, box.exact_y - 54, level_layer::sprites);
  hit->force_frame(5);
  hit->set_width(120);
  hit->set_height(100);
  value(*hit, R::type) = random_type::hitbox;
  value(*hit, R::HitBox::damage) = 8 + 3 * items;
  value(*hit, R::HitBox::target) = hit_target::enemies;
  value(*hit, R::HitBox::post_invincible) = 5;
  value(*hit, R::HitBox::marked) = 1;
  value(*hit, R::HitBox::attack) = attack_kind::wrench_spin;
  value(*hit, R::damagetype) = damage_type::wrench;
  insert_scene_key(f, HT_SLOT(), "wrenchattacked", 1);
  if (dir == 1) hit->set_angle(90);
  if (dir == -1) hit->set_angle(-90);
}

// Four sparks born 256 pixels away, one in each quadrant, fly into the wrench head fading in.
void spawn_charge_sparks(GameFrame& f) {
  Sprite& t = tavik(f);
  const double dir = value(movement_box(f), M::direction);
  for (int i = 0; i < 4; ++i) {
    t.force_frame(kFinishFirst);
    t.resume_animation();
    const double a = random_int(90) + 90.0 * i - 45;
    Sprite* spark = make_effect(f, t.exact_x + kSparkDistance * cos_deg(a) + dir * kWrenchHeadAhead,
                                     t.exact_y + kSparkDistance * sin_deg(a) - kWrenchHeadUp, level_layer::sprites);
    spark->force_frame(16);
    const double head_x = trunc_i32(t.exact_x + dir * kWrenchHeadAhead);
    const double head_y = trunc_i32(t.exact_y - kWrenchHeadUp);
    const double to = std::atan2(head_y - spark->get_y(), head_x - spark->get_x()) * kDegreesPerRadian;
    value(*spark, E::movedir) = to;
    spark->set_angle(static_cast<float>(to));
    value(*spark, E::movespeed) = 1600;
    value(*spark, E::resize) = -1125;
    const float scale = 3.0f;
    spark->set_width(scale * static_cast<float>(spark->image_width()));
    spark->set_height(scale * static_cast<float>(spark->image_height()));
    value(*spark, E::opacity) = 1;
    value(*spark, E::subopacity) = -800;
    spark->color.a = 2;
    value(*spark, E::x) = spark->exact_x;
    value(*spark, E::y) = spark->exact_y;
  }
}

void charge_wrench_in_spin(GameFrame& f) {
  double& level = value(player_arm(f), alt::PlayerArm::overdrive);
  if (level > kOverdriveFull) level = kOverdriveFull;
  ToolMemos& memos = tool_memos(f);
  if (memos.charge_sparks.due(f.total_time, kSparkPeriod)) {
    spawn_charge_sparks(f);
  }
  if (memos.charge_glow.due(f.total_time, kGlowPeriod)) {
    const Sprite& t = tavik(f);
    const double dir = value(movement_box(f), M::direction);
    KeptParams keep(f, 0);
    spawn_effect_call(f, "Sprites", t.exact_x + dir * kWrenchHeadAhead, t.exact_y - kWrenchHeadUp,
                      "Animation,Default2,#Subopacity,1600,AnimFrame,4,Width*,0.55,Height*,0.55,#Resize,-1600");
  }
}

}  // namespace

void compute_spin_length(GameFrame& f) {
  count_stack_slot_item_call(f, stack_slot_item::long_spin);
  double& length = global_number(f, global_value::scratch_index);
  length = kBaseSpinLength + kSpinLengthPerItem * global_number(f, global_value::scratch_state);
  if (global_number(f, global_value::demo_mode) == 1) length = kDemoSpinLength;
}

void run_wrench_spin_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  const double attack = value(control_state(f), CS::Play::hold_attack);
  const double& length = global_number(f, global_value::scratch_index);

  // 1. The spin's length.
  if (v(M::move1) == special_state::wrench_spin) compute_spin_length(f);
  // 2. The start: the button still held past frame 4 of a swing, out of water.
  if (attack > frame_units() && v(M::move1) == special_state::wrench_attack && v(M::move3) == 2 &&
      t.get_frame() > kSpinFromFrame && v(M::water) == 0) {
    v(M::move1) = special_state::wrench_spin;
    v(M::move3) = 0;
    v(M::move2) = 0;
    t.set_animation("Wrench Spin");
    t.force_frame(kWhirlFirst);
    t.resume_animation();
    play_spin_tick(f);
    Hashtable* story = f.story_flags();
    if (v(M::water) == 1 && (story == nullptr || !story->has_cached(HT_SLOT(), "active_ability14"))) {
      t.set_animation_speed(kSwimSpinSpeed);
    }
    // On the ground the length is known at once; in the air the hook group has decided it (a
    // spin that hooked nothing goes straight to its finish).
    if (v(M::air) == air_state::grounded) compute_spin_length(f);
  }
  // 3. The whirl's ticking.
  if (v(M::move1) == special_state::wrench_spin) {
    v(M::move4) += frame_units();
    play_spin_tick(f);
  }
  // 4. The whirl repeats until the spin's length.
  if (v(M::move1) == special_state::wrench_spin && length > v(M::move2) && t.get_frame() > kWhirlLast) {
    t.force_frame(kWhirlFirst);
    t.resume_animation();
  }
  // 5. A hit box in every whirl update.
  if (v(M::move1) == special_state::wrench_spin && whirling(t)) {
    count_stack_slot_item_call(f, stack_slot_item::wrench_damage);
    spawn_spin_hitbox(f, trunc_i32(global_number(f, global_value::scratch_state)));
  }
  // 6. An upgraded wrench charges the overdrive.
  if (v(M::move1) == special_state::wrench_spin && wrench_level(f) >= 2 && !overdrive_full(f) && whirling(t)) {
    value(player_arm(f), alt::PlayerArm::overdrive) += dt() * kChargePerSecond;
    value(player_arm(f), alt::PlayerArm::overdrive_rundown) = 0;
    charge_wrench_in_spin(f);
  }
  // 7-8. A new press queues the next attack; letting go winds the spin down.
  if (pressed_now(attack) && v(M::move1) == special_state::wrench_spin) v(M::move6) = 1;
  if (attack == 0 && v(M::move1) == special_state::wrench_spin) v(M::move2) = length;
  // 9. The finish.
  if (v(M::move1) == special_state::wrench_spin && v(M::move2) >= length && t.get_frame() <= kWhirlLast) {
    t.force_frame(kFinishFirst);
    t.resume_animation();
  }
}
