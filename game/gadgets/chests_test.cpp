/*
 * Runs the chest events on a prepared stage and checks what every pass leaves behind. A test
 * places chests with chest(), sets the input or slots it is about and calls pass(), which runs the
 * chests' group and commits what that created, so that where() can then find the icon, the picture
 * or a message box. Input values stay as they are between passes until a test or the events change
 * them. The earlier tests cover the states and the press that opens; the later ones follow the
 * reward to the release of the protagonist.
 */
#include <iterator>
#include <string>

#include "game/gadgets/gadget_test_support.h"
#include "runtime/scene/array_object.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace chests_test {

using gadget_test::Stage;
using namespace alt::Gadget::Chest;

// A chest of item 3 where the protagonist stands (value 7), in room "12+" of area "wood", with
// quads allowed and the protagonist free to act.
struct ChestStage : Stage {
  ChestStage() {
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = "wood";
    level.text(location, alt::LocationObject::room) = "12+";
    // Between them these two calls leave the value at 1 whether or not the story already had the
    // key.
    level.story().set_double_if_absent("stackslots", 1);
    level.story().set_double("stackslots", 1);
    // A press opens a chest only while these three slots are 0, so a test starts with a
    // protagonist who can open one.
    for (alt::ValueSlot slot : {alt::Mother::stop, alt::Mother::movestate, alt::Mother::move1}) v(&mother(), slot) = 0;
    v(&mother(), alt::Mother::direction) = 1;
  }
  // The defaults give a plain closed chest. The states run from -2 (unlock pending) through -1
  // (locked) and 0 (closed) to 1 (opened). The frame is forced after the animation is set because
  // it is a frame of that animation.
  Sprite* chest(double x = 400, double y = 300, const char* animation = "Chest", int frame = 1, double st = 0) {
    Sprite* c = gadget(gadget_kind::chest, x, y);
    c->set_animation(animation);
    c->force_frame(frame);
    v(c, item) = 3;
    v(c, use_mark) = 1;
    v(c, state) = st;
    return c;
  }
  // One frame's worth of ticks marks the pass in which down goes down: at 60 frames a second that
  // is 1, while a hold of 2 no longer opens anything.
  void press_down() { v(&level.first(type_id::ControlState), alt::ControlState::hold_vertical) = level.frame_time() * 60; }
  // One pass of the chests' group, its creations committed.
  void pass() {
    group(chest_events, gadget_kind::chest);
    level.commit();
    // The counter has to advance by exactly one, so that code comparing frame numbers sees
    // consecutive passes as one unbroken run.
    level.f.frame_counter += 1;
  }
  // Collects the live objects of a type that satisfy keep. A destroyed object can stay listed
  // until it is flushed, so it is dropped before keep is asked.
  std::vector<FrameObject*> where(int type, bool (*keep)(FrameObject&)) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : level.all(type)) {
      if (!o->is_destroyed() && keep(*o)) out.push_back(o);
    }
    return out;
  }
  static bool icon(FrameObject& o) { return value(o, alt::HudPiece::kind) == hud_piece_kind::component_icon; }
  static bool popup(FrameObject& o) {
    return value(o, alt::MenuElement::element_id) == menu_element_id::component_popup;
  }
  static bool message(FrameObject& o) {
    return value(o, alt::MenuElement::element_id) == menu_element_id::item_message;
  }
  double quads() { return v(&tavik(), alt::Tavik::quadreserve); }
  bool held() { return v(&mother(), alt::Mother::stop) == 1; }
};

