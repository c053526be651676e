/*
 * Calls reveal_burst_group directly on one HUD piece and checks the piece and the effects it
 * creates, pass by pass. Asking the stage for the made effects gives just those created since the
 * last time it was asked; the tests rely on this to show that the start runs once and to count
 * glints.
 */
#include "game/effects/flourish_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

#include <string>

namespace hud_reveal_burst_test {

namespace E = alt::Effects;
namespace H = alt::HudPiece::RevealBurst;
using flourish_test::kDt;
using flourish_test::Stage;

// The anchor stands apart from the piece, so a flash placed at the piece instead would show. The
// piece begins hidden because the first pass has to reveal it.
struct BurstStage : Stage {
  BurstStage() {
    level.first(type_id::ViewAnchor).set_position(40, 30);
    piece = level.place(type_id::HudPiece, 500, 300, 8);
    v(piece, alt::HudPiece::kind) = hud_piece_kind::reveal_burst;
    v(piece, H::frame) = 3;
    piece->set_visible(false);
  }
  // One pass of the burst at the frame time it would have.
  void pass() {
    // The clock moves before the call because the group times its glints by it.
    level.f.total_time += kDt;
    level.call(reveal_burst_group, *piece);
  }
  Sprite* piece = nullptr;
};

TEST(RevealBurst, TheFirstPassFlashesPuffsThrowsDebrisAndHangsFourSparkles) {
  BurstStage s;
  const double id = s.level.global(global_value::next_object_id) + 1;
  // A copy of the seed replays the draws, so the test has to draw in the group's order: five for
  // each piece of debris, then one for each sparkle.
  uint32_t seed = random_seed();
  s.pass();
  EXPECT_TRUE(s.piece->is_visible());
  EXPECT_EQ(s.piece->get_frame(), 3);
  EXPECT_EQ(s.v(s.piece, H::burst_id), id);
  EXPECT_EQ(s.v(s.piece, H::wobble_factor), 1);
  EXPECT_EQ(s.v(s.piece, H::glint_period), 100);
  EXPECT_EQ(s.v(s.piece, H::phase), 90 + 300 * kDt);
  // The growth's first tick: a tenth of three heights, and a thirtieth of the way to 2.5 widths.
  const double iw = s.piece->image_width(), ih = s.piece->image_height();
  EXPECT_NEAR(s.piece->get_height(), 3 * ih * 0.1, 1e-3);
  EXPECT_NEAR(s.piece->get_width(), 32 + (2.5 * iw - 32) / 30, 1e-3);

  const std::vector<Sprite*> made = s.made(type_id::Effects);
  // One cloud, one flash, ten pieces of debris and four sparkles, in creation order at indices 0,
  // 1, 2 to 11 and 12 to 15; no glint is due yet.
  ASSERT_EQ(made.size(), 16u);
  Sprite& cloud = *made[0];
  EXPECT_EQ(std::make_pair(cloud.x, cloud.y), std::make_pair(500, 252));
  EXPECT_EQ(cloud.layer->index, 8);
  Sprite& flash = *made[1];
  EXPECT_EQ(std::make_pair(flash.x, flash.y), std::make_pair(40, 30));
  EXPECT_NEAR(flash.get_width(), 1280, 1e-3);
  EXPECT_NEAR(flash.get_height(), 720, 1e-3);
  EXPECT_EQ(s.v(&flash, E::type), effect_kind::front_effect);
  for (int i = 0; i < 10; ++i) {
    Sprite& debris = *made[static_cast<size_t>(2 + i)];
    const int a = random_int(seed, 700), b = random_int(seed, 200), c = random_int(seed, 1200);
    const int p = random_int(seed, 32), q = random_int(seed, 33);
    EXPECT_EQ(std::make_pair(debris.x, debris.y), std::make_pair(500 - 16 + q, 300 - p)) << i;
    EXPECT_EQ(s.v(&debris, E::angle), c - 600);
    EXPECT_EQ(s.v(&debris, E::movedir), b - 100);
    EXPECT_EQ(s.v(&debris, E::movespeed), -1200);
    EXPECT_EQ(s.v(&debris, E::gravity), -(200 + a));
    EXPECT_EQ(s.v(&debris, E::cutscenemade), 1);
  }
  for (int n = 1; n <= 4; ++n) {
    Sprite& sparkle = *made[static_cast<size_t>(11 + n)];
    EXPECT_EQ(s.v(&sparkle, E::variable), n);
    EXPECT_EQ(s.v(&sparkle, E::variable2), id);
    EXPECT_EQ(s.v(&sparkle, E::variable3), random_int(seed, 360));
    EXPECT_EQ(s.v(&sparkle, E::variable4), 60);
    EXPECT_EQ(sparkle.get_frame(), 119);
    EXPECT_EQ(sparkle.layer->index, 8);
  }

  // From the next pass the sparkles sit on the piece's action points 1 to 4 and spin fast (the
  // piece held still, so its points stay where the sparkles took them).
  s.v(s.piece, H::wobble) = 0;
  // The group places the sparkles before it sets the piece's angle, so a remaining wobble would
  // turn the action points away from them.
  s.piece->set_angle(0);
  s.pass();
  for (int n = 1; n <= 4; ++n) {
    Sprite& sparkle = *made[static_cast<size_t>(11 + n)];
    EXPECT_EQ(std::make_pair(sparkle.x, sparkle.y), std::make_pair(s.piece->action_point_x(n), s.piece->action_point_y(n)));
    // The first pass left the swing at 60, so the decay of 40 a second begins with this one.
    EXPECT_NEAR(s.v(&sparkle, E::variable4), 60 - 40 * kDt, 1e-9);
  }
  EXPECT_TRUE(s.made(type_id::Effects).empty()) << "started once";
}

TEST(RevealBurst, AQuietBurstShowsAtTwiceItsSizeAtOnceWithoutDebrisOrWobble) {
  BurstStage s;
  s.v(s.piece, H::phase) = -30;
  s.pass();
  EXPECT_EQ(s.made(type_id::Effects).size(), 6u) << "cloud, flash and four sparkles";
  EXPECT_NEAR(s.piece->get_width(), 2 * s.piece->image_width(), 1e-3);
  EXPECT_NEAR(s.piece->get_height(), 2 * s.piece->image_height(), 1e-3);
  EXPECT_EQ(s.v(s.piece, H::growth_clock), 100);
  EXPECT_EQ(s.v(s.piece, H::wobble), 0);
  EXPECT_EQ(s.piece->get_angle(), 0);
  s.pass();
  EXPECT_EQ(s.piece->get_angle(), 0);
}

TEST(RevealBurst, TheWobbleDecaysAndGlintsKeepComingAtTheirPeriod) {
  BurstStage s;
  s.v(s.piece, H::wobble_factor) = 2;
  s.v(s.piece, H::glint_period) = 250;
  s.pass();
  s.made(type_id::Effects);
  int glints = 0;
  for (int pass = 1; pass < 120; ++pass) {
    s.pass();
    for (Sprite* e : s.made(type_id::Effects)) glints += e->get_frame() == 118;
  }
  EXPECT_EQ(glints, 8) << "two seconds at a quarter of a second, after the growth ended";
  // 60 degrees falling by 65 a second reach 0 after about 0.92 seconds, and the group holds the
  // value there.
  EXPECT_EQ(s.v(s.piece, H::wobble), 0);
  EXPECT_EQ(s.piece->get_angle(), 0);
  // From tick 30 the width closes a fifth of the gap in each pass and stops at tick 100, so it
  // comes near twice the image width without having to equal it.
  EXPECT_NEAR(s.piece->get_width(), 2 * s.piece->image_width(), 0.5);
}

}  // namespace
