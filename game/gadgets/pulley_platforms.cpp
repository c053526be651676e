// Pulley platforms (kind 33): a platform that a pulley moves along a straight track. While the
// pulley moves it reports each pass how far along the track its platforms are; a platform moves
// there, carries the protagonist who stands on it or is pushed by it, and when the carried
// protagonist would be pushed into a wall it steps back and asks its pulley to stop. A platform
// its pulley does not drive in a pass stands at home, unless it stays at the far end.

#include "game/common/player_hold.h"
#include "game/gadgets/gadget_steps.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace P = alt::Gadget::PulleyPlatform;

// Where a new platform's box waits until the platform places it: left of the room.
constexpr int kParkedBoxX = -400;
// The standing test looks 2 pixels below the movement box.
using gadget_steps::kStandProbe;

// The point at distance d along the platform's track, in whole pixels (halves up).
void move_along_track(FrameObject& p, double d) {
  const double dir = value(p, P::track_dir);
  p.set_position(round_half_up(value(p, P::home_x) + d * cos_deg(dir)),
                 round_half_up(value(p, P::home_y) + d * sin_deg(dir)));
}

void stop_pulley_platform(GameFrame& f, FrameObject& platform) {
  FrameObject& body = gadget_steps::movement_box(f);
  body.set_position(round_half_up(value(body, alt::Mother::x)), round_half_up(value(body, alt::Mother::y)));
  platform.set_position(value(platform, P::prev_x), value(platform, P::prev_y));
  f.scene_variables()->set_int_if_absent(gadget_steps::numbered_key(f, "stopthepulley_", value(platform, P::pulley)), 0);
}

void check_pulley_carry(GameFrame& f, FrameObject& platform, double dx) {
  FrameObject& body = gadget_steps::movement_box(f);
  // Hanging from the wrench ends when a moving platform meets it.
  if (value(body, alt::Mother::move1) == special_state::wrench_hang) {
    f.params.count = 0;
    zero_player_state(f);
  }
  if (!platform.overlaps(body)) {
    value(body, alt::Mother::x) = body.exact_x;
    value(body, alt::Mother::y) = body.exact_y;
  }
  if (dx != 0 && overlaps_wall(f, body)) stop_pulley_platform(f, platform);
}

void carry_on_pulley_platform(GameFrame& f, FrameObject& platform) {
  FrameObject& body = gadget_steps::movement_box(f);
  const double dx = platform.exact_x - value(platform, P::prev_x);
  const double dy = platform.exact_y - value(platform, P::prev_y);
  if (platform.overlaps(body)) {
    body.set_position(body.exact_x + dx, body.exact_y + dy);
    check_pulley_carry(f, platform, dx);
  }
  body.set_y(body.exact_y + kStandProbe);
  if (platform.overlaps(body)) {
    body.set_x(body.exact_x + dx);
    if (overlaps_wall(f, body)) value(body, alt::Mother::x) = body.exact_x;
  }
  if (!overlaps_wall(f, body)) value(body, alt::Mother::x) = body.exact_x;
  body.set_y(body.exact_y - kStandProbe);
}

void move_pulley_platform(GameFrame& f, FrameObject& platform) {
  value(platform, P::prev_x) = platform.exact_x;
  value(platform, P::prev_y) = platform.exact_y;
  move_along_track(platform, value(platform, P::fraction) * value(platform, P::track_length));
  carry_on_pulley_platform(f, platform);
}

void set_up_platform(GameFrame& f, FrameObject& platform) {
  value(platform, P::stage) = 3;
  value(platform, P::home_x) = platform.exact_x;
  value(platform, P::home_y) = platform.exact_y;
  Sprite* box = create_object_as<Sprite>(type_id::ObstacleBox, kParkedBoxX, 0);
  f.create_object(box, level_layer::collisions);
  box->set_width(static_cast<float>(platform.get_box_edge(BoxEdge::right) - platform.get_box_edge(BoxEdge::left)));
  box->set_height(static_cast<float>(platform.get_box_edge(BoxEdge::bottom) - platform.get_box_edge(BoxEdge::top)));
  value(*box, alt::ObstacleBox::link_id) = value(platform, alt::Gadget::id);
  value(*box, alt::ObstacleBox::hangable) = 1;
}

}  // namespace

void drive_pulley_platforms(GameFrame& f) {
  if (!gadget_functions_on(f)) return;
  const double pulley = param(f, 1), stop = param(f, 2), progress = param(f, 3);
  gadget_steps::each_gadget_where(
      f,
      [&](FrameObject& p) {
        return gadget_steps::is_kind(p, gadget_kind::pulley_platform) && value(p, P::pulley) == pulley;
      },
      [&](FrameObject& p) {
        value(p, P::driven) = 1;
        value(p, P::fraction) = progress;
        if (stop > 0) {
          value(p, P::stop_reported) = 1;
          value(p, P::stay_far) = 1;
        }
      });
}

void pulley_platform_group(GameFrame& f) {
  gadget_steps::each_gadget_where(f, [](FrameObject& p) { return value(p, P::stage) == 2; },
                [&](FrameObject& p) { set_up_platform(f, p); });
  gadget_steps::each_gadget_where(f, [](FrameObject& p) { return value(p, P::driven) == 1 && value(p, P::stay_far) != 1; },
                [&](FrameObject& p) { move_pulley_platform(f, p); });
  gadget_steps::each_gadget_where(f, [](FrameObject& p) { return value(p, P::driven) == 0; },
                [](FrameObject& p) { p.set_position(value(p, P::home_x), value(p, P::home_y)); });
  gadget_steps::each_gadget_where(f, [](FrameObject& p) { return value(p, P::stay_far) == 1; },
                [](FrameObject& p) { move_along_track(p, value(p, P::track_length)); });
  for_each_selected(f.instances(type_id::Gadget), [&](FrameObject& p) {
    gadget_steps::for_each_box_of(f, value(p, alt::Gadget::id), [&](FrameObject& box) {
      box.set_position(p.get_box_edge(BoxEdge::left), p.get_box_edge(BoxEdge::top));
    });
  });
}
