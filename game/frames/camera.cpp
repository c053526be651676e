/*
 * Runs the camera once per update: it finds the protagonist's room cell, rebuilds the camera
 * limits when the zone changes, moves the camera, and writes the display centre. The steps share
 * their state through the Scroll object's values and a few global scratch numbers: scratch_amount
 * carries the zone-change mark and scratch_index the current cell group. Limits are positions of
 * the camera's centre, not of the view's edges. They have to be settled before the follow step
 * clamps to them, and forced positions and slides come after it so that they have the last word.
 */
#include "game/frames/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/kit/event_kit.h"
#include "game/frames/minimap_icons.h"
#include "game/common/pause_and_hitstop.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"


namespace {


// Cells inside a room count from 1, so this value differs from them and makes the first update
// count as entering a cell.
constexpr double kNoCell = -1;
// The area map's layer that names the camera zone owning a cell.
constexpr int kZoneMapPlane = 1;

// The protagonist's point sits this far below the middle of its movement box.
constexpr double kBoxMiddle = 48;
constexpr double kFollowSpeed = 10;
constexpr double kFastFollowSpeed = 20;
// The narrow view (boost level 0) shows 160 pixels more on each side than its cell group.
constexpr double kNarrowViewMargin = 160;

constexpr double kBobRate = 120;   // degrees per second
constexpr double kBobHeight = 6;
constexpr double kSlideRate = 10;  // share of the distance per second
constexpr double kShakeSettle = 180;
constexpr double kShakeBase = 4;
// The shake offset alternates between these factors every 2 frame-units.
constexpr double kShakeUp = -1;
constexpr double kShakeFlipPeriod = 2;

// One entry of the cell list: "3+0" is cell 3 in group 0.
struct CellEntry {
  int cell = 0;
  int group = 0;
};

// k counts from 1, so loops that count from 0 pass i + 1. In "1+1,2+1,3+0," entry 2 gives cell 2,
// group 1.
CellEntry cell_entry(const std::string& list, int k) {
  const std::string entry = get_token_default(list, k);
  return CellEntry{string_to_int(get_token(entry, 1, "+")), string_to_int(get_token(entry, 2, "+"))};
}

// The list text ends with a comma, so it holds one entry fewer than it has tokens.
int cell_entry_count(const std::string& list) { return count_tokens(list, ",") - 1; }

struct CameraObjects {
  FrameObject& camera;
  FrameObject& location;
  FrameObject& mother;
};

// The frame has to hold a Scroll, a LocationObject and a Mother before a camera step runs, because
// the lookups are dereferenced here.
CameraObjects camera_objects(GameFrame& f) {
  return CameraObjects{*first_of(f, type_id::Scroll), *first_of(f, type_id::LocationObject),
                       *first_of(f, type_id::Mother)};
}

double cell_width(GameFrame& f) { return global_number(f, global_value::screen_width); }
double cell_height(GameFrame& f) { return global_number(f, global_value::screen_height); }

RoomCell protagonist_cell(GameFrame& f, const FrameObject& mother) {
  return room_cell_at(mother.exact_x, mother.exact_y, cell_width(f), cell_height(f));
}

double column_centre(GameFrame& f, const RoomCell& c) { return c.column * cell_width(f) + cell_width(f) * 0.5; }
double row_centre(GameFrame& f, const RoomCell& c) { return c.row * cell_height(f) + cell_height(f) * 0.5; }

double current_cell(const FrameObject& location) { return cell(location, alt::LocationObject::current_cell).number(); }

// The map origin is text such as "10,4", the grid position of the room's cell 1. Cell 17 then lies
// one row down and one column in, at (11, 5).
GridPoint explored_cell_of(const FrameObject& location, double n) {
  const std::string& origin = text(location, alt::LocationObject::map_origin);
  return explored_map_cell(trunc_i32(n), string_to_int(get_token_default(origin, 1)),
                           string_to_int(get_token_default(origin, 2)));
}

// Marks the explored-map cell of the current room cell; cells outside the map are ignored.
void mark_explored(GameFrame& f, const FrameObject& location) {
  Array* map = f.first_data<Array>(type_id::LandmarkTable);
  if (map == nullptr) return;
  const GridPoint p = explored_cell_of(location, current_cell(location));
  map->set_double2(p.x, p.y, 1);
}

// Tested before each pass of both list loops. scratch_amount is the zone-change mark here, so
// clearing it or either flag during a pass ends the loop.
bool loop_may_run(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::camera) &&
         global_number(f, global_value::scratch_amount) == 1;
}

