#include "game/areas/home/home.h"

#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/frames/player_hold.h"
#include "game/objects/object_types.h"
#include "runtime/platform/files.h"
#include "game/objects/alterable_names/level.h"

namespace {

// The room the Level starts in, and the scene it opens with.
constexpr const char* kStartArea = "house";
constexpr const char* kStartRoom = "29+";
constexpr const char* kOpeningScene = "introcave";

}  // namespace

// Least body: of the room events only the start room's opening runs. On the first pass of a visit
// to the start room its scene plays, when the content holds it, with the protagonist held. The
// full behaviour comes with the home rooms, which replace this body in place.
void run_world_events(GameFrame& f) {
  if (global_number(f, global_value::level_started) != 0.0) return;
  FrameObject& location = *first_of(f, type_id::LocationObject);
  if (text(location, alt::LocationObject::area) != kStartArea ||
      text(location, alt::LocationObject::room) != kStartRoom) {
    return;
  }
  if (!file_exists(app_path() + "data\\scene\\" + kOpeningScene)) return;
  load_cutscene_scripts_call(f, kOpeningScene);
  start_cutscene_call_flag(f, 1, 0);
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
}
