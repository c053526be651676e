// Call wrappers the common enemy code shares with the projectiles. Only the ones the projectiles
// call are here yet; the rest of the table comes with the area dispatcher.

#include "game/frames/event_kit.h"
#include "game/frames/function_groups.h"
#include "game/world/world.h"

void play_sound_call_t87_33(GameFrame& f, double sound, double frequency, double x, double volume) {
  numbers_call(f, play_sound, {type_id::Effects, type_id::Randoms}, {sound, frequency, x, volume, 0.0}, 4);
}

void spawn_hitbox_call_t87(GameFrame& f, const std::string& layer, double x, double y, const std::string& list) {
  set_param(f, 1, f.get_layer_index(layer));
  set_param(f, 2, x);
  set_param(f, 3, y);
  set_text_param(f, 4, list);
  f.params.count = 4;
  call_group(f, spawn_hitbox, {type_id::Effects});
}