// On a match this leaves the cell's group in scratch_index for the extension loop, collapses the
// limits to the cell, and through that call sets the stop index that ends the lookup.
void find_current_cell_entry(GameFrame& f, const CellEntry& entry, double cell) {
  if (entry.cell != cell) return;
  global_number(f, global_value::scratch_index) = entry.group;
  reset_camera_limits_to_cell(f);
}

// Within the protagonist's group, a neighbouring cell widens the limits by a cell that way.
void extend_limits_same_group(GameFrame& f, FrameObject& camera, const CellEntry& entry, double cell) {
  if (entry.group != global_number(f, global_value::scratch_index)) return;
  const bool fixed_x = value(camera, alt::Scroll::nonewx) != 0;
  const bool fixed_y = value(camera, alt::Scroll::nonewy) != 0;
  // Neighbours are recognised by number: 1 apart sideways, 15 apart up or down. From cell 1 with
  // 1280 pixel cells in the wide view, an entry for cell 2 in the same group moves the right limit
  // from 640 to 1920. A fixed axis keeps its limits.
  if (entry.cell == cell + 1 && cell + 1 > 0 && !fixed_x) value(camera, alt::Scroll::right) += cell_width(f);
  if (entry.cell == cell - 1 && cell - 1 > 0 && !fixed_x) value(camera, alt::Scroll::left) -= cell_width(f);
  if (entry.cell == cell + kCellsPerRow && !fixed_y) value(camera, alt::Scroll::bottom) += cell_height(f);
  if (entry.cell == cell - kCellsPerRow && !fixed_y) value(camera, alt::Scroll::top) -= cell_height(f);
}

// Group 0 cells are shared: from a cell of group 1 they widen each side by one cell at most.
void extend_limits_shared(GameFrame& f, FrameObject& camera, const CellEntry& entry, double cell,
                          const RoomCell& at) {
  if (global_number(f, global_value::scratch_index) != 1 || entry.group != 0) return;
  const double w = cell_width(f), h = cell_height(f);
  const double cx = column_centre(f, at), cy = row_centre(f, at);
  double& right = value(camera, alt::Scroll::right);
  double& left = value(camera, alt::Scroll::left);
  double& bottom = value(camera, alt::Scroll::bottom);
  double& top = value(camera, alt::Scroll::top);
  // The first test asks whether this side already reaches exactly one cell past the centre. In the
  // wide view from cell 2 (centre 1920), shared cell 3 moves right to 3200; a repeated entry would
  // then find 3200 - 1280 equal to 1920 and change nothing.
  if (right - w != cx && entry.cell == cell + 1) right += w;
  if (left + w != cx && entry.cell == cell - 1) left -= w;
  if (bottom - h != cy && entry.cell == cell + kCellsPerRow) bottom += h;
  if (top + h != cy && entry.cell == cell - kCellsPerRow) top -= h;
}

}  // namespace


RoomCell room_cell_at(double x, double y, double cell_width, double cell_height) {
  RoomCell c;
  c.column = trunc_i32(static_cast<float>(x / cell_width));
  // The row is measured from 48 pixels above the point. With 1280 x 720 cells, (1900, 1000) gives
  // column 1 and row 1, since 952 / 720 is about 1.32, so the cell number is 15 + 1 + 1 = 17.
  c.row = trunc_i32(static_cast<float>((y - kBoxMiddle) / cell_height));
  c.number = c.row * kCellsPerRow + c.column + 1;
  return c;
}

