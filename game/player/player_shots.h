#pragma once
// What the arm gun, the making of a new shot and the shot groups share inside game/player: the
// shot group and its per-kind groups, the call wrappers around the shot list, the objects a shot
// spawns and the straight motion of a shot.
//
// A shot is a PlayerShot sprite; its display angle is its direction of flight. Every kind reads
// "the shot" (the first selected, or the first of the list when nothing is selected) where it
// reads a shot's value outside a loop.

#include <string>

#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/player/movement_box.h"

// --- the groups (player_shots.cpp and the per-kind files) ---

// One update of every shot in flight: motion, the per-kind groups, the end of spent shots.
void run_player_shots_group(GameFrame& f);
// A shot just fired: speed, life, animation, sounds, heat and cooldown of its kind, and the muzzle
// effects (shot_kinds.cpp).
void setup_player_shot(GameFrame& f, Sprite& shot);
// Kinds 1 and -1 (standard_shots.cpp), -2 (missile.cpp, one missile), 3 (usurper_shot.cpp) and
// -3 (usurp_ray.cpp, with the swap in usurp_swap.cpp), each on the shots of its kind selected.
void run_standard_shots(GameFrame& f);
void run_charged_shots(GameFrame& f);
void run_missile(GameFrame& f, Sprite& missile);
void run_usurper_shots(GameFrame& f);
void run_usurp_rays(GameFrame& f);
// The swap's trial, in the pass of the catch (caught NPCs and catching rays selected), and its
// completion in the next pass (rays with outcome 4 selected).
void prepare_usurp_swap(GameFrame& f);
void complete_usurp_swap(GameFrame& f);

// The usurp ray's outcomes (UsurpRay `outcome`) and an NPC's `usurper` values.
namespace usurp {
// Outcomes (UsurpRay `outcome`).
inline constexpr double kNotCast = 0;
inline constexpr double kNothingHit = 1;               // nothing within 40 steps (320 pixels)
inline constexpr double kHitWall = 2;
inline constexpr double kHitUnusurpable = 3;
inline constexpr double kCaught = 4;                   // a swap is under way
inline constexpr double kProtagonistDoesNotFit = 5;    // refused
inline constexpr double kNpcDoesNotFit = 6;            // refused
inline constexpr double kFinished = 99;
// NPC `usurper`: -1 lets the ray through, 0 stops it, 1 can be usurped, 2 and 3 caught (dead or
// alive).
inline constexpr double kRayPasses = -1, kStopsRay = 0, kUsurpable = 1, kCaughtDead = 2, kCaughtAlive = 3;
}  // namespace usurp

namespace player {

// The index of the layer an object is on (the sprites' layer for one on none).
int layer_of(const FrameObject& o);

// "The shot", "the NPC": the first selected instance, or the list's first when none is selected.
Sprite& the_first(GameFrame& f, int type);

// A shot moved by d pixels along its display angle, on its exact position.
void move_along_angle(Sprite& shot, double d);

// The number of active stack slots holding `item` (left in scratch_state as well).
double stack_item_count(GameFrame& f, double item);

// A gun heat or charge colour on a sprite, keeping its alpha.
void tint_keeping_alpha(FrameObject& o, uint8_t r, uint8_t g, uint8_t b);

// A melee hit box of the other characters (Randoms of type 0 against enemies), its value 10 set.
struct MeleeHitBox {
  float width, height;
  double damage, invincibility, attack, damage_type;
  bool marked = true;  // value 10 := 1
};
Sprite& spawn_melee_hit_box(GameFrame& f, double x, double y, int layer, const MeleeHitBox& box);

// The tip of a ray or line: its position plus its width along its display angle.
double tip_x(Sprite& s);
double tip_y(Sprite& s);

}  // namespace player
