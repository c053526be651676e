#pragma once
// The burrowing boss's own vocabulary, shared by the fight's files (burrowing_boss.cpp,
// burrowing_stages.cpp, burrowing_hole.cpp and the others): the controller's two machines, the
// pieces' numbers and the small operations every group uses.

#include "game/areas/area02/area02.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_keys.h"
#include "game/kit/function_groups.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"

// The burrowing boss's own channel, kinds and frame, which only its files read.
namespace burrowing_channel {
inline constexpr int rumble = 15;  // the quake's rumble, counted from 0
}  // namespace burrowing_channel
namespace effect_kind {
inline constexpr int32_t burrowing_column = -876;  // stage 4's eruption column
inline constexpr int32_t burrowing_ally_shot = -12;  // the ally's shot at the second form
}  // namespace effect_kind
namespace effect_frame {
inline constexpr int32_t summon_sparkle = 56;  // a rising sparkle of a summon or a blast
}  // namespace effect_frame

// The burrowing boss's pieces are BossParts told apart by these values (the neutral names of the
// same slots are in alterable_names/bosses.h).
namespace alt::BossPart::Burrowing {
inline constexpr ValueSlot ground_set = BossPart::value0;  // 1 once ground line taken from this body
inline constexpr ValueSlot piece = BossPart::part_id;  // -1 hole, 0 head, 1..8 body pieces
inline constexpr ValueSlot part_role = BossPart::part_id;  // 0 body, 1/2 legs, 5/6 mouths, -1 head
inline constexpr ValueSlot target_x = BossPart::point_x;  // point the part eases to (x)
inline constexpr ValueSlot target_y = BossPart::point_y;  // point the part eases to (y)
inline constexpr ValueSlot rig_offset_x = BossPart::offset_x;  // x offset added by part rig
inline constexpr ValueSlot rig_offset_y = BossPart::offset_y;  // y offset added by part rig
inline constexpr ValueSlot part_turn = BossPart::value9;  // turn the rig adds to part angle
inline constexpr ValueSlot extra_turn = BossPart::value10;  // further turn added by rig
inline constexpr ValueSlot orbit_angle = BossPart::value11;  // angle around anchor (mouths: aim)
inline constexpr ValueSlot orbit_radius = BossPart::value12;  // distance from anchor
inline constexpr ValueSlot planted = BossPart::value14;  // legs: 1 keeps x on ground line
}  // namespace alt::BossPart::Burrowing

