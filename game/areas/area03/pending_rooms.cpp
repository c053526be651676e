// Least bodies: the island's other rooms (the story rooms, the laboratory and key rooms, the
// white scenes and the shock machine's room) have no events yet. Their full behaviour comes with
// those rooms, which replace these bodies in place.

#include "game/areas/area03/area03.h"
#include "game/scenes/scenes.h"

void clear_lit_props_event(GameFrame&) {}
// Until rooms 1+ and 3+ start their own scenes, the scenes the demo's rooms ask for by story flag
// (kind-13 zones) start here: room 1+'s conversation (selector 1) and summon (2), and room 3+'s
// line of the ally (step 2) on each of two arrivals. A request whose scene starts leaves the later
// ones no selector 0.
void section3_room1_events(GameFrame& f) {
  start_scene_on_request(f, "vesh_talk_demo", 1);
  start_scene_on_request(f, "vesh_summon_demo", 2);
}
void section3_room3_events(GameFrame& f) {
  start_scene_on_request(f, "vesh_line_demo", 2);
  start_scene_on_request(f, "vesh_line_demo2", 2);
}
// The boss room: White's events; the room's own set-up and the machine's fight come with it.
void section3_room29_events(GameFrame& f) { boss_room_white_events(f); }
