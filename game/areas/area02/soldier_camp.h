#pragma once
// The soldier camp of room "18+" (for this directory only): the camp group and its lift
// (soldier_camp.cpp), and the box puzzle the soldiers run on the lift with its two ends
// (box_puzzle.cpp).

#include "game/areas/area02/desert_rooms.h"
#include "game/kit/fight_keys.h"

class GameFrame;
class FrameObject;

// The puzzle's phase, ViewAnchor value 26 (its clock in ticks is value 27).
enum class PuzzlePhase : int {
  idle = 0,      // not running
  to_lift = 1,   // the carrier walks to the lift and waits for floor 0
  on_lift = 2,   // 40 ticks on the lift, then he picks up the next box
  carrying = 3,  // he walks right with the box; the drop at x 1696
  dropped = 4,   // 40 ticks, then he turns back
  blast = 5,     // the failure: the camp blows up and the puzzle starts again
  success = 6,   // the twelfth box delivered
};

// The second soldier's comment on the run, "des2" (its clock in ticks is "des").
enum class CampComment : int {
  none = 0,
  first_wrong = 1,      // text 291, 50 ticks
  warning = 2,          // text 292 until the next delivery
  right_anyway = 3,     // text 294, 40 ticks
  wrong_at_top = 5,     // text 296, 40 ticks
  speed_up = 6,         // text 293 (also shown by the success)
  second_speed_up = 7,  // text 298
};

namespace soldier_camp {

// The lift's and the boxes' pictures. The effects' plain bank shares its frames among many
// effects (a box of mark 4 would be the drop's flash, one of mark 6 the burrow's mound, the lift
// a glow), so the camp takes its pictures from the lifts' bank, after the wheels' two cars: the
// lift on frame 3, a box of mark m on frame 4 + m, so the player reads each box's mark.
inline constexpr const char* kCampPictures = "Elevators";
inline constexpr int kLiftFrame = 3, kFirstBoxFrame = 4;

// The puzzle's keys in the story flags: the boxes' sequence "desertpuzzle" (a text), the boxes
// delivered and the wrong drops, the comment's clock "des" and the comment "des2", the speed stage
// and the carrier's extra speed, the lift's floor, and the mark any wrong drop leaves.
enum class Key : int {
  desertpuzzle, desertpuzzle2, desertpuzzle3, des, des2, des3, des4, des5, flawed_boxpuzzle, count
};
const fight_keys::FightKey& key_entry(Key k);
using namespace fight_keys::verbs;

// The camp's objects: the lift (Effects kind camp_lift), the carrier (actor 1) and the commenting
// soldier (actor 2); null when absent.
FrameObject* lift(GameFrame& f);
FrameObject* carrier(GameFrame& f);
FrameObject* commentator(GameFrame& f);

double& phase_value(GameFrame& f);
PuzzlePhase phase(GameFrame& f);
double& phase_clock(GameFrame& f);
// The phase changes and its clock starts again.
void set_phase(GameFrame& f, PuzzlePhase p);

// The lift's target floor (its "variable") and floor f's y.
double target_floor(const FrameObject& lift);
double floor_y(double floor);

// The release assignment on every text box (the previous comment goes); menus' own elements (a
// negative slot) are left alone.
void release_all_text_boxes(GameFrame& f);

// The carrier's cycle and the comments, run by the lift group in phases 1 to 4 (box_puzzle.cpp).
void box_carrier_events(GameFrame& f, FrameObject& carrier, FrameObject& lift);
void camp_commentary_events(GameFrame& f, FrameObject& speaker);
// The two ends, run by the camp group after it has added the update's ticks to the phase clock;
// `before` is the clock before that add.
void puzzle_failure_blast(GameFrame& f, double before);
void puzzle_success_events(GameFrame& f, double before);

// The floor a box's mark names, 1 to 3 (floor + 1): marks 1, 4, 7 floor 0; 2, 5, 8 floor 1;
// 3, 6, 9 and 0 floor 2. The stored sequence and the box's picture keep the mark itself. The
// sequences hold marks up to 9 and 0, which no floor + 1 could equal: compared as they stand, most
// boxes could never be delivered and the puzzle, which the story waits on, could not be won.
int floor_of_mark(int mark);
// The mark of box n of the sequence (its token read as a number; 0 past its end).
int box_mark(GameFrame& f, int n);

}  // namespace soldier_camp
