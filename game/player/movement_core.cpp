// The movement core: one pass of the protagonist's movement, in a fixed order. Every gate reads the
// values as they are when it is reached, so an earlier step can change a later gate.

#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;

// Breath lost per second in gas.
constexpr double kGasBreathPerSecond = 200;
// Gravity of the land rules, in pixels per second per second.
constexpr double kLandGravity = 750;

bool lock_press(GameFrame& f) { return scene_has(f, HT_SLOT(), "lock_press"); }

// Platform value 1 = 1: the platforms that record whether they are stood on.
void mark_platforms(GameFrame& f) {
  with_kept(
      f, type_id::Platform, SelectionStart::keep, [](FrameObject& p) { return value(p, alt::Platform::kind) == 1; },
      [&](InstanceList& recording) {
        for_each_selected(recording, [](FrameObject& p) { value(p, alt::Platform::stood_on) = 0; });
        mark_platforms_stood_on(f);
      });
}

}  // namespace

void run_player_move_group(GameFrame& f) {
  PlayerOnlyBoxesStaged staged(f);  // steps 1 and 24
  Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };

  // 2-4. Interactions.
  if (v(M::water) == 0) run_door_group(f);
  if (v(M::character) == player_character::protagonist && v(M::water) == 0) run_bed_group(f);
  run_padlock_group(f);
  run_read_and_chest_group(f);
  run_save_statue_group(f);

  // 5-6. The snow wind, unless the crouch is just starting.
  if (!test_crouch_down_start(f) && story_has(f, HT_SLOT(), story_flag::snow)) {
    set_sprite_height(box, sprite_height(box) - kSnowClearance);
    shift_frame_y(box, -kSnowClearance);
    run_snow_wind_group(f);
  }

  // 7-11. Crouching, ledges, walls and the box height.
  if (v(M::stop) == 0 && v(M::water) == 0 && v(M::move1) != special_state::carry && !lock_press(f)) {
    run_crouch_group(f);
  }
  if (v(M::movestate) == movestate::crouch && v(M::cutscene) == 1) v(M::movestate) = movestate::normal;
  if (v(M::character) == player_character::protagonist && v(M::liftbox) == 0 && v(M::water) == 0) run_ledge_group(f);
  if (v(M::character) == player_character::protagonist && v(M::move1) != special_state::carry) run_wall_group(f);
  fit_box_height(f);

  // 12. Gas takes the breath, unless the challenge mode is on.
  if (value(t, alt::Tavik::gas) == 1) {
    double& breath = value(t, alt::Tavik::air);
    if (global_number(f, global_value::challenge_flag) == 0) breath -= kGasBreathPerSecond * dt();
    if (breath < 0) breath = 0;
  }

  // 13-16. Water, the crouch jump, input, and the move.
  run_water_group(f);
  if (v(M::movestate) == movestate::crouch && v(M::air) == air_state::grounded && !lock_press(f)) {
    run_crouch_jump(f);
  }
  if (v(M::water) == 0) run_walk_and_gravity_group(f);
  if (v(M::water) == 1) run_swim_input(f);
  if (v(M::water) == 0) {
    v(M::autocrouch) = 0;
    v(M::autoy) = 0;
    run_move_integration(f);
  }
  if (v(M::water) == 1) run_swim_motion(f);

  // 17-18. The view-top ceiling; the landing of a ground pound.
  if (v(M::cutscene) != 1) keep_below_view_top(f);
  if (value(t, alt::Tavik::alt) == 1) {
    global_number(f, global_value::scratch_counter) = 0;
    run_stomp_landing(f);
  }

  // 19-20. The late input and the land gravity, which may overshoot maxfall by one step.
  if (v(M::water) == 0) {
    if (v(M::stop) == 0) run_late_move_input(f);
    if (v(M::maxfall) > v(M::speed2)) v(M::speed2) += kLandGravity * v(M::multiy) * dt();
  }
  if (v(M::water) == 1 && v(M::stop) == 0) run_late_swim_input(f);

  // 21-23. Facing, the box on its rounded position, the platforms stood on.
  if (v(M::direction) == 0) v(M::direction) = 1;
  place_box_at_values(box);
  mark_platforms(f);
}