GridPoint explored_map_cell(int n, int x0, int y0) {
  // Cells count from 1 along rows of 15; floor division keeps cells above or left of the room's
  // first one on the grid lines they belong to.
  const int64_t i = int64_t{n} - 1;
  // Integer division rounds toward zero, so negative indexes are rounded by hand. Cell 0 has i =
  // -1, which gives row -1 and column 14: the last column of the row above, not column -1 of the
  // first row.
  const int64_t row = i >= 0 ? i / kCellsPerRow : -((-i + kCellsPerRow - 1) / kCellsPerRow);
  const int64_t column = i - row * kCellsPerRow;
  return GridPoint{static_cast<int>(x0 + column), static_cast<int>(y0 + row)};
}

void camera_group(GameFrame& f) {
  CameraObjects o = camera_objects(f);
  const bool first_update = global_number(f, global_value::level_started) == 0;
  if (first_update) {
    // Tracking rewrites the current cell only once the level has started, so the first update has
    // to set it here, before the explored map is marked from it.
    cell(o.location, alt::LocationObject::current_cell).set_number(protagonist_cell(f, o.mother).number);
    value(o.location, alt::LocationObject::last_cell) = kNoCell;
    for (alt::ValueSlot slot : {alt::Scroll::xoff, alt::Scroll::yoff, alt::Scroll::xofftavik, alt::Scroll::yofftavik,
                     alt::Scroll::nonewy, alt::Scroll::nonewx}) {
      value(o.camera, slot) = 0;
    }
    mark_first_explored_cell(f);
  }
  // Tracking comes before following because the follow step clamps its goal to the limits that
  // tracking may just have rebuilt.
  track_room_cells(f);
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) == camera_control::follow) follow_camera_target(f);
  // Following covers only part of the distance per update, so on the first one the camera is moved
  // straight into its limits instead of gliding in from where it was placed.
  if (first_update) {
    f.params.count = 0;
    snap_camera_into_limits(f);
  }

  const double dt = game_manager().frame_time;
  double& bob = value(o.camera, alt::Scroll::yoff);
  const double mode = value(o.camera, alt::Scroll::mode);
  if (mode == 0) bob = 0;
  // The phase is in degrees and advances by 120 per second, so one bob takes 3 seconds and moves
  // the view between -6 and 6 pixels. The sine is taken before the wrap; subtracting 360 rather
  // than zeroing keeps the remainder, so the motion does not jump.
  if (mode == 1) {
    double& phase = value(o.camera, alt::Scroll::modevar);
    phase += dt * kBobRate;
    bob = kBobHeight * sin_deg(phase);
    if (phase >= 360) phase -= 360;
  }

  apply_forced_camera_position(f);
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) == camera_control::slide) slide_camera(f);

  f.set_display_center_x(o.camera.exact_x);
  f.set_display_center_y(o.camera.exact_y + bob);
  Hashtable* scene = f.scene_variables();
  const bool pausing = (scene != nullptr && scene->has_cached(HT_SLOT(), "newpause")) ||
                       global_number(f, global_value::pause_menu_code) != pause_page::none;
  // The centre was already set without the shake, so during a pause that value simply stands. The
  // bob is kept in both cases.
  if (!pausing) f.set_display_center_y(o.camera.exact_y + value(o.camera, alt::Scroll::shakerandy) + bob);

  // Runs after the display centre is set, so the offset worked out here is first shown on the next
  // update.
  update_camera_shake(f);
  // skiproom holds for one update only. It is cleared last because the tracking and extension
  // steps read it.
  if (value(o.camera, alt::Scroll::skiproom) != 0) value(o.camera, alt::Scroll::skiproom) = 0;
}

