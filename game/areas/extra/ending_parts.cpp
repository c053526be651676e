// The ending scenes by number. Scenes 1 to 3 and 8 to 10 are staged (ending_opening.cpp,
// ending_walk.cpp, ending_scenes.cpp); the other scenes keep a least body that holds the right half for a few
// seconds of its clock and then ends as a scene does, so the credits run to the final card.

#include "game/areas/extra/credits.h"
#include "game/kit/event_kit.h"
#include "runtime/scene/hashtable.h"

namespace {

constexpr double kSceneSeconds = 4;

// Least body of a scene not staged yet.
void held_scene(GameFrame& f, int part) {
  Hashtable& s = *f.scene_variables();
  const bool waiting = !s.has_cached(HT_SLOT(), "scene_transition") && !s.has_cached(HT_SLOT(), "credit_end");
  if (s.get_number_cached(HT_SLOT(), "end_time2") == 0 && s.get_number_cached(HT_SLOT(), "end_time1") >= kSceneSeconds && waiting) {
    end_ending_scene(f);
  }
  if (s.get_number_cached(HT_SLOT(), "end_part") == part) s.add_double_cached(HT_SLOT(), "end_time1", dt());
}

}  // namespace

void ending_part_events(GameFrame& f, int part) {
  switch (part) {
    case 1: return ending_part1_events(f);
    case 2: return ending_part2_events(f);
    case 3: return ending_part3_events(f);
    case 8: return ending_part8_events(f);
    case 9: return ending_part9_events(f);
    case 10: return ending_part10_events(f);
    default: return held_scene(f, part);
  }
}
