// The guard every area section's directly called groups share (section_group_runs).

#include <gtest/gtest.h>

#include <functional>

#include "game/areas/area02/area02.h"
#include "game/areas/area04/area04.h"
#include "game/areas/area10/area10.h"
#include "game/world/world.h"
#include "runtime/platform/game_manager.h"
#include "game/world/section_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/level.h"

namespace section_guard_test {

using section_test::Section;
using section_test::v;

// Runs five section routines against a Level where the section key, the gameplay list, the world
// and the routine's group flag are all on, then again with one of those conditions broken. The
// routine works on a part, a controller and a camera holding known start values, and a change in
// one of the watched values counts as proof that it ran. With six ways to break the guard and one
// intact round, each routine is called seven times.
TEST(SectionGuard, EachRoutineRunsOnlyUnderItsSectionGuard) {
  struct Case {
    const char* key;
    level_flag::LevelGroupFlag group;
    void (*routine)(GameFrame&);
  } routines[] = {
      {"sh_wasteland", level_flag::burrowing_boss, section2_reset_points},
      {"sh_wasteland", level_flag::burrowing_boss, section2_turn_points},
      {"sh_wasteland", level_flag::burrowing_boss, section2_clear_boss_values},
      {"sh_yorrendal", level_flag::blade_machine, section4_pan_scroll_to_point},
      {"sh_finale", level_flag::final_boss, section10_animate_boss_parts},
  };
  // What breaks the guard: the section key at 0, 2 or absent, or one of the three flags off.
  const std::function<void(Section&, const Case&)> breaks[] = {
      [](Section& s, const Case& c) { s.scene().set_double(c.key, 0); },
      [](Section& s, const Case& c) { s.scene().set_double(c.key, 2); },
      [](Section& s, const Case& c) { s.scene().remove(c.key); },
      [](Section& s, const Case&) { set_level_flag(s.f, level_flag::gameplay_group_list, false); },
      [](Section& s, const Case&) { set_level_flag(s.f, level_flag::world, false); },
      [](Section& s, const Case& c) { set_level_flag(s.f, c.group, false); },
  };
  for (const Case& c : routines) {
    // The bound is inclusive on purpose: rounds 0 to 5 each apply one break, and round 6 indexes
    // no break and leaves the guard whole.
    for (size_t b = 0; b <= std::size(breaks); ++b) {
      // A fresh Section per round keeps a removed key or a cleared flag from leaking into the next
      // one.
      Section s(c.key, c.group);
      FrameObject* part = s.place(type_id::BossPart, 5, 5);
      v(part, alt::BossPart::part_id) = 1;
      v(part, alt::BossPart::part_class) = 6;  // a camera marker too
      v(part, alt::BossPart::target_x) = 9;
      v(part, alt::BossPart::value20) = 3;
      FrameObject* controller = s.place(type_id::N_Controller, 0, 0);
      v(controller, alt::N_Controller::value31) = 9;
      FrameObject* camera = s.place(type_id::Scroll, 0, 0);
      v(camera, alt::Scroll::right) = 1000;
      v(camera, alt::Scroll::bottom) = 1000;
      game_manager().frame_time = 0.05;
      const bool runs = b == std::size(breaks);
      // The break comes after the setup, since the Section constructor turns every condition on.
      if (!runs) breaks[b](s, c);
      s.call(c.routine);
      // Every one of these routines leaves a mark on a part, controller or camera placed like these.
      const bool touched =
          v(part, alt::BossPart::target_x) != 9 || v(part, alt::BossPart::value20) != 3 || v(controller, alt::N_Controller::value31) != 9 || v(camera, alt::Scroll::skiproom) != 0;
      // Checked both ways, so a routine that does nothing even under a whole guard fails in round
      // 6.
      EXPECT_EQ(touched, runs) << c.key << " break " << b;
    }
  }
}

}  // namespace
