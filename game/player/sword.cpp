// The sword ally's weapon, while it is played: an attack on the shoot control and a block on the
// attack control, each a locked state that ends on a fixed frame of its animation, and the hit
// boxes of the two animations' active frames.

#include "game/common/player_hold.h"
#include "game/player/player.h"
#include "game/player/player_shots.h"
#include "game/player/sprite_steps.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace C = alt::ControlState;

// The attack ends on frame 14: its sound on 6, its hit box once on 6 or 7, a second sound on 10.
constexpr int kAttackEndFrame = 14;
constexpr int kAttackSoundFrame = 6, kAttackSwishFrame = 10;
constexpr int kFirstHitFrame = 6, kLastHitFrame = 7;
constexpr MeleeHitBox kAttackBox{90, 44, 70, 20, attack_kind::wrench_swing, damage_type::standard};
constexpr double kAttackAhead = 80, kAttackAboveFeet = 52;
// The block ends on frame 6; its first three frames hurt, one box each update.
constexpr int kBlockEndFrame = 6;
constexpr int kLastBlockHitFrame = 3;
constexpr MeleeHitBox kBlockBox{100, 64, 35, 20, attack_kind::wrench_swing, damage_type::wrench};
constexpr double kBlockAhead = 50, kBlockAboveFeet = 68;

constexpr SoundCue kBlockSound{sound_id::gong, 0.85, 0};
constexpr SoundCue kSwingSound{sound_id::swing, 1.15, 0};
constexpr SoundCue kSwishSound{sound_id::boing, 1.3, -2};
struct SwordState {
  PassMemo attack_sound, attack_hit, attack_swish;
};

double& box_value(GameFrame& f, alt::ValueSlot slot) { return value(movement_box(f), slot); }
double& control(GameFrame& f, alt::ValueSlot slot) { return value(control_state(f), slot); }
bool free_on_ground(GameFrame& f) {
  return box_value(f, M::movestate) == movestate::normal && box_value(f, M::move1) == special_state::normal && box_value(f, M::air) == air_state::grounded &&
         box_value(f, M::stop) == 0;
}

template <class Fn>
void each_harrik(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Harrik3, [&](FrameObject& o) { fn(sprite_of(o)); });
}

// The locked state ends when a body reaches its last frame.
void end_on_frame(GameFrame& f, int frame) {
  bool reached = false;
  each_harrik(f, [&](Sprite& h) { reached = reached || h.get_frame() == frame; });
  if (!reached) return;
  SelectionGuard every(f, type_id::N_Harrik3, SelectionStart::select_all);
  f.params.count = 0;
  unlock_player(f);
  box_value(f, M::move1) = special_state::normal;
  box_value(f, M::move2) = 0;
}

void start_move(GameFrame& f, const char* animation, double state) {
  f.params.count = 0;
  lock_player(f);
  each_harrik(f, [&](Sprite& h) { play_animation(h, animation); });
  box_value(f, M::move1) = state;
}

// The attack starts on the shoot control and consumes the attack timer, not the shoot timer it
// tested: a shoot press held on is seen again once the attack ends.
void run_sword_attack(GameFrame& f) {
  if (pressed_now(control(f, C::Play::hold_shoot)) && free_on_ground(f)) {
    start_move(f, "Sword Attack", special_state::sword_attack);
    control(f, C::Play::hold_attack) = kPressConsumed;
  }
  if (box_value(f, M::move1) == special_state::sword_attack) end_on_frame(f, kAttackEndFrame);  // end_sword_attack
}

Sprite& first_selected_harrik(GameFrame& f) { return sprite_of(*first_selected(f.instances(type_id::N_Harrik3))); }

}  // namespace

void run_sword_group(GameFrame& f) {
  const PlayerGroupBytes& bytes = player_group_bytes(f);
  if (bytes.sword_attack) run_sword_attack(f);
  if (!bytes.sword_block) return;
  if (pressed_now(control(f, C::Play::hold_attack)) && free_on_ground(f)) {
    start_move(f, "Sword Block", special_state::sword_block);
    play_cue(f, kBlockSound, first_of(f, type_id::N_Harrik3)->exact_x);
    box_value(f, M::speed) = 0;
    control(f, C::Play::hold_attack) = kPressConsumed;
  }
  if (box_value(f, M::move1) == special_state::sword_block) end_on_frame(f, kBlockEndFrame);
}

void run_sword_attack_hits(GameFrame& f) {
  Sprite& body = first_selected_harrik(f);
  SwordState& state = f.state<SwordState>();
  const int frame = body.get_frame();
  if (frame == kAttackSoundFrame && state.attack_sound.starts_run(f.frame_counter)) {
    play_cue(f, kSwingSound, body.exact_x, {type_id::N_Harrik3});
  }
  if (frame >= kFirstHitFrame && frame <= kLastHitFrame && state.attack_hit.starts_run(f.frame_counter)) {
    spawn_melee_hit_box(f, body.exact_x + kAttackAhead * box_value(f, M::direction), body.exact_y - kAttackAboveFeet,
                        level_layer::sprites, kAttackBox);
  }
  if (frame == kAttackSwishFrame && state.attack_swish.starts_run(f.frame_counter)) {
    play_cue(f, kSwishSound, body.exact_x);
  }
}

void run_sword_block_hits(GameFrame& f) {
  Sprite& body = first_selected_harrik(f);
  if (body.get_frame() > kLastBlockHitFrame) return;
  spawn_melee_hit_box(f, body.exact_x + kBlockAhead * box_value(f, M::direction), body.exact_y - kBlockAboveFeet,
                      level_layer::sprites, kBlockBox);
}
