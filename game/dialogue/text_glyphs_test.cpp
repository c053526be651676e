#include <gtest/gtest.h>

#include <vector>

#include "game/kit/testing/level_fixture.h"
#include "game/menus/menus.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/interface.h"

namespace text_glyphs_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace alt::TextBoxPiece;

constexpr double kOwner = 5;

// A bare Level with one owner element at (100, 100) and glyphs placed for it.
struct Glyphs {
  LevelFixture level{LevelStart::bare};
  Sprite* element = level.place(type_id::MenuElement, 100, 100, level_layer::text);
  Glyphs() { level.value(*element, alt::MenuElement::element_id) = kOwner; }

  Sprite* glyph(double delay, double dx = 0, double dy = 0, double owner = kOwner, int frame = 40) {
    Sprite* g = level.place(type_id::TextBoxPiece, 0, 0, level_layer::text);
    g->set_animation("0");
    g->force_frame(frame);
    g->set_visible(false);
    level.value(*g, reveal_delay) = delay;
    level.value(*g, offset_x) = dx;
    level.value(*g, offset_y) = dy;
    level.value(*g, owner_id) = owner;
    level.value(*g, pace) = 1;
    return g;
  }
  double& counter() { return level.value(*element, alt::MenuElement::glyph_counter); }
  void pass() {
    level.call(run_textbox_pieces_group);
    level.f.frame_counter += 1;
  }
};

// Each pass the countdowns run 50 a second; a glyph whose countdown is over shows and counts off
// its owner; a space is done with at once; a glyph of no element stays hidden and goes on the
// third pass; a glyph keeps to its owner at its offsets.
TEST(TextGlyphs, RevealCountOffAndDetach) {
  Glyphs t;
  t.counter() = 3;
  Sprite* first = t.glyph(0.5, 14, 6);
  Sprite* second = t.glyph(2);
  Sprite* space = t.glyph(5, 0, 0, kOwner, 2);
  Sprite* orphan = t.glyph(0.5, 0, 0, 99);
  t.pass();
  EXPECT_TRUE(first->is_visible());
  EXPECT_FALSE(second->is_visible());
  EXPECT_TRUE(space->is_destroyed());
  EXPECT_EQ(t.counter(), 1);
  EXPECT_EQ(first->exact_x, 114);
  EXPECT_EQ(first->exact_y, 106);
  EXPECT_NEAR(t.level.value(*second, reveal_delay), 2 - 50.0 / 60, 1e-12);
  EXPECT_FALSE(orphan->is_visible());
  t.pass();
  EXPECT_FALSE(orphan->is_destroyed());
  t.pass();
  EXPECT_TRUE(orphan->is_destroyed());
  EXPECT_FALSE(first->is_destroyed());
}

// While a menu is open only the glyphs of style 3 count down.
TEST(TextGlyphs, OnlyStyleThreeCountsDuringMenus) {
  Glyphs t;
  Sprite* plain = t.glyph(2);
  Sprite* menu = t.glyph(2);
  t.level.value(*menu, style) = 3;
  t.level.global(global_value::pause_menu_code) = pause_page::result_notice;
  t.pass();
  EXPECT_EQ(t.level.value(*plain, reveal_delay), 2);
  EXPECT_LT(t.level.value(*menu, reveal_delay), 2);
}

