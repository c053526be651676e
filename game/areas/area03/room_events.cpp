#include "game/areas/area03/area03.h"
#include "game/scenes/scenes.h"
#include "game/objects/alterable_names/level.h"

namespace {

// The scenes the demo's rooms ask for by story flag (kind-13 zones), until the area's own rooms
// start them: room 1+'s conversation (selector 1) and summon (2), and room 3+'s line of the ally
// (step 2) on each of two arrivals. A row whose scene starts leaves the later rows no selector 0.
struct RequestedScene {
  const char* room;
  const char* request;
  double selector;
};
constexpr RequestedScene kRequestedScenes[] = {
    {"1+", "vesh_talk_demo", 1},
    {"1+", "vesh_summon_demo", 2},
    {"3+", "vesh_line_demo", 2},
    {"3+", "vesh_line_demo2", 2},
};

}  // namespace

// Least body: the area's rooms have no events yet; the demo's requested scenes start here. The
// full behaviour comes with the area's rooms, which replace this body in place.
void run_section3_room_events(GameFrame& f) {
  const std::string& room = text(*first_of(f, type_id::LocationObject), alt::LocationObject::room);
  for (const RequestedScene& r : kRequestedScenes) {
    if (room == r.room) start_scene_on_request(f, r.request, r.selector);
  }
}
