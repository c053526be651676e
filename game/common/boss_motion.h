#pragma once
// Motion routines of the bosses: the jointed pieces of a large boss hung off an anchor, the
// scene keys of a boss dash, and a point on a quadratic Bezier curve.

#include "game/kit/fight_keys.h"

class GameFrame;

// The scene keys of these routines, which the fights and the effects read beside them: the
// mover's anchor "mo_gox", "mo_goy", its ground line "mo_ground" and the pushes its back and front
// feet report, "mo_pushjointback1" and "mo_pushjointback2"; the end point of a boss dash,
// "silverdash_donex" and "silverdash_doney" (set once the dash's trail ends); the curve's point
// "bezierx", "beziery".
namespace boss_motion_keys {
enum class Key : int { gox, goy, ground, pushjointback1, pushjointback2, dash_donex, dash_doney, bezierx, beziery, count };
const fight_keys::FightKey& key_entry(Key k);
using fight_keys::get;
using fight_keys::has;
using fight_keys::insert;
using fight_keys::remove;
using fight_keys::set;
}  // namespace boss_motion_keys

// The name a file uses beside its own fight's `Key`.
using MotionKey = boss_motion_keys::Key;

// Places the selected BossPart pieces around the anchor "mo_gox", "mo_goy": each hangs off it by
// an arm (length values 12 + 13, direction 16 + 11), rigidly or eased (value 18), turns toward
// its target angle (10 + 9, eased by value 19), is mirrored by value 17, stands on the ground
// line "mo_ground" (classes 0 and 1) and snaps to whole pixels (all but class 4). Works on the
// caller's selection and leaves it as it found it.
void mover_go_to(GameFrame& f);
// The ground steps, on the caller's selection of pieces.
void place_parts_on_ground(GameFrame& f);
void ground_class0_parts(GameFrame& f);
void ground_class1_parts(GameFrame& f);
void mark_parts_on_ground(GameFrame& f);

// Function group (function groups flag): P1 x1, P2 y1, P3 x2, P4 y2, P5 fast. Seeds the
// "silverdash_" keys that are still absent; existing keys keep their values.
void set_boss_dash_path(GameFrame& f);
void set_boss_dash_path_body(GameFrame& f);

// Function group (function groups flag): P1 t, P2..P7 the control points x0, y0, x1, y1, x2,
// y2. Writes the curve's point at t into "bezierx" and "beziery".
void compute_bezier_point(GameFrame& f);
void compute_bezier_point_body(GameFrame& f);
