/*
 * Checks the demo's intro and ending, the errands of actor 447 and the text test room by placing a
 * few objects, setting keys and globals, and running the event functions directly. Place supplies
 * the objects the tests share, and the derived fixtures add what their room needs. Progress is
 * kept in the story and scene tables, so repeated calls on one fixture act as successive updates.
 * Created objects are read through created(), while the tests commit before listing objects with
 * all().
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "game/areas/home/home.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/text_holder.h"

namespace demo_and_errands_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The fixture comes first because the other members are placed through it. Both group flags are
// switched on here, so each test only has to choose its area and room and set the keys it is
// about.
struct Place {
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  FrameObject* mother = level.place(type_id::Mother, 300, 400);
  FrameObject* tavik = level.place(type_id::Tavik, 300, 400);
  explicit Place(const std::string& area, const std::string& room) {
    level.text(*location, alt::LocationObject::area) = area;
    level.text(*location, alt::LocationObject::room) = room;
    level.set_flag(level_flag::function_groups_active, true);
    level.set_flag(level_flag::spawn_groups_active, true);
  }
};

// --- the demo ---

TEST(DemoMode, PromptsFollowThePadFamily) {
  // Kind 1 turns "xb" and "kb" into "ps", and kind 0 turns "ps" and "kb" into "xb". The last two
  // rows guard the untouched cases: an animation outside the swap table, and a kind that has no
  // swaps.
  const struct {
    double kind;
    const char* before;
    const char* after;
  } cases[] = {{1, "xb", "ps"}, {1, "kb", "ps"}, {0, "ps", "xb"}, {0, "kb", "xb"}, {1, "switch", "switch"}, {2, "kb", "kb"}};
  for (const auto& c : cases) {
    Place p("house", "29+");
    Sprite* prompt = p.level.place(type_id::ButtonPrompt, 0, 0, 8);
    prompt->set_animation(c.before);
    p.level.global(global_value::pad_prompt_kind) = c.kind;
    p.level.call(sync_demo_button_prompts);
    EXPECT_EQ(prompt->get_animation_name(), c.after) << c.kind << c.before;
  }
}

// The start saves height 400 in "startdemo2" and lifts the protagonist to -16; the steps then have
// to bring her back to exactly 400, show text 3922 and end with the clock at 9000.
TEST(DemoMode, TheIntroDropsLandsShowsItsTextAndFreesThePlayerOnce) {
  Place p("house", "29+");
  p.level.global(global_value::demo_mode) = 1;
  p.level.global(global_value::level_started) = 0;
  Hashtable& story = p.level.story();
  story.set_double_if_absent("startdemotext", 3922);
  FrameObject& mother = *p.mother;
  // The intro saves this value and not the object's position, so placing the object at 400 is not
  // enough.
  p.level.value(mother, alt::Mother::y) = 400;
  p.level.call(run_world_events);
  EXPECT_EQ(story.get_number("startdemo2"), 400);
  EXPECT_EQ(p.level.value(mother, alt::Mother::y), -16);
  EXPECT_EQ(p.level.value(mother, alt::Mother::cutscene), 1);
  p.level.global(global_value::level_started) = 1;

  int updates = 0;
  bool landed = false;
  // The limit of 600 updates turns a stuck clock into a failed test instead of an endless loop.
  // The landing sets the clock to exactly 150 and no later step fires at that number, so it can be
  // seen between two updates.
  while (story.get_number("startdemo") < 9000 && updates < 600) {
    p.level.call(run_world_events);
    landed = landed || story.get_number("startdemo") == 150;
    ++updates;
  }
  EXPECT_TRUE(landed);
  EXPECT_EQ(mother.exact_y, 400);
  EXPECT_EQ(p.level.value(mother, alt::Mother::cutscene), 0);
  bool intro_text = false;
  for (Sprite* box : p.level.created(type_id::MenuElement)) intro_text |= p.level.value(*box, alt::MenuElement::text_id) == 3922;
  EXPECT_TRUE(intro_text);
  EXPECT_EQ(p.level.scene().get_number("newpause"), pause_page::demo);
  EXPECT_EQ(p.level.created(type_id::Randoms).size(), 1u);  // the landing's dust

  // A later room does not start the intro again.
  p.level.global(global_value::level_started) = 0;
  // This is a level start again, but "startdemo" is still in the story, and its presence is what
  // blocks a second intro.
  p.level.call(run_world_events);
  EXPECT_EQ(story.get_number("startdemo"), 9000);
}

// 160 lies between the landing at 150 and the pose at 200, so no step can move the clock. A box
// with an element_id above 0 cancels the ticks just added, and 160 remains.
TEST(DemoMode, AnOpenTextBoxHoldsTheIntroClock) {
  Place p("house", "29+");
  p.level.story().set_double_if_absent("startdemo", 160);  // landed, before the pose
  Sprite* box = p.level.place(type_id::MenuElement, 0, 0, 7);
  p.level.value(*box, alt::MenuElement::element_id) = 3;
  p.level.call(run_world_events);
  EXPECT_EQ(p.level.story().get_number("startdemo"), 160);
}

TEST(DemoMode, TheEndingCoversTheScreenThenReturnsToTheTitle) {
  Place p("house", "2+");
  p.level.global(global_value::level_started) = 1;
  p.level.scene().set_double_if_absent("enddemo", 0);
  p.level.call(run_world_events);
  EXPECT_EQ(p.level.created(type_id::Effects).size(), 1u);
  EXPECT_NE(p.level.f.pending_frame_index, 0);
  // The limit is checked before the ticks are added. At one tick per call, the first call sees 0
  // and the 151st sees 150, so these 150 further calls are just enough to reach the restart.
  for (int i = 0; i < 150; ++i) p.level.call(run_world_events);
  EXPECT_EQ(p.level.created(type_id::Effects).size(), 1u);  // the cover once
  EXPECT_EQ(p.level.f.pending_frame_index, 0);
  EXPECT_EQ(p.level.global(global_value::restart_request), 1);
  EXPECT_EQ(p.level.global(global_value::restart_param), 0);
}

// --- actor 447 ---

struct Adrovna : Place {
  // The actor and the trigger zone are tied together by the id 447. The level is left at its
  // start, the moment at which her row is chosen; tests about later updates set `level_started` to
  // 1 themselves.
  FrameObject* her = level.place(type_id::Demo, 500, 600);
  FrameObject* zone = level.place(type_id::TriggerZone, 500, 600, 6);
  Adrovna() : Place("wood", "12+") {
    level.value(*her, alt::Demo::id) = 447;
    level.value(*zone, alt::TriggerZone::actor_id) = 447;
    level.text(*zone, alt::TriggerZone::record) = "5,3950,0,0,Adrovna,447,2";
    level.global(global_value::level_started) = 0;
  }
  std::string row() { return level.text(*zone, alt::TriggerZone::record); }
  double stage() { return level.story().get_number("adrovna"); }
};

// At the start the row's text number changes from 3950 to 1681 and the original row is kept under
// "adrovnaaa". The talk puts that row back, so losing the saved copy would leave her with the
// wrong text.
TEST(AdrovnaErrands, HerRowFollowsTheStoryAndTheFirstTalkGivesTheItem) {
  Adrovna a;
  a.level.call(run_room_events);
  EXPECT_EQ(a.row(), "5,1681,0,0,Adrovna,447,2");
  EXPECT_EQ(a.level.scene().get_string("adrovnaaa"), "5,3950,0,0,Adrovna,447,2");
  a.level.global(global_value::level_started) = 1;
  Sprite* talk = a.level.place(type_id::MenuElement, 0, 0, 7);
  // A text box with her id as speaker is what the room takes for a talk with her.
  a.level.value(*talk, alt::MenuElement::speaker) = 447;
  a.level.call(run_room_events);
  EXPECT_EQ(a.row(), "5,3950,0,0,Adrovna,447,2");  // her own row back
  EXPECT_EQ(a.stage(), 2);                         // talked to, then given the first item
  EXPECT_EQ(a.level.text(a.level.first(type_id::ControlState), alt::ControlState::notice_request), "5,16,0,0");
  EXPECT_EQ(a.level.story().get_string("map_pastry"), "42,49,0");
}

// A `box` of 0 means that no text box may open. Saying yes at stage 3 leads to 4 and text 3965,
// yes at stage 4 leads to 6 and text 3968, and a refusal at stage 3 leads to 11.
TEST(AdrovnaErrands, AnswersMoveTheStageAndOpenOneBoxEach) {
  const struct {
    double stage, question, answer, after, box;
  } cases[] = {
      {3, 3963, 0, 11, 0},     // declined, then the notice of a decline
      {3, 3963, 1, 4, 3965},   // yes: the second question's row and its text
      {4, 3966, 1, 6, 3968},   // yes again: waiting, then the second item
  };
  for (const auto& c : cases) {
    Adrovna a;
    a.level.global(global_value::level_started) = 1;
    a.level.story().set_double_if_absent("adrovna", c.stage);
    a.level.global(global_value::last_textbox_id) = c.question;
    a.level.global(global_value::dialogue_choice_result) = c.answer;
    // The answer is given once and the room runs three times, so an answer acted on twice would
    // show up as a second box or a stage moved too far.
    for (int i = 0; i < 3; ++i) a.level.call(run_room_events);
    EXPECT_EQ(a.stage(), c.after) << c.stage << "/" << c.answer;
    const auto boxes = a.level.created(type_id::MenuElement);
    ASSERT_EQ(boxes.size(), c.box == 0 ? 0u : 1u);
    if (c.box != 0) {
      EXPECT_EQ(a.level.value(*boxes[0], alt::MenuElement::text_id), c.box);
      EXPECT_EQ(boxes[0]->exact_x, 420);
      EXPECT_EQ(boxes[0]->exact_y, 380);
    }
  }
}

// The refusal of question 3963 would mean stage 11 later on, but without the "adrovna" key it must
// not even create one. The two story keys set here make her leave, which is recorded in
// "adrovna_done".
TEST(AdrovnaErrands, AnswersBeforeTheFirstTalkChangeNothingAndSheLeavesAtTheEnd) {
  Adrovna a;
  a.level.global(global_value::last_textbox_id) = 3963;
  a.level.global(global_value::dialogue_choice_result) = 0;
  a.level.story().set_double_if_absent("-varrowyn_done", 1);
  a.level.story().set_double_if_absent("-midway", 1);
  a.level.call(run_room_events);
  EXPECT_FALSE(a.level.story().has("adrovna"));
  EXPECT_EQ(a.level.value(*a.her, alt::Demo::destroy), 1);
  EXPECT_TRUE(a.level.story().has("adrovna_done"));
}

// --- room 28 ---

struct TextTest : Place {
  // The table's 2000 entries are the upper limit that the key test runs into.
  TextTest() : Place("house", "28+") {
    Array* texts = level.place(type_id::DialogueTable, 0, 0, 10);
    texts->resize(2000, 5, 1);
  }
  // The key is down for one run of the room only. The updates after its release let the next press
  // of the same key count as a new one, which the doubled presses below depend on.
  void press(int key) {
    level.key_down(key);
    level.call(home_room_28_events);
    level.key_up(key);
    game_manager().keys.update();
    game_manager().keys.update();
  }
  double number() { return level.scene().get_number("testtalk"); }
};

// The number starts at 1 on the first run. "d" and the down arrow together add 110, giving 111,
// and the pairs of "s" and "w" push past each end to show the limits 2000 and 1.
TEST(TextTestRoom, KeysStepTheNumberWithinTheTable) {
  TextTest t;
  t.level.call(home_room_28_events);
  EXPECT_EQ(t.number(), 1);
  t.level.commit();
  EXPECT_EQ(t.level.all(type_id::TextTestHelp).size(), 2u);
  t.press(SDLK_LEFT);
  EXPECT_EQ(t.number(), 1);  // 0, brought back to 1
  t.press(SDLK_d);
  t.press(SDLK_DOWN);
  EXPECT_EQ(t.number(), 111);
  t.press(SDLK_s);
  t.press(SDLK_s);
  EXPECT_EQ(t.number(), 2000);  // the table's size
  t.press(SDLK_w);
  t.press(SDLK_w);
  EXPECT_EQ(t.number(), 1);
  t.level.commit();
  // Of the two help objects only the one with role 1 shows the number, so the other's text is not
  // checked.
  for (FrameObject* help : t.level.all(type_id::TextTestHelp)) {
    if (t.level.value(*help, alt::TextTestHelp::role) == 1) {
      EXPECT_EQ(static_cast<TextHolder*>(help)->text, "Text # = 1");
    }
  }
}

TEST(TextTestRoom, AnOpenBoxRestsTheKeysAndSpaceOpensTheCurrentText) {
  TextTest t;
  t.level.call(home_room_28_events);
  t.press(SDLK_SPACE);
  const auto boxes = t.level.created(type_id::MenuElement);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(t.level.value(*boxes[0], alt::MenuElement::text_id), 1);
  t.level.commit();
  // Marks the new box as open by hand; the press of the right arrow that follows must then leave
  // the number at 1.
  t.level.value(*boxes[0], alt::MenuElement::element_id) = 1;
  t.press(SDLK_RIGHT);
  EXPECT_EQ(t.number(), 1);  // held while the box is open
}

}  // namespace
