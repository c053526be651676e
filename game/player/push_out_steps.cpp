// The one-pixel vertical push-outs that the movement groups run in counted loops after a vertical
// collision: out of the Solids against the vertical motion, with a probe at the head, and up out
// of the Platforms, and up out of a floor that overtakes a rising box.

#include <algorithm>

#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// The head probe: the top 8 pixels of the box.
constexpr double kHeadProbe = 8;
// A box freed from a platform presses down lightly.
constexpr double kPlatformFreedSpeed = 100;

bool push_out_active(GameFrame& f) {
  return level_flag_on(f, level_flag::gameplay_group_list) && level_flag_on(f, level_flag::world) &&
         level_flag_on(f, level_flag::player_move);
}

enum class HeadProbe { clear, in_solid, at_ceiling };

// head_probe_test, with the box placed so that its top 8 pixels are tested.
HeadProbe head_probe_test(GameFrame& f, Sprite& box, double old_height) {
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  double kept_height = old_height;
  set_sprite_height(box, kHeadProbe);
  HeadProbe result = HeadProbe::clear;
  if (overlaps_solid(f, box)) {
    value(tavik(f), alt::Tavik::inground) += 1;
    result = HeadProbe::in_solid;
    if (v(M::movestate) == movestate::normal && v(M::speed2) > 0) {
      kept_height = kCrouchHeight;
      v(M::movestate) = movestate::crouch;
      value(tavik(f), alt::Tavik::inground) = 0;
      v(M::speed) = std::clamp(v(M::speed), -kCrouchWalkSpeed, kCrouchWalkSpeed);
    } else if (v(M::speed2) > 0) {
      // Pushed up against a ceiling with no smaller box to take: going on would bury the box.
      result = HeadProbe::at_ceiling;
    }
  }
  set_sprite_height(box, kept_height);
  set_frame_y(box, v(M::y));
  return result;
}

// push_out_of_solids_step: false stops the loop.
bool push_out_of_solids_step(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& y = value(box, M::y);
  const double against = sign(value(box, M::speed2));
  y -= against;
  const double height = sprite_height(box);
  set_frame_y(box, round_half_up(y) - height + kHeadProbe);
  if (head_probe_test(f, box, height) == HeadProbe::at_ceiling) {
    // The ceiling stops the push-out: the box stays where its head was still free.
    y += against;
    set_frame_y(box, y);
    y = box.exact_y;
    return false;
  }
  if (overlaps_solid(f, box)) return true;
  y = box.exact_y;
  return false;
}

// push_up_out_of_platforms_step: false stops the loop.
bool push_up_out_of_platforms_step(GameFrame& f) {
  Sprite& box = movement_box(f);
  double& y = value(box, M::y);
  y -= 1;
  set_frame_y(box, y);
  if (overlaps_platform(f, box)) return true;
  y = box.exact_y;
  value(box, M::speed2) = kPlatformFreedSpeed;
  return false;
}

// The top 8 pixels of the box at feet `y` overlap a solid.
bool head_in_solid(GameFrame& f, Sprite& box, double y) {
  const double height = sprite_height(box);
  set_sprite_height(box, kHeadProbe);
  set_frame_y(box, round_half_up(y) - height + kHeadProbe);
  const bool in_solid = overlaps_solid(f, box);
  set_sprite_height(box, height);
  set_frame_y(box, y);
  return in_solid;
}

}  // namespace

bool lift_out_of_overtaking_floor(GameFrame& f, int steps) {
  Sprite& box = movement_box(f);
  double& y = value(box, M::y);
  if (head_in_solid(f, box, y)) return false;
  for (int i = 0; i < steps && push_out_active(f); ++i) {
    y -= 1;
    set_frame_y(box, y);
    if (!overlaps_solid(f, box)) {
      y = box.exact_y;
      break;
    }
  }
  return true;
}

void push_out_of_solids(GameFrame& f, int steps) {
  for (int i = 0; i < steps; ++i) {
    if (!push_out_active(f) || !push_out_of_solids_step(f)) return;
  }
}

void push_up_out_of_platforms(GameFrame& f, int steps) {
  for (int i = 0; i < steps; ++i) {
    if (!push_out_active(f) || !push_up_out_of_platforms_step(f)) return;
  }
}
