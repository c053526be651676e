// The snow wind: in snow rooms with the wind blowing, the protagonist drifts with "snowdir" unless
// a state holds it, and is held back by walls. The movement core lowers the box by 12 pixels for
// the push (so that the wind slides it over small steps); the group gives them back.


#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// Wind speed per unit of "snowdir", in pixels per second.
constexpr double kWindSpeed = 100;
// The wind leaves the protagonist alone near the room's left edge.
constexpr double kLeftEdge = 16;
// "Crouch Down" before this frame is the start of a crouch.
constexpr int kCrouchDownSettled = 4;

// The states in which the wind does not push.
bool state_holds_against_wind(double move1) {
  using namespace special_state;
  for (int held : {train_ride, ladder, ground_pound, edge_slide, lift, read_sign, save_statue, bolt_turn, wrench_swing,
                   wrench_grab, fast_fall, wrench_hang}) {
    if (move1 == held) return true;
  }
  return false;
}

void apply_snow_wind(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  if (!story_has(f, HT_SLOT(), story_flag::snow2) || v(M::mousemoving) != 0 || state_holds_against_wind(v(M::move1)) ||
      v(M::x) <= kLeftEdge || v(M::cutscene) == 1 || tavik(f).animation_is("Item") || v(M::autocrouch) != 0 ||
      v(M::movestate) >= movestate::ledge_hang) {
    return;
  }
  const double push = f.story_flags()->get_number_cached(HT_SLOT(), story_flag::snowdir) * dt() * kWindSpeed;
  v(M::x) += push;
  set_frame_x(box, v(M::x));
  if (overlaps_solid(f, box)) {
    v(M::x) -= push;
    set_frame_x(box, v(M::x));
  }
}

void undo_snow_wind(GameFrame& f) {
  Sprite& box = movement_box(f);
  set_sprite_height(box, sprite_height(box) + kSnowClearance);
  shift_frame_y(box, kSnowClearance);
}

}  // namespace

bool test_crouch_down_start(GameFrame& f) {
  Sprite& t = tavik(f);
  return t.animation_is("Crouch Down") && t.get_frame() < kCrouchDownSettled;
}

void run_snow_wind_group(GameFrame& f) {
  apply_snow_wind(f);
  undo_snow_wind(f);
}