void mark_first_explored_cell(GameFrame& f) {
  CameraObjects o = camera_objects(f);
  if (value(o.camera, alt::Scroll::skiproom) != 0 || value(o.camera, alt::Scroll::skiproom3) != 0 ||
      value(o.mother, alt::Mother::cutscene) == 1) {
    return;
  }
  mark_explored(f, o.location);
}

void track_room_cells(GameFrame& f) {
  CameraObjects o = camera_objects(f);
  const double started = global_number(f, global_value::level_started);
  const RoomCell at = protagonist_cell(f, o.mother);
  if (started > 0) cell(o.location, alt::LocationObject::current_cell).set_number(at.number);

  double& held = global_number(f, global_value::scratch_state);
  held = 0;
  // A cutscene holds back the marking of explored cells. skiproom2 lifts that hold, but not on the
  // first update.
  if (value(o.mother, alt::Mother::cutscene) == 1 && (value(o.camera, alt::Scroll::skiproom2) == 0 || started == 0)) {
    held = 1;
  }
  const bool skip_room = value(o.camera, alt::Scroll::skiproom) != 0;
  // Evaluated anew at each use. last_cell must not change until the final block of this function,
  // or the zone check and the mini-map request would miss the new cell.
  const auto entered = [&] { return current_cell(o.location) != value(o.location, alt::LocationObject::last_cell); };
  if (!skip_room && value(o.camera, alt::Scroll::skiproom3) == 0 && entered() && held == 0) {
    mark_explored(f, o.location);
  }

  double& zone_changed = global_number(f, global_value::scratch_amount);
  // The mark is cleared before the check because detect_camera_zone_change only ever raises it.
  if (!skip_room && value(o.camera, alt::Scroll::nosidecheck) == 0 && entered()) {
    zone_changed = 0;
    detect_camera_zone_change(f);
  }

  if (zone_changed == 1) {
    CameraState& state = f.state<CameraState>();
    const std::string& list = text(o.location, alt::LocationObject::cell_list);
    state.loop_bound = cell_entry_count(list);
    const double cell = current_cell(o.location);
    for (int i = 0; i < state.loop_bound && loop_may_run(f); ++i) {
      state.lookup_loop_index = i;
      find_current_cell_entry(f, cell_entry(list, i + 1), cell);
      // A found cell ends the lookup; its index keeps the stop value rather than counting past it.
      if (state.lookup_loop_index == CameraState::kLoopStopIndex) break;
    }
    // Must follow the lookup: it reads the group from scratch_index and widens the limits that the
    // lookup collapsed. If the list has no entry for the cell, the earlier limits are what it
    // starts from.
    extend_camera_limits(f);
  }

  if (entered()) {
    value(o.location, alt::LocationObject::last_cell) = current_cell(o.location);
    // The mini-map is rebuilt only while the middle of the protagonist's box is above the lowest
    // view edge. With a bottom limit of 360 and a view height of 720 that edge is 720, so y = 400
    // (middle 352) rebuilds and y = 800 (middle 752) does not. last_cell is stored either way, so
    // one change of cell asks at most once.
    if (global_number(f, global_value::view_height) * 0.5 + value(o.camera, alt::Scroll::bottom) >
        o.mother.exact_y - kBoxMiddle) {
      refresh_minimap(f);
    }
  }
}

