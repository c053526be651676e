#pragma once
// The sniper duel of the home village's room "6+": the names the fight and its room share, the
// fight's memories, and the fight's groups that its room and its tests call. The fight's root,
// `sniper_duel_events`, is declared with the section's other fights in area01.h.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "game/areas/owner_bodies.h"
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
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace sniper_duel {
// ObstacleBox `wall_id` of the target box beside the sniper's ledge, which takes the hits.
inline constexpr int32_t target_box = 51;
// Effects `type` of the three hit markers (their `variable`: 0 left, 1 right, 2 top).
inline constexpr int32_t hit_marker = -7777;
// Demo `id` of the actor that follows the sniper (and drives the armour after the duel).
inline constexpr int32_t sniper_actor = 2;
}  // namespace sniper_duel

// The memories of the duel's events that fire once per run of passes or on a timer.
struct SniperDuelState {
  PassMemo top_hit;                  // the protagonist's sprite turning `alt` 1
  PassMemo step_five, step_ten;      // the walking armour on its step frames
  EverySecondsMemo charge_puffs{0};  // the puffs at the muzzle while the shot charges
};

// The duel's own keys of the scene table are removed, so that the next duel (a second visit in
// the boss rush) starts from its start step.
void sniper_duel_clear_keys(GameFrame& f);
// Whether the duel's group byte is on, and switching it.
bool sniper_duel_on(GameFrame& f);
void set_sniper_duel(GameFrame& f, bool on);

// The groups below run inside sniper_duel_events; they are declared for the tests, which call them
// with the duel's keys written.
void sniper_move_events(GameFrame& f);      // the level changes, with the duel NPC selected
void sniper_approach_events(GameFrame& f);  // the approach walk, with the duel NPC selected
void sniper_search_walk(GameFrame& f);      // the search after losing sight
void sniper_shot_clock(GameFrame& f);
void sniper_shooting_events(GameFrame& f);
void duel_hit_events(GameFrame& f);
void duel_ending_events(GameFrame& f);

