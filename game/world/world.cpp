#include "game/world/world.h"

#include "game/cutscenes/vocab_pending.h"
#include "game/frames/event_kit.h"

// Least body: of the world branch only the scene actor driver runs. The full behaviour comes with
// the area dispatcher.
void run_world_gameplay_group(GameFrame& f) {
  if (level_flag_on(f, pending::scene_actor_flag)) run_scene_actor_group(f);
}
