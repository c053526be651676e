#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/common/boss_health_bar.h"
#include "game/kit/function_groups.h"
#include "game/hud/hud.h"
#include "game/hud/hud_test_support.h"
#include "game/objects/alterable_names/interface.h"

namespace boss_bar_test {

using hud_test::pieces;
using level_test::LevelFixture;

// A boss bar with three hearts (four segments) over a maximum, made the way a fight makes it.
struct BossBar {
  LevelFixture level{level_test::LevelStart::game};
  explicit BossBar(double maximum = 400, double hearts = 3) {
    hud_test::start(level);
    level.call([&] { show_boss_health_bar_call(level.f, hearts, maximum); });
    level.step();
    set_health(maximum, maximum);
    // The fight writes the health in the update the bar appears; this one came an update late.
    for (Sprite* frame : pieces(level, hud_piece_kind::boss_bar_frame)) {
      level.value(*frame, alt::HudPiece::BossBar::timer) = 0;
    }
  }
  void set_health(double health, double maximum) {
    for (double kind : {hud_piece_kind::boss_bar_trail, hud_piece_kind::boss_bar_fill, hud_piece_kind::boss_bar_tip,
                        hud_piece_kind::boss_bar_frame}) {
      for (Sprite* p : pieces(level, kind)) {
        level.value(*p, alt::HudPiece::BossBar::health) = health;
        level.value(*p, alt::HudPiece::BossBar::max_health) = maximum;
      }
    }
  }
  Sprite& piece(double kind) { return *pieces(level, kind).at(0); }
  double hearts() { return level.scene().get_number("garbagebosshearts"); }
};

// The fill shows the health within the current segment, 200 pixels (leftwards) for a full one;
// the hearts count the segments left after it.
TEST(BossBar, FillAndHeartsFollowTheSegments) {
  BossBar t;
  const struct {
    double health;
    double hearts;
    double width;
    int third_heart_frame;
  } cases[] = {
      {400, 3, -200, 7},    // full health
      {300, 2, -200, 8},    // exactly at a segment boundary: the segment below is full
      {250, 2, -100, 8},    // half a segment
      {300.4, 3, -200, 7},  // less than 0.5 into a segment rounds to 0 health left: drawn full
      {137, 1, -74, 8},
      {0, -1, 0, 8},        // no health
  };
  for (const auto& c : cases) {
    t.set_health(c.health, 400);
    t.level.step();
    EXPECT_EQ(t.hearts(), c.hearts) << c.health;
    EXPECT_EQ(t.piece(hud_piece_kind::boss_bar_fill).get_width(), c.width) << c.health;
    EXPECT_EQ(t.level.scene().get_number("garbagebosshealth"), c.width) << c.health;
    EXPECT_EQ(t.piece(hud_piece_kind::boss_bar_marker_3).get_frame(), c.third_heart_frame) << c.health;
  }
  EXPECT_EQ(t.piece(hud_piece_kind::boss_bar_marker_1).get_frame(), 8);
  EXPECT_EQ(t.piece(hud_piece_kind::boss_bar_fill).color.r, 90);  // -1 keeps the last segment colour
}

// A fight feeds its boss's health to the bar's trail, fill, tip and frame, and finds the bar up by
// them: those are its pieces, one of each; the back behind them and the hearts are not.
TEST(BossBar, ItsPiecesAreTheTrailFillTipAndFrame) {
  BossBar t;
  std::vector<double> kinds;
  for (FrameObject* p : t.level.all(type_id::HudPiece)) {
    if (is_boss_bar_piece(*p)) kinds.push_back(t.level.value(*p, alt::HudPiece::kind));
  }
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<double>{hud_piece_kind::boss_bar_trail, hud_piece_kind::boss_bar_fill,
                                        hud_piece_kind::boss_bar_tip, hud_piece_kind::boss_bar_frame}));
  EXPECT_FALSE(is_boss_bar_piece(t.piece(hud_piece_kind::boss_bar_back)));
  EXPECT_FALSE(is_boss_bar_piece(t.piece(hud_piece_kind::boss_bar_marker_1)));
}

