#include "game/player/player.h"

#include "game/cutscenes/cutscenes.h"
#include "game/frames/event_kit.h"
#include "game/objects/alterable_names.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"

namespace {

// The movement box's position values as the least body last saw them.
struct PlacementWatch {
  bool seen = false;
  double x = 0.0, y = 0.0;
};

}  // namespace

// Least body: the protagonist stands where it was put. When something writes new position values
// into the movement box (the debug placement does), the box moves there, as the protagonist's
// movement would carry it. It already runs the hit boxes' lifetime and then the cutscene engine
// while the scene holds "cutscene", as the full group does late in its pass. The full behaviour comes with the protagonist
// subsystem.
void player_group(GameFrame& f) {
  FrameObject& mother = *first_of(f, type_id::Mother);
  const double x = value(mother, alt::Mother::x);
  const double y = value(mother, alt::Mother::y);
  PlacementWatch& watch = f.state<PlacementWatch>();
  if (watch.seen && (x != watch.x || y != watch.y)) mother.set_position(x, y);
  watch = PlacementWatch{true, x, y};
  run_hitbox_lifetime_group(f);
  if (Hashtable* scene = f.scene_variables(); scene != nullptr && scene->has_cached(HT_SLOT(), "cutscene")) {
    run_cutscene_group(f);
  }
}