// The states of value 12 and their frames, with down pressed in each case.
TEST(Chests, StatesMoveAsTheirTableSays) {
  struct Case {
    const char* what;
    const char* animation;
    int frame;
    double state_before;
    double lamp;
    double state_after;
    int frame_after;
    const char* animation_after;
  };
  // A lamp chest follows its bulb: unlit, it falls from 0 to -1 despite the press; lit, it rises
  // from -1, changes to the plain animation and opens within the same pass.
  const Case cases[] = {
      {"unlock pending", "Chest", 8, -2, 0, 1, 2, "Chest"},  // unlocked, then opened in the same pass
      {"locked", "Chest", 8, -1, 0, -1, 8, "Chest"},
      {"closed", "Chest", 1, 0, 0, 1, 2, "Chest"},
      {"opened", "Chest", 2, 1, 0, 1, 2, "Chest"},
      {"bulb unlit", "Chest Lamp", 3, 0, 0, -1, 1, "Chest Lamp"},
      {"bulb lit", "Chest Lamp", 6, -1, 1, 1, 2, "Chest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChestStage s;
    Sprite* chest = s.chest(400, 300, c.animation, c.frame, c.state_before);
    s.v(chest, lamp_lit) = c.lamp;
    // Each case gets a bulb id, so the missing scene key in the other rows shows that only a chest
    // opened by its bulb writes it.
    s.v(chest, bulb_id) = 9;
    s.press_down();
    s.pass();
    EXPECT_EQ(s.v(chest, state), c.state_after);
    EXPECT_EQ(chest->get_frame(), c.frame_after);
    EXPECT_TRUE(chest->animation_is(c.animation_after));
    // Only the step into state 1 counts as opening. The "opened" row starts at 1 and ends at 1, so
    // it must not hold the protagonist again.
    const bool opened = c.state_before != 1 && c.state_after == 1;
    EXPECT_EQ(s.held(), opened);
    // The name is wrapped in a std::string because comparing two char pointers would compare
    // addresses, not text.
    EXPECT_EQ(s.level.scene().has("disable_bulbchest_9"), opened && std::string(c.what) == "bulb lit");
  }
}

TEST(Chests, AnUnlockRecordsTheFirstChestAndBurstsOnce) {
  ChestStage s;
  s.chest(400, 300, "Chest", 8, -2);
  Sprite* b = s.chest(600, 300, "Chest", 8, -2);
  s.pass();
  // Nothing is pressed here, so the unlock ends at closed (0) and does not run on to opened (1).
  EXPECT_EQ(s.v(b, state), 0);
  // The key joins area, room and position. The room text "12+" brings just one plus before the x,
  // giving 12+400.
  EXPECT_TRUE(s.level.story().has("chestunlock+wood+12+400+300"));
  EXPECT_FALSE(s.level.story().has("chestunlock+wood+12+600+300"));
  EXPECT_EQ(s.level.global(global_value::hit_stop_timer), 8);
  // Two chests unlock in this pass, yet there are three sounds in total, one burst's worth. The
  // assertion stops the test before the indexing below could run past the end.
  ASSERT_EQ(s.level.sounds().size(), 3u);
  EXPECT_EQ(s.level.sounds()[0].sound, 20);
  EXPECT_EQ(s.level.sounds()[2].sound, 13);
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 10);
}

