// Least body of the sixteen ending scenes and their scenery: each scene holds the right half for a
// few seconds of its clock and then ends as a scene does (the first moves on to scene 2 itself,
// the closing scene starts the credits' end), so the credits run from the first scene to the final
// card. The staged scenes replace these bodies in place.

#include "game/areas/extra/credits.h"
#include "game/kit/event_kit.h"
#include "runtime/scene/hashtable.h"

namespace {

constexpr double kSceneSeconds = 4;

}  // namespace

void ending_scenery_setup(GameFrame&) {}

void ending_part_common(GameFrame&) {}

void ending_part_events(GameFrame& f, int part) {
  Hashtable& s = *f.scene_variables();
  const bool waiting = !s.has_cached(HT_SLOT(), "scene_transition") && !s.has_cached(HT_SLOT(), "credit_end");
  if (s.get_number_cached(HT_SLOT(), "end_time2") == 0 && s.get_number_cached(HT_SLOT(), "end_time1") >= kSceneSeconds && waiting) {
    if (part == 1) {
      s.set_int_cached(HT_SLOT(), "end_part", 2);
      start_next_ending_part(f);
      return;
    }
    end_ending_scene(f);
  }
  if (s.get_number_cached(HT_SLOT(), "end_part") == part) s.add_double_cached(HT_SLOT(), "end_time1", dt());
}
