#include <gtest/gtest.h>

#include <algorithm>

#include "game/areas/area06/area06_test_support.h"
#include "game/objects/alterable_names/player_objects.h"

namespace mountain_eye_test {

using area06_test::Mountain;
namespace B = alt::BossPart::MountainBoss;

struct Eye : Mountain {
  Eye() {
    place(type_id::Demo, 1500, 540);
    place(type_id::N_Silver, 1500, 540);
    build_boss();
    core = piece(2);
    scene().set_double("e_drip", 0);
  }
  void at(double x, double y) {
    core->set_position(x, y);
    value(*core, B::pos_x) = x;
    value(*core, B::pos_y) = y;
  }
  Sprite* core = nullptr;
};

// The intro starts at exactly 1: the bar, the two story flags (kept where they stand), the fight's
// camera; then the phase counts to 100 and stops there.
TEST(MountainEye, IntroStartsOnceAndCountsToTheFight) {
  Eye m;
  m.story().set_double_if_absent("darkcave_boss", 5);
  m.scene().set_double("e_active", 1);
  m.call(run_mountain_eye_group);
  EXPECT_EQ(m.story().get_number("darkcave_boss"), 5);
  EXPECT_EQ(m.story().get_number("-darkcave_boss"), 1);
  EXPECT_EQ(m.scene().get_number("e_scroll"), 1);
  EXPECT_EQ(m.value(m.first(type_id::Tavik), alt::Tavik::idle), 1);
  EXPECT_NEAR(m.scene().get_number("e_active"), 2, 1e-9);
  m.value(m.first(type_id::Tavik), alt::Tavik::idle) = 0;
  for (int i = 0; i < 200; ++i) m.call(run_mountain_eye_group);
  EXPECT_EQ(m.scene().get_number("e_active"), 100);
  EXPECT_EQ(m.value(m.first(type_id::Tavik), alt::Tavik::idle), 0) << "once";
}

// Past the view's window by 480 the eye turns at once and brakes six times its top speed a second;
// stopped, it reverses.
TEST(MountainEye, TurnsBackOutsideTheWindow) {
  Eye m;
  m.mother->set_position(100, 500);
  m.at(1536 - 481, 100);
  m.scene().set_double("e_dir", 1);
  m.scene().set_double("e_behave", 1);
  m.scene().set_double("e_speed", 500);
  m.scene().set_double("e_active", 200);
  m.call(run_mountain_eye_group);
  EXPECT_NEAR(m.scene().get_number("e_add"), 21, 1e-9);
  // 500 less 6 x 500 / 60 braking; the crawl itself adds nothing while turning.
  EXPECT_NEAR(m.scene().get_number("e_speed"), 500 - 50, 1e-9);
  for (int i = 0; i < 20; ++i) m.call(run_mountain_eye_group);
  EXPECT_EQ(m.scene().get_number("e_dir"), -1);
  EXPECT_EQ(m.scene().get_number("e_add"), 0);
}

// An eye that stopped right over the protagonist, both left of the window, has "e_dir" 0 and
// crawls left along the ceiling: it turns there as one with 1 does, back toward him, and does not
// crawl off the cave.
TEST(MountainEye, AnEyeStoppedOverHimLeftOfTheWindowTurnsBack) {
  Eye m;
  m.mother->set_position(944, 500);
  m.at(944, 100);
  m.scene().set_double("e_dir", 0);
  m.scene().set_double("e_behave", 1);
  m.scene().set_double("e_speed", 500);
  m.scene().set_double("e_active", 100);
  m.scene().set_double("e_random2", 50);
  m.call(run_mountain_eye_group);
  EXPECT_NEAR(m.scene().get_number("e_add"), 21, 1e-9) << "an immediate turn";
  double leftmost = 944;
  for (int i = 0; i < 600; ++i) {
    m.call(run_mountain_eye_group);
    leftmost = std::min(leftmost, m.core->exact_x);
  }
  EXPECT_GT(leftmost, 944 - 200) << "it braked and came back";
  EXPECT_GT(m.core->exact_x, 944 - 200);
}

// From the second phase a corner sends the eye to the next wall, never back to the one it left.
TEST(MountainEye, TurnsCornersButNeverBack) {
  struct Case {
    double x, y, side, came_from, new_side;
  };
  const Case cases[] = {
      {3250 - 64, 300, 180, 0, 270},  // the ceiling meets the right wall
      {3250 - 64, 300, 180, 270, 180},  // just left the right wall: stays
      {590 + 60, 300, 180, 0, 90},
      {1500, 558 - 64, 90, 180, 0},
  };
  for (const Case& c : cases) {
    Eye m;
    m.at(c.x, c.y);
    m.value(*m.core, B::angle) = c.side;
    m.value(*m.core, B::came_from) = c.came_from;
    m.scene().set_double("e_active", 200);
    m.scene().set_double("e_forceground", 0);
    m.scene().set_double("e_speed", 1);
    m.call(run_mountain_eye_group);
    EXPECT_EQ(m.value(*m.core, B::angle), c.new_side) << c.x << "," << c.y;
  }
}

// Before the build the fight's keys are absent: nothing moves.
TEST(MountainEye, NothingMovesBeforeTheBuild) {
  Mountain m;
  Sprite* core = m.place(type_id::BossPart, 500, 300);
  m.value(*core, B::piece_index) = 2;
  m.value(*core, B::angle) = 180;
  m.call(run_mountain_eye_group);
  EXPECT_EQ(m.value(*core, B::pos_x), 0);
  EXPECT_EQ(m.value(*core, B::pos_y), 0);
}

}  // namespace
