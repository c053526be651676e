/*
 * Fills the frame's parameters first and then calls the group on them; the fifth is zeroed
 * although the count stays at 4.
 */
#include "game/effects/hit_box_spawn.h"

#include "game/frames/event_kit.h"
#include "game/frames/game_frame.h"

void spawn_hitbox_call(GameFrame& f, const std::string& layer, double x, double y, const std::string& list,
                       SavedLists saved) {
  set_param(f, 1, f.get_layer_index(layer));
  set_param(f, 2, x);
  set_param(f, 3, y);
  set_text_param(f, 4, list);
  f.params.count = 4;
  set_param(f, 5, 0.0);
  call_group(f, spawn_hitbox, saved);
}