// With minimap at 1, the zone has changed when the area map holds different values at the map_x,
// map_y position and at the current cell. Moving between two cells of one zone therefore keeps the
// limits.
void detect_camera_zone_change(GameFrame& f) {
  CameraObjects o = camera_objects(f);
  double& zone_changed = global_number(f, global_value::scratch_amount);
  const double on_map = value(o.location, alt::LocationObject::minimap);
  if (on_map == 1) {
    if (Array* area = f.first_data<Array>(type_id::AreaMap)) {
      const GridPoint here = explored_cell_of(o.location, current_cell(o.location));
      const Value& last_zone =
          area->get3(trunc_i32(value(o.location, alt::LocationObject::map_x)), trunc_i32(value(o.location, alt::LocationObject::map_y)), kZoneMapPlane);
      if (!last_zone.equals(area->get3(here.x, here.y, kZoneMapPlane))) zone_changed = 1;
    }
  }
  // Without the mini-map there are no zones to compare, so each entered cell counts as a change.
  // The first update counts as well, because no limits have been built yet.
  if (on_map == 0 || global_number(f, global_value::level_started) == 0) zone_changed = 1;
}

void reset_camera_limits_to_cell(GameFrame& f) {
  CameraObjects o = camera_objects(f);
  const RoomCell at = protagonist_cell(f, o.mother);
  double& right = value(o.camera, alt::Scroll::right);
  double& left = value(o.camera, alt::Scroll::left);
  if (value(o.camera, alt::Scroll::nonewx) == 0) {
    // Left and right start at the same point, leaving the camera no room to move until
    // neighbouring cells widen them. For cell 1 with 1280 pixel cells both become 640; the narrow
    // view then opens that to 480 and 800.
    right = column_centre(f, at);
    left = right;
  }
  if (value(o.camera, alt::Scroll::nonewy) == 0) {
    value(o.camera, alt::Scroll::bottom) = row_centre(f, at);
    value(o.camera, alt::Scroll::top) = value(o.camera, alt::Scroll::bottom);
  }
  // This is what ends the caller's lookup loop, which compares its index with the stop value after
  // each entry.
  f.state<CameraState>().lookup_loop_index = CameraState::kLoopStopIndex;
  if (global_number(f, global_value::boost_level) == 0) {
    right += kNarrowViewMargin;
    left -= kNarrowViewMargin;
  }
}

void extend_camera_limits(GameFrame& f) {
  CameraObjects o = camera_objects(f);
  // skiproom leaves out the widening only; the clamp to the room below still applies.
  if (value(o.camera, alt::Scroll::skiproom) == 0) {
    CameraState& state = f.state<CameraState>();
    const std::string& list = text(o.location, alt::LocationObject::cell_list);
    state.loop_bound = cell_entry_count(list);
    const double cell = current_cell(o.location);
    const RoomCell at = protagonist_cell(f, o.mother);
    for (int i = 0; i < state.loop_bound && loop_may_run(f); ++i) {
      state.extension_loop_index = i;
      const CellEntry entry = cell_entry(list, i + 1);
      extend_limits_same_group(f, o.camera, entry, cell);
      extend_limits_shared(f, o.camera, entry, cell, at);
    }
  }
  // Boost level 0 gives a margin of 160 and level 1 gives 0. In a 3840 pixel wide room with 1280
  // pixel cells, right is at most 3840 - 640 + 160 = 3360 and left at least 480 in the narrow
  // view, or 3200 and 640 in the wide one. The vertical limits have no margin.
  const double margin = (1 - global_number(f, global_value::boost_level)) * kNarrowViewMargin;
  const double half_w = static_cast<float>(cell_width(f)) * 0.5f;
  const double half_h = static_cast<float>(cell_height(f)) * 0.5f;
  double& right = value(o.camera, alt::Scroll::right);
  double& left = value(o.camera, alt::Scroll::left);
  double& bottom = value(o.camera, alt::Scroll::bottom);
  double& top = value(o.camera, alt::Scroll::top);
  right = std::min(right, f.width - half_w + margin);
  left = std::max(left, half_w - margin);
  bottom = std::min(bottom, f.height - half_h);
  top = std::max(top, half_h);
}

