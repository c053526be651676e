// Player-only boxes: solids that only some of the protagonist's events meet (the rule is in
// game/player/player.h, beside the staging scope).

#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// ObstacleBox value 1 of a box that blocks only the protagonist's staged events.
constexpr double kPlayerOnlyBox = 66;
// Where such a box waits between its staged events: above every room, where nothing tests.
constexpr double kBoxParkedX = 0;
constexpr double kParkedY = -200;

template <class Fn>
void for_each_player_only_box(GameFrame& f, Fn fn) {
  const InstanceList& boxes = f.instances(type_id::ObstacleBox);
  for (int i = 0; i < boxes.size(); ++i) {
    FrameObject& b = *boxes.instance(i);
    if (value(b, alt::ObstacleBox::wall_id) == kPlayerOnlyBox) fn(b);
  }
}

}  // namespace

void stage_player_only_boxes(GameFrame& f) {
  for_each_player_only_box(f, [](FrameObject& b) {
    b.set_position(value(b, alt::ObstacleBox::home_x), value(b, alt::ObstacleBox::home_y));
  });
}

void park_player_only_boxes(GameFrame& f) {
  for_each_player_only_box(f, [](FrameObject& b) { b.set_position(kBoxParkedX, kParkedY); });
}
