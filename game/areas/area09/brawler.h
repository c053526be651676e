#pragma once
// What the brawler fight's files share: its scene keys (each with its own cache slot), its
// behaviour states and moves, the boss's logic box (NPC `type` 1005) and its visible character
// N_Black2.

#include "game/kit/fight_keys.h"
#include "game/areas/area09/area09.h"
#include "game/areas/area09/curve_jump.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace brawler {

namespace N = alt::NPC;

// "me-behave1": what the boss does when he is not in the middle of a move, and the move itself.
enum class Behaviour : int { chase = 0, change_storey = 1, choose_move = 2, move = 3 };
// "me-move1": the moves.
enum class Move : int { none = 0, fire = 1, leap_pull = 2, slam = 3, run_punch = 4, recovery = 5, jump_fire = 6, grabbed = 7 };

// The slam's clock ("me-move2" in move 3): 20 to 100, the slam from 170, the impact at 300 (the
// ally is thrown up), the second flash at 330 (to 600), the rise from 610. The second fight's
// clock runs 35/60 faster.
enum class SlamStep : int { gather = 20, gathered = 100, rings_end = 110, slam = 170, impact = 300, flash = 330, down = 600, rise = 610 };

enum class Key : int {
  behave1, behave2, behave3, start, center, scroll, move1, move2, move3, move4, move5, move6, abovetavik, ripfloor,
  from_x, from_y, to_x, to_y, peak_x, peak_y, along, leap_rate, floor, floorx, phase, targetx, targety, targetdist,
  seeds, seeds2, texts, sticks, noseed, glass, seedfull, death, pimbrelbang, secondfight, charged_vator, point_x,
  point_y, makedark, blackbodydead,
  key_count
};

const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

inline Behaviour behaviour(GameFrame& f) { return fight_keys::state<Behaviour>(f, Key::behave1); }
inline bool behaviour_is(GameFrame& f, Behaviour b) { return has(f, Key::behave1) && get(f, Key::behave1) == as_number(b); }
inline void set_behaviour(GameFrame& f, Behaviour b) { set_state(f, Key::behave1, b); }
inline bool move_is(GameFrame& f, Move m) { return get(f, Key::move1) == as_number(m); }
inline void set_move(GameFrame& f, Move m) { set_state(f, Key::move1, m); }
inline bool second_fight(GameFrame& f) { return has(f, Key::secondfight); }

inline bool is_boss(const FrameObject& n) { return value(n, N::type) == npc_kind::section_boss; }
// fn with the NPC list narrowed to the boss boxes among every NPC; nothing runs without one. The
// caller's selection comes back as it was. Returns how many bosses there were.
int with_boss(GameFrame& f, void (*fn)(GameFrame&));
// The boss the moves and jumps read: the first selected NPC, else the list's first instance.
FrameObject& boss(GameFrame& f);
// Every selected boss box.
template <class Fn>
void each_boss(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (is_boss(n)) fn(n);
  });
}
// Every N_Black2 (the boss's character).
template <class Fn>
void each_body(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Black2, [&](FrameObject& b) { fn(static_cast<Sprite&>(b)); });
}
// The character moved to the Sprites layer, just behind the protagonist's sprite.
void body_behind_protagonist(GameFrame& f, Sprite& body);

// The guarded groups every part of the fight calls (brawler_arena.cpp): they act only while the
// gameplay list and the world branch run, the section key is 1 and the fight's byte is set.
bool brawler_guard(GameFrame& f);
// Parameter count 0 and, with every NPC selected, the moves' keys and the jump's progress cleared.
void reset_brawler_moves(GameFrame& f);
// A jump along `path`: through its given peak, or arched. Every NPC is selected for the call and
// restored after it.
void start_brawler_bezier(GameFrame& f, curve_jump::Peak peak, double speed, const curve_jump::Path& path);

