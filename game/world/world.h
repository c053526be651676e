#pragma once
// The world branch: the area dispatcher with the enemy kinds common to all areas and the area
// sections, the world gadgets, the projectile and effect behaviours and the screen tremors. The
// Level core calls its root below; the full behaviour comes with the area dispatcher, which
// replaces the least body in place.

#include <string>

class FrameObject;
class GameFrame;

// The root of the world branch, run by the gameplay group list while the world flag (Level group
// flag 6) is set.
void run_world_gameplay_group(GameFrame& f);

// --- services the projectiles call; the rest of each family comes with the area dispatcher ---

// Shared call wrappers (shared_call_wrappers.cpp): the Level core's function groups around the
// named lists, saved and fully selected for the call.
// play_sound (sound, frequency factor, x for the pan, volume dB) around Effects and Randoms.
void play_sound_call_t87_33(GameFrame& f, double sound, double frequency, double x, double volume);
// spawn_hitbox (layer name, x, y, hit-box list) around Effects.
void spawn_hitbox_call_t87(GameFrame& f, const std::string& layer, double x, double y, const std::string& list);

// Shared enemy routines (shared_enemy_routines.cpp).
// A projectile that a wrench hit box (kind 0, "value6" 101 or 102) among the selected Randoms
// touches is sent back: the parry at its position, then "variable6" := 1, "movespeed" := 1000,
// "slowdown" := 0 and "movedir" += 180. The caller selects the Randoms that overlap it.
void reflect_on_parry(GameFrame& f, FrameObject& projectile);