// The fight's own vocabulary and small operations, shared by its files: sniper_duel.cpp (the
// root, the start, the shot and the lines), sniper_duel_moves.cpp (awareness, the approach, the
// level changes and the search) and sniper_duel_hits.cpp (the target's hits and the end).
namespace sniper_fight {

namespace N = alt::NPC;
namespace E = alt::Effects;
namespace B = alt::MenuElement;
namespace M = alt::Mother;

// The level change ("move"). On the ledge: step out, walk off, fall, land crouching. Below: step
// out, walk away from "startx", turn toward it, crouch, fly along the curve, land on the ledge.
enum class LevelChange : int { idle = 0, step_out = 1, walk = 2, fall_or_turn = 3, crouch = 4, flight = 5, landed = 6 };
// The approach walk ("move2").
enum class Approach : int { idle = 0, step_out = 1, walk = 2, stop = 3 };
// The search walk's marks on its clock ("move3"): counting, stepping out, walking, searching.
enum class Search : int { step_out_from = 35, count_until = 50, step_out = 60, walk = 61, turn_again = 62, found = 100,
                          turn_every = 220 };
// Awareness ("seeyou").
enum class Sight : int { searching = -1, lost = 0, sees = 1, landed = 2 };
// The turn ("turn").
enum class Turn : int { requested = -1, idle = 0, turning = 1 };
// The shot clock's stages ("shooting").
enum class Shot : int { waiting_from = 1, raise = 200, aim = 201, charge_from = 210, charge = 220, quick = 240,
                        fire = 260, fired = 270, lower = 320, lowered = 330 };
// The end of the duel ("ending").
enum class Ending : int { fighting = 0, won = 1, landing = 2, done = 3 };
// The first-aim line ("klemmet"): not yet said, said, said and the protagonist back up on the
// ledge unseen before any hit (going below untouched makes it `said` again), or put by for good
// by the win.
enum class AimLine : int { unsaid = 0, said = 1, up_unseen = 2, closed = 3 };
// The sniper's lines: speech bubbles by their text.
enum class Line : int { down_there = 996, first_aim = 997, radio = 998, hide = 999, taunt = 1645 };


// Tuning the fight's files share.
constexpr double kNear = 704;
constexpr int kTurnedFrame = 4;
constexpr double kBubbleClose = 10;

// The duel's keys of the scene table. The start step inserts them; the quick charge's
// "firefastor" only after the first shot, so that its presence allows the charge. "close4" is the
// room's hand-over; "bezierx" and "beziery" are the curve point that the Bezier group leaves.
enum class Key : int {
  var1,
  startx,
  starty,
  hangshoot,
  bottom,
  bottom2,
  move,
  movedir,
  turn,
  jump,
  jumpx1,
  jumpy1,
  move2,
  move3,
  near,
  seeyou,
  hiding,
  ledgehide,
  youdownthere,
  shooting,
  hitleft,
  hitright,
  hittop,
  hit,
  hit2,
  klemmet,
  klemmethide,
  klemmethotline,
  ending,
  firefastor,
  starty2,
  starty3,
  bossmax,
  close4,
  bezierx,
  beziery,
  count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;
// Whether a clock key ("shooting", "move3") stands exactly on one of its marks.
inline bool key_is(GameFrame& f, Key k, auto mark) { return get(f, k) == as_number(mark); }

inline SniperDuelState& memo(GameFrame& f) { return f.state<SniperDuelState>(); }

inline bool duel_npc(const FrameObject& o) { return value(o, N::type) == npc_kind::duel_sniper; }
inline bool is_target_box(const FrameObject& o) { return value(o, alt::ObstacleBox::wall_id) == sniper_duel::target_box; }
inline bool hit_marker(const FrameObject& o) { return value(o, E::type) == sniper_duel::hit_marker; }
inline bool target_prop(FrameObject& o, int frame) {
  const Sprite& s = sprite_of(o);
  return s.animation_is("5") && s.get_frame() == frame;
}
inline bool placed_prop(FrameObject& o) { return target_prop(o, 6) || target_prop(o, 7); }
inline bool shows(FrameObject& o, const char* animation, int frame) {
  const Sprite& s = sprite_of(o);
  return s.animation_is(animation) && s.get_frame() == frame;
}
inline bool shows_frame(FrameObject& o, int frame) { return sprite_of(o).get_frame() == frame; }
inline bool bubble(const FrameObject& o, Line line) { return value(o, B::text_id) == as_number(line); }
inline bool bubble_shown(const FrameObject& o) { return value(o, B::speaker) == 3; }

inline bool duel_npc_exists(GameFrame& f) { return count_where(f, type_id::NPC, SelectionStart::keep, duel_npc) > 0; }
inline bool boss_rush(GameFrame& f) { return story_has(f, HT_SLOT(), story_flag::bossrush); }

// Every armour sprite, whatever the caller selected.
template <class Fn>
inline void each_armour(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::N_HazardArmor, [&](FrameObject& o) { fn(sprite_of(o)); });
}
// The armour sprites that pass: acted on when any pass; true when some did.
template <class Keep, class Fn>
inline bool armour_where(GameFrame& f, Keep keep, Fn fn) {
  return for_each_where(f, type_id::N_HazardArmor, SelectionStart::select_all, keep,
                        [&](FrameObject& o) { fn(sprite_of(o)); }) > 0;
}
template <class Fn>
inline void each_selected_npc(GameFrame& f, Fn fn) {
  for_each_selected(f.instances(type_id::NPC), fn);
}
inline FrameObject* the_npc(GameFrame& f) { return first_selected(f.instances(type_id::NPC)); }
inline FrameObject& first_armour(GameFrame& f) { return *first_of(f, type_id::N_HazardArmor); }
inline double muzzle_x(GameFrame& f) { return sprite_of(first_armour(f)).action_point_x(0); }
inline double muzzle_y(GameFrame& f) { return sprite_of(first_armour(f)).action_point_y(0); }

inline constexpr auto sound = kind_sound<type_id::NPC, type_id::N_HazardArmor>;

inline void show(Sprite& s, const char* animation) { show_from_start(s, animation); }

// The colour's red, green and blue; the object's alpha stays.
inline void tint(FrameObject& o, uint8_t r, uint8_t g, uint8_t b) {
  o.color.r = r;
  o.color.g = g;
  o.color.b = b;
}

inline void make_bubble(GameFrame& f, Line line) {
  Sprite& b = new_sprite(f, type_id::MenuElement, -2, -2, level_layer::hud);
  value(b, B::text_id) = as_number(line);
}
inline void close_bubble(FrameObject& b) {
  value(b, B::kill_timer) = kBubbleClose;
  value(b, B::advance) = 1;
}
inline void close_shown_bubbles(GameFrame& f) {
  for_each_where(f, type_id::MenuElement, SelectionStart::select_all, bubble_shown, close_bubble);
}

// The halves of the game's boxes and sprites, taken in single precision.
inline double half(double v) { return static_cast<double>(static_cast<float>(v) * 0.5f); }
// The protagonist's centre height: its y less half its sprite's height.
inline double protagonist_middle(GameFrame& f) {
  FrameObject& m = protagonist(f);
  return m.exact_y - half(sprite_of(m).get_height());
}

// The armour placed on the duel NPCs: the k-th armour on the k-th duel NPC (cycling), on whole

// The steps one file runs for another.
void sniper_low_check(GameFrame& f);        // "bottom2" once the sniper stands below the line
void sniper_ledgehide_reset(GameFrame& f);  // a sniper in the air or jumping sees the ledge again
void sniper_footsteps(GameFrame& f);        // the walking armour's footsteps
void duel_health_bar(GameFrame& f);         // the bar's pieces, with the bar selected
void the_win(GameFrame& f);                 // the 29th hit: the end begins

}  // namespace sniper_fight
