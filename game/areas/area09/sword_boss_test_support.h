#pragma once
// The sword boss's tests: the fortress stage with the fight started.

#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_test_support.h"
#include "runtime/scene/hashtable.h"

namespace sword_boss_test {

// The sword fight started (one pass, with the challenge level and the boss rush given), the
// protagonist well left of the boss and the ally beside him.
struct SwordArena : area09_test::Fortress {
  explicit SwordArena(level_test::FixtureOptions options = {}, double challenge = 0, bool rush = false)
      : Fortress(options) {
    global(global_value::challenge_level) = challenge;
    if (rush) story().set_int_if_absent("bossrush", 1);
    mother->set_position(1600, 576);
    place(type_id::ViewAnchor, 0, 0);
    place(type_id::Scroll, 0, 0);
    place(type_id::N_Harrik3, 1500, 576);
    f.state<Area09State>().sword_boss = true;
    pass();
  }
};

}  // namespace sword_boss_test
