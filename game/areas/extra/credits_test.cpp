// The credits roll in the credits room ("house" "25+"): its keys and list, the ending scenes in
// their order with the 0.6 s fade between two, the roll of credit lines, the fast-forward, and
// the final card that hands over to the end results.

#include <gtest/gtest.h>

#include <vector>

#include "game/areas/extra/credits.h"
#include "game/areas/extra/endings.h"
#include "game/areas/extra/extra.h"
#include "game/kit/event_kit.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace credits_test {

using level_test::LevelFixture;
using level_test::LevelStart;

struct Credits {
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  FrameObject* anchor = level.place(type_id::ViewAnchor, 0, 0, 10);
  FrameObject* controls = level.place(type_id::ControlState, 0, 0, 10);
  Array* table = level.place<Array>(type_id::CreditsTable, 0, 0, 0);

  Credits() {
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = "25+";
    level.global(global_value::level_started) = 1;
    level.global(global_value::view_width) = 1280;
    level.global(global_value::view_height) = 720;
    level.set_flag(level_flag::world, true);
    level.set_flag(level_flag::credits, true);
  }
  ~Credits() { game_manager().time_scale = 1.0f; }
  void update(int held = 0) {
    level.value(*controls, alt::ControlState::hold_button_20) = held;
    level.call(boss_rush_group);
    level.commit();
  }
  double key(const char* k) { return level.scene().get_number(k); }
  // Updates until the condition holds (at most `limit`); true when it came.
  template <class Until>
  bool run_until(Until until, int limit, int held = 0) {
    for (int i = 0; i < limit; ++i) {
      if (until()) return true;
      update(held);
    }
    return until();
  }
};

TEST(CreditsRoll, TheFirstUpdateMakesTheKeysAndTheList) {
  for (const bool japanese : {false, true}) {
    Credits c;
    c.level.global(global_value::japanese_credits) = japanese ? 1 : 0;
    c.level.story().set_double_if_absent("obrenn_fight", 1);
    c.update();
    EXPECT_EQ(c.key("credit_speed"), japanese ? 83 : 80);
    EXPECT_EQ(c.key("end_part"), 1);
    EXPECT_EQ(c.key("credit_create"), japanese ? 227 + 29 : 227);
    std::vector<double> order;
    for (int r = 1; r <= 15; ++r) order.push_back(c.table->get2(7, r).as_number());
    EXPECT_EQ(order, (std::vector<double>{5, 6, 13, 12, 14, 3, 11, 7, 8, 9, 10, 15, 16, 4, 0}));
    // Portrait 31 names text 4132, portrait 32 text 4075 (rows after the 12 + 16 + 4 + 1 before).
    const int first_portrait = 12 + 16 + 4 + (japanese ? 29 : 0) + 2;
    EXPECT_EQ(c.table->get2(2, first_portrait + 2 * 30).as_number(), 4132);
    EXPECT_EQ(c.table->get2(2, first_portrait + 2 * 31).as_number(), 4075);
    EXPECT_EQ(c.table->get2(4, first_portrait + 2 * 30 + 1).as_number(), 31);
  }
}

// A credits room without the letterbox gets one panel and two bars made at the first update, which
// the opening then moves with the view; a room that has its own keeps it and gets no second set.
TEST(CreditsRoll, TheLetterboxIsMadeOnlyWhereTheRoomHasNone) {
  for (const bool room_has_one : {false, true}) {
    Credits c;
    if (room_has_one) {
      FrameObject* own = c.level.place(type_id::Effects, 0, 0, 10);
      c.level.value(*own, alt::Effects::cutscene) = effect_mark::letterbox_top;
    }
    c.update();
    c.update();
    std::vector<int> marks(3, 0);
    for (FrameObject* e : c.level.all(type_id::Effects)) {
      const double tag = c.level.value(*e, alt::Effects::cutscene);
      if (tag >= effect_mark::letterbox_first && tag <= effect_mark::letterbox_last) {
        ++marks[trunc_i32(tag - effect_mark::letterbox_first)];
      }
    }
    EXPECT_EQ(marks, room_has_one ? (std::vector<int>{0, 1, 0}) : (std::vector<int>{1, 1, 1}));
  }
}