void follow_camera_target(GameFrame& f) {
  CameraObjects o = camera_objects(f);
  // Unset limits have to be filled before the clamps below, which would otherwise pull the goal to
  // 0.
  default_camera_limits(f);
  FrameObject& c = o.camera;
  double& gox = value(c, alt::Scroll::gox);
  double& goy = value(c, alt::Scroll::goy);
  // With notfollowplayer set, gox and goy keep the goal they already hold, but it is still clamped
  // to the limits.
  if (value(c, alt::Scroll::notfollowplayer) == 0) {
    gox = value(c, alt::Scroll::xofftavik) + o.mother.exact_x;
    goy = o.mother.exact_y - kBoxMiddle + value(c, alt::Scroll::yofftavik);
  }
  gox = std::max(gox, value(c, alt::Scroll::left));
  // The upper limit is applied second, so if the limits ever cross, right wins over left and
  // bottom over top.
  gox = std::min(gox, value(c, alt::Scroll::right));
  goy = std::max(goy, value(c, alt::Scroll::top));
  goy = std::min(goy, value(c, alt::Scroll::bottom));
  double& speed = value(c, alt::Scroll::speed);
  speed = value(o.mother, alt::Mother::move1) == special_state::fast_fall ? kFastFollowSpeed : kFollowSpeed;
  // The goal and speed are already updated at this point; an open menu stops only the movement.
  if (global_number(f, global_value::pause_menu_code) != pause_page::none) return;
  // The step is a share of the remaining distance, so the camera slows as it nears the goal. At
  // speed 10 and 60 updates per second it covers a sixth: 600 pixels away, it moves 100.
  const double step = speed * game_manager().frame_time;
  c.set_position(c.exact_x + (gox - c.exact_x) * step, c.exact_y + (goy - c.exact_y) * step);
}

void default_camera_limits(GameFrame& f) {
  // Only gaps are filled; a limit that is already set stays. A 3840 x 1440 room with 1280 x 720
  // cells gives 640, 3200, 360 and 1080 for left, right, top and bottom.
  FrameObject& c = *first_of(f, type_id::Scroll);
  const double half_w = cell_width(f) * 0.5, half_h = cell_height(f) * 0.5;
  // 0 means unset, so a limit cannot be exactly 0.
  if (value(c, alt::Scroll::left) == 0) value(c, alt::Scroll::left) = half_w;
  if (value(c, alt::Scroll::right) == 0) value(c, alt::Scroll::right) = f.width - half_w;
  if (value(c, alt::Scroll::top) == 0) value(c, alt::Scroll::top) = half_h;
  if (value(c, alt::Scroll::bottom) == 0) value(c, alt::Scroll::bottom) = f.height - half_h;
}

void snap_camera_into_limits(GameFrame& f) {
  run_gated(f, level_flag::function_groups_active, snap_camera_into_limits_body);
}

void snap_camera_into_limits_body(GameFrame& f) {
  FrameObject& c = *first_of(f, type_id::Scroll);
  double x = c.exact_x, y = c.exact_y;
  double& gox = value(c, alt::Scroll::gox);
  double& goy = value(c, alt::Scroll::goy);
  // The goal moves together with the camera, but only on an axis that was out of range. Left and
  // top are tested last, so they win if the limits cross.
  if (x > value(c, alt::Scroll::right)) x = gox = value(c, alt::Scroll::right);
  if (value(c, alt::Scroll::left) > x) x = gox = value(c, alt::Scroll::left);
  if (y > value(c, alt::Scroll::bottom)) y = goy = value(c, alt::Scroll::bottom);
  if (value(c, alt::Scroll::top) > y) y = goy = value(c, alt::Scroll::top);
  c.set_position(x, y);
}

