/*
 * Checks the Textbox pass by running whole Level steps and reading back the boxes and their
 * portraits. Between steps the tests write box values by hand to bring a box straight to the state
 * they need. Destroyed sprites are still read through the same pointers after the step that
 * removed them.
 */
#include "game/dialogue/text_boxes.h"

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"

namespace text_boxes_test {

using level_test::LevelFixture;
using level_test::LevelStart;

using namespace alt::Textbox;

class TextBoxTest : public ::testing::Test {
 protected:
  TextBoxTest() { level.step(); }
  Sprite* box(double text) {
    Sprite* b = level.place(type_id::Textbox, 100, 100, 7);
    level.value(*b, text_id) = text;
    return b;
  }
  // Copies the box's id, so the box must already have been through a step; that shared id is the
  // only link between the two.
  Sprite* portrait_of(Sprite* b) {
    Sprite* p = level.place(type_id::DialoguePortrait, 0, 0, 7);
    level.value(*p, alt::DialoguePortrait::owner_box_id) = level.value(*b, box_id);
    return p;
  }
  LevelFixture level{LevelStart::game};
};

TEST_F(TextBoxTest, NewBoxesAreNumberedInListOrderAndShowTheirTextId) {
  level.global(global_value::next_object_id) = 40;
  Sprite* a = box(12.5);
  Sprite* b = box(12.4);
  level.step();
  EXPECT_EQ(level.value(*a, box_id), 41);
  EXPECT_EQ(level.value(*b, box_id), 42);
  EXPECT_EQ(level.text(*a, alt::Textbox::text), "13");  // rounded half up
  EXPECT_EQ(level.text(*b, alt::Textbox::text), "12");
  EXPECT_EQ(level.value(*a, refresh), 0);  // its digits laid out
  EXPECT_EQ(level.f.loop_index, 2);  // the last layout loop counted "12" letter by letter
}

TEST_F(TextBoxTest, ChangingTheTextIdRefreshesOnceAndDropsOldPortraits) {
  Sprite* b = box(5);
  level.step();
  Sprite* old_portrait = portrait_of(b);
  // A leftover step: the refresh must zero it, or the new digit's advance would be added on top of
  // it.
  level.value(*b, layout_step) = 3;
  level.value(*b, text_id) = 6;
  level.step();
  EXPECT_TRUE(old_portrait->is_destroyed());
  EXPECT_EQ(level.text(*b, alt::Textbox::text), "6");
  // Laid out again from the box: one digit, its width less the spacing of 2.
  Sprite* digit = nullptr;
  for (FrameObject* p : level.all(type_id::DialoguePortrait)) {
    // The destroyed portrait carries the same owner id and may still be listed, so it has to be
    // skipped.
    if (!p->is_destroyed() && level.value(*p, alt::DialoguePortrait::owner_box_id) == level.value(*b, box_id)) {
      digit = static_cast<Sprite*>(p);
    }
  }
  ASSERT_NE(digit, nullptr);
  EXPECT_EQ(level.value(*b, layout_step), digit->image_width() - 2);
  // A second refresh would overwrite this 3, so its survival shows that the text id change was
  // used up.
  level.value(*b, layout_step) = 3;
  level.step();
  EXPECT_EQ(level.value(*b, layout_step), 3);  // no second refresh
}

TEST_F(TextBoxTest, FlashCountsTintsAndEndsUnlessPaused) {
  Sprite* b = box(1);
  level.value(*b, flash) = 1;
  level.step();
  const double t = 60 * level.frame_time();
  EXPECT_DOUBLE_EQ(level.value(*b, flash), 1 + t);
  EXPECT_EQ(b->color.g, 255);  // below 5: not yet red
  level.value(*b, flash) = 10;
  level.step();
  EXPECT_EQ(b->color.r, 255);
  EXPECT_EQ(b->color.g, 87);
  level.scene().set_int_if_absent("anusanusanus", 1);
  level.step();
  EXPECT_DOUBLE_EQ(level.value(*b, flash), 10 + t);
  // The key has to go first: while it is there, the flash step that raises the removal request
  // does not run.
  level.scene().remove("anusanusanus");
  level.value(*b, flash) = 260;
  level.step();  // at 250 the box asks to go; the removal step takes it in the same pass
  EXPECT_TRUE(b->is_destroyed());
}

TEST_F(TextBoxTest, RemovalNowAndCountdownTakeThePortraitsAlong) {
  Sprite* now = box(1);
  Sprite* later = box(2);
  level.step();
  Sprite* p_now = portrait_of(now);
  Sprite* p_later = portrait_of(later);
  level.value(*now, removal) = 1;
  level.value(*later, removal) = 2;
  level.value(*later, life) = 100;
  level.step();
  EXPECT_TRUE(now->is_destroyed());
  EXPECT_TRUE(p_now->is_destroyed());
  // 1.5 x 200 units of life a second.
  EXPECT_DOUBLE_EQ(level.value(*later, life), 100 - 300 * level.frame_time());
  EXPECT_FALSE(later->is_destroyed());
  EXPECT_LT(p_later->color.a, 255);
  // One pass drains more than 1 (5 at 60 passes a second), so the life drops below zero in this
  // step.
  level.value(*later, life) = 1;
  level.step();
  EXPECT_TRUE(later->is_destroyed());
  EXPECT_TRUE(p_later->is_destroyed());
}

TEST_F(TextBoxTest, MenuPiecesMoveJustInFrontOfTheirElement) {
  Sprite* piece = level.place(type_id::TextBoxPiece, 0, 0, 7);
  Sprite* element = level.place(type_id::MenuElement, 0, 0, 7);
  // The equal ids, 9 here, are what links the two; both stand on one layer, so their positions can
  // be compared.
  level.value(*element, alt::MenuElement::element_id) = 9;
  level.value(*piece, alt::TextBoxPiece::owner_id) = 9;
  level.step();
  EXPECT_EQ(piece->get_layer_position(), element->get_layer_position() + 1);
}

}  // namespace
