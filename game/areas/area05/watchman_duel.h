#pragma once
// The watchman duel: a baton-wielding duellist fought three times in the tower. The boss is two
// objects, an invisible NPC box of kind -159 that the common enemy damage handling hits, and the
// N_Silver sprite that the duel puts on it every pass, mirrors and animates. The first and second
// fights keep nearly all their state in the scene table's "silver_" keys, which the set-up inserts
// whenever they are gone; the boss stands or walks, picks one of three attacks on its clock
// (the dash strike, the overhead dash, the stab), answers the protagonist's attacks with a
// dodge-swing, is staggered by a parry (and, in the second fight, by a hit that gets through its
// guard), loses a life per hit while staggered, and dashes off when its lives are gone.
//
// The boss moves between places by dashes: the effects' dash trail runs the "silverdash_" path
// that set_boss_dash_path seeds and reports its end point in "silverdash_donex"/"silverdash_doney"
// for exactly one of the duel's passes; the fight acts on it in that pass.
//
// The fight's files: watchman_duel.cpp (the root, the set-up, the choice of behaviour, the
// reactions, the body and the health bar), watchman_duel_attacks.cpp (the three attacks),
// watchman_duel_stagger.cpp (the stagger, the recovery and the defeat) and
// watchman_duel_third_fight.cpp (the third fight, on the elevator). This header holds the fight's
// states, the steps its files call across and the first and second fights' shared helpers.

#include <cmath>
#include <string>
#include <string_view>

#include "game/areas/area05/area05.h"
#include "game/areas/extra/extra.h"
#include "game/areas/owner_bodies.h"
#include "game/common/boss_motion.h"
#include "game/common/player_hold.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world_call_wrappers.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

// The fight the duel plays, from StoryFlags "watchman_battle".
enum class WatchmanFight : int { none = 0, first = 1, second = 2, third = 3 };
// "silver_behave".
enum class WatchmanBehaviour : int { walking = -1, idle = 0, attacking = 1, staggered = 2, blocking = 3 };
// "silver_atk1" while attacking.
enum class WatchmanAttack : int { dash_strike = 0, overhead = 1, stab = 2 };

// The parts of one pass of the first and second fights; the tests call them with the boss selected
// as the duel selects it.
void watchman_duel_update(GameFrame& f);
void watchman_behaviour_choice(GameFrame& f);
void watchman_pick_attack(GameFrame& f);
void watchman_duel_reactions(GameFrame& f);
void watchman_attack_dispatch(GameFrame& f);
void watchman_stagger(GameFrame& f);
// The third fight (watchman_duel_third_fight.cpp), with the boss selected; and its end, every pass.
void watchman_third_duel(GameFrame& f);
void watchman_third_duel_death(GameFrame& f);

// An arena's story key, "watchman2" for the first fight's and "watchman3" for the second's: absent
// before its fight, then the fight, the win the duel reports, and the arena opened.
enum class ArenaState : int { absent = 0, fighting = 1, won = 2, opened = 3 };

