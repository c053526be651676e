#pragma once
// Small function groups that event code of several subsystems calls through call wrappers: the
// character switch, the count of an item in the stack slots, copying parameters into the map
// grid, and the path set-up of the extra section's corner actors. The first three are declared
// with the other function groups in function_groups.h. The developers' quad burst, which the
// Level's debug keys and the rooms' debug page share, is here too.

#include <string>

class GameFrame;
class Value;

// end_character_switch (P1: 1 the shotgun companion, 2 the sword form). A companion playing
// switches back to the protagonist; otherwise the protagonist hands over to companion P1.
void end_character_switch_body(GameFrame& f);
void return_from_companion(GameFrame& f);
void switch_to_companion(GameFrame& f);

// store_params_in_array (P1 count 0..8, P2 y, P3 z, values from P4): MapGrid cells (1..count, y,
// z) := parameters 4 .. count + 3.

// Parameter n (1..11) as a Value: 8 and 9 are text parameters, the others numbers. The result is
// one Value kept by the frame and overwritten by every call; an n outside 1..11 leaves it as the
// previous call left it.
const Value& get_param_value(GameFrame& f, int n);

// Gated by the Level flags (gameplay list, world, landmark room) rather than the function groups
// flag: P1 actor id, P2 speed, P3..P8 the path's points, P9 the path shape (0 straight, 1 bent
// sideways, 2 also lifted). In the landmark room with "sh_extra" = 1 the body runs twice.
void extra_room_event(GameFrame& f);
void extra_room_event_body(GameFrame& f);
void extra_room_event_path(GameFrame& f);

// Developer key F5: twenty quads burst from the mouse, with random speed, direction, angle and
// frame.
void debug_quad_burst(GameFrame& f);

// out := the decimal text of n; returns out.
std::string& format_int(std::string& out, int n);
