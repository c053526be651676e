#include <gtest/gtest.h>

#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace top_left_hud_test {

using hud_test::pieces;
using level_test::LevelFixture;

struct TopLeft {
  LevelFixture level{level_test::LevelStart::game};
  TopLeft() { hud_test::start(level); }
  double& health() { return level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health); }
  Sprite& piece(double kind) { return *pieces(level, kind).at(0); }
  double y2() { return level.scene().get_number("toplefthudy2"); }
};

// The bar is 2 x ceil(h / 100 x 200 x 0.5) pixels in single precision, h within 0..100: 60 health
// is 122 pixels, not 120, because 0.6f x 200 x 0.5 lies just above 60.
TEST(TopLeftHud, BarWidthFollowsHealthInSinglePrecision) {
  TopLeft t;
  const struct {
    double health;
    double width;
  } cases[] = {{0, 0}, {25, 50}, {37.3, 76}, {60, 122}, {100, 200}, {-5, 0}, {150, 200}};
  for (const auto& c : cases) {
    t.health() = c.health;
    t.level.step();
    EXPECT_EQ(t.piece(hud_piece_kind::health_bar).get_width(), c.width) << c.health;
    EXPECT_EQ(t.piece(hud_piece_kind::health_tip).exact_x - t.piece(hud_piece_kind::health_bar).exact_x,
              std::max(c.width - 4, -2.0))
        << c.health;
  }
}

// A drop from 80 to 60 health: the trail stays 160 pixels for a second, then shrinks at 90 px/s
// to the bar; a second drop during the shrink does not start a new delay; a heal widens the
// trail with the bar at once, and no health empties both at once.
TEST(TopLeftHud, DamageTrailWaitsThenShrinks) {
  TopLeft t;
  Sprite& trail = t.piece(hud_piece_kind::health_trail);
  t.health() = 80;
  t.level.run(100);  // the drop from 100 settled
  EXPECT_EQ(trail.get_width(), 160);

  t.health() = 60;
  t.level.run(58);
  EXPECT_EQ(trail.get_width(), 160);
  t.level.run(4);
  EXPECT_LT(trail.get_width(), 160);
  const double shrinking = trail.get_width();
  t.level.step();
  EXPECT_NEAR(trail.get_width(), shrinking - 1.5, 1e-3);

  t.health() = 50;  // bar 100: the shrink goes on, without a new delay
  t.level.step();
  EXPECT_NEAR(trail.get_width(), shrinking - 3, 1e-3);
  t.level.run(60);
  EXPECT_EQ(trail.get_width(), 100);

  t.health() = 80;
  t.level.step();
  EXPECT_EQ(trail.get_width(), 160);
  t.health() = 0;
  t.level.step();
  EXPECT_EQ(trail.get_width(), 0);
}

// The HUD starts hidden 82 pixels above the view and slides to 54 at 240 px/s; a cutscene sends
// it up again.
TEST(TopLeftHud, SlidesInAndHidesDuringCutscenes) {
  LevelFixture level{level_test::LevelStart::game};
  level.step();  // starts at -82 and takes its first step
  EXPECT_NEAR(level.scene().get_number("toplefthudy2"), -78, 1e-9);
  level.step();
  EXPECT_NEAR(level.scene().get_number("toplefthudy2"), -74, 1e-9);
  level.run(40);
  EXPECT_EQ(level.scene().get_number("toplefthudy2"), 54);
  Sprite& body = *pieces(level, hud_piece_kind::hud_body).at(0);
  EXPECT_EQ(body.exact_y, level.first(type_id::ViewAnchor).exact_y + 54);

  level.value(level.first(type_id::Mother), alt::Mother::cutscene) = 1;
  level.run(2);
  EXPECT_NEAR(level.scene().get_number("toplefthudy2"), 46, 1e-9);
}

// Low health makes the HUD hop (from 130 px/s upward under 900 px/s^2); 25 is low, 25.5 is not
// (outside the blinking challenge level, where anything below full health hops).
TEST(TopLeftHud, LowHealthHops) {
  const struct {
    double health;
    double challenge;
    bool hops;
  } cases[] = {{25, 0, true}, {25.5, 0, false}, {99, 2, true}, {100, 2, false}};
  for (const auto& c : cases) {
    TopLeft t;
    t.level.global(global_value::challenge_level) = c.challenge;
    t.health() = c.health;
    double highest = 0;
    for (int pass = 0; pass < 20; ++pass) {
      t.level.step();
      highest = std::min(highest, t.level.scene().get_number("toplefthudhop"));
    }
    if (c.hops) {
      EXPECT_LT(highest, -8) << c.health;  // about 9.4 pixels; 10.5 in whole updates at 60 a second
      EXPECT_GT(highest, -11) << c.health;
    } else {
      EXPECT_EQ(highest, 0) << c.health;
    }
  }
}

// A hurt shakes the HUD for at least 4/60 s: each update draws two random integers 0..10 and
// offsets the pieces by (r - 5) x the missing health, rounded; the gun and key icons keep still.
TEST(TopLeftHud, HurtShakesByTheMissingHealth) {
  TopLeft t;
  t.level.run(40);  // settled at 54
  t.health() = 40;
  t.level.scene().set_double_if_absent("hurted", 1);
  uint32_t seed = random_seed();
  t.level.call([&] { run_top_left_hud_group(t.level.f); });
  EXPECT_EQ(t.level.scene().get_number("toplefthudshake"), 6 - 1);
  const double dx = round_half_up((random_int(seed, 11) - 5) * static_cast<double>(0.6f));
  const double dy = round_half_up((random_int(seed, 11) - 5) * static_cast<double>(0.6f));
  FrameObject& a = t.level.first(type_id::ViewAnchor);
  Sprite& body = t.piece(hud_piece_kind::hud_body);
  EXPECT_EQ(body.exact_x, a.exact_x + 90 + dx);
  EXPECT_EQ(body.exact_y, a.exact_y + 54 + dy);
  EXPECT_EQ(t.piece(hud_piece_kind::bullet_icon).exact_x, a.exact_x + 90 + 216);
}

// Key icons show the keys held, up to three, and none during a cutscene; they take the gun icon's
// place while the protagonist has no gun.
TEST(TopLeftHud, KeyIconsShowTheKeysHeld) {
  TopLeft t;
  FrameObject& a = t.level.first(type_id::ViewAnchor);
  for (const auto& [keys, shown] : {std::pair{0, 0}, {2, 2}, {5, 3}}) {
    t.level.value(a, alt::ViewAnchor::keys_held) = keys;
    t.level.step();
    int visible = 0;
    for (Sprite* icon : pieces(t.level, hud_piece_kind::key_icon)) visible += icon->is_visible() ? 1 : 0;
    EXPECT_EQ(visible, shown) << keys;
  }
  const double with_gun = pieces(t.level, hud_piece_kind::key_icon)[0]->exact_x;
  t.level.story().set_string("bullets", "0,0,0,0,");
  t.level.step();
  EXPECT_EQ(pieces(t.level, hud_piece_kind::key_icon)[0]->exact_x, with_gun - 64);

  t.level.value(t.level.first(type_id::Mother), alt::Mother::cutscene) = 1;
  t.level.step();
  for (Sprite* icon : pieces(t.level, hud_piece_kind::key_icon)) EXPECT_FALSE(icon->is_visible());
}

}  // namespace
