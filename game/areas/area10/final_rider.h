#pragma once
// The last phase's second boss (the rider): an invisible NPC body of kind -666 and its
// R_Oduzereze display, the end of the battle when it dies, and the names only this fight uses.

#include "game/areas/area10/area10.h"
#include "game/objects/sounds.h"

class GameFrame;

namespace npc_kind {
inline constexpr int32_t final_rider = -666;  // the second boss's body, glued to its display
}  // namespace npc_kind
namespace gadget_kind {
inline constexpr int32_t seltrine_measure = -663;  // the measuring rod a scene raises out of the floor
}  // namespace gadget_kind
namespace effect_kind {
inline constexpr int32_t final_rider_shot = -1560;  // the second boss's projectile
}  // namespace effect_kind
namespace effect_mark {
inline constexpr int32_t grown_cutscene_effect = 3;  // a scene's effect that grows and flies off (value 21)
}  // namespace effect_mark

// The rider's current attack, scene key "cockb1".
enum class RiderAttack : int { none = 0, punch = 1, spin = 2, dive = 3, leg_stomp = 4, button = 5 };
// The rider's phase, scene key "cockphase": it moves on as his health falls to 80%, 55% and 25%.
enum class RiderPhase : int { opening = 0, second = 1, third = 2, last = 3 };

// The scene actor of the rider (a Demo with this id) and the ally's actor.
inline constexpr int kRiderActorId = 666;
inline constexpr int kAllyActorId = 40;

// --- the fight's callable groups (final_rider.cpp) ---
// "cockb1", "cockb2", "cockb3" and "cocka" back to 0, each only where it exists.
void reset_rider_attack_keys(GameFrame& f);
// Every NPC of the summoned kinds (1, 20, 7, 4, 10, 40, in this order) dies at once.
void kill_summoned_enemies(GameFrame& f);
// A jump of the display: mode 0 with the control point given, mode 1 with a point 700 above the
// higher end, halfway along.
void start_rider_jump(GameFrame& f, double mode, double rate, double from_x, double from_y, double to_x, double to_y,
                      double peak_x, double peak_y);
// The act scheduler (final_rider.cpp): its keys, made once the fight's first act starts, and
// its step each update while the rider lives; the jump along its curve and the fight's camera.
void init_final_rider_act_keys(GameFrame& f);
void run_final_rider_acts(GameFrame& f);
void run_final_rider_jump(GameFrame& f);
void run_final_rider_scroll(GameFrame& f);
// The rider's attacks, each update while it lives and "cockb1" exists (final_rider_attacks.cpp):
// the turn, then the drawn attack, then the frame events of what the displays play.
void run_final_rider_attacks(GameFrame& f);
// The rider's developer keys (final_rider.cpp).
void run_final_rider_debug_keys(GameFrame& f);
// The end of the battle, each update while "cockdeath" exists (final_rider.cpp).
void run_final_rider_death(GameFrame& f);
// The room's scene-key cues of the battle's scenes (final_battle_scene_keys.cpp), after the
// boss-rush shortcuts and the skip.
void run_final_battle_cue_keys(GameFrame& f);
