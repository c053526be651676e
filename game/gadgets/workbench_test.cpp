/*
 * Checks when the workbench opens a page and which one, through a table of cases that each get a
 * new level. A case writes the hold timers, the bench's mark, demo mode and earlier keys, calls
 * the group once, and then reads the "newpause" key and the state of the frozen protagonist.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/kit/testing/level_fixture.h"
#include "game/gadgets/gadgets.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace workbench_test {

using level_test::LevelFixture;
using level_test::LevelStart;

constexpr double kTick = 1.0;  // 60 x dt at 60 frames a second

struct BenchCase {
  const char* what;
  double down_hold;
  double interact_hold;
  double at_bench;
  double demo_mode;
  bool used_before;
  // A "newpause" value already waiting in the scene before the group runs.
  std::optional<double> pending_page;
  std::optional<double> page;  // "newpause" after the pass; nullopt: none
};

// The press test, the stand-at mark, demo mode and the lore page of the first use.
TEST(Workbench, OpensCraftingOnAFreshPressAtTheBench) {
  // The rows sit on both sides of the limits: a down hold of 9.99 is still a press and 10 is not;
  // an interact hold of one tick counts and two ticks do not. A pending page 25 survives the
  // crafting page, which is only set if absent, but the lore page of the first use overwrites it
  // with 27.
  const BenchCase cases[] = {
      {"fresh down press, first use: the lore page", 5, 0, 1, 0, false, std::nullopt, 27},
      {"fresh down press, used before: crafting", 9.99, 0, 1, 0, true, std::nullopt, 11},
      {"interact pressed this pass", 0, kTick, 1, 0, true, std::nullopt, 11},
      {"down held too long", 10, 0, 1, 0, true, std::nullopt, std::nullopt},
      {"interact held from an earlier pass", 0, 2 * kTick, 1, 0, true, std::nullopt, std::nullopt},
      {"not standing at the bench", 5, 0, 0, 0, true, std::nullopt, std::nullopt},
      {"demo mode", 5, 0, 1, 1, false, std::nullopt, std::nullopt},
      {"a pending page is kept", 5, 0, 1, 0, true, 25.0, 25},
      {"the first use replaces a pending page", 5, 0, 1, 0, false, 25.0, 27},
  };
  for (const BenchCase& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFixture level(LevelStart::bare);
    level.place(type_id::Mother, 300, 400);
    level.place(type_id::Tavik, 300, 400);
    Sprite* bench = level.place(type_id::Gadget, 300, 400);
    level.value(*bench, alt::Gadget::kind) = gadget_kind::workbench;
    level.value(*bench, alt::Gadget::Workbench::at) = c.at_bench;
    FrameObject& controls = level.first(type_id::ControlState);
    level.value(controls, alt::ControlState::hold_vertical) = c.down_hold;
    level.value(controls, alt::ControlState::Play::hold_interact) = c.interact_hold;
    level.global(global_value::demo_mode) = c.demo_mode;
    // Only the presence of this key marks an earlier use; its value of 0 has no part in the test.
    if (c.used_before) level.story().set_double_if_absent("firstworkbench", 0);
    if (c.pending_page) level.scene().set_double_if_absent("newpause", *c.pending_page);

    level.call([&] {
      // The group narrows the current gadget selection and does not start a new one, so the caller
      // has to select the gadgets first.
      SelectionGuard kind(level.f, type_id::Gadget, SelectionStart::select_all);
      workbench_group(level.f);
    });

    // The mark is cleared in every case, also when nothing opens, so it has to be set again before
    // a later press can count.
    EXPECT_EQ(level.value(*bench, alt::Gadget::Workbench::at), 0);
    EXPECT_EQ(level.scene().has("newpause"), c.page.has_value());
    if (!c.page) continue;
    EXPECT_EQ(level.scene().get_number("newpause"), *c.page);
    EXPECT_TRUE(level.story().has("firstworkbench"));
    EXPECT_EQ(level.value(level.first(type_id::Mother), alt::Mother::move1), special_state::locked_pose);
    EXPECT_TRUE(sprite_of(level.first(type_id::Tavik)).animation_is("Stills"));
    // Ten is the first hold that no longer passes as a fresh press, so the same hold cannot open
    // the page a second time.
    if (c.down_hold > 0) { EXPECT_EQ(level.value(controls, alt::ControlState::hold_vertical), 10); }
  }
}

}  // namespace
