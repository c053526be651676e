#include <gtest/gtest.h>

#include <vector>

#include "game/dialogue/dialogue.h"
#include "game/kit/testing/level_fixture.h"
#include "game/dialogue/text_boxes.h"
#include "game/objects/alterable_names/interface.h"

namespace textbox_digits_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace alt::Textbox;

std::vector<Sprite*> digits_of(LevelFixture& level, const FrameObject& box) {
  std::vector<Sprite*> out;
  for (FrameObject* o : level.all(type_id::DialoguePortrait)) {
    if (!o->is_destroyed() && level.value(*o, alt::DialoguePortrait::owner_box_id) == ::value(box, box_id)) {
      out.push_back(static_cast<Sprite*>(o));
    }
  }
  return out;
}

// "120" with a minus sign: the digits go right to left from the box, each the previous width
// less the box's spacing further left, then the sign; the layout ends.
TEST(TextboxDigits, ANumberLaysOutRightToLeftWithItsSign) {
  LevelFixture level(LevelStart::game);
  level.step();
  Sprite* box = level.place(type_id::Textbox, 500, 300, level_layer::hud);
  level.value(*box, text_id) = 120;
  level.value(*box, Digits::sign) = -1;
  level.value(*box, spacing) = 2;
  level.step();
  const std::vector<Sprite*> digits = digits_of(level, *box);
  ASSERT_EQ(digits.size(), 4u);
  const int frames[] = {1, 3, 2, 11};  // 0, 2, 1, then the minus sign
  double x = 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    EXPECT_EQ(digits[i]->get_frame(), frames[i]) << i;
    EXPECT_EQ(level.value(*digits[i], alt::DialoguePortrait::offset_x), x) << i;
    EXPECT_EQ(digits[i]->exact_x, 500 - x) << i;
    EXPECT_TRUE(digits[i]->is_visible());
    x += digits[i]->image_width() - 2;
  }
  EXPECT_EQ(level.value(*box, refresh), 0);
  EXPECT_EQ(level.value(*box, layout_step), x);
}

// Each box lays out its own digits: another box still pending neither takes them nor moves with
// them, and a box whose text is empty ends its layout.
TEST(TextboxDigits, EachBoxIsLaidOutOnItsOwn) {
  LevelFixture level(LevelStart::bare);
  level.set_flag(level_flag::gameplay_group_list, true);
  Sprite* stale = level.place(type_id::Textbox, 100, 100, level_layer::hud);
  level.text(*stale, alt::Textbox::text) = "";
  level.value(*stale, refresh) = 2;
  Sprite* box = level.place(type_id::Textbox, 500, 100, level_layer::hud);
  level.value(*box, box_id) = 7;
  level.text(*box, alt::Textbox::text) = "42";
  level.value(*box, refresh) = 2;
  level.call([&] { relayout_textbox(level.f, *stale); });
  EXPECT_EQ(level.value(*stale, refresh), 0);
  level.value(*stale, refresh) = 2;
  level.call([&] { relayout_textbox(level.f, *box); });
  level.commit();
  EXPECT_EQ(digits_of(level, *box).size(), 2u);
  EXPECT_EQ(level.value(*stale, layout_step), 0);
  EXPECT_EQ(level.value(*stale, refresh), 2);
  EXPECT_EQ(level.value(*box, refresh), 0);
}

}  // namespace