// A fresh press opens: down only in the pass it goes down, interact only below 10 ticks of hold,
// and only while the protagonist stands still in no special state.
TEST(Chests, OnlyAFreshPressOfAStillProtagonistOpens) {
  struct Case {
    double down_ticks;
    double interact_ticks;
    alt::ValueSlot busy;  // a slot of the movement box set to 1 (stop 0 for none)
    double busy_value;
    double use_mark;
    bool opens;
  };
  const Case cases[] = {
      {1, 0, alt::Mother::stop, 0, 1, true},       {2, 0, alt::Mother::stop, 0, 1, false},
      {0, 9, alt::Mother::stop, 0, 1, true},       {0, 10, alt::Mother::stop, 0, 1, false},
      {1, 0, alt::Mother::stop, 1, 1, false},      {1, 0, alt::Mother::movestate, 1, 1, false},
      {1, 0, alt::Mother::move1, 1, 1, false},     {1, 0, alt::Mother::stop, 0, 0, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    ChestStage s;
    Sprite* chest = s.chest();
    s.v(chest, use_mark) = c.use_mark;
    FrameObject& controls = s.level.first(type_id::ControlState);
    s.v(&controls, alt::ControlState::hold_vertical) = c.down_ticks;
    s.v(&controls, alt::ControlState::Play::hold_interact) = c.interact_ticks;
    // In the rows that are not about a busy protagonist this writes 0 to stop, which the stage has
    // already cleared, so it changes nothing.
    s.v(&s.mother(), c.busy) = c.busy_value;
    s.pass();
    EXPECT_EQ(s.v(chest, state), c.opens ? 1 : 0);
    // 10 is the first hold the table refuses, so a press that has opened one chest cannot open
    // another.
    if (c.opens) { EXPECT_EQ(s.v(&controls, alt::ControlState::Play::hold_interact), 10) << "the press is used up"; }
  }
}

TEST(Chests, OpeningRecordsHoldsCountsAndLightsUp) {
  ChestStage s;
  Sprite* chest = s.chest();
  // A half pixel tells the three uses of the position apart: the story key and the movement box's
  // value keep 100.5, while the object itself lands on 101.
  chest->set_position(100.5, 300);
  Array& inventory = *s.level.f.first_data<Array>(type_id::InventoryTable);
  // The count of item 3 starts at 2, so a single opening must leave 3.
  inventory.set_double2(4, 3, 2);
  const double quads = s.quads();
  s.press_down();
  s.pass();
  EXPECT_EQ(chest->get_frame(), 2);
  EXPECT_TRUE(s.level.story().has("chest+wood+12+100.5+300"));
  EXPECT_EQ(s.v(&s.mother(), alt::Mother::x), 100.5);
  EXPECT_EQ(s.mother().exact_x, 101) << "placed at the chest's x rounded half up";
  EXPECT_EQ(s.v(&s.mother(), alt::Mother::invincible), -500);
  EXPECT_EQ(s.v(&s.mother(), alt::Mother::cutscene), 1);
  EXPECT_EQ(s.level.global(global_value::hit_stop_timer), 12);
  EXPECT_EQ(s.quads() - quads, 10);
  EXPECT_EQ(inventory.get2(4, 3).as_number(), 3);
  EXPECT_EQ(s.sounds_of(30), 1);
  auto icons = s.where(type_id::HudPiece, ChestStage::icon);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_FALSE(icons[0]->is_visible());
  EXPECT_TRUE(sprite_of(*icons[0]).animation_is("Component3"));
  std::vector<double> ray_directions;
  for (FrameObject* e : s.level.all(type_id::Effects)) {
    if (value(*e, alt::Effects::type) == effect_kind::streak) ray_directions.push_back(value(*e, alt::Effects::movedir));
  }
  // Six rays, 60 degrees apart from 30 on: 30 + 60 x 5 = 330. Comparing whole vectors checks their
  // number and order too.
  EXPECT_EQ(ray_directions, (std::vector<double>{30, 90, 150, 210, 270, 330}));
}

TEST(Chests, OtherLootNeitherCountsNorShowsAComponent) {
  ChestStage s;
  Sprite* chest = s.chest();
  s.v(chest, loot_class) = 4;
  Array& inventory = *s.level.f.first_data<Array>(type_id::InventoryTable);
  const double before = inventory.get2(4, 3).as_number();
  s.press_down();
  s.pass();
  EXPECT_EQ(chest->get_frame(), 7) << "its own open frame from the opening pass";
  EXPECT_EQ(inventory.get2(4, 3).as_number(), before);
  EXPECT_TRUE(s.where(type_id::HudPiece, ChestStage::icon).empty());
  // A component's picture would appear one pass after the opening, so the extra passes give it
  // ample time to show up wrongly.
  for (int i = 0; i < 10; ++i) s.pass();
  EXPECT_TRUE(s.where(type_id::MenuElement, ChestStage::popup).empty());
  EXPECT_TRUE(s.tavik().animation_is("Stills"));
}

// The reward: the icon shows and the picture pops up in the next pass, the jingle plays once as
// the protagonist holds the item up, and at 150 ticks the loot is tallied, the icon bursts and the
// protagonist is free.
TEST(Chests, TheRewardRunsItsCourseAndReleasesTheProtagonist) {
  ChestStage s;
  // Starting from 0 makes the 2 read at the end exactly what this chest's tally added.
  s.level.story().set_double_if_absent("wood_loot", 0);
  Sprite* chest = s.chest();
  s.press_down();
  s.pass();
  s.v(&s.level.first(type_id::ControlState), alt::ControlState::hold_vertical) = 0;
  s.pass();
  auto icons = s.where(type_id::HudPiece, ChestStage::icon);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_TRUE(icons[0]->is_visible());
  auto popups = s.where(type_id::MenuElement, ChestStage::popup);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(s.level.value(*popups[0], alt::MenuElement::text_id), 3595) << "item 3's picture";
  EXPECT_TRUE(s.tavik().animation_is("Item"));
  // Kept from before the pass, as the icon is moved in place; y grows downwards, so rising means a
  // smaller value.
  const double icon_y = icons[0]->exact_y;
  s.pass();
  EXPECT_LT(icons[0]->exact_y, icon_y) << "rising";
  EXPECT_GE(s.level.value(*popups[0], alt::MenuElement::offset_x), 64) << "kept inside the view";
  EXPECT_GE(s.level.value(*popups[0], alt::MenuElement::offset_y), 96);

  int jingles = 0;
  for (int i = 0; i < 4; ++i) {
    // The four passes see frames 5, 5, 4, 5. The 4 ends the first run, so the last 5 starts a
    // second one and the jingle count, which covers all passes so far, reaches 2.
    s.tavik().force_frame(i == 2 ? 4 : 5);
    s.pass();
    jingles = s.sounds_of(48);
  }
  EXPECT_EQ(jingles, 2) << "once per run of frame 5";
  // Checked before the timer runs out, so that the release below is known to come from the end of
  // the reward.
  EXPECT_TRUE(s.held());
  while (s.v(chest, reward_timer) > 0) s.pass();
  EXPECT_FALSE(s.held());
  EXPECT_EQ(s.v(&s.mother(), alt::Mother::cutscene), 0);
  EXPECT_EQ(s.level.story().get_number("wood_loot"), 2);
  EXPECT_TRUE(s.where(type_id::HudPiece, ChestStage::icon).empty());
  EXPECT_EQ(s.level.value(*popups[0], alt::MenuElement::advance), 1) << "asked to close";
}

// With an item message announced, the end shows its box instead and holds the protagonist while
// any box is open (value 12 above 0: the message's own, or another), releasing it in the first
// pass after the last has gone.
TEST(Chests, AnItemMessageHoldsTheProtagonistUntilEveryBoxHasGone) {
  ChestStage s;
  Sprite* chest = s.chest();
  s.press_down();
  s.pass();
  // The fields are the text id and the x and y offsets of the box from the protagonist.
  s.level.scene().set_string_if_absent("item_message", "77,10,-20");
  // Half a tick short of the 150 that end the reward, so the next pass crosses the mark without
  // playing the rest.
  s.v(chest, reward_timer) = 149.5;
  s.pass();
  auto boxes = s.where(type_id::MenuElement, ChestStage::message);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(s.level.value(*boxes[0], alt::MenuElement::text_id), 77);
  EXPECT_EQ(boxes[0]->exact_x, trunc_i32(s.mother().exact_x + 10));
  EXPECT_EQ(boxes[0]->exact_y, trunc_i32(s.mother().exact_y - 20));
  EXPECT_EQ(s.level.scene().get_string("item_message"), "");
  // Unlike the plain ending, which sets this to 1, a message leaves the picture without a request
  // to close.
  EXPECT_EQ(s.level.value(*s.where(type_id::MenuElement, ChestStage::popup)[0], alt::MenuElement::advance), 0);
  EXPECT_TRUE(s.tavik().animation_is("Stills"));
  Sprite* other = s.level.place(type_id::MenuElement, 0, 0, level_layer::text);
  s.level.value(*other, alt::MenuElement::element_id) = 5;
  s.pass();
  EXPECT_TRUE(s.held());
  // The message's box and the other one are both open, yet the value is 1: it says whether a box
  // is open, not how many.
  EXPECT_EQ(s.level.global(global_value::scratch_counter), 1) << "a box is still open";
  boxes[0]->destroy();
  // destroy() alone may leave the box listed; flushing takes it out before the next pass looks for
  // open boxes.
  s.level.f.flush_destroyed();
  s.pass();
  EXPECT_TRUE(s.held()) << "the other box still holds it";
  other->destroy();
  s.level.f.flush_destroyed();
  s.pass();
  EXPECT_FALSE(s.held());
  EXPECT_FALSE(s.level.scene().has("item_message"));
}

}  // namespace