// A maximum of 0 (or no segments) gives no health per segment: nothing is divided by it, the fill
// is full while the boss lives and empty after, and no NaN reaches a width.
TEST(BossBar, ZeroMaximumIsRefused) {
  BossBar t(0, 0);
  for (double health : {50.0, 0.0}) {
    t.set_health(health, 0);
    t.level.step();
    const double width = t.piece(hud_piece_kind::boss_bar_fill).get_width();
    EXPECT_TRUE(std::isfinite(width));
    EXPECT_EQ(width, health > 0 ? -200 : 0) << health;
    EXPECT_TRUE(std::isfinite(t.hearts()));
    EXPECT_TRUE(std::isfinite(t.piece(hud_piece_kind::boss_bar_tip).exact_x));
  }
}

// The bar slides from 128 pixels above the view's top to 54 at 250 px/s; after the boss's health
// reaches 0 it waits 70/60 s, slides up, and every piece goes at 120/60 s with its keys.
TEST(BossBar, SlidesInThenLeavesAfterTheFight) {
  BossBar t;
  t.level.run(50);
  FrameObject& a = t.level.first(type_id::ViewAnchor);
  EXPECT_EQ(t.level.scene().get_number("bossbary2"), 54);
  EXPECT_EQ(t.piece(hud_piece_kind::boss_bar_frame).exact_y, a.exact_y + 54);
  EXPECT_EQ(t.piece(hud_piece_kind::boss_bar_frame).exact_x,
            a.exact_x + t.level.global(global_value::view_width) - 90);
  EXPECT_EQ(t.piece(hud_piece_kind::boss_bar_fill).exact_x, t.piece(hud_piece_kind::boss_bar_frame).exact_x);

  t.set_health(0, 400);
  t.level.run(69);
  EXPECT_EQ(t.level.scene().get_number("bossbary1"), 54);
  t.level.step();
  EXPECT_EQ(t.level.scene().get_number("bossbary1"), -72);
  t.level.run(49);
  EXPECT_FALSE(pieces(t.level, hud_piece_kind::boss_bar_frame).empty());
  t.level.step();
  for (double kind : {hud_piece_kind::boss_bar_trail, hud_piece_kind::boss_bar_fill, hud_piece_kind::boss_bar_tip,
                      hud_piece_kind::boss_bar_frame, hud_piece_kind::boss_bar_back, hud_piece_kind::boss_bar_marker_1}) {
    EXPECT_TRUE(pieces(t.level, kind).empty()) << kind;
  }
  EXPECT_FALSE(t.level.scene().has("bossbary2"));
}

// A hit shrinks the fill at once; the trail stays for a second, then closes in at 90 px/s.
TEST(BossBar, TrailLagsBehindAHit) {
  BossBar t;
  t.level.run(3);
  Sprite& trail = t.piece(hud_piece_kind::boss_bar_trail);
  EXPECT_EQ(trail.get_width(), -200);
  t.set_health(350, 400);
  t.level.step();
  EXPECT_EQ(t.piece(hud_piece_kind::boss_bar_fill).get_width(), -100);
  t.level.run(58);
  EXPECT_EQ(trail.get_width(), -200);
  t.level.run(4);
  EXPECT_GT(trail.get_width(), -200);
  t.level.run(70);
  EXPECT_EQ(trail.get_width(), -100);
}

// Without a bar frame the other pieces do not take a place or a removal order from what other
// groups left in the scratch values.
TEST(BossBar, PiecesWithoutAFrameIgnoreStaleScratchValues) {
  BossBar t;
  t.level.run(2);
  const double x = t.piece(hud_piece_kind::boss_bar_fill).exact_x;
  for (Sprite* frame : pieces(t.level, hud_piece_kind::boss_bar_frame)) frame->destroy();
  t.level.step();
  t.level.global(global_value::scratch_y) = 1;
  t.level.global(global_value::scratch_index) = -5000;
  t.level.call([&] { run_boss_health_bar_group(t.level.f); });
  EXPECT_FALSE(pieces(t.level, hud_piece_kind::boss_bar_fill).empty());
  EXPECT_EQ(t.piece(hud_piece_kind::boss_bar_fill).exact_x, x);
}

}  // namespace
