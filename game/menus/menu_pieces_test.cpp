// Menu pieces: how they are made, slide in, settle, open, pulse, bob, keep their bar width and
// fly out.

#include <gtest/gtest.h>

#include <vector>

#include "game/menus/menu_test_support.h"
#include "game/objects/alterable_names/interface.h"

namespace menu_pieces_test {

using level_test::LevelFixture;
using namespace menu_test;
using namespace alt::HudPiece::MenuPiece;
using alt::HudPiece::phase;

struct Pieces {
  LevelFixture level{level_test::LevelStart::game};
  FrameObject* view = nullptr;
  Pieces() {
    hud_test::start(level);
    view = &level.first(type_id::ViewAnchor);
    view->set_position(1000, 500);  // the camera elsewhere than the origin
  }
  Sprite* piece(double dx, double dy) { return place_menu_piece(level, view->exact_x + dx, view->exact_y + dy); }
  void motion(std::vector<FrameObject*> pieces) { on_pieces(level, pieces, [&] { run_menu_piece_motion(level.f); }); }
};

// The left and right option pieces: a quarter second's delay, a slide at 3000 pixels a second that
// overshoots by 16 (one arrival sound for both, on channel 42), then 1/8 s of settling on the
// target, 300 pixels from either edge. Pinned at 60 updates a second.
TEST(MenuPieces, OptionPiecesSlideInOvershootAndSettle) {
  Pieces t;
  Sprite* left = t.piece(-160, 634);
  Sprite* right = t.piece(1280 + 160, 634);
  for (Sprite* p : {left, right}) {
    t.level.value(*p, speed) = 3000;
    t.level.value(*p, target) = 300;
    t.level.value(*p, start_delay) = 15;
  }
  t.level.value(*left, x_direction) = 1;
  t.level.value(*right, x_direction) = -1;
  t.level.value(*right, target) = 1280 - 300;
  for (int update = 1; update <= 23; ++update) t.motion({left, right});
  EXPECT_EQ(t.level.value(*left, phase), 0);
  EXPECT_DOUBLE_EQ(left->exact_x, t.view->exact_x - 160 + 9 * 50);
  t.motion({left, right});  // the 24th update: past 316, put back there, and the ease begins
  EXPECT_DOUBLE_EQ(t.level.value(*left, phase), 1 + 8.0 / 60);
  EXPECT_EQ(t.level.value(*left, speed), 316);
  EXPECT_DOUBLE_EQ(left->exact_x, t.view->exact_x + 316 - 16 * (8.0 / 60));
  EXPECT_EQ(t.level.value(*right, speed), 1280 - 316);
  for (int update = 25; update <= 31; ++update) t.motion({left, right});
  EXPECT_EQ(left->exact_x, t.view->exact_x + 300);
  EXPECT_EQ(right->exact_x, t.view->exact_x + 980);
  EXPECT_EQ(t.level.value(*left, phase), menu::kPhaseDone);
  t.level.step();
  EXPECT_EQ(hud_test::sounds_played(t.level, 124, 41), 1);
}

// A piece that does not slide (value 10 = 0) is settled at once; with no opening it is done.
TEST(MenuPieces, StillPiecesAreDoneAtOnce) {
  Pieces t;
  Sprite* p = t.piece(0, 0);
  t.motion({p});
  EXPECT_EQ(t.level.value(*p, phase), menu::kPhaseDone);
}

// The openings after settling: a slide by value 16 pixels in 10 / |value 16| seconds, a width
// change from value 17 to value 16 in the same time; value 16 = 0 never finishes.
TEST(MenuPieces, OpeningAnimations) {
  Pieces t;
  Sprite* slide = t.piece(200, 0);
  t.level.value(*slide, idle_kind) = 1;
  t.level.value(*slide, param10) = -200;
  Sprite* grow = t.piece(0, 70);
  t.level.value(*grow, idle_kind) = 2;
  t.level.value(*grow, param10) = 316;
  t.level.value(*grow, param11) = 60;
  Sprite* stuck = t.piece(0, 0);
  t.level.value(*stuck, idle_kind) = 1;
  for (Sprite* p : {slide, grow, stuck}) t.level.value(*p, phase) = menu::kPhaseOpening;
  auto animate = [&] { on_pieces(t.level, {slide, grow, stuck}, [&] { animate_menu_hudpieces(t.level.f); }); };
  animate();
  EXPECT_DOUBLE_EQ(slide->exact_x, t.view->exact_x + 200 - 200 * (20.0 / 60));
  EXPECT_FLOAT_EQ(static_cast<float>(grow->get_width()), static_cast<float>(60 + 256 * (31.6 / 60)));
  animate();
  animate();  // about 0.05 s: the slide has arrived
  animate();
  EXPECT_EQ(slide->exact_x, t.view->exact_x);
  EXPECT_EQ(t.level.value(*slide, phase), menu::kPhaseDone);
  EXPECT_FLOAT_EQ(static_cast<float>(grow->get_width()), 316);
  EXPECT_EQ(t.level.value(*stuck, phase), 4);
}

// A sliding piece that overshoots its target by 20 is put back to target + 16 in the same update.
TEST(MenuPieces, SlideStopsSixteenPastTheTarget) {
  Pieces t;
  Sprite* p = t.piece(0, 120);
  t.level.value(*p, y_direction) = -1;
  t.level.value(*p, target) = 100;
  p->set_y(t.view->exact_y + 100 - 16 - 20);
  on_pieces(t.level, {p}, [&] { align_menu_hudpieces_y(t.level.f); });
  EXPECT_EQ(p->exact_y, t.view->exact_y + 84);
  EXPECT_EQ(t.level.value(*p, phase), 1);
  EXPECT_EQ(t.level.value(*p, speed), 84);
}

// Pieces are made through the function group: numbered on the page, placed at the whole part of
// the anchor + offset, and only while a menu is open, the interface shown and play's flag set.
TEST(MenuPieces, CreateMenuPieceNumbersAndGates) {
  Pieces t;
  t.view->set_position(0.5, 0);  // sums of -0.5 and 10.9 cut towards zero
  t.level.scene().set_double_if_absent("menuids", 0);
  t.level.global(global_value::pause_menu_code) = pause_page::opened(pause_page::main);
  auto make = [&](double x) {
    t.level.call([&] { create_menu_piece_call(t.level.f, "HUD", x, 0, 12, 1, 2, 3, 4, 5, 6, 7, 8); });
  };
  make(-1);
  make(10.4);
  std::vector<FrameObject*> made(t.level.f.new_objects().begin(), t.level.f.new_objects().end());
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->exact_x, 0);
  EXPECT_EQ(made[1]->exact_x, 10);
  EXPECT_EQ(t.level.value(*made[0], alt::HudPiece::piece_id), 1);
  EXPECT_EQ(t.level.value(*made[1], alt::HudPiece::piece_id), 2);
  EXPECT_EQ(sprite_of(*made[1]).get_frame(), 12);
  const double values[] = {1, 2, 3, 4, 8, 5, 6, 7};
  const alt::ValueSlot slots[] = {speed, x_direction, y_direction, target, start_delay, idle_kind, param10, param11};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.level.value(*made[1], slots[i]), values[i]);

  t.level.scene().set_double_if_absent("anusanusanus", 0);
  make(0);
  t.level.scene().remove("anusanusanus");
  t.level.global(global_value::pause_menu_code) = pause_page::none;
  make(0);
  t.level.global(global_value::pause_menu_code) = pause_page::opened(pause_page::main);
  t.level.set_flag(level_flag::gameplay_group_list, false);
  make(0);
  EXPECT_EQ(t.level.f.new_objects().size(), 2u);
  EXPECT_EQ(key(t.level, "menuids"), 2);
}