// The scenes follow the list's order, each change through the fade, the closing scene ends the
// roll, and a control at the final card opens the end results, which then build their screen.
TEST(CreditsRoll, TheScenesRunInOrderToTheFinalCardAndTheEndResults) {
  Credits c;
  c.update();
  std::vector<double> parts;
  c.run_until([&] {
    if (parts.empty() || parts.back() != c.key("end_part")) parts.push_back(c.key("end_part"));
    return c.key("end_part") == kFinalCardPart;
  }, 60 * 480);
  EXPECT_EQ(parts, (std::vector<double>{1, 2, 5, 6, 13, 12, 14, 3, 11, 7, 8, 9, 10, 15, 16, 4, 50}));
  EXPECT_GT(c.key("credit_place"), 20) << "the roll ran beside the scenes";
  ASSERT_TRUE(c.run_until([&] { return c.key("end_time1") >= 15; }, 60 * 30));
  c.run_until([] { return false; }, 120);
  EXPECT_TRUE(c.level.flag(level_flag::credits)) << "the card waits for a control";
  c.update(1);
  EXPECT_TRUE(c.run_until([&] { return c.level.f.state<ExtraSectionState>().end_results; }, 60 * 4));
  EXPECT_FALSE(c.level.flag(level_flag::credits));
  c.update();
  EXPECT_TRUE(c.level.scene().has("endresults")) << "the end results build their screen";
}

// The fade: the black panel is opaque at 0.5 s and the scene changes in the update that passes
// 0.6 s; a scene number past the order goes on with the closing scene instead of part 0.
TEST(CreditsRoll, TheFadeBetweenTwoScenesAndAJumpPastTheOrder) {
  for (const double scene_num : {0.0, 14.0}) {
    Credits c;
    c.update();
    c.level.scene().set_double("end_part", 2);
    c.level.scene().set_double("scene_num", scene_num);
    c.level.scene().set_double_if_absent("scene_transition", 0);
    int updates = 0;
    while (c.level.scene().has("scene_transition") && updates < 100) {
      c.update();
      ++updates;
      if (updates == 31) {
        for (FrameObject* e : c.level.all(type_id::Effects)) {
          if (c.level.value(*e, alt::Effects::cutscene) == effect_mark::follow_view_a) {
            EXPECT_EQ(e->color.a, 255);
          }
        }
      }
    }
    // 36 steps of 1/60 s add up to a hair over 0.6 s.
    EXPECT_TRUE(updates == 36 || updates == 37) << updates;
    EXPECT_EQ(c.key("end_part"), scene_num == 0 ? 5 : kClosingScene);
    EXPECT_EQ(c.key("end_time1"), 0);
  }
}

// Holding a control runs four times faster, releasing it goes back; once the final card has
// begun its clock the fast-forward ends for good.
TEST(CreditsRoll, AHeldControlFastForwardsUntilTheFinalCard) {
  Credits c;
  c.update(1);
  EXPECT_EQ(game_manager().time_scale, 4.0f);
  c.update(0);
  EXPECT_EQ(game_manager().time_scale, 1.0f);
  c.level.scene().set_double("end_part", kFinalCardPart);
  c.run_until([&] { return c.level.scene().has("sdjhfsiudfhsuid"); }, 60 * 5, 1);
  c.update(1);
  EXPECT_EQ(game_manager().time_scale, 1.0f);
}

// The roll places its first row after 20 pixels and lowers value 38 of every text element of the
// frame alike, a credit line or not.
TEST(CreditsRoll, TheRollMovesEveryTextElementAlike) {
  Credits c;
  c.update();
  Sprite* other = c.level.place<Sprite>(type_id::MenuElement, 0, 0, 8);
  c.level.value(*other, alt::MenuElement::element_id) = -984;
  c.level.value(*other, alt::MenuElement::offset_y) = 300;
  c.level.scene().set_double("end_part", 3);
  c.level.scene().set_double("end_time1", -1000);
  c.run_until([&] { return c.key("credit_place") >= 1; }, 60);
  EXPECT_EQ(c.key("credit_place"), 1);
  EXPECT_GE(c.key("credit_roll"), -38);
  FrameObject* first_line = nullptr;
  for (FrameObject* e : c.level.all(type_id::MenuElement)) {
    if (c.level.value(*e, alt::MenuElement::element_id) <= -10000 && first_line == nullptr) first_line = e;
  }
  ASSERT_NE(first_line, nullptr);
  const double other_was = c.level.value(*other, alt::MenuElement::offset_y);
  const double line_was = c.level.value(*first_line, alt::MenuElement::offset_y);
  EXPECT_LT(other_was, 300) << "the other element rose with the roll";
  c.run_until([] { return false; }, 60);
  const double rose = other_was - c.level.value(*other, alt::MenuElement::offset_y);
  EXPECT_GT(rose, 0);
  EXPECT_NEAR(rose, line_was - c.level.value(*first_line, alt::MenuElement::offset_y), 1e-6);
  int lines = 0;
  for (FrameObject* e : c.level.all(type_id::MenuElement)) {
    if (c.level.value(*e, alt::MenuElement::element_id) <= -10000) {
      ++lines;
      EXPECT_LT(c.level.value(*e, alt::MenuElement::offset_y), 720 + 192);
    }
  }
  EXPECT_GT(lines, 0);
}

}  // namespace