void apply_forced_camera_position(GameFrame& f) {
  FrameObject& c = *first_of(f, type_id::Scroll);
  // 0 means no request, so the camera cannot be forced to 0.
  if (double& force = value(c, alt::Scroll::forcex); force != 0) {
    // The request is used up at once, so a position is forced for one update. The goal is set too,
    // so that it agrees with the new position; the limits are not applied here.
    value(c, alt::Scroll::x) = force;
    force = 0;
    value(c, alt::Scroll::gox) = value(c, alt::Scroll::x);
    c.set_x(value(c, alt::Scroll::x));
  }
  if (double& force = value(c, alt::Scroll::forcey); force != 0) {
    value(c, alt::Scroll::y) = force;
    force = 0;
    value(c, alt::Scroll::goy) = value(c, alt::Scroll::y);
    c.set_y(value(c, alt::Scroll::y));
  }
}

void slide_camera(GameFrame& f) {
  FrameObject& c = *first_of(f, type_id::Scroll);
  const double step = game_manager().frame_time * kSlideRate;
  if (double& goal = value(c, alt::Scroll::slidex); goal != 0) {
    c.set_x(c.exact_x + (goal - c.exact_x) * step);
    // The slide ends when the position rounds to the goal, which works only for whole-number
    // goals: at 1499.5 a slide to 1500 is finished and the camera stays there. 0 marks an idle
    // axis, so a slide cannot aim at 0.
    if (std::floor(c.exact_x + 0.5) == goal) goal = 0;
  }
  if (double& goal = value(c, alt::Scroll::slidey); goal != 0) {
    c.set_y(c.exact_y + (goal - c.exact_y) * step);
    if (std::floor(c.exact_y + 0.5) == goal) goal = 0;
  }
}

double bounded_shake_speed(double speed) {
  // std::clamp would hand NaN back unchanged, since its comparisons are false for NaN, so that
  // case is taken out first. Infinities are clamped like other large values.
  if (std::isnan(speed)) return 0;
  return std::clamp(speed, -kLargestShakeSpeed, kLargestShakeSpeed);
}

void update_camera_shake(GameFrame& f) {
  FrameObject& c = *first_of(f, type_id::Scroll);
  const double dt = game_manager().frame_time;
  double& request = value(c, alt::Scroll::shake);
  double& left = value(c, alt::Scroll::shaker);
  double& velocity = value(c, alt::Scroll::shakevel);
  double& factor = value(c, alt::Scroll::shakerandx);
  double& offset = value(c, alt::Scroll::shakerandy);
  // A request of -1 ends the shake and is not cleared here, so it keeps doing so until another
  // value is written.
  if (request == -1) left = 0;
  if (request > 0) {
    // A new request can lengthen a running shake but not shorten it.
    if (request > left) left = request;
    request = 0;
  }
  if (factor == 0) factor = kShakeUp;
  velocity = bounded_shake_speed(velocity);
  if (left > 0) {
    // The remaining time counts in sixtieths of a second, so a request of 5 lasts 5 updates at 60
    // per second.
    left -= dt * 60;
    velocity -= value(c, alt::Scroll::shakevel2) * dt;
    // With velocity 10, a fall rate of 180 per second and 60 updates per second, the velocity
    // drops by 3 each time: 7, 4, 1, -2. With the factor at -1, -1, 2, 2 the offsets are -11, -8,
    // 10 and 4. The velocity is raised back to 0 only after the offset is taken.
    offset = (velocity + kShakeBase) * factor;
    double& flip = value(c, alt::Scroll::shakedir);
    flip += dt * 60 / time_scale_divisor();
    if (flip >= kShakeFlipPeriod) {
      flip -= kShakeFlipPeriod;
      // Turns -1 into 2 and 2 into -1, so swings one way are twice as strong as the other. The new
      // factor applies from the next update.
      factor = 1 - factor;
    }
  }
  if (velocity < 0) velocity = 0;
  // This also runs on each update without a shake, so a velocity or fall rate written before its
  // request is lost here; they have to be set together. Resetting the fall rate limits a custom
  // one to a single shake.
  if (left <= 0) {
    velocity = 0;
    value(c, alt::Scroll::shakevel2) = kShakeSettle;
    offset = 0;
  }
}
