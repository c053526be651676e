#pragma once
// TODO vocab: slot, flag and kind names that the shared vocabulary brings (game/objects/
// alterable_names.h, game/objects/kinds.h, game/frames/level_group_flags.h). They are spelt here
// as the vocabulary spells them, so this file only has to go when the vocabulary lands.

#include <cstdint>

#include "game/frames/level_group_flags.h"

namespace alt {

namespace PlayerArm {  // TODO vocab
inline constexpr int32_t arm_offset_x = 0;
inline constexpr int32_t arm_offset_y = 1;
inline constexpr int32_t bullet_type = 8;
inline constexpr int32_t tool = 10;
inline constexpr int32_t jump_grace = 20;
}  // namespace PlayerArm

namespace ControlState {  // TODO vocab
inline constexpr int32_t hold_horizontal = 4;
inline constexpr int32_t hold_vertical = 5;
inline constexpr int32_t hold_button_100 = 21;
namespace Play {
inline constexpr int32_t hold_jump = 2;
}  // namespace Play
}  // namespace ControlState

namespace Platform {  // TODO vocab
inline constexpr int32_t link_id = 0;
inline constexpr int32_t kind = 1;
inline constexpr int32_t stood_on = 2;
}  // namespace Platform

namespace ObstacleBox {  // TODO vocab
inline constexpr int32_t wall_id = 1;
inline constexpr int32_t home_x = 4;
inline constexpr int32_t home_y = 5;
}  // namespace ObstacleBox

namespace Gadget {  // TODO vocab
inline constexpr int32_t kind = 0;
inline constexpr int32_t id = 1;
}  // namespace Gadget

namespace HudPiece {  // TODO vocab
inline constexpr int32_t kind = 3;
inline constexpr int32_t value10 = 10;
}  // namespace HudPiece

namespace ViewAnchor {  // TODO vocab
inline constexpr int32_t scene_step = 24;
}  // namespace ViewAnchor

namespace PlayerShot {  // TODO vocab
inline constexpr int32_t shot_id = 1;
inline constexpr int32_t kind = 2;
}  // namespace PlayerShot

namespace N_Yeska {  // TODO vocab
inline constexpr int32_t active_form = 0;
}  // namespace N_Yeska

}  // namespace alt

namespace level_flag_pending {  // TODO vocab: the names of these Level group flags
inline constexpr level_flag::LevelGroupFlag gameplay_group_list = level_flag::gameplay;
inline constexpr level_flag::LevelGroupFlag player_move = level_flag::ledge_hang;
inline constexpr level_flag::LevelGroupFlag wrench_tool = level_flag::impact_wave;
inline constexpr level_flag::LevelGroupFlag animation_machines = level_flag::idle_when_free;
inline constexpr level_flag::LevelGroupFlag npc_scenes = level_flag::flag_23;
}  // namespace level_flag_pending

namespace effect_kind {  // TODO vocab
inline constexpr int32_t halo = 50;
}
namespace gadget_kind {  // TODO vocab
inline constexpr int32_t view_top_ceiling = 21;
}
namespace hud_piece_kind {  // TODO vocab
inline constexpr int32_t skip_prompt = 19;
}
namespace random_type {  // TODO vocab
inline constexpr int32_t hitbox = 0;
}
namespace player_shot_kind {  // TODO vocab
inline constexpr int32_t standard_shot = 1;
}
namespace player_character {  // TODO vocab
inline constexpr int32_t protagonist = 0;
inline constexpr int32_t shotgun_companion = 1;
inline constexpr int32_t sword_ally = 2;
}
namespace stack_slot_item {  // TODO vocab
inline constexpr int32_t run_speed = 4;
inline constexpr int32_t double_jump = 16;
}
namespace special_state {  // TODO vocab: game/player/move_states.h
inline constexpr int32_t dive = 3;
inline constexpr int32_t wrench_swing = 4;
inline constexpr int32_t wrench_grab = 5;
inline constexpr int32_t bolt_turn = 6;
inline constexpr int32_t fast_fall = 8;
inline constexpr int32_t lift = 11;
inline constexpr int32_t carry = 12;
inline constexpr int32_t read_sign = 18;
inline constexpr int32_t save_statue = 19;
inline constexpr int32_t ground_pound = 22;
inline constexpr int32_t wrench_hang = 27;
inline constexpr int32_t edge_slide = 30;
inline constexpr int32_t companion_slide = 35;
inline constexpr int32_t ladder = 39;
inline constexpr int32_t train_ride = 48;
inline constexpr int32_t sword_attack = 52;
inline constexpr int32_t carry_ally = 52;
}  // namespace special_state
namespace movestate {  // TODO vocab: game/player/move_states.h
inline constexpr int32_t normal = 0;
inline constexpr int32_t crouch = 1;
inline constexpr int32_t wall_slide = 2;
inline constexpr int32_t wall_jump = 3;
inline constexpr int32_t ledge_hang = 4;
}  // namespace movestate
