// Room "17+", where the fire fighter is met: until his arrival scene has started the room keeps
// his fight's byte on, and in debug mode C switches it on. The arrival scene, its keys and the
// arena gates come with the room's own set-up.

#include <SDL_keycode.h>

#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/fire_boss_internal.h"
#include "runtime/platform/keys.h"

void area9_fire_boss_room_events(GameFrame& f) {
  Area09State& a = f.state<Area09State>();
  if (!story_has(f, HT_SLOT(), "-bluvanek")) a.fire_boss = true;
  if (global_number(f, global_value::debug_mode) == 1 && is_key_pressed(SDLK_c)) a.fire_boss = true;
}
