#include "game/common/room_exits.h"

#include "game/common/boss_health_bar.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/object_types.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {


// An exit upward from a ladder lands 16 pixels higher in the next room.
constexpr double kClimbUpLift = 16;

// How far past the view edges the movement box must be to leave: a little to the sides, past
// the feet below and above the head at the top.
constexpr double kSideMargin = 2;
constexpr double kBottomMargin = 64;
constexpr double kTopMargin = 48;
// Items of the room's map array that give the map column and row of the room's origin.
constexpr int kRoomMapColumnItem = 4;
constexpr int kRoomMapRowItem = 5;

constexpr double kSafePositionPeriod = 0.5;
// A pass later than this behind the clock restarts it rather than firing to catch up.
constexpr double kSafePositionSlack = 0.02;

// A single-precision quotient truncated toward zero, as the exit arithmetic takes it.
int trunc_quotient(double a, double b) { return trunc_i32(static_cast<float>(a / b)); }

double room_map_item(GameFrame& f, int x) {
  Array* room_map = f.first_data<Array>(type_id::RoomMap);
  return room_map != nullptr ? room_map->get2(x, 1).number() : 0.0;
}

// The lines past which the exit tests find the box leaving the view: x < left, x >= right,
// y >= bottom, y < top.
struct ViewExitLines {
  double left, right, bottom, top;
};

ViewExitLines view_exit_lines(GameFrame& f) {
  FrameObject& edges = *first_of(f, type_id::ViewEdgeLeft);
  const double e0 = value(edges, alt::ViewEdgeLeft::view_left);
  const double e1 = value(edges, alt::ViewEdgeLeft::view_top);
  return {e0 - kSideMargin, e0 + global_number(f, global_value::view_width) + kSideMargin,
          e1 + global_number(f, global_value::view_height) + kBottomMargin, e1 + kTopMargin};
}

// A place to fall back to is one the protagonist would not leave the room from at once: inside
// the room, with no exit under way, and (once the view follows the room) inside the view's exit
// lines. A floor that reaches past the room's edge, or a room whose view cannot reach its floor,
// would otherwise keep a place that the exit leaves from again as soon as play returns there.
bool place_keeps_in_room(GameFrame& f, const FrameObject& mother) {
  const double x = mother.exact_x, y = mother.exact_y;
  if (x < 0 || x > f.width || y < kTopMargin || y > f.height) return false;
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "exit_dir")) return false;
  if (global_number(f, global_value::level_started) != 1) return true;
  const ViewExitLines lines = view_exit_lines(f);
  return x >= lines.left && x < lines.right && y < lines.bottom && y >= lines.top;
}

bool mother_stands_safely(GameFrame& f, FrameObject& mother) {
  return value(mother, alt::Mother::air) == air_state::grounded && overlaps_no_solid(f, mother) &&
         place_keeps_in_room(f, mother);
}

void store_safe_position(Hashtable& scene, const FrameObject& mother) {
  scene.set_double_cached(HT_SLOT(), "error_x", mother.exact_x);
  scene.set_double_cached(HT_SLOT(), "error_y", mother.exact_y);
}

// Walking or jumping past a side of the view where the room goes on beyond it leads into the
// room's own cell: the room would be loaded again. While a fight is on (its bar up) that would drop
// the fight, its story already past its start, so such a side holds his feet on the view's edge
// instead, as a wall would: true when it did. (Walls a fight stands inside its view stop him
// before that edge, as before.)
bool fight_holds_side(GameFrame& f, FrameObject& mother, const ViewExitLines& lines) {
  const double x = mother.exact_x;
  const bool left = x < lines.left && x > 0, right = x >= lines.right && x < f.width;
  if ((!left && !right) || !boss_bar_shown(f)) return false;
  const double held = left ? lines.left + kSideMargin : lines.right - kSideMargin;
  mother.set_x(held);
  value(mother, alt::Mother::x) = held;
  value(mother, alt::Mother::speed) = 0;
  return true;
}

}  // namespace


bool overlaps_no_solid(GameFrame& f, const FrameObject& object) {
  bool clear = true;
  for_each_instance(f, group_id::Solids, [&](FrameObject& solid) {
    if (clear && &solid != &object && object.overlaps(solid)) clear = false;
  });
  return clear;
}

void room_exit_group(GameFrame& f) {
  global_number(f, global_value::scratch_index) = 0;
  global_number(f, global_value::scratch_y) = 0;
  global_number(f, global_value::scratch_counter) = 0;
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || global_number(f, global_value::level_started) != 1) return;
  if (scene->has_cached(HT_SLOT(), "exit_dir") || scene->has_cached(HT_SLOT(), "newpause")) return;
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (value(mother, alt::Mother::cutscene) == 1 || value(mother, alt::Mother::stayroom) != 0 ||
      value(mother, alt::Mother::move1) == special_state::stomp_recoil) {
    return;
  }
  room_exit_step(f);
}

