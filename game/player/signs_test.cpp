#include <gtest/gtest.h>

#include "game/dialogue/dialogue.h"
#include "game/player/player_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace signs_test {

using namespace player_test;
namespace Z = alt::TriggerZone;
namespace E = alt::MenuElement;

// The box stands on the floor at x 300, at the foot of a 64-wide sign centred on it.
class Signs : public FloorStage {
 public:
  Signs() {
    for (FrameObject* z : all(type_id::TriggerZone)) value(*z, Z::kind) = 0;
  }
  Sprite* sign(const std::string& record, double left = 268) {
    Sprite* z = shaped(type_id::TriggerZone, left, kFloorTop - 64, 64, 64);
    value(*z, Z::kind) = trigger_zone_kind::sign;
    text(*z, Z::record) = record;
    return z;
  }
  void press() { hold(alt::ControlState::hold_vertical) = 1; }
  void pass() {
    call(run_read_and_chest_group);
    m(M::move2) += m(M::move1) > special_state::normal ? 1 : 0;  // the special states' clock
    hold(alt::ControlState::hold_vertical) = 0;
  }
  std::vector<FrameObject*> texts() {
    commit();
    std::vector<FrameObject*> out;
    for (FrameObject* e : all(type_id::MenuElement)) {
      if (!(e->flags & kFlagDestroyed)) out.push_back(e);
    }
    return out;
  }
};

// Reading: held and turned to the sign, its text opened at its offset on the next update, held
// while the text is there, freed 15 ticks after it has gone.
TEST(PlayerSigns, ASignHoldsTheReaderUntilItsTextIsGone) {
  Signs stage;
  Sprite* z = stage.sign("5,77,10,-20");
  stage.m(M::direction) = -1;
  stage.press();
  stage.pass();
  EXPECT_EQ(stage.m(M::move1), special_state::read_sign);
  EXPECT_EQ(stage.m(M::stop), 1);
  EXPECT_EQ(stage.m(M::direction), -1);  // exactly at the sign: the facing is kept
  EXPECT_EQ(stage.value(*z, Z::kind), trigger_zone_kind::sign_being_read);
  EXPECT_TRUE(stage.tavik().animation_is("Stills"));
  EXPECT_EQ(stage.tavik().get_frame(), 12);
  EXPECT_TRUE(stage.scene().has("readingx"));
  stage.pass();
  const std::vector<FrameObject*> texts = stage.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(stage.value(*texts[0], E::text_id), 77);
  EXPECT_EQ(stage.value(*texts[0], E::style_copy), dialogue_box::kSignStyle);
  EXPECT_EQ(texts[0]->x, trunc_i32(z->exact_x) + 10);
  EXPECT_EQ(texts[0]->y, trunc_i32(z->exact_y) - 20);
  EXPECT_EQ(stage.value(*z, Z::kind), trigger_zone_kind::sign);
  for (int i = 0; i < 30; ++i) stage.pass();
  EXPECT_EQ(stage.m(M::move1), special_state::read_sign);
  texts[0]->destroy();
  stage.f.flush_destroyed();
  int updates = 0;
  while (stage.m(M::move1) == special_state::read_sign && updates < 40) {
    stage.pass();
    ++updates;
  }
  EXPECT_EQ(updates, 15);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.m(M::cutscene), 0);
  stage.pass();
  EXPECT_FALSE(stage.scene().has("readingx"));
}

// With the power-up menu open the reading still ends, but the protagonist stays held.
TEST(PlayerSigns, ThePowerUpMenuKeepsTheProtagonistHeld) {
  Signs stage;
  stage.sign("5,77");
  stage.scene().set_double_if_absent("powerup_menu", 1);
  stage.press();
  stage.pass();
  stage.pass();
  for (FrameObject* t : stage.texts()) t->destroy();
  stage.f.flush_destroyed();
  for (int i = 0; i < 20; ++i) stage.pass();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::stop), 1);
}

// A sign 64 wide reaches 64 / 1.5 = 42.67 pixels from its centre; one without a text id is no
// sign at all.
TEST(PlayerSigns, ASignIsReadFromItsReachOnlyWithATextId) {
  struct Case {
    const char* record;
    double x;
    bool reads;
  };
  for (const Case& c : {Case{"5,77", 342, true}, Case{"5,77", 343, false}, Case{"5,77,0,0,0,0,0,0,0,10", 352, true},
                        Case{"5,0", 300, false}, Case{"5", 300, false}}) {
    Signs stage;
    stage.sign(c.record);
    stage.put(c.x, kFloorTop);
    stage.press();
    stage.pass();
    EXPECT_EQ(stage.m(M::move1) == special_state::read_sign, c.reads) << c.record << " at " << c.x;
  }
}

// A talk point steps the protagonist back, away from the sign, until 60 pixels off or a wall;
// either way it turns back to face the sign, and the actor turns to face the protagonist.
TEST(PlayerSigns, ATalkPointStepsBackThenTurnsToTheSign) {
  for (bool wall : {false, true}) {
    Signs stage;
    Sprite* z = stage.sign("5,77,0,0,0,4", 290);  // at x 290: the protagonist steps right
    Sprite* actor = stage.place(type_id::Demo, 500, kFloorTop);
    stage.value(*actor, alt::Demo::id) = 4;
    stage.value(*actor, alt::Demo::patrolrange) = 1;
    if (wall) stage.solid(330, kFloorTop - 100, 20, 100);
    stage.press();
    stage.pass();
    EXPECT_EQ(stage.m(M::move4), 1);
    EXPECT_EQ(stage.m(M::move6), 4);
    EXPECT_EQ(stage.value(*actor, alt::Demo::direction), -1);  // the protagonist is to its left
    int updates = 0;
    while (stage.m(M::move4) == 1 && updates < 60) {
      stage.pass();
      ++updates;
    }
    EXPECT_EQ(stage.m(M::direction), -1) << wall;  // back to the sign
    EXPECT_TRUE(stage.tavik().animation_is("Idle") || stage.tavik().animation_is("Relax")) << wall;
    if (wall) {
      EXPECT_LT(stage.m(M::x), 340) << "stopped at the wall";
    } else {
      EXPECT_GE(std::abs(stage.box().exact_x - z->exact_x), 60);
    }
  }
}

// A locked chest's message: the key's glyph and the count, above the protagonist, ready-made.
TEST(PlayerSigns, ALockedChestTellsWhatItNeeds) {
  Signs stage;
  stage.sign("5,77");
  stage.scene().set_string_if_absent("lockchest", "7,3");
  stage.press();
  stage.pass();
  stage.pass();
  EXPECT_FALSE(stage.scene().has("lockchest"));
  EXPECT_EQ(global_cell_value(stage.f, global_cell::scratch_list).to_string(), "{font04}#{font01}");
  EXPECT_EQ(text(stage.first(type_id::ViewAnchor), alt::ViewAnchor::dialogue_text),
            "{pace0.50}Need {font04}#{font01}{dye04}3{dye00}");
  bool message = false;
  for (FrameObject* t : stage.texts()) {
    if (!text(*t, E::text).empty() && text(*t, E::text) == text(stage.first(type_id::ViewAnchor), alt::ViewAnchor::dialogue_text_processed)) {
      message = true;
      EXPECT_EQ(t->x, 300 - 80);
      EXPECT_EQ(t->y, trunc_i32(kFloorTop) - 160);
    }
  }
  EXPECT_TRUE(message);
}

}  // namespace
