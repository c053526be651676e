// The wrench group and the wrench attack: the upgrade colours, the one-update keys, then the
// attack (a swing on the ground or in the air, with a held button turning it into a spin and a
// buffered press swinging again), the hook, the bolts, the spin and the rails.

#include "game/player/tool_steps.h"

#include "runtime/scene/shader_parameters.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/kit/state_steps.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace T = alt::Tavik;
namespace CS = alt::ControlState;
namespace R = alt::Randoms;

// The re-swing buffer in `move3` while attacking.
enum class SwingBuffer { none = 0, buffered = 1, held_from_start = 2 };

// The keys of the protagonist's palette shader, as the type table sets them.
constexpr int32_t kDisableReplace = 430;
constexpr int32_t kOldColours[4] = {540, 655, 675, 490};
constexpr int32_t kNewColours[4] = {365, 480, 500, 315};
struct Rgb {
  int r, g, b;
};
constexpr Rgb kWrenchOld[4] = {{255, 255, 185}, {255, 201, 17}, {226, 149, 0}, {144, 54, 0}};
constexpr Rgb kWrenchLevel2[4] = {{248, 251, 230}, {216, 198, 180}, {148, 140, 127}, {103, 99, 99}};
constexpr Rgb kWrenchLevel3[4] = {{225, 255, 234}, {18, 227, 157}, {18, 179, 167}, {18, 79, 98}};

constexpr float kSwingSpeed = 24;
constexpr float kQuadSwingSpeed = 28;
constexpr float kQuadSwimSwingSpeed = 15.75f;
constexpr int kLastSwingFrame = 8;
// A press from this many units into a swing is kept for the next one.
constexpr double kBufferFrom = 7;
constexpr int kShockFrame = 6;
// The shock needs the button held for less than this.
constexpr double kShockHoldBelow = 15;
constexpr double kOverdriveSwingBonus = 100;

constexpr SoundCue kSwing{sound_id::swing, 1, 0};
constexpr SoundCue kOverdriveSwing{sound_id::whoosh, 3.7, -7};

// A one-update hit box of the wrench.
struct SwingBox {
  double dx, dy, width, height, damage_base, damage_per_item, post_invincible;
  bool turned;  // shows frame 5 turned along the swing
};
// The ground swing's three boxes at frames 3, 4 and 5: behind, above, in front.
constexpr SwingBox kGroundSwing[3] = {
    {-108, -54, 100, 80, 30, 20, 10, true},
    {24, -120, 160, 80, 30, 20, 20, false},
    {45, -54, 100, 80, 30, 20, 10, true},
};
constexpr SwingBox kAirSwing{48, -54, 140, 42, 30, 15, 20, false};
constexpr int kHitBoxFrame = 5;

double facing(const FrameObject& box) { return value(box, M::direction); }

void set_colour(FrameObject& t, int32_t key, const Rgb& c) {
  t.set_shader_parameter(key, 0, c.r);
  t.set_shader_parameter(key, 1, c.g);
  t.set_shader_parameter(key, 2, c.b);
}

void apply_wrench_upgrade_colours(GameFrame& f, double level) {
  Sprite& t = tavik(f);
  if (level > 1) {
    if (t.shader_params == nullptr) t.shader_params = create_shader_parameters();
    t.shader_params->set(kDisableReplace, 0);
  }
  for (int i = 0; i < 4; ++i) set_colour(t, kOldColours[i], kWrenchOld[i]);
  const Rgb* colours = level == 2 ? kWrenchLevel2 : (level == 3 ? kWrenchLevel3 : nullptr);
  if (colours == nullptr) return;
  for (int i = 0; i < 4; ++i) set_colour(t, kNewColours[i], colours[i]);
}

// The stack slots holding the wrench-damage item (none with "cheatwrench").
int wrench_damage_items(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "cheatwrench")) return 0;
  count_stack_slot_item_call(f, stack_slot_item::wrench_damage);
  return trunc_i32(global_number(f, global_value::scratch_state));
}

void spawn_swing_box(GameFrame& f, const SwingBox& b, int items, bool marks_attack) {
  Sprite& box = movement_box(f);
  const double dir = facing(box);
  Sprite* hit = make_random(f, box.exact_x + dir * b.dx, box.exact_y + b.dy, level_layer::sprites);
  if (b.turned) {
    hit->force_frame(kHitBoxFrame);
    hit->set_angle(static_cast<float>(180 - dir * 90));
  }
  hit->set_width(static_cast<float>(b.width));
  hit->set_height(static_cast<float>(b.height));
  value(*hit, R::type) = random_type::hitbox;
  value(*hit, R::HitBox::damage) = b.damage_base + b.damage_per_item * items;
  value(*hit, R::HitBox::target) = hit_target::enemies;
  value(*hit, R::HitBox::post_invincible) = b.post_invincible;
  value(*hit, R::HitBox::marked) = 1;
  value(*hit, R::HitBox::attack) = attack_kind::wrench_swing;
  value(*hit, R::damagetype) = damage_type::wrench;
  if (marks_attack) insert_scene_key(f, HT_SLOT(), "wrenchattacked", 1);
}