void room_exit_step(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (scene->has_cached(HT_SLOT(), "stopquickexit")) {
    scene->sub_double_cached(HT_SLOT(), "stopquickexit", frame_units());
    if (scene->get_number_cached(HT_SLOT(), "stopquickexit") <= 0) scene->remove("stopquickexit");
  }
  if (!scene->has_cached(HT_SLOT(), "stopquickexit")) detect_room_exit(f);
  if (!scene->has_cached(HT_SLOT(), "exit_dir")) return;

  const double w = global_number(f, global_value::view_width);
  const double h = global_number(f, global_value::view_height);
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double bx = value(mother, alt::Mother::x);
  const double by = value(mother, alt::Mother::y);
  scene->set_double_if_absent_cached(HT_SLOT(), "exit_x_offset", bx - trunc_quotient(bx, w) * w);
  scene->set_double_if_absent_cached(HT_SLOT(), "exit_y_offset", by - trunc_quotient(by, h) * h);
  scene->set_double_if_absent_cached(HT_SLOT(), "exit_mapx",
                                     trunc_quotient(mother.exact_x, w) + room_map_item(f, kRoomMapColumnItem) +
                                         scene->get_number_cached(HT_SLOT(), "exit_xadd"));
  scene->set_double_if_absent_cached(HT_SLOT(), "exit_mapy",
                                     trunc_quotient(mother.exact_y, h) + room_map_item(f, kRoomMapRowItem) +
                                         scene->get_number_cached(HT_SLOT(), "exit_yadd"));
  scene->remove("exit_xadd");
  scene->remove("exit_yadd");
  scene->set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::room_change);
  scene->set_double_if_absent_cached(HT_SLOT(), "transitype", 1);
  FrameObject& camera = *first_of(f, type_id::Scroll);
  stop_view_shake(camera);
  adjust_room_exit(f);
}

void detect_room_exit(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const ViewExitLines lines = view_exit_lines(f);
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double x = mother.exact_x, y = mother.exact_y;

  // Each write only inserts: the first test that fires decides the direction, and a later one
  // may still add a correction that is missing.
  auto exit_to = [&](ExitDirection dir, double xadd, double yadd) {
    scene->set_double_if_absent_cached(HT_SLOT(), "exit_dir", static_cast<double>(dir));
    if (xadd != 0) scene->set_double_if_absent_cached(HT_SLOT(), "exit_xadd", xadd);
    if (yadd != 0) scene->set_double_if_absent_cached(HT_SLOT(), "exit_yadd", yadd);
  };
  if (fight_holds_side(f, mother, lines)) return;
  if (x >= lines.right && overlaps_no_solid(f, mother)) exit_to(ExitDirection::right, 1, 0);
  if (x < lines.left && overlaps_no_solid(f, mother)) exit_to(ExitDirection::left, 0, 0);
  if (y >= lines.bottom && overlaps_no_solid(f, mother)) exit_to(ExitDirection::down, 1, 0);
  if (y < lines.top && overlaps_no_solid(f, mother)) {
    double& blocked = global_number(f, global_value::scratch_state);
    blocked = 0;
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      // A view-top ceiling keeps the protagonist in the room.
      if (value(g, alt::Gadget::kind) == gadget_kind::view_top_ceiling && g.overlaps(mother)) blocked = 1;
    });
    if (blocked == 0) exit_to(ExitDirection::up, 1, -1);
  }
}

void adjust_room_exit(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const double w = global_number(f, global_value::view_width);
  const double h = global_number(f, global_value::view_height);
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double dir = scene->get_number_cached(HT_SLOT(), "exit_dir");
  // Leaving left from a view that does not start at the room's left edge stays in this column.
  if (dir == as_number(ExitDirection::left) && mother.exact_x > 0) {
    scene->add_double_cached(HT_SLOT(), "exit_mapx", 1);
  }
  if (mother.exact_x < 0) scene->set_double_cached(HT_SLOT(), "exit_x_offset", value(mother, alt::Mother::x) + w);
  if (dir == as_number(ExitDirection::up)) {
    scene->add_double_cached(HT_SLOT(), "exit_y_offset", h);
    if (value(mother, alt::Mother::move1) == special_state::ladder) {
      scene->sub_double_cached(HT_SLOT(), "exit_y_offset", kClimbUpLift);
    }
  }
  if (mother.exact_y < 0) scene->set_double_cached(HT_SLOT(), "exit_y_offset", value(mother, alt::Mother::y) + h);
}

void update_safe_position(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (scene->has_cached(HT_SLOT(), "error_x")) {
    record_safe_position(f);
  } else if (mother_stands_safely(f, *first_of(f, type_id::Mother))) {
    insert_safe_position(f);
  }
}

void record_safe_position(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (global_number(f, global_value::level_started) == 0 && mother_stands_safely(f, mother)) {
    store_safe_position(*scene, mother);
  }
  double& last = f.state<RoomExitState>().safe_position_last_time;
  const double now = f.total_time;
  if (now < last + kSafePositionPeriod) return;
  // A pass that is only a little late keeps the half-second rhythm; a long stall restarts it.
  last = now - last - kSafePositionPeriod <= kSafePositionSlack ? last + kSafePositionPeriod : now;
  if (mother_stands_safely(f, mother)) store_safe_position(*scene, mother);
}

void insert_safe_position(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const FrameObject& mother = *first_of(f, type_id::Mother);
  scene->set_double_if_absent_cached(HT_SLOT(), "error_x", mother.exact_x);
  scene->set_double_if_absent_cached(HT_SLOT(), "error_y", mother.exact_y);
}
