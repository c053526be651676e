#include <gtest/gtest.h>

#include "game/hud/hud_groups.h"
#include "game/hud/hud_test_support.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace moon_timer_test {

using level_test::LevelFixture;

struct MoonTimer {
  LevelFixture level{level_test::LevelStart::game};
  explicit MoonTimer(bool boss_rush = false) {
    hud_test::start(level);
    if (boss_rush) {
      level.story().set_double_if_absent("bossrush", 1);
      level.story().set_double_if_absent("bossrush_time", 0);
    }
    level.scene().set_double_if_absent("moontime", 0);
    level.run(3);  // the display and its boxes are made
  }
  // One run of the timer without time passing, at a clock of `seconds` and `fraction`.
  void show(double seconds, double fraction) {
    level.scene().set_double("moontime2", seconds);
    level.scene().set_double("moontime3", fraction);
    const double frame_time = game_manager().frame_time;
    game_manager().frame_time = 0;
    level.call([&] { run_moon_timer(level.f); });
    game_manager().frame_time = frame_time;
  }
  double box(double id) {
    for (FrameObject* o : level.all(type_id::Textbox)) {
      if (value(*o, alt::Textbox::box_id) == id) return value(*o, alt::Textbox::text_id);
    }
    return -1;
  }
  bool pad_shown(double id) {
    for (FrameObject* o : level.all(type_id::Effects)) {
      if (value(*o, alt::Effects::type) == effect_kind::digit_piece && value(*o, alt::Effects::variable2) == id) return o->is_visible();
    }
    return false;
  }
};

// Counting down, the seconds round up and the minutes down: 209 s reads 3:29:99, 179.5 s reads
// 2:00:50, with the seconds' leading zero shown.
TEST(MoonTimer, DigitsOfTheCountdown) {
  MoonTimer t;
  t.show(209, 1);
  EXPECT_EQ(t.box(-1006), 3);
  EXPECT_EQ(t.box(-1005), 29);
  EXPECT_EQ(t.box(-1004), 99);
  EXPECT_FALSE(t.pad_shown(2));
  t.show(179.5, 0.5);
  EXPECT_EQ(t.box(-1006), 2);
  EXPECT_EQ(t.box(-1005), 0);
  EXPECT_EQ(t.box(-1004), 50);
  EXPECT_TRUE(t.pad_shown(2));
  EXPECT_FALSE(t.pad_shown(1));
}

// The countdown runs out to 0:00 with "moontimeend", but only once no cutscene holds the
// protagonist; the display rises from 320 to 80 pixels below the view's top.
TEST(MoonTimer, RunsOutAfterTheCutscene) {
  MoonTimer t;
  t.level.run(96);
  EXPECT_EQ(t.level.scene().get_number("moontimey"), 320);
  t.level.run(160);
  EXPECT_EQ(t.level.scene().get_number("moontimey"), 80);
  FrameObject& mother = t.level.first(type_id::Mother);
  t.level.value(mother, alt::Mother::cutscene) = 1;
  t.level.scene().set_double("moontime2", 0.01);
  t.level.run(3);
  EXPECT_LT(t.level.scene().get_number("moontime2"), 0);
  EXPECT_FALSE(t.level.scene().has("moontimeend"));
  t.level.value(mother, alt::Mother::cutscene) = -1;
  t.level.step();
  EXPECT_EQ(t.level.scene().get_number("moontime2"), 0);
  EXPECT_TRUE(t.level.scene().has("moontimeend"));
}

// In the boss rush the clock counts up and the minutes are the whole minutes counted, shown with
// two leading-zero pads: 0 s and 59 s read 0 minutes, 60 s reads 1, and 59940 s (the ceiling, where
// the count stops) 999.
TEST(MoonTimer, BossRushCountsWholeMinutes) {
  MoonTimer t(true);
  const struct {
    double seconds;
    double minutes;
    double secs;
    bool long_pad;
  } cases[] = {{0, 0, 0, true}, {59, 0, 59, true}, {60, 1, 0, true}, {59940, 999, 0, false}};
  for (const auto& c : cases) {
    t.show(c.seconds, 0);
    EXPECT_EQ(t.box(-1006), c.minutes) << c.seconds;
    EXPECT_EQ(t.box(-1005), c.secs) << c.seconds;
    EXPECT_EQ(t.pad_shown(40), c.long_pad) << c.seconds;
  }
  t.level.step();
  EXPECT_EQ(t.level.scene().get_number("moontime2"), 59940);
}

}  // namespace
