// Least bodies of the creature fight's later groups: the rocks state, the head-down state, the
// ball attack and the allies. Each does the least its caller needs so that the fight goes on: the
// rocks state ends at once (the pose reset and the chooser free again), the head-down state ends
// the fight once the rider is beaten and otherwise recovers. The full behaviour comes with each,
// which replaces its body here in place.

#include "game/areas/area08/area08.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/scene/hashtable.h"

namespace {

namespace B = alt::BossPart::CityCreature;

void end_state(GameFrame& f) {
  SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
  f.params.count = 0;
  reset_creature_pose(f);
  Hashtable* s = f.scene_variables();
  if (s != nullptr) s->set_int_cached(HT_SLOT(), "mo_behave_busy", 0);
}

}  // namespace

void animate_rocks(GameFrame& f) { end_state(f); }        // least body

// Least body: the companions do nothing in the fight yet.
void run_creature_allies(GameFrame&) {}

