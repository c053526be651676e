#pragma once
// The section boss fight's scene keys, each with its own cache slot, its behaviour modes and what
// the fight's files share: the boss's logic box (NPC `type` 5002) and its visible character.

#include "game/areas/area07/area07.h"
#include "game/kit/fight_keys.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "runtime/scene/hashtable.h"

namespace black {

// The behaviour modes ("black_mode").
enum class Mode : int { free = 0, idle = 1, chase = 2, punch = 3, throw_one = 4, leap_throw = 5, grab = 6, anger = 7, shoot = 8 };

// The fight's stage ("black_stage"): the intro until its ticks have run, then the fight.
enum class FightStage : int { intro = 0, fighting = 1 };
// The behaviour turn ("black_behave"): 0 while the timers count to the next chase or special
// attack, 1 from the choice until the boss is free again.
enum class BehaviourTurn : int { counting = 0, acting = 1 };

enum class Key : int {
  start, stage, behave, behave2, behave3, dontbehave, mode, count, runthing, grabs, go, gos, lerp, wasx, wasy, gox, goy,
  cocky, enemies, death, bezierx, beziery,
  key_count
};

const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;


// The NPC list narrowed to the boss's boxes for fn; the list is restored after. Returns how many.
int with_boss_npcs(GameFrame& f, void (*fn)(GameFrame&));
// fn on every selected NPC that is the boss's box.
void each_selected_boss(GameFrame& f, void (*fn)(GameFrame&, FrameObject&));
// The x of the first visible character (0 without one): where the boss's sounds pan.
double body_x(GameFrame& f);
// Every character shows `animation` from its start.
void bodies_show(GameFrame& f, const char* animation);

// The fight's steps in the other files.
void defeat_check(GameFrame& f);  // section_boss.cpp, after the root group
// The modes' handlers, on the selected boss NPC: the punch and the throws, the anger slam and the
// shot (section_boss_attacks.cpp), the grab, the taunt walk and the goop drops, and the limits of
// the enemies the drops became, on the selected ones (section_boss_grab.cpp).
void run_attack_mode(GameFrame& f);
void run_special_mode(GameFrame& f);
void run_grab_mode(GameFrame& f);
void taunt_walk(GameFrame& f);
void enemy_drops(GameFrame& f);
void drop_enemy_limits(GameFrame& f);

// The arena the boss's constants assume: its middle, and the line below which nothing falls.
inline constexpr double kArenaMiddle = 1264;
inline constexpr double kArenaFloorLine = 848;
// The protagonist's full health.
inline constexpr double kFullHealth = 100;

}  // namespace black
