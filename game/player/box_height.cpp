// The height of the movement box: 48 pixels crouching, 96 standing, as the posture and the
// headroom allow. The box's hot spot is at its feet, so a change of height keeps them in place.

#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// Standing up is tried 2 pixels above the feet with a box 94 high, which leaves 2 pixels of
// headroom to spare.
constexpr double kUnduckLift = 2;
constexpr float kUnduckHeight = 94;

}  // namespace

void fit_box_height(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };

  // Each rule reads the height the one before it left.
  if (sprite_height(box) == kCrouchHeight) {  // fit_crouched_box
    shift_frame_y(box, -kUnduckLift);
    if (v(M::movestate) == movestate::normal) {  // try_unduck_box
      set_sprite_height(box, kUnduckHeight);
      if (overlaps_solid(f, box)) {
        set_sprite_height(box, kCrouchHeight);
        if (v(M::air) == air_state::grounded) v(M::movestate) = movestate::crouch;
      } else {
        set_sprite_height(box, kStandHeight);
      }
    }
    shift_frame_y(box, kUnduckLift);
    if (v(M::movestate) >= movestate::wall_slide && v(M::movestate) <= movestate::ledge_hang) {
      set_sprite_height(box, kStandHeight);
      if (overlaps_solid(f, box)) {
        set_sprite_height(box, kCrouchHeight);
        if (v(M::movestate) != movestate::ledge_hang && v(M::air) == air_state::grounded) v(M::movestate) = movestate::crouch;
      }
    }
  }
  if (sprite_height(box) == kStandHeight) {  // fit_standing_box
    const bool diving = v(M::move1) == special_state::dive;
    if (v(M::movestate) == movestate::crouch || (v(M::air) == air_state::grounded && diving) || (diving && v(M::move6) == 1)) {
      set_sprite_height(box, kCrouchHeight);
    }
  }
  if (sprite_height(box) > kStandHeight && v(M::liftbox) == 0) {
    box.set_width(kBoxWidth);
    set_sprite_height(box, kStandHeight);
  }
}