void spawn_ground_swing_hitboxes(GameFrame& f) {
  const int frame = tavik(f).get_frame();
  if (frame < 3 || frame > 5) return;
  spawn_swing_box(f, kGroundSwing[frame - 3], wrench_damage_items(f), true);
}

void spawn_air_swing_hitbox(GameFrame& f) {
  const int frame = tavik(f).get_frame();
  if (frame < 2 || frame > 4) return;
  spawn_swing_box(f, kAirSwing, wrench_damage_items(f), false);
}

bool attack_may_start(GameFrame& f) {
  const Sprite& box = movement_box(f);
  return value(box, M::move1) == special_state::normal && value(box, M::stop) == 0 && wrench_owned(f);
}

// Whether an attack starts in this update (the press, a press another group handed over, a
// press buffered during a spin), unless the wrench is locked away or a detonation took the press.
bool test_wrench_attack_start(GameFrame& f) {
  bool start = false;
  Hashtable* scene = f.scene_variables();
  const Sprite& box = movement_box(f);
  if (pressed_now(value(control_state(f), CS::Play::hold_attack)) && attack_may_start(f)) start = true;
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "killspecial")) {
    scene->remove("killspecial");
    if (attack_may_start(f)) start = true;
  }
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "wrenchagain") && value(box, M::move1) == special_state::normal &&
      value(box, M::stop) == 0) {
    start = true;
    scene->remove("wrenchagain");
  }
  if (scene != nullptr && (scene->has_cached(HT_SLOT(), "lockwrench_away") || scene->has_cached(HT_SLOT(), "detonatored"))) {
    start = false;
  }
  return start;
}

void start_wrench_attack(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  f.params.count = 0;
  lock_player(f);
  value(box, M::move1) = special_state::wrench_attack;
  set_state(value(box, M::move3), SwingBuffer::held_from_start);
  t.set_animation("Wrench Attack");
  value(t, T::land) = 0;
  value(control_state(f), CS::Play::hold_attack) = kPressConsumed;
  const bool in_water = value(box, M::water) == 1;
  if (value(box, M::air) != air_state::grounded || in_water) {
    t.set_animation("Wrench Attack Air");
    play_cue(f, kSwing, box.exact_x);
  }
  const bool quad = value(t, T::quadactive) > 0;
  t.restart_animation();
  t.set_animation_speed(quad ? kQuadSwingSpeed : kSwingSpeed);
  if (in_water) {
    value(t, T::swimboost) = 0;
    if (quad) t.set_animation_speed(kQuadSwimSwingSpeed);
  }
}

// The swings' animations, named once at start-up: the air swing's name is too long for a string's
// own buffer, and no pass, the first swing of the run included, allocates to test the animation.
const std::string kGroundSwingName = "Wrench Attack", kAirSwingName = "Wrench Attack Air";

const std::string& swing_name(bool air) { return air ? kAirSwingName : kGroundSwingName; }

bool showing_swing_end(const Sprite& t, const std::string& animation) {
  return t.animation_is(animation) && t.get_frame() == kLastSwingFrame;
}

}  // namespace

void run_wrench_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);

  // 1. The upgrade's colours.
  Hashtable* scene = f.scene_variables();
  const double level = wrench_level(f);
  if (scene != nullptr && scene->get_number_cached(HT_SLOT(), "wrenchplus2") != level) {
    scene->set_double_cached(HT_SLOT(), "wrenchplus2", level);
    if (t.shader_params == nullptr) t.shader_params = create_shader_parameters();
    t.shader_params->set(kDisableReplace, 1);
    apply_wrench_upgrade_colours(f, level);
  }
  // 2. A room's first update cuts a swing short.
  if (global_number(f, global_value::level_started) == 0) {
    for (bool air : {false, true}) {
      if (t.animation_is(swing_name(air))) {
        f.params.count = 0;
        zero_player_state(f);
      }
    }
  }
  // 3. One-update keys.
  remove_scene_key(f, HT_SLOT(), "wrenchattacked");
  count_down_scene_key(f, HT_SLOT(), "lockwrench_away");
  // 4-5. The sub-groups.
  if (value(box, M::move1) != special_state::wrench_spin && value(box, M::movestate) != movestate::crouch) {
    run_wrench_attack_group(f);
  }
  run_wrench_hook_group(f);
  run_bolt_group(f);
  run_wrench_spin_group(f);
  run_wrench_rail_group(f);
}

