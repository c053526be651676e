#include "game/world/world.h"

#include "game/effects/effects.h"
#include "game/frames/event_kit.h"

// Least body: of the world branch only the scene actor driver and the projectile and effect
// behaviours run. The full behaviour comes with the area dispatcher.
void run_world_gameplay_group(GameFrame& f) {
  if (level_flag_on(f, level_flag::scene_actors)) run_scene_actor_group(f);
  run_effects_group(f);
}
