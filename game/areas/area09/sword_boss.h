#pragma once
// What the sword boss fight's files share: its scene keys (each with its own cache slot), its
// moves, the boss's logic box (NPC `type` 1005), his character N_Gorwin and the ally N_Harrik3.

#include "game/kit/fight_keys.h"
#include "game/areas/area09/area09.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace sword_boss {

namespace N = alt::NPC;

// "me-behave1": the intro, then the fight (every number from 1 up fights). `other` stands for any
// number below 1 but 0, which the fight never stores and on which the behaviour runs neither.
enum class Behaviour : int { other = -1, intro = 0, fighting = 1 };
// "me-move1": the attacks.
enum class Move : int { none = 0, to_throw = 1, shoot = 2, throw_low = 3, punch = 4 };
// "me-hit": ready, a hit just taken, the counter punch running.
enum class Counter : int { ready = 0, hit = 1, punching = 2 };
// "me-birds1": no flock, the front half, the back half.
enum class Flock : int { none = 0, front = 1, back = 2 };
// "me-death": inserted at the defeat, whose end runs while it is `running` (the fight sets no other
// value).
enum class Defeat : int { running = 0 };

enum class Key : int {
  birds1, birds2, birds3, birds4, start, speed, center, scroll, move1, move2, move3, move4, move5, move6, wasx, wasy,
  gox, goy, peakx, peaky, lerp, bezier, hit, close, behave1, behave2, behave3, talk, lessbirds, strikes, death, death2,
  death3, snowshow, gorwrush,
  key_count
};

const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

inline bool move_is(GameFrame& f, Move m) { return get(f, Key::move1) == as_number(m); }
inline void set_move(GameFrame& f, Move m) { set_state(f, Key::move1, m); }
inline bool counter_is(GameFrame& f, Counter c) { return get(f, Key::hit) == as_number(c); }

inline bool is_boss(const FrameObject& n) { return value(n, N::type) == npc_kind::section_boss; }
// The boss the events read: the first selected NPC, else the list's first instance.
FrameObject& boss(GameFrame& f);
// Every N_Gorwin, and every N_Harrik3.
template <class Fn>
void each_gorwin(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Gorwin, [&](FrameObject& b) { fn(static_cast<Sprite&>(b)); });
}
template <class Fn>
void each_ally(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Harrik3, [&](FrameObject& b) { fn(static_cast<Sprite&>(b)); });
}
void show_on_all(GameFrame& f, int type, const char* animation);

// The moves' keys, "me-lerp" and "me-hit" back to 0, with every NPC selected, while the gameplay
// list and the world run, the section key is 1 and the fight's byte is set.
void reset_sword_boss_moves(GameFrame& f);
// A punch on the protagonist: he is stopped and held (with every NPC selected), turned to the
// boss, the moves reset and "me-move1" the punch.
void start_punch(GameFrame& f);
// A front flock of `length` units: "me-birds1" 1, "me-birds3" and "me-birds2" the length.
void request_front_flock(GameFrame& f, double length);

// The behaviour, the moves and the flocks (sword_boss.cpp), the boss selected.
void run_sword_boss_behaviour(GameFrame& f);
void run_sword_boss_moves(GameFrame& f);
void run_sword_boss_birds(GameFrame& f);

}  // namespace sword_boss