void run_wrench_attack_group(GameFrame& f) {
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  FrameObject& controls = control_state(f);
  auto v = [&box](alt::ValueSlot slot) -> double& { return value(box, slot); };
  double& attack_ended = global_number(f, global_value::scratch_x);
  const double attack = value(controls, CS::Play::hold_attack);

  // 1-2. The start.
  if (test_wrench_attack_start(f)) start_wrench_attack(f);
  // 3. The hit boxes of the frame shown.
  if (v(M::move1) == special_state::wrench_attack) {
    if (t.animation_is("Wrench Attack")) spawn_ground_swing_hitboxes(f);
    if (t.animation_is(swing_name(true))) spawn_air_swing_hitbox(f);
  }
  // 4. The electric shock of an electrified swing.
  {
    Hashtable* story = f.story_flags();
    const bool shock = story != nullptr && story->has_cached(HT_SLOT(), story_flag::electrifying) &&
                       v(M::move1) == special_state::wrench_attack && t.get_frame() == kShockFrame &&
                       overdrive_full(f) && value(controls, CS::Play::hold_attack) < kShockHoldBelow;
    if (shock && tool_memos(f).swing_shock.starts_run(f.frame_counter)) {
      Sprite* e = make_effect(f, box.exact_x + v(M::direction) * 84, box.exact_y - 52, level_layer::front);
      value(*e, alt::Effects::type) = effect_kind::scaled_explosion;
      value(*e, alt::Effects::variable) = 3;
      value(*e, alt::Effects::variable3) = 35;
      e->set_width(0);
      e->set_height(0);
    }
  }
  // 5. The end of a swing without a buffered press (in water, always).
  attack_ended = 0;
  for (bool air : {false, true}) {
    if (!showing_swing_end(t, swing_name(air))) continue;
    const bool ends = (v(M::move1) == special_state::wrench_attack && v(M::move3) == 0) || v(M::water) == 1;
    if (!ends) continue;
    f.params.count = 0;
    unlock_player(f);
    v(M::move1) = special_state::normal;
    v(M::move2) = 0;
    attack_ended = 1;
  }
  // A swing whose animations were handed back before its end (a scene's "unlock" mid-swing: the
  // land machine then shows "Idle" over it) never reaches its last frame, and the state it leaves
  // holds off every later swing until something hurts the protagonist. It ends here; a swing
  // still under its animation lock is left to whoever changed the animation.
  if (v(M::move1) == special_state::wrench_attack && v(M::anilock) == 0 && !t.animation_is(swing_name(false)) &&
      !t.animation_is(swing_name(true))) {
    v(M::move1) = special_state::normal;
    v(M::move2) = 0;
  }
  // 6. The swing's sound on the ground.
  if (t.animation_is("Wrench Attack") && v(M::move1) == special_state::wrench_attack && t.get_frame() == 2 &&
      tool_memos(f).swing_sound.starts_run(f.frame_counter)) {
    play_cue(f, kSwing, box.exact_x);
  }
  // 7-8. The re-swing buffer: the held button is let go, a later press is kept.
  if (attack == 0 && v(M::move1) == special_state::wrench_attack &&
      state_is(v(M::move3), SwingBuffer::held_from_start)) {
    set_state(v(M::move3), SwingBuffer::none);
  }
  if (pressed_now(value(controls, CS::Play::hold_attack)) && v(M::move1) == special_state::wrench_attack &&
      v(M::move2) >= kBufferFrom && !t.animation_is(swing_name(true))) {
    set_state(v(M::move3), SwingBuffer::buffered);
  }
  // 9. The re-swing.
  if (showing_swing_end(t, "Wrench Attack") && v(M::move1) == special_state::wrench_attack &&
      state_is(v(M::move3), SwingBuffer::buffered)) {
    v(M::move3) = 0;
    v(M::move2) = 0;
    play_animation(t, "Wrench Attack");
    attack_ended = 1;
  }
  // 10. With the overdrive, every swing's end feeds it and flashes.
  if (attack_ended == 1 && overdrive_full(f)) {
    value(player_arm(f), alt::PlayerArm::overdrive) += kOverdriveSwingBonus;
    {
      KeptParams keep(f, 0);
      spawn_effect_call(f, "Sprites", box.exact_x, box.exact_y - 48,
                        "Behind,Tavik,#Opacity,75,#Subopacity,300,AnimFrame,52,Width*,0.75,Height*,0.75,#Resize,-1800,Filter,16703649");
    }
    play_cue(f, kOverdriveSwing, box.exact_x);
    attack_ended = 0;
  }
}
