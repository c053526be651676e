#pragma once
// Leaving a room and the safe position. A room is shown one screen at a time; walking, falling
// or climbing out of the visible screen is an exit. The exit group writes where the protagonist
// left and which map cell to enter into scene keys ("exit_dir", "exit_mapx", "exit_mapy",
// "exit_x_offset", "exit_y_offset") and asks for the room-change pause (99); the room loader
// consumes them. Meanwhile the last place where the protagonist stood on the ground clear of
// every solid is kept in "error_x" and "error_y", where the room set-up can put it back.

class FrameObject;
class GameFrame;

// The safe-position clock: the frame time at which it last fired. Starts at 0 with every Level
// visit (not at the number-memo reset value, so the first half second counts from the start).
struct RoomExitState {
  double safe_position_last_time = 0.0;
};

// Exit directions in "exit_dir".
enum class ExitDirection : int { right = 1, left = 2, down = 3, up = 4 };

// Level group flag 127: the last group of the gameplay list.
void room_exit_group(GameFrame& f);
void room_exit_step(GameFrame& f);
void detect_room_exit(GameFrame& f);
void adjust_room_exit(GameFrame& f);

// The gameplay list's safe-position entry: record_safe_position once "error_x" exists, else the
// first safe stand inserts it.
void update_safe_position(GameFrame& f);
// Every half second (and in the first update of a visit), a safe stand is recorded.
void record_safe_position(GameFrame& f);
void insert_safe_position(GameFrame& f);

// Whether the object overlaps no member of the Solids group (every instance, not a selection).
bool overlaps_no_solid(GameFrame& f, const FrameObject& object);