// A hurried element reveals its glyphs in one pass up to a gap of more than 6 between two reveal
// times, or up to a marked glyph; the waiting ones move up by what was revealed, the hurry ends,
// and the other elements' glyphs keep their times.
TEST(TextGlyphs, HurriedRevealStopsAtAGapOrAMark) {
  for (const bool marked : {false, true}) {
    Glyphs t;
    t.level.value(*t.element, alt::MenuElement::hurry) = 1;
    t.level.value(*t.element, alt::MenuElement::glyph_count) = 4;
    t.counter() = 5;
    std::vector<Sprite*> g;
    for (double delay : {1.0, 2.0, 3.0, 10.0, 11.0}) g.push_back(t.glyph(delay));
    Sprite* other = t.glyph(10, 0, 0, 6);
    if (marked) t.level.value(*g[2], stop_mark) = 1;
    t.pass();
    const size_t shown = marked ? 2 : 3;
    for (size_t i = 0; i < g.size(); ++i) EXPECT_EQ(g[i]->is_visible(), i < shown) << marked << " " << i;
    EXPECT_EQ(t.level.value(*t.element, alt::MenuElement::hurry), 0);
    EXPECT_EQ(t.level.value(*t.element, alt::MenuElement::reveal_step), static_cast<double>(shown));
    EXPECT_NEAR(t.level.value(*g[4], reveal_delay), 11 - 50.0 / 60 - static_cast<double>(shown), 1e-12);
    EXPECT_NEAR(t.level.value(*other, reveal_delay), 10 - 50.0 / 60, 1e-12);
  }
}

// Shaking glyphs move on even passes only, by up to a pixel, drawing y before x; a waving glyph
// whose phase is 180 stands exactly on its place; a rocking one then stands upright.
TEST(TextGlyphs, Motions) {
  Glyphs t;
  Sprite* shaking = t.glyph(0, 10, 0);
  t.level.value(*shaking, motion_type) = 1;
  Sprite* waving = t.glyph(0, 20, 0);
  t.level.value(*waving, motion_type) = 2;
  t.level.value(*waving, glyph_in_line) = 18;
  Sprite* rocking = t.glyph(0, 30, 0);
  t.level.value(*rocking, motion_type) = 3;
  t.level.value(*rocking, glyph_in_line) = 18;
  t.level.f.frame_counter = 2;
  uint32_t seed = random_seed();
  const int dy = random_int(seed, 3);
  const int dx = random_int(seed, 3);
  t.level.call(run_textbox_pieces_group);
  EXPECT_EQ(shaking->exact_x, 100 + 10 + 1 - 2 + dx);
  EXPECT_EQ(shaking->exact_y, 100 + 1 - 2 + dy);
  EXPECT_EQ(waving->exact_y, 100);
  EXPECT_EQ(rocking->get_angle(), 0);
  EXPECT_NEAR(t.level.value(*waving, phase), 400.0 / 60, 1e-12);
  t.level.f.frame_counter = 3;
  const uint32_t before = random_seed();
  const double x = shaking->exact_x, y = shaking->exact_y;
  t.level.call(run_textbox_pieces_group);
  EXPECT_EQ(random_seed(), before);  // no shake on odd passes: it keeps the last shake's place
  EXPECT_EQ(shaking->exact_x, x);
  EXPECT_EQ(shaking->exact_y, y);
}

// A dye is applied once with the glyph's own alpha; the answers of a question are tinted and the
// answer under the cursor (line cursor + 2) highlighted.
TEST(TextGlyphs, DyesAndAnswerTints) {
  Glyphs t;
  Sprite* dyed = t.glyph(0);
  dyed->color.a = 100;
  t.level.value(*dyed, dye) = 4;
  t.level.value(*t.element, alt::MenuElement::question) = -1;
  Sprite* header = t.glyph(0, 0, 0);
  Sprite* first_answer = t.glyph(0, 0, 30);
  t.level.value(*first_answer, line_index) = 2;
  Sprite* second_answer = t.glyph(0, 0, 60);
  t.level.value(*second_answer, line_index) = 3;
  t.level.global(global_value::dialogue_choice_cursor) = 1;
  t.pass();
  EXPECT_EQ(dyed->color, (Color{254, 252, 87, 100}));
  EXPECT_EQ(t.level.value(*dyed, dye), 0);
  EXPECT_EQ(header->color, kWhite);
  EXPECT_EQ(first_answer->color, (Color{254, 253, 160, 255}));
  EXPECT_EQ(second_answer->color, (Color{87, 140, 254, 255}));
}

}  // namespace
