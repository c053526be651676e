#include "tools/content/carver_room.h"

#include <cmath>
#include <numbers>

#include "tools/content/arena_rooms.h"

namespace carver_room {

void add_carver_arena(LevelFileWriter& arena, double floor_top) {
  using level_record::prop;
  constexpr double kTile = 128, kRaisedDepth = 192;
  // The props the scene raises: laid in the floor, each 128 wide and as deep as the lift, so the
  // raised floor stands from the inner circle's bottom down to the old floor.
  for (double left = kRaisedLeft; left < kRaisedRight; left += kTile) {
    arena.add(prop(kRaisedAnimation, kRaisedFrame, left + kTile / 2, floor_top + kRaisedDepth / 2, kTile, kRaisedDepth, "Back"));
  }
  const double raised_top = floor_top - kRaiseBy;
  arena_rooms::add_plank(arena, kRaisedLeft, raised_top, kRaisedRight - kRaisedLeft);
  // A step halfway up on each side of the raised floor.
  constexpr double kStepWidth = 192;
  arena_rooms::add_plank(arena, kRaisedLeft - kStepWidth, floor_top - kRaiseBy / 2, kStepWidth);
  arena_rooms::add_plank(arena, kRaisedRight, floor_top - kRaiseBy / 2, kStepWidth);
  // The ledges: feet on the inner circle, every step of the way round above the raised floor.
  for (double angle = 0; angle < 360; angle += kLedgeStep) {
    const double a = angle * std::numbers::pi / 180;
    const double feet_x = kCentreX + kFeetRadius * std::cos(a), feet_y = kCentreY + kFeetRadius * std::sin(a);
    if (feet_y > raised_top - kLedgeWidth / 2) continue;
    arena_rooms::add_plank(arena, std::round(feet_x - kLedgeWidth / 2), std::round(feet_y), kLedgeWidth);
  }
}

}  // namespace carver_room
