/*
 * Drives the room's event group pass by pass on a small stage and checks what each pass leaves
 * behind in scene keys, story flags and objects. The scene keys "nmstart", "nmset", "enter" and
 * "choice" mark how far the dream has come, so several tests write a key first to begin in the
 * middle of it. Passes are counted exactly, because the drop, the release and the room change are
 * each expected on a given pass. The last two tests run a full level fixture instead: one for the
 * end scene that raises "choice", one for the demo room entered through its door.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/testing/area_enemy_stage.h"
#include "game/areas/home/home.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "tools/content/scene_file_writer.h"

namespace home_room_nightmare_test {

namespace M = alt::Mother;
namespace T = alt::Tavik;

// Room "22+" on its own: the room's group every pass, the protagonist in it, the view healthy.
struct NightmareRoom : area_test::EnemyStage {
  NightmareRoom() : EnemyStage("sh_finale", home_room_22_events) {
    anchor = place(type_id::ViewAnchor, 0, 0);
    // A health of 0 keeps the dream from being set up, so the fixture starts from a living view
    // and a test that wants the other case overrides it.
    value(*anchor, alt::ViewAnchor::health) = 100;
    place(type_id::Scroll, 0, 0);
    location = place(type_id::LocationObject, 0, 0, 10);
    global(global_value::view_width) = 1280;
    // The drop's expected offsets are counted from this height: the image starts at -720.
    global(global_value::view_height) = 720;
    set_flag(level_flag::function_groups_active, true);
    tavik = &first(type_id::Tavik);
    // 1900 lies between the choice limits 1816 and 2100, so a test that leaves the protagonist
    // here takes no choice by position.
    mother->set_position(1900, 600);
  }
  double offy() { return value(*tavik, T::offy); }
  double key(const char* k) { return scene().get_number(k); }
  // Works for a missing and a present key alike: the first call creates it, the second replaces a
  // value the first one left alone.
  void set_key(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  FrameObject* anchor = nullptr;
  FrameObject* location = nullptr;
  FrameObject* tavik = nullptr;
};

TEST(NightmareRoom, TheSetUpRunsOnceOnAHealthyStartedRoom) {
  // The first row meets both conditions and each of the others breaks exactly one, so a failing
  // row points at the condition that was ignored.
  for (const auto& [started, health, runs] : {std::tuple{1.0, 100.0, true}, std::tuple{0.0, 100.0, false},
                                             std::tuple{1.0, 0.0, false}}) {
    NightmareRoom r;
    r.global(global_value::level_started) = started;
    r.value(*r.anchor, alt::ViewAnchor::health) = health;
    r.pass();
    EXPECT_EQ(r.flag(level_flag::dream_effects), runs);
    EXPECT_EQ(r.scene().has("nmstart"), runs);
    EXPECT_EQ(r.effects_of(effect_kind::dream_backing), runs ? 1 : 0);
    if (!runs) continue;
    EXPECT_EQ(r.key("nmstart"), 0);
    EXPECT_EQ(r.offy(), -720 + 20) << "set up, then the first pass of the drop";
    // The set-up itself moves the protagonist from 1900 to 488 and holds him there through stop.
    EXPECT_EQ(r.value(*r.mother, M::x), 488);
    EXPECT_EQ(r.value(*r.mother, M::stop), 1);
    // "nmstart" exists by now; a set-up that ignored it would make a second backing effect.
    r.pass();
    EXPECT_EQ(r.effects_of(effect_kind::dream_backing), 1) << "not set up again";
  }
  NightmareRoom after;
  after.set_key("anus", 0);
  after.pass();
  EXPECT_FALSE(after.flag(level_flag::dream_effects)) << "the dream was played";
}

// The drop: the first stage starts as the image passes the bed, the landing shakes the view, and
// the protagonist is free 100 ticks later.
TEST(NightmareRoom, TheDropStartsTheDreamAndLandsInTheBed) {
  NightmareRoom r;
  r.story().set_double_if_absent("subtractive_goal", -1);
  r.pass();
  // The loop below sees the first stage start when "nmset" leaves 0, so the key gets a known 0
  // after the set-up pass.
  r.set_key("nmset", 0);
  // Starts at 1 because the set-up pass has already moved the image to -700; 29 passes give -720 +
  // 29 * 20 = -140.
  int passes = 1;
  while (r.key("nmset") == 0 && passes < 100) {
    r.pass();
    ++passes;
  }
  EXPECT_EQ(passes, 29) << "the image rises 20 a pass from -720 and passes -140 on the 29th";
  EXPECT_EQ(r.story().get_number("subtractive_goal"), 15);
  // The counter runs on from the first loop, so both together are capped at 100 passes and a drop
  // that never lands fails instead of hanging.
  while (r.key("enter") < 500 && passes < 100) {
    r.pass();
    ++passes;
  }
  EXPECT_EQ(r.offy(), 36);
  EXPECT_EQ(static_cast<Sprite*>(r.tavik)->get_animation_name(), "Bed");
  // Still held after 99 passes and free after one more: the two checks pin the release to the
  // exact pass.
  r.pass(99);
  EXPECT_TRUE(r.scene().has("enter"));
  r.pass();
  EXPECT_FALSE(r.scene().has("enter"));
  EXPECT_EQ(r.value(*r.mother, M::stop), 0);
}

TEST(NightmareRoom, HarriksScoreLosesAPointPerDoubt) {
  NightmareRoom r;
  r.story().set_double_if_absent("stay_safe", 1);
  r.story().set_double_if_absent("glad_for_harrik", 1.7);
  r.story().set_double_if_absent("towercell_question", 2);
  r.pass();
  EXPECT_EQ(r.story().get_number("harrik_score"), 1);
  // These flags gave 1 above, so a 3 that survives the next pass shows that the score was not
  // worked out again.
  r.story().set_double("harrik_score", 3);
  r.pass();
  EXPECT_EQ(r.story().get_number("harrik_score"), 3) << "only when absent";
}

// The choice: left of 1816 or right of 2100 is kept once; between, none is taken; a second later
// the room changes to the descent.
TEST(NightmareRoom, TheChoiceIsKeptAndLeadsToTheDescent) {
  struct Case {
    // The expected "dunmo_choice"; 0 stands for no choice, and then the story key must not exist
    // at all.
    double x, choice;
  };
  for (const Case& c : {Case{1700, -1}, Case{2200, 1}, Case{1900, 0}}) {
    NightmareRoom r;
    // With "nmstart" present the set-up is skipped, which would otherwise move the protagonist to
    // 488 and spoil the position under test.
    r.set_key("nmstart", 1);
    r.mother->set_position(c.x, 600);
    r.set_key("choice", 0);
    r.pass();
    EXPECT_EQ(r.story().has("dunmo_choice"), c.choice != 0) << c.x;
    if (c.choice == 0) {
      EXPECT_EQ(r.key("choice"), 0) << "the scene's value stays";
      continue;
    }
    EXPECT_EQ(r.story().get_number("dunmo_choice"), c.choice);
    EXPECT_EQ(r.key("nopause"), 150);
    // The pass that took the choice counts too: 1 + 58 = 59 passes without the request, and the
    // next one is the 60th.
    r.pass(58);
    EXPECT_NE(r.text(*r.location, alt::LocationObject::room_change_request), "99,descent,10+,1,1,1") << c.x;
    r.pass();
    EXPECT_EQ(r.text(*r.location, alt::LocationObject::room_change_request), "99,descent,10+,1,1,1") << "on the 60th pass";
    // Leaving the room empties the scene's variables, including "nmstart" and "nopause", so
    // nothing of the dream is carried into the descent.
    EXPECT_EQ(r.scene().size(), 0u);
  }
}

TEST(NightmareRoom, TheScenesTextKeysShowDunmosLines) {
  NightmareRoom r;
  r.set_key("nmstart", 1);
  r.story().set_double_if_absent("dunmo_love", 2);
  r.story().set_double_if_absent("dunmo_week", 2);
  for (const char* k : {"lovetext", "weektext", "windy"}) r.set_key(k, 0);
  r.pass();
  std::vector<double> shown;
  // The ids of all menu elements are gathered and compared as a whole, so an extra text fails the
  // test as surely as a missing one.
  for (FrameObject* m : r.all(type_id::MenuElement)) shown.push_back(r.value(*m, alt::MenuElement::text_id));
  EXPECT_EQ(shown, std::vector<double>{3472}) << "no week text while dunmo_week is not 0";
  EXPECT_EQ(r.text(*r.anchor, alt::ViewAnchor::song_request), "10,wind,0,1");
  EXPECT_FALSE(r.scene().has("lovetext"));
}

}  // namespace

namespace home_room_nightmare_test {

// The dream's placeholder end scene hands the choice over through the engine.
TEST(NightmareRoom, TheEndSceneAsksForTheChoice) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene end = cutscene_test::placeholder_named("nightmare1");
  // An ASSERT, since running some other scene would make the check on "choice" meaningless.
  ASSERT_EQ(end.name, "nightmare1");
  cutscene_test::start(level, placeholder_scene_file(end), cutscene_test::scene_name());
  cutscene_test::run(level, 240);
  EXPECT_TRUE(level.scene().has("choice"));
}

// The demo's room "22+", entered through its door with its pieces where the game shows them: the
// dream is switched on and set up (its backdrop and main spots) in the first passes after the
// room starts, and the protagonist stands on the dream's floor, before the drop into the bed and
// once it is free again.
TEST(NightmareRoom, TheDemoRoomSetsTheDreamUp) {
  level_test::LevelFixture level(level_test::LevelStart::game, {.centred_pictures = true});
  area_test::enter_demo_room(level, "22,house,22+,1,0", 8);
  EXPECT_EQ(level.text(level.first(type_id::LocationObject), alt::LocationObject::room), "22+");
  EXPECT_EQ(level.scene().get_number("sh_finale"), 1);
  EXPECT_TRUE(level.flag(level_flag::dream_effects));
  EXPECT_EQ(level.scene().get_number("nmstart"), 1);
  EXPECT_EQ(level.all(type_id::NightmareBackdrop).size(), 1u);
  EXPECT_EQ(level.all(type_id::NightmareSpot).size(), 2u);
  constexpr double kDreamFloor = 1376;
  FrameObject& mother = level.first(type_id::Mother);
  // Gives the protagonist time to come down from the door before his height is compared with the
  // floor.
  level.run(60);
  EXPECT_EQ(mother.exact_y, kDreamFloor) << "landed from the door, not fallen through";
  int passes = 0;
  while (level.scene().get_number("enter") < 500 && passes < 1000) {
    level.step();
    ++passes;
  }
  EXPECT_EQ(static_cast<Sprite&>(level.first(type_id::Tavik)).get_animation_name(), "Bed") << "dropped into the bed";
  // Shares the cap of 1000 steps with the loop above; the check after it tells a real release from
  // a loop that merely ran out.
  while (level.scene().has("enter") && passes < 1000) {
    level.step();
    ++passes;
  }
  EXPECT_FALSE(level.scene().has("enter")) << "free after the drop";
  // Once he is free he could fall again, so the floor is checked a second time after 60 more
  // steps.
  level.run(60);
  EXPECT_EQ(mother.exact_y, kDreamFloor);
}

}  // namespace
