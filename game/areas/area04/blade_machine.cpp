// The forest's blade machine set piece. Its events come with the area; what stands today is the
// camera pan its scenes call while the set piece's group flag (level_flag::blade_machine) is set.

#include "game/areas/area04/area04.h"
#include "game/kit/event_kit.h"
#include "game/world/world.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"

void section4_pan_scroll_to_point(GameFrame& f) {
  if (section_group_runs(f, forest_section_on(f), level_flag::blade_machine)) pan_camera_to_marker(f);
}

void pan_camera_to_marker(GameFrame& f) {
  SelectionGuard guard(f, type_id::BossPart, SelectionStart::keep);
  InstanceList& parts = f.instances(type_id::BossPart);
  if (keep_selected(parts, [](FrameObject& o) { return value(o, alt::BossPart::part_class) == 6; }) == 0) return;
  FrameObject* camera = first_of(f, type_id::Scroll);
  if (camera == nullptr) return;
  const FrameObject& marker = *first_selected(parts);
  const double rate = game_manager().frame_time * 10;
  camera->set_position(camera->exact_x + (marker.exact_x - camera->exact_x) * rate,
                       camera->exact_y + (marker.exact_y - camera->exact_y) * rate);
  using namespace alt::Scroll;
  value(*camera, x) = camera->exact_x;
  value(*camera, y) = camera->exact_y;
  value(*camera, skiproom) = 1;
  if (camera->exact_x >= value(*camera, right)) camera->set_x(value(*camera, right));
  if (value(*camera, left) > camera->exact_x) camera->set_x(value(*camera, left));
  if (camera->exact_y >= value(*camera, bottom)) camera->set_y(value(*camera, bottom));
  if (value(*camera, top) > camera->exact_y) camera->set_y(value(*camera, top));
}

// Least body: the set piece's root comes with the machine's fight, which replaces this body in
// place.
void blade_machine_events(GameFrame&) {}