namespace burrowing {

// The fight's keys: in the story flags the boss's two health pools, its hurt mark and shot clocks,
// and the bomb ally's ("101") mode, weapon charge, strike and blast clocks and effect clock; in the
// scene variables the bomb tip's mark.
enum class Key : int {
  tazoruk_hp, tazoruk_hp2, tazoruk_hurt, shooting1, shooting2, ally_mode, ally_weapon, ally_attacking,
  ally_targeting, ally_effect, pimbrelbombtip, count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

namespace C = alt::N_Controller::Burrowing;
namespace P = alt::BossPart::Burrowing;

// The boss's stage (controller `stage`).
enum class BurrowingStage : int {
  idle = 0,         // before the opening scene starts the fight
  surfacing = 1,    // bursts out of the sand and drops back
  burrowing = 2,    // burrows, tracks, surfaces and shoots, on a repeating timeline
  stunned = 3,      // thrown up and struck by the ally's bomb
  eruptions = 4,    // erupts while the ally fights beside the protagonist
  second_form = 5,  // collapses and comes back; its hit box takes damage
  defeat = 6,       // burns and bursts
};
// The hole's mode (controller `mode`), which moves the body in and out of the sand.
enum class HoleMode : int { off = 0, sway = 1, leap = 2, dive = 4, quake = 5, spin = 6 };
// The bomb ally's mode (StoryFlags "101mode"): it follows the protagonist, or holds its fire
// while its strike on the boss is under way.
enum class BombAllyMode : int { follow = 1, held = 2 };


// The pieces' numbers (BossPart `piece`): the hole, the head and the eight body pieces, which
// hang as two chains of four (1 to 4 and 5 to 8).
namespace piece {
inline constexpr int hole = -1;
inline constexpr int head = 0;
inline constexpr int first_chain = 1;
inline constexpr int second_chain = 5;
inline constexpr int last = 8;
}  // namespace piece

inline double piece_of(const FrameObject& p) { return value(p, P::piece); }
inline bool is_piece(const FrameObject& p, int number) { return piece_of(p) == number; }

// The controller paired with the k-th object of an acted-on selection (with one controller, that one).
inline FrameObject* controller_for(GameFrame& f, int k) { return partner(f, type_id::N_Controller, k); }

// Runs body(controllers) with the selected controllers that pass keep; the caller's selection is
// restored afterwards.
template <class Keep, class Body>
void with_controllers(GameFrame& f, Keep keep, Body body) {
  with_kept(f, type_id::N_Controller, SelectionStart::keep, keep, body);
}

// Every piece whose number passes keep, with the controller paired with it.
template <class Keep, class Fn>
void for_pieces(GameFrame& f, Keep keep, Fn fn) {
  for_each_where(f, type_id::BossPart, SelectionStart::select_all, keep, [&](FrameObject& p, int k) {
    if (FrameObject* c = controller_for(f, k)) fn(p, *c);
  });
}

// The first piece of a number in the list, or null.
FrameObject* first_piece(GameFrame& f, int number);
inline bool body_piece(const FrameObject& p) { return is_piece(p, piece::head); }
inline bool head_piece(const FrameObject& p) { return is_piece(p, piece::hole); }
inline bool any_piece(const FrameObject&) { return true; }
// Controllers whose stage clock stands from a tick on, or within [from, to).
inline auto stage_from(double from) {
  return [from](FrameObject& c) { return value(c, C::stage_timer) >= from; };
}
inline auto stage_in(double from, double to) {
  return [from, to](FrameObject& c) { return value(c, C::stage_timer) >= from && value(c, C::stage_timer) < to; };
}
// Every piece tinted; the arena's middle (between the camera's limits); a flash over the whole
// view; a column of sand of a size and a life.
void tint_all_pieces(GameFrame& f, uint8_t r, uint8_t g, uint8_t b);
double arena_centre(GameFrame& f);
Sprite& view_flash(GameFrame& f);
Sprite& sand_column(GameFrame& f, double x, double y, double size, double life);
// A moving emitter of explosions and smoke: its heading, speed and distance.
Sprite& trail_at(GameFrame& f, double x, double y, int layer, double heading, double speed, double distance);
// The waiting ally steps into the fight as the fighting ally where it stood (when it waits).
void burrowing_ally_joins(GameFrame& f);
// The resets the stages and modes call, each with every controller and piece selected: the points
// and the values cleared (reset_and_clear), then the first parts turned back (resets), or the
// turn before the clear (resets_turning_first).
void reset_and_clear(GameFrame& f);
void resets(GameFrame& f);
void resets_turning_first(GameFrame& f);

// A sand puff: a generator of `kind` on the sprites' layer at (x, y) cut to integers, sand-coloured.
Sprite& sand_puff(GameFrame& f, double x, double y, int kind);
// The middle of an object's collision box across, in single precision.
double box_middle_x(const FrameObject& o);
// The view's shake and, unless negative, its shake speed.
// A boss sound, with every piece and controller selected around it.
inline constexpr auto boss_sound = kind_sound<type_id::BossPart, type_id::N_Controller>;

// What the fight keeps between updates: the once-per-run sounds of the modes, the shot clock as
// it stood before this update's advance (so a long frame never carries it over a step) and how
// long the spin or the struggle has been held waiting for a stage to move it on.
struct BurrowingState {
  PassMemo leap_swing, quake_boom, spin_whoosh;
  double shot_clock_before = 0;
  double spin_held = 0;
  double smoke_clock = 0;  // the stunned head's smoke, every 0.125 s of frame time
  PassMemo hurt_red, hurt_white;  // the second form's hurt tint, once per run of hurt or unhurt updates
  PassMemo burn_blast;            // the defeat's explosions, once per six ticks
};

// A one-shot window [from, to) of the stage clock, also due when the last advance carried the clock
// over it: a long frame never skips the step (each step moves the clock on).
inline auto stage_window(double from, double to) {
  return [from, to](FrameObject& c) { return clock_step_due(value(c, C::stage_timer), frame_units(), from, to); };
}

// A skull bomb of the boss's landing on the sand: stopped with a thud and a puff, once.
void burrowing_skull_bomb_landing(GameFrame& f, FrameObject& bomb);

// The rig: places the segment numbered by `scratch_counter` and moves the pivot to its joint.
void section2_place_segment(GameFrame& f);
// The rig group (the chains, the easing, the hole on the head) and the ground line.
void burrowing_body_motion(GameFrame& f);
void burrowing_ground_line(GameFrame& f);

// The main group (the stages) and the hole group (the modes), each with its controllers selected.
void burrowing_boss_steps(GameFrame& f);
// Stage 3, stunned and struck, and stage 4, the eruptions, each with its controllers selected.
void burrowing_stunned_step(GameFrame& f);
void burrowing_eruptions_step(GameFrame& f);
// Stage 5, the collapse and the second form with its attacks, and stage 6, the defeat.
void burrowing_second_form_step(GameFrame& f);
void burrowing_defeat_step(GameFrame& f);
void burrowing_boss_subsequence(GameFrame& f);

}  // namespace burrowing