// Pulse pieces fade by their rate and grow; they go once faded or collapsed, their alpha never
// below 0; one that starts at 120 % is drawn opaque until it is under 100 %.
TEST(MenuPieces, PulsesFadeGrowAndGo) {
  using namespace alt::HudPiece::PulseRing;
  Pieces t;
  Sprite* ring = hud_test::place_piece(t.level, hud_piece_kind::pulse_ring);
  t.level.value(*ring, opacity) = 120;
  t.level.value(*ring, fade) = 250;
  t.level.value(*ring, growth) = 100;
  const double width = ring->get_width();
  std::vector<int> alphas;
  while (!ring->is_destroyed() && alphas.size() < 60) {
    on_pieces(t.level, {ring}, [&] { update_pulse_pieces(t.level.f); });
    alphas.push_back(ring->color.a);
  }
  EXPECT_TRUE(ring->is_destroyed());
  EXPECT_EQ(alphas.size(), 29u);  // 120 % at 250 % a second: 0.48 s
  EXPECT_EQ(alphas[3], 255);      // 103 %
  EXPECT_LT(alphas[5], 255);      // 95 %
  EXPECT_EQ(alphas.back(), 0);
  EXPECT_NEAR(ring->get_width(), width + 100 * 29 / 60.0, 0.01);
  EXPECT_NEAR(ring->get_height(), ring->get_width() * ring->image_height() / ring->image_width(), 0.01);
}

