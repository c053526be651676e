#pragma once
// The blocker fight's behaviours, its scene keys (each with its own cache slot) and what the
// fight's three files share: the body, the blocker NPC, the facing sign, the once-events and the
// parts of the fight the root calls.

#include <array>

#include "game/areas/area07/area07.h"
#include "game/kit/fight_keys.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "runtime/scene/hashtable.h"

class Sprite;

namespace blocker {

// The behaviours ("behave").
enum class Behave : int { entrance = 0, walk = 1, stagger = 2, defeat = 5, shots = 6, spin = 7, bomb = 8 };
// What the fight's timelines add to their clock "add" to step past a one-shot window.
inline constexpr double kTenTicks = 10;

enum class Key : int {
  behave, behave2, behave3, attack, attack2, phase, allow_tall_attack, add, waithit, bx, by, xaim, phase2, blockerturn,
  count
};

// The fight's phase ("phase"): from half health the blocker walks faster, turns after each daze
// and wears its armour.
enum class BlockerPhase : int { full_health = 0, half_health = 1 };
// The walk's stop ("behave3"): 1 once the blocker has walked to the arena's limit, until its next step.
enum class WalkStop : int { walking = 0, at_limit = 1 };
// The trap's hit ("waithit"): 1 from the pass the trap catches the blocker until it is out of it.
enum class TrapHit : int { clear = 0, caught = 1 };

using KeyEntry = fight_keys::FightKey;
const KeyEntry& key_entry(Key k);

using namespace fight_keys::verbs;

// A change of behaviour: "behave", and the sub-clocks and the behaviour clock back to 0.
void change_behave(GameFrame& f, Behave b);

// The fight's objects: the first body, the first blocker NPC (null when there is none).
Sprite* body(GameFrame& f);
FrameObject* blocker_npc(GameFrame& f);
// Runs fn on every blocker NPC (type 624) with the NPC list narrowed to them; returns how many.
int with_blocker_npcs(GameFrame& f, void (*fn)(GameFrame&));
// The side the protagonist stands on from the body: 1, 0 or -1.
double facing_sign(GameFrame& f);
// Whether the body faces away from the protagonist (its mirroring on the far side from him).
bool body_faces_away(GameFrame& f);
// Animation helpers on every body.
void bodies_show(GameFrame& f, const char* animation);
void bodies_hold_at(GameFrame& f, int frame);
void bodies_set_frame_running(GameFrame& f, int frame);
// The sign of the first body's width (-1 while mirrored).
double body_side(GameFrame& f);

}  // namespace blocker

// The parts of the fight the root calls (blocker_attacks.cpp, blocker_defeat.cpp).
void run_blocker_behaviours(GameFrame& f);
void run_rocket_handbomb(GameFrame& f);
void run_lobbed_handbomb(GameFrame& f);
void snap_blocker_to_ground(GameFrame& f);
void clamp_blocker_and_set_weakness(GameFrame& f);
void place_blocker_body(GameFrame& f);
void place_blocker_shield(GameFrame& f);
void check_blocker_trap_hit(GameFrame& f);
void start_blocker_defeat(GameFrame& f);
void run_blocker_defeat(GameFrame& f);
void push_protagonist_from_blocker(GameFrame& f);
void update_blocker_health_bar(GameFrame& f);