// What the first and second fights' files share: the scene keys, the boss's box and sprites, and
// the few effects every phase makes.
namespace watchman {

namespace N = alt::NPC;
namespace E = alt::Effects;
namespace M = alt::Mother;
namespace R = alt::Randoms;

using Behaviour = WatchmanBehaviour;
using Attack = WatchmanAttack;
using Fight = WatchmanFight;

constexpr float kWalkAnimationSpeed = 8, kFastAnimationSpeed = 20;
constexpr int kShake = 8;
constexpr double kDodgeDash = 70, kCloseSwing = 500;
constexpr double kChestHeight = 52;
// The stagger.
constexpr double kStaggerHit = 65, kDashAwayFrom = 100, kDashAwayTo = 200, kHitbombFrom = 20;

constexpr const char* kFirstWeaknesses = "0,0,-1,0,0,0,-1,-1,-1,-1";
constexpr const char* kGuardedWeaknesses = "-1,-1,-1,1,1,1,-1,-1,-1,-1";
constexpr const char* kFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,100";

// The duel's scene keys: "silver_" and the key name ("silver_atk1" is `atk1`), the third fight's
// bystanders' cues and the key its end leaves. (The dash's end point is the dash's own,
// `MotionKey::dash_donex` and `dash_doney`.)
enum class Key : int {
  add, atk1, atk2, attack, behave, blockable, death, forceattack, gothurt, gothurt2, hasdodged,
  hitbomb, hitnormal, hop, leftwall, life, lifemax, nododge, noheadblock, rightwall, safedodges,
  x, y, boogey, dodgedown, dodgeside, scarings, wrenchattacked, count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

inline double behave(GameFrame& f) { return get(f, Key::behave); }
inline double atk1(GameFrame& f) { return get(f, Key::atk1); }
inline double timer(GameFrame& f) { return get(f, Key::atk2); }
inline void set_timer(GameFrame& f, double t) { set(f, Key::atk2, t); }
inline bool second_fight(GameFrame& f) { return ::state_is(story_number(f, HT_SLOT(), "watchman_battle"), Fight::second); }
inline bool first_fight(GameFrame& f) { return ::state_is(story_number(f, HT_SLOT(), "watchman_battle"), Fight::first); }

inline Area05State& area(GameFrame& f) { return f.state<Area05State>(); }
inline bool once(PassMemo& memo, GameFrame& f) { return memo.starts_run(f.frame_counter); }
inline FrameObject& the_boss(GameFrame& f) { return selected_or_first(f, type_id::NPC); }
inline FrameObject& first_silver(GameFrame& f) { return *first_of(f, type_id::N_Silver); }
inline double sprite_height(GameFrame& f) { return sprite_of(first_silver(f)).get_height(); }
inline double mother_x(GameFrame& f) { return protagonist(f).exact_x; }

template <class Fn>
inline void each_silver(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_Silver, [&](FrameObject& o) { fn(sprite_of(o)); });
}
// The silver sprites that pass: acted on; true when some did.
template <class Keep, class Fn>
inline bool silver_where(GameFrame& f, Keep keep, Fn fn) {
  return for_each_where(f, type_id::N_Silver, SelectionStart::select_all,
                        [&](FrameObject& o) { return keep(sprite_of(o)); },
                        [&](FrameObject& o) { fn(sprite_of(o)); }) > 0;
}
inline bool any_silver(GameFrame& f, auto keep) {
  return count_where(f, type_id::N_Silver, SelectionStart::select_all,
                     [&](FrameObject& o) { return keep(sprite_of(o)); }) > 0;
}
template <class Fn>
inline void each_boss(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::NPC), fn);
}
inline void silver_visible(GameFrame& f, bool on) {
  each_silver(f, [&](Sprite& s) { s.set_visible(on); });
}
inline void play_all(GameFrame& f, const char* animation) {
  each_silver(f, [&](Sprite& s) { show_from_start(s, animation); });
}

inline void turn_to_protagonist_by_value(GameFrame& f) {
  each_boss(f, [&](FrameObject& b) { value(b, N::direction) = sign(mother_x(f) - value(b, N::x)); });
}
inline void turn_to_protagonist(GameFrame& f) {
  each_boss(f, [&](FrameObject& b) { value(b, N::direction) = sign(mother_x(f) - b.exact_x); });
}
inline void weaknesses(GameFrame& f, const char* list) {
  each_boss(f, [&](FrameObject& b) { text(b, N::weaknesses) = list; });
}
inline void hit_stop(GameFrame& f, double t) { global_number(f, global_value::hit_stop_timer) = t; }
inline constexpr auto sound = kind_sound<type_id::NPC>;
inline void effect(GameFrame& f, const char* layer, double x, double y, const std::string& list) {
  spawn_effect_call(f, layer, x, y, list, {type_id::NPC});
}
// A list written out in the code goes through the kit's kept buffer: made into a text on each
// spawn, a list longer than the short-text room would allocate on every strike.
inline void effect(GameFrame& f, const char* layer, double x, double y, const char* list) {
  effect(f, layer, x, y, property_text({list}));
}
inline void dash(GameFrame& f, double x1, double y1, double x2, double y2, bool fast, SavedLists saved = {type_id::NPC}) {
  numbers_call(f, set_boss_dash_path, saved, {x1, y1, x2, y2, fast ? 1.0 : 0.0}, 5);
}
// Standing again: idle, its counter and its timer from 0.
inline void stand(GameFrame& f) {
  set_state(f, Key::behave, Behaviour::idle);
  set(f, Key::atk1, 0);  // its clock here, not a state
  set_timer(f, 0);
}
// Number i of a property list as text, in a buffer of the state that keeps its capacity.
inline const std::string& number_text(GameFrame& f, double v, size_t i = 0) {
  return number_to_string_into(v, area(f).numbers[i]);
}
inline void full_screen_flash(GameFrame& f) {
  FrameObject& view = *first_of(f, type_id::ViewAnchor);
  effect(f, "Text", view.exact_x, view.exact_y, kFlash);
}
inline void clear_view_text(GameFrame& f) { text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong).clear(); }

}  // namespace watchman
