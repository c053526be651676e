// The burrowing boss of the desert. Its fight comes with the area; what stands today are the resets
// its fight calls while the boss's group flag (level_flag::burrowing_boss) is set: the jointed
// parts back to rest, the controllers' values cleared, the first two parts turned back.

#include "game/areas/area02/area02.h"
#include "game/kit/event_kit.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/bosses.h"

namespace {

bool boss_group_runs(GameFrame& f) { return section_group_runs(f, desert_section_on(f), level_flag::burrowing_boss); }

// Every value slot from one named slot to another, both included.
void zero_values(FrameObject& o, alt::ValueSlot from, alt::ValueSlot to) {
  for (int32_t slot = from.index; slot <= to.index; ++slot) value(o, alt::ValueSlot(slot)) = 0;  // run-time slot
}

// The boss pieces' motion values and angle back to rest.
void rest_part(FrameObject& o) {
  zero_values(o, alt::BossPart::offset_x, alt::BossPart::value13);
  sprite_of(o).set_angle(0);
  value(o, alt::BossPart::value15) = 0;
}

}  // namespace

void section2_reset_points(GameFrame& f) {
  if (boss_group_runs(f)) reset_all_boss_parts(f);
}
void section2_clear_boss_values(GameFrame& f) {
  if (boss_group_runs(f)) clear_controller_values(f);
}
void section2_turn_points(GameFrame& f) {
  if (boss_group_runs(f)) reset_first_boss_parts(f);
}

void reset_all_boss_parts(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, rest_part);
  for_each_where(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::BossPart::part_id) != 2 && value(o, alt::BossPart::part_id) != 3; },
      rest_part);
}

void clear_controller_values(GameFrame& f) {
  for_each_instance(f, type_id::N_Controller, [](FrameObject& o) { zero_values(o, alt::N_Controller::value30, alt::N_Controller::value33); });
}

void reset_first_boss_parts(GameFrame& f) {
  const int found = for_each_where(
      f, type_id::BossPart, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::BossPart::part_id) >= 1 && value(o, alt::BossPart::part_id) <= 2; },
      [](FrameObject& o) {
        zero_values(o, alt::BossPart::offset_x, alt::BossPart::value15);
        sprite_of(o).set_angle(0);
      });
  if (found > 0) for_each_instance(f, type_id::N_Controller, [](FrameObject& o) { value(o, alt::N_Controller::value37) = 0; });
}
