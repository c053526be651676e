// The room events of the area key "veldraneb". Least body until the area's rooms come, which
// replace it in place; it holds only what the demo's beast room needs: the scene key "itbegins"
// switches the beast's byte on and is removed, as in the home village's storm room, and the demo
// room's trigger (StoryFlags "seltrine_demo") asks for it while no fight has been set up.

#include "game/areas/area09/area09.h"

#include "game/kit/event_kit.h"
#include "runtime/scene/hashtable.h"

void run_section9_room_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (story_has(f, HT_SLOT(), "seltrine_demo") && !beast_boss_on(f) && !scene->has_cached(HT_SLOT(), "me-start")) {
    scene->set_int_if_absent_cached(HT_SLOT(), "itbegins", 0);
  }
  if (scene->has_cached(HT_SLOT(), "itbegins")) {
    scene->remove("itbegins");
    set_beast_boss_on(f, true);
  }
}
