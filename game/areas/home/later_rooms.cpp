// Least bodies of the village rooms whose scenes come with later work: the full behaviour comes
// with each room, which replaces its body here in place.

#include "game/areas/area09/area09.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/frames/player_hold.h"
#include "game/scenes/scenes.h"
#include "runtime/platform/files.h"

// Least body: the helicopter ride to the island town (scene 2 of the room) starts once the room's
// content asks for it (the demo's room leaves the story flag "heli_town_demo").
void home_room_5_events(GameFrame& f) { start_scene_on_request(f, "heli_town_demo", 2); }
void home_room_27_events(GameFrame&) {}

namespace home {

// Least body of the storm room's events after the brawler's fall: the closing scene of his part
// starts once (with the darkness easing), his grab zones go, his sticks go with the tree's cue,
// and the scene's "wall" opens the arena's west wall. The actors, goo and tree come with the room's
// aftermath.
void run_fallen_brawler_events(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  if (s.get_number_cached(HT_SLOT(), "blackbodydead") == 0) {
    start_cutscene_call_flag(f, 2, 0);
    s.set_int_if_absent_cached(HT_SLOT(), "darkening", 0);
    s.add_double_cached(HT_SLOT(), "blackbodydead", 1);
  }
  for_each_instance(f, type_id::TriggerZone, [](FrameObject& z) {
    if (value(z, alt::TriggerZone::kind) == trigger_zone_kind::carry_spot) z.destroy();
  });
  if (s.has_cached(HT_SLOT(), "tree")) {
    s.remove("tree");
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (value(e, alt::Effects::type) == beast_effect::brawler_stick) e.destroy();
    });
  }
  if (s.has_cached(HT_SLOT(), "wall")) {
    s.remove("wall");
    for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
      if (value(o, alt::ObstacleBox::wall_id) == 66 && value(o, alt::ObstacleBox::elevator_number) == 2) o.destroy();
    });
  }
}

}  // namespace home
