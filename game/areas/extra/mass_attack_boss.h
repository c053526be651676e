#pragma once
// The mass-attack boss of home room "27+" (and of the boss rush): two sword fighters who take turns
// by tag and share one pool of health. mass_attack_boss.cpp holds the driver, the set-up of keys,
// health boxes, links and the developer keys, the arcs, the health boxes on their bodies and the
// shared health; mass_fighters.cpp the fighters' dispatch, reset and tag play, the actions the
// behaviours share (mass_fighter.h) and the tag-out turns; mass_leaps.cpp and mass_swords.cpp the
// other behaviours; mass_projectiles.cpp the swords, waves, afterimages and the mass attack's
// impact; mass_outro.cpp the defeat and outro.

#include "game/kit/fight_keys.h"
#include "game/areas/extra/extra.h"
#include "game/kit/event_kit.h"

// The fighters' health boxes, which only this fight's files read: -2000 - fighter id.
namespace npc_kind {
inline constexpr int32_t fighter1_health_box = -2001;
inline constexpr int32_t fighter2_health_box = -2002;
}  // namespace npc_kind

namespace mass_attack {

enum class Key : int { cbehave, cbehave2, cbadd, cscroll, ccenter, cground, ctogether, ctogether2, ctagout, cmassattack, count };

using KeyEntry = fight_keys::FightKey;
const KeyEntry& key_entry(Key k);

using namespace fight_keys::verbs;

// The fight's phase, "cbehave".
enum class Phase : int { intro = 0, fight = 1, won = 4 };
// A fighter's behaviour, its N_Corner's `behaviour_state`.
enum class FighterState : int {
  idle = 0,
  flip_dive = 1,
  vault_slam = 2,
  shockwave_slam = 3,
  sword_throw = 4,
  together = 5,
  sword_swing = 6,
  charged_swing = 7,
  tag_out = 8,
  tag_in = 9,
};
// "ctogether2": the together attack not armed, armed (counting down), due now.
enum class Together : int { off = 0, armed = 1, due = 2 };

inline constexpr double kHealthFloor = 1000;   // the pool is spent at this health
inline constexpr double kFighterHealth = 3750;  // each box's health and maximum at the start
inline constexpr double kAfterimageId = -1;     // an N_Corner of this id is an afterimage
inline constexpr double kArenaHalfWidth = 544;  // the arena spans "ccenter" -/+ this

inline double box_kind(double id) { return -2000 - id; }

// The set-up, run while "cbehave" is absent (mass_attack_boss.cpp).
void mass_attack_boss_init(GameFrame& f);

// One fighter's update (its N_Corner), which finds its body and health box (mass_fighters.cpp).
void fighter_pair_select(GameFrame& f, FrameObject& fighter);
// Puts fighter `id` back to idle and enables its health box, while a copy of the fight is active.
void fighter_reset(GameFrame& f, double id);
// The roll (0..59) as a behaviour; a roll of 60 or more leaves `current` as it is.
FighterState behaviour_from_roll(double roll, FighterState current);

// The bodies on their arcs, the arena clamp and the health boxes on their bodies (mass_attack_boss.cpp).
void fighter_bodies_update(GameFrame& f);
// The lower health of the two boxes wins: a hit box passes its health to the other.
void share_fighter_health(GameFrame& f);

// Switches the fight's group byte, and with it the Level flag that lets the fighters' arc and
// smoke groups act (`extra_room_events`), so the two never disagree.
void set_fight_on(GameFrame& f, bool on);

// Both fighters leave what they do and take the together attack from one side picked at random
// (every N_Corner, afterimages too, takes the side).
void send_both_to_together_attack(GameFrame& f);
// The developer keys, while debug mode is on (mass_attack_boss.cpp).
void mass_attack_debug_keys(GameFrame& f);
// The end once the pool is spent: the defeat, the clean-up and the outro (mass_outro.cpp).
void mass_attack_boss_end_check(GameFrame& f);

// One update of the fight (mass_attack_boss.cpp).
void run_fight(GameFrame& f);

}  // namespace mass_attack