// Bars ease back to twice their image width at 5 image widths a second and stop exactly there;
// one already there only has its height set.
TEST(MenuPieces, BarsEaseToTwiceTheirWidth) {
  Pieces t;
  Sprite* narrow = t.piece(0, 0);
  Sprite* wide = t.piece(0, 0);
  Sprite* exact = t.piece(0, 0);
  const double w = narrow->image_width();
  hud::set_width(*narrow, 1.4 * w);
  hud::set_width(*wide, 2.3 * w);
  hud::set_width(*exact, 2 * w);
  hud::set_height(*exact, 7);
  for (int update = 0; update < 8; ++update) {
    on_pieces(t.level, {narrow, wide, exact}, [&] { size_hud_bars(t.level.f); });
  }
  for (Sprite* p : {narrow, wide, exact}) {
    EXPECT_EQ(p->get_width(), 2 * w);
    EXPECT_EQ(p->get_height(), 2.0 * p->image_height());
  }
}

// The cursor bobs away from the way it faces by 24 x value 18; a cursor that just stepped does not.
TEST(MenuPieces, CursorBobs) {
  Pieces t;
  Sprite* cursor = t.piece(100, 100);
  t.level.value(*cursor, bob) = 1.5;  // wraps back below 1 first
  on_pieces(t.level, {cursor}, [&] { bob_menu_sprites(t.level.f); });
  EXPECT_EQ(cursor->exact_x, t.view->exact_x + 100 - 12);
  EXPECT_EQ(cursor->exact_y, t.view->exact_y + 100);
  cursor->set_angle(-90);  // facing up: it bobs downward
  t.level.value(*cursor, bob) = 0.5;
  on_pieces(t.level, {cursor}, [&] { bob_menu_sprites(t.level.f); });
  EXPECT_NEAR(cursor->exact_y, t.view->exact_y + 100 + 12, 1e-9);
  t.level.value(*cursor, last_move) = 1;
  t.level.value(*cursor, bob) = 0.5;
  on_pieces(t.level, {cursor}, [&] { bob_menu_sprites(t.level.f); });
  EXPECT_NEAR(cursor->exact_y, t.view->exact_y + 112, 1e-9);
}

// At a page's end the pieces fly out the way they came in (a piece that came in still goes left)
// at 4000 pixels a second, and are destroyed once the ending's clock is 15.
TEST(MenuPieces, FlyOut) {
  Pieces t;
  Sprite* across = t.piece(300, 0);
  t.level.value(*across, x_direction) = -1;
  Sprite* still = t.piece(300, 0);
  Sprite* down = t.piece(300, 0);
  t.level.value(*down, y_direction) = 1;
  t.level.scene().set_double_if_absent("endpause2", 14);
  t.level.call([&] { update_menu_hudpieces_b(t.level.f); });
  const double step = 4000.0 / 60;
  EXPECT_DOUBLE_EQ(across->exact_x, t.view->exact_x + 300 + step);
  EXPECT_DOUBLE_EQ(still->exact_x, t.view->exact_x + 300 - step);
  EXPECT_DOUBLE_EQ(down->exact_y, t.view->exact_y - step);
  EXPECT_FALSE(across->is_destroyed());
  t.level.scene().set_double("endpause2", 15);
  t.level.call([&] { update_menu_hudpieces_b(t.level.f); });
  EXPECT_TRUE(across->is_destroyed() && still->is_destroyed() && down->is_destroyed());
}

}  // namespace
