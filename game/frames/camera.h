#pragma once
// The camera and the room cells. A room is a grid of screen-sized cells (screen_width x
// screen_height, numbered row by row from 1, 15 to a row); the location object's cell list says
// which cells belong together ("cell+group,..."). The camera object (Scroll) follows the
// protagonist inside limits made of the cells of the current group around the protagonist's cell,
// then takes forced positions, slides, a vertical bob and the screen shake, and hands the result
// to the frame as the display centre. On the way the visited cells are marked on the explored
// map, and a change of cell asks the mini-map to rebuild.

class GameFrame;

// The camera group's loop indexes, reset with every Level visit. A lookup that finds the cell
// writes kLoopStopIndex into its index to end the loop, and the index keeps that value.
struct CameraState {
  static constexpr int kLoopStopIndex = 2147483646;
  int lookup_loop_index = 0;
  int extension_loop_index = 0;
  int loop_bound = 0;
};

inline constexpr int kCellsPerRow = 15;

// Where a point lies in the cell grid.
struct RoomCell {
  int column = 0;
  int row = 0;
  int number = 1;  // row x 15 + column + 1
};
// The cell of a room point (the protagonist's point is its movement box's position; the row is
// taken 48 pixels up, at the middle of the box). A point on a border belongs to the cell to its
// right or below.
RoomCell room_cell_at(double x, double y, double cell_width, double cell_height);

struct GridPoint {
  int x = 0;
  int y = 0;
};
// The explored-map cell of room cell n, for a room whose first cell is at (x0, y0) on the grid.
GridPoint explored_map_cell(int n, int x0, int y0);

// Level group flag 29: one camera update.
void camera_group(GameFrame& f);

// Function group (function groups flag): the camera jumps into its limits at once.
void snap_camera_into_limits(GameFrame& f);
void snap_camera_into_limits_body(GameFrame& f);

// Steps of the camera update, in their order.
void mark_first_explored_cell(GameFrame& f);
void track_room_cells(GameFrame& f);
void detect_camera_zone_change(GameFrame& f);
void reset_camera_limits_to_cell(GameFrame& f);
void extend_camera_limits(GameFrame& f);
void follow_camera_target(GameFrame& f);
void default_camera_limits(GameFrame& f);
void apply_forced_camera_position(GameFrame& f);
void slide_camera(GameFrame& f);
void update_camera_shake(GameFrame& f);
// The view's shake speed ("shakevel") as the view uses it: at most kLargestShakeSpeed either way,
// so a shake never moves the view by more than a quarter of its height. The game's own shakes stay
// far below it; a larger one comes from damaged story numbers (a save's tremor strength).
inline constexpr double kLargestShakeSpeed = 80;
double bounded_shake_speed(double speed);
