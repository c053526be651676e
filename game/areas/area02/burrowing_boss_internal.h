#pragma once
// The burrowing boss's own vocabulary, shared by the fight's files (burrowing_boss.cpp,
// burrowing_rig.cpp, burrowing_stages.cpp, burrowing_hole.cpp): the controller's two machines, the
// pieces' numbers and the small operations every group uses.

#include "game/areas/area02/area02.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/bosses.h"

namespace burrowing {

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

inline double n(BurrowingStage s) { return static_cast<double>(static_cast<int>(s)); }
inline double n(HoleMode m) { return static_cast<double>(static_cast<int>(m)); }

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

// The rig: places the segment numbered by `scratch_counter` and moves the pivot to its joint.
void section2_place_segment(GameFrame& f);
// The rig group (the chains, the easing, the hole on the head) and the ground line.
void burrowing_body_motion(GameFrame& f);
void burrowing_ground_line(GameFrame& f);

// The main group (the stages) and the hole group (the modes), each with its controllers selected.
void burrowing_boss_steps(GameFrame& f);
void burrowing_boss_subsequence(GameFrame& f);

}  // namespace burrowing
