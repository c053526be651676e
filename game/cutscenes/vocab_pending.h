#pragma once
// TODO vocab: slot, flag and global names the shared headers do not have yet. Every name here is
// replaced by the shared one when the shared vocabulary lands, and this file goes.

#include "game/frames/level_group_flags.h"

namespace pending {

namespace MenuElement {  // TODO vocab
inline constexpr int element_id = 12;
inline constexpr int text_id = 14;
inline constexpr int life = 25;
inline constexpr int kill_timer = 49;
}  // namespace MenuElement

namespace ViewAnchor {  // TODO vocab
inline constexpr int camera_mode = 12;
inline constexpr int hold_latch = 39;
}  // namespace ViewAnchor

namespace LocationObject {  // TODO vocab
inline constexpr int room_change_trigger = 0;
inline constexpr int area = 1;  // string
inline constexpr int room = 2;  // string
inline constexpr int room_change_request = 11;  // string
}  // namespace LocationObject

namespace TriggerZone {  // TODO vocab
inline constexpr int kind = 0;
inline constexpr int actor_id = 2;
inline constexpr int record = 0;  // string
}  // namespace TriggerZone

namespace N_Yeska {  // TODO vocab
inline constexpr int active_form = 0;
}  // namespace N_Yeska

namespace ObstacleBox {  // TODO vocab
inline constexpr int wall_id = 1;
}  // namespace ObstacleBox

// TODO vocab: the scene actor driver's group byte (the world branch sets it at the Level start).
inline constexpr level_flag::LevelGroupFlag scene_actor_flag = level_flag::flag_35;

// TODO vocab: the global Values the cutscene commands pass the layer and the property list in.
inline constexpr int scratch_list = 24;
inline constexpr int scratch_list2 = 27;

}  // namespace pending