// Whether a floor panel of the shaft (Gadget kind 41) reports the protagonist below it.
bool protagonist_below_a_panel(GameFrame& f);
// The behaviour (brawler.cpp) and the storeys (brawler_arena.cpp), boss selected.
void select_brawler_behaviour(GameFrame& f);
void check_brawler_floor_rip(GameFrame& f);
void brawler_change_storey(GameFrame& f);
void brawler_jump_animations(GameFrame& f);
void brawler_bezier_step(GameFrame& f);
// The moves of the moment (brawler_moves.cpp), boss selected.
void run_brawler_moves(GameFrame& f);
// The moves, each with the boss selected; the dispatcher above calls them by "me-move1".
void brawler_move_fire(GameFrame& f);     // brawler_moves.cpp
void brawler_move_leap(GameFrame& f);     // brawler_moves.cpp
void brawler_move_slam(GameFrame& f);     // brawler_moves.cpp
void brawler_move_punch(GameFrame& f);    // brawler_moves.cpp
void brawler_move_recover(GameFrame& f);  // brawler_recover.cpp
void brawler_move_jump(GameFrame& f);     // brawler_moves.cpp
void brawler_move_grabbed(GameFrame& f);  // brawler_recover.cpp

// The second fight's steps of the recovery (brawler_recover.cpp), boss selected: the hurt
// start and its hold (with the skip to the heal below "me-seeds2" seeds), the run to the glass
// from 3 seeds on, and the grab that starts move 7.
void recover_hurt_start(GameFrame& f);
void recover_run_to_centre(GameFrame& f);
void try_grab_brawler(GameFrame& f);
// The slam's knocked-out traps back on, their bolts puffed away (brawler_moves.cpp).
void restore_bolt_gadgets(GameFrame& f);
// The recovery's heal aura: a Randoms generator with value 2 = 16.
bool is_heal_aura(const FrameObject& r);

// What the moves share (brawler_moves.cpp).
// The boss's weakness multipliers: the normal set, and the set while he cannot be hurt.
inline constexpr const char* kNormalWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
inline constexpr const char* kShieldedWeaknesses = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
void set_weaknesses(GameFrame& f, const char* set);
// A move ends: the move keys cleared (every NPC selected for the reset) and the chase resumed
// with the behaviour clock at `clock`.
void end_move(GameFrame& f, double clock);
// Every selected boss faces the protagonist (0 when level with him) or another x.
void face_x(GameFrame& f, double x);
void face_protagonist(GameFrame& f);
// The boss's height: his image's times its vertical scale; half of it in single precision.
double boss_half_height(GameFrame& f);
// The gun fired at the angle `a` from 56 above the boss: its blast and echo (at `echo_volume`),
// then the shot 32 pixels out, the smoke and the flash 24 out. Each list is completed by the angle.
void fire_gun(GameFrame& f, double a, double echo_volume, const char* shot, const char* smoke);
// One piece of the slam's debris, through the spawn wrapper saving `saved`.
void spawn_slam_debris(GameFrame& f, SavedLists saved);
// Each N_Black2 beyond `frame` is put back to it (held); each at `frame` goes on to the next.
void hold_pose(GameFrame& f, int frame);
void release_pose(GameFrame& f, int frame);
// Whether some N_Black2 shows `frame` (of `animation`, or of any when it is null).
bool body_shows(GameFrame& f, const char* animation, int frame);
// The pose held at frame 11 of "Fury Slam" is released; at frame 13 the move ends (clock 20).
// Returns whether it ended.
bool finish_slam_pose(GameFrame& f);

// Life and death (brawler.cpp).
void brawler_life(GameFrame& f);
void brawler_death_sequence(GameFrame& f);
void brawler_anchor_speech(GameFrame& f);
// The ally beside the protagonist (brawler_arena.cpp), with the ally's NPCs selected.
void brawler_ally_fight(GameFrame& f);
void brawler_ally_exit(GameFrame& f);
// The arena's bolts and glass (brawler_arena.cpp), with those objects selected.
void charged_bolt_effects(GameFrame& f);
void brawler_glass_break(GameFrame& f);

// The kind-18 gadgets' mark of a knock-out by the slam's impact (1 until restored).
inline constexpr alt::ValueSlot trap_knocked_out = alt::Gadget::value19;

// Where the shaft's three floors are, storey 1 first; the storeys are a view's height apart.
inline constexpr const char* kFloors = "512,1232,1952";
// The health the boss cannot fall below until he is full of seeds.
inline constexpr double kHealthFloor = 200;
// The frame of "Fury Hurt" at which the boss lies down (held while he is down or grabbed).
inline constexpr int kHurtDownFrame = 10;

}  // namespace brawler
