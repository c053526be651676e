#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/menus/menus.h"
#include "runtime/platform/game_manager.h"
#include "game/objects/alterable_names/interface.h"

namespace text_box_portraits_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace alt::DialoguePortrait;

// A bare Level with text boxes (at rest: twice their image width) and their portraits.
struct Portraits {
  LevelFixture level{LevelStart::bare};

  Sprite* box(double id, double x, double y) {
    Sprite* b = level.place(type_id::Textbox, x, y, level_layer::text);
    level.value(*b, alt::Textbox::box_id) = id;
    b->set_width(static_cast<float>(2 * b->image_width()));
    return b;
  }
  Sprite* portrait(double box_id, double dx, double mark = 2) {
    Sprite* p = level.place(type_id::DialoguePortrait, 0, 0, level_layer::text);
    level.value(*p, owner_box_id) = box_id;
    level.value(*p, offset_x) = dx;
    level.value(*p, keep_mark) = mark;
    return p;
  }
};

// Each pass a portrait stands at its box's x less its offset, takes the box's colour with its own
// alpha and is kept; a portrait whose box is gone goes in the same pass, unless it was never
// marked.
TEST(TextBoxPortraits, PortraitsFollowTheirBoxAndGoWithIt) {
  Portraits t;
  Sprite* box = t.box(7, 300, 40);
  box->color = Color{10, 20, 30, 200};
  Sprite* face = t.portrait(7, 12);
  face->color.a = 100;
  Sprite* unmarked = t.portrait(7, 30, 0);
  Sprite* orphan = t.portrait(99, 0);
  Sprite* unmarked_orphan = t.portrait(99, 0, 0);
  t.level.call(update_dialogue_portraits);

  EXPECT_EQ(face->exact_x, 288);
  EXPECT_EQ(face->exact_y, 40);
  EXPECT_EQ(face->color.r, 10);
  EXPECT_EQ(face->color.g, 20);
  EXPECT_EQ(face->color.b, 30);
  EXPECT_EQ(face->color.a, 100);
  EXPECT_EQ(t.level.value(*face, keep_mark), 2);
  EXPECT_FALSE(face->is_destroyed());
  EXPECT_EQ(unmarked->exact_x, 270);  // moved with its box, but never marked
  EXPECT_EQ(t.level.value(*unmarked, keep_mark), 0);
  EXPECT_TRUE(orphan->is_destroyed());
  EXPECT_FALSE(unmarked_orphan->is_destroyed());
  EXPECT_EQ(t.level.value(*box, alt::Textbox::cursor_y), 300 * 40);  // the position's fingerprint
}

// Two boxes with the same id: their portraits end on the later box. The position fingerprint
// rounds halves up, also below zero.
TEST(TextBoxPortraits, TheLaterBoxOfAnIdWinsAndFingerprintsRoundHalfUp) {
  Portraits t;
  Sprite* first = t.box(3, -2.5, 1);
  Sprite* later = t.box(3, 500, 60);
  Sprite* face = t.portrait(3, 0);
  t.level.call(update_dialogue_portraits);
  EXPECT_EQ(face->exact_x, 500);
  EXPECT_EQ(face->exact_y, 60);
  EXPECT_EQ(t.level.value(*first, alt::Textbox::cursor_y), -2);
  EXPECT_EQ(t.level.value(*later, alt::Textbox::cursor_y), 30000);
}

// A shaking box throws its portraits up to 8 pixels either way, y's draw first.
TEST(TextBoxPortraits, AShakingBoxShakesItsPortraits) {
  Portraits t;
  Sprite* box = t.box(4, 200, 100);
  t.level.value(*box, alt::Textbox::shake_portraits) = 2;
  Sprite* face = t.portrait(4, 20);
  uint32_t seed = random_seed();
  const int dy = random_int(seed, 17);
  const int dx = random_int(seed, 17);
  t.level.call(update_dialogue_portraits);
  EXPECT_EQ(face->exact_x, 180 - 8 + dx);
  EXPECT_EQ(face->exact_y, 100 - 8 + dy);
  EXPECT_EQ(seed, random_seed());
}

// A popped-up box narrows back to twice its image width at 300 pixels a second; its portraits
// take its scale on both axes. Its fingerprint is then the unrounded product.
TEST(TextBoxPortraits, AWideBoxNarrowsBackWithItsPortraits) {
  Portraits t;
  Sprite* box = t.box(6, 10.5, 3);
  const double rest = 2 * box->image_width();
  box->set_width(static_cast<float>(rest + 30));
  Sprite* face = t.portrait(6, 0);
  const double dt = t.level.frame_time();
  t.level.call(update_dialogue_portraits);
  const double narrowed = static_cast<float>(rest + 30 - 300 * dt);
  EXPECT_FLOAT_EQ(box->get_width(), narrowed);
  EXPECT_EQ(t.level.value(*box, alt::Textbox::cursor_y), 31.5);
  const double scale = narrowed / box->image_width();
  EXPECT_FLOAT_EQ(face->get_width(), static_cast<float>(face->image_width() * scale));
  EXPECT_FLOAT_EQ(face->get_height(), static_cast<float>(face->image_height() * scale));
  for (int i = 0; i < 6; ++i) t.level.call(update_dialogue_portraits);  // 0.1 s at 60 passes a second
  EXPECT_EQ(box->get_width(), rest);
}

// A fading box gives its portraits its opacity; once its life is gone, it goes with them.
TEST(TextBoxPortraits, AnExpiringBoxFadesAndTakesItsPortraits) {
  Portraits t;
  Sprite* box = t.box(8, 0, 0);
  Sprite* face = t.portrait(8, 0);
  Sprite* other = t.portrait(9, 0);
  t.level.value(*box, alt::Textbox::life) = 50;
  t.level.call([&] { destroy_expired_textbox(t.level.f, *box); });
  EXPECT_EQ(face->color.a, 127);
  EXPECT_EQ(other->color.a, 255);
  EXPECT_FALSE(box->is_destroyed());
  t.level.value(*box, alt::Textbox::life) = -0.5;
  t.level.call([&] { destroy_expired_textbox(t.level.f, *box); });
  EXPECT_TRUE(box->is_destroyed());
  EXPECT_TRUE(face->is_destroyed());
  EXPECT_FALSE(other->is_destroyed());
}

// The flash: from 5 the box turns red with its own alpha, from 250 it asks to be removed.
TEST(TextBoxPortraits, FlashTintsAndMarksBySelection) {
  struct Case {
    double flash;
    bool red;
    double removal;
  };
  const Case cases[] = {{4, false, 0}, {5, true, 0}, {249, true, 0}, {250, true, 1}};
  for (const Case& c : cases) {
    Portraits t;
    Sprite* box = t.box(1, 0, 0);
    box->color = Color{255, 255, 255, 90};
    t.level.value(*box, alt::Textbox::flash) = c.flash;
    t.level.call(flash_textboxes_red);
    EXPECT_EQ(box->color.g, c.red ? 87 : 255) << c.flash;
    EXPECT_EQ(box->color.b, c.red ? 87 : 255) << c.flash;
    EXPECT_EQ(box->color.a, 90) << c.flash;
    EXPECT_EQ(t.level.value(*box, alt::Textbox::removal), c.removal) << c.flash;
  }
}

}  // namespace
