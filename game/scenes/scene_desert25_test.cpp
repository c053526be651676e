#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/alterable_names/bosses.h"
#include "game/objects/move_states.h"
#include "game/scenes/desert_scene_parts.h"
#include "game/scenes/scenes_test_support.h"
#include "runtime/platform/game_manager.h"

namespace scene_desert25_test {

using scenes_test::driver;
using scenes_test::place_actor;
using scenes_test::SceneStage;
using scenes_test::texts;

FrameObject& box(SceneStage& s) { return s.level.first(type_id::Mother); }
FrameObject& camera(SceneStage& s) { return s.level.first(type_id::Scroll); }
double step(SceneStage& s) { return s.level.value(s.anchor(), alt::ViewAnchor::scene_step); }

int count_kind(SceneStage& s, int kind) {
  int n = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) n += !e->is_destroyed() && s.level.value(*e, alt::Effects::type) == kind;
  return n;
}

// Scene 1 with the actors the room places: the kicker on the N_Chrome, the kicked, the poser
// beside an N_Grask.
struct KickStage : SceneStage {
  KickStage() : SceneStage("desert", "25+", 1) {
    count_passes = true;
    place_actor(level, type_id::N_Chrome, 2000, 600, 1);
    place_actor(level, type_id::N_Soldier, 2100, 600, 2);
    place_actor(level, type_id::N_Grask, 1700, 600, 3);
    level.place(type_id::N_Grask, 1600, 600);
    level.commit();
    clock() = 1;
  }
};

TEST(DesertTwentyFive, SceneOneKicksAndGoesToRoom17) {
  KickStage s;
  s.update();
  EXPECT_EQ(s.level.text(*driver(s.level, 1), alt::Demo::animation), "Sit");
  EXPECT_EQ(s.level.text(s.anchor(), alt::ViewAnchor::newsong), "chrome,4,1");
  const double x = camera(s).exact_x;
  s.update_until([&] { return s.clock() >= 726; });
  EXPECT_NEAR(x - camera(s).exact_x, 62.5 * 470 / 60 + 25 * 15 / 60.0, 3);
  EXPECT_EQ(texts(s.level), (std::vector<double>{345, 355, 357}));
  FrameObject& d1 = *driver(s.level, 1);
  FrameObject& d2 = *driver(s.level, 2);
  EXPECT_EQ(s.level.text(d1, alt::Demo::animation), "Walk");
  s.level.value(d1, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(s.level.text(d1, alt::Demo::animation), "Kick");
  // The kick lands on the N_Chrome's frame 5, only on a driver 2 standing still.
  Sprite& chrome = static_cast<Sprite&>(s.level.first(type_id::N_Chrome));
  chrome.set_animation("Kick");
  chrome.force_frame(5);
  s.level.value(d2, alt::Demo::speedx) = 10;
  s.update();
  EXPECT_NE(s.level.text(d2, alt::Demo::animation), "Kicked");
  s.level.value(d2, alt::Demo::speedx) = 0;
  s.update();
  EXPECT_EQ(s.level.text(d2, alt::Demo::animation), "Kicked");
  EXPECT_EQ(s.level.value(d2, alt::Demo::speedx), 1000);
  int smoke = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) smoke += static_cast<Sprite*>(e)->animation_is("Smoke 2");
  EXPECT_EQ(smoke, 4);
  const double y = d2.exact_y;
  s.update();
  EXPECT_GT(d2.exact_y, y) << "the kicked driver falls as it flies";
  s.update_until([&] { return s.clock() >= 1010; });
  EXPECT_EQ(s.level.all(type_id::WaterSprite).size(), 2u);
  EXPECT_EQ(s.level.text(*driver(s.level, 3), alt::Demo::animation), "Cocky");
  EXPECT_EQ(s.level.value(d2, alt::Demo::destroy), 1);
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 600);
  EXPECT_EQ(texts(s.level).back(), 358);
  EXPECT_EQ(s.request(), "99,desert,17+,1,1");
  EXPECT_EQ(s.clock(), 0);
}

TEST(DesertTwentyFive, SceneOneStartedElsewhereThanTickOneDoesNotSit) {
  KickStage s;
  s.clock() = 2;
  s.update();
  EXPECT_NE(s.level.text(*driver(s.level, 1), alt::Demo::animation), "Sit");
  EXPECT_EQ(s.level.text(s.anchor(), alt::ViewAnchor::newsong).find("chrome"), std::string::npos);
}

// Scene 2 with the party the room places.
struct DepartureStage : SceneStage {
  DepartureStage() : SceneStage("desert", "25+", 2) {
    count_passes = true;
    for (double id : {8.0, 10.0, 12.0, 14.0, 15.0}) place_actor(level, type_id::N_Soldier, 1200 + 10 * id, 600, id);
    place_actor(level, type_id::N_Black, 1300, 600, 13);
    level.place(type_id::N_Chrome, 1320, 600);
    level.scene().set_double_if_absent("basefx_vol", 1);
    level.scene().set_double_if_absent("skippo2", 7);
    level.commit();
  }
  int soldiers() {
    int n = 0;
    for (FrameObject* d : level.all(type_id::Demo)) n += level.value(*d, alt::Demo::id) >= 50;
    return n;
  }
};

// The rotor's volume eases to its target a sixth of the way an update; the helicopter is up
// while the scene runs.
TEST(DesertTwentyFive, SceneTwoRaisesTheHelicopter) {
  DepartureStage s;
  s.update();
  EXPECT_TRUE(s.level.flag(level_flag::helicopter_boss));
  EXPECT_EQ(s.level.scene().get_number("heli_volume1"), -50);
  s.update_until([&] { return s.clock() >= 241; });
  const double before = s.level.scene().get_number("heli_volume1");
  s.update();
  EXPECT_NEAR(s.level.scene().get_number("heli_volume1"), before + (-9 - before) / 6, 1e-9);
  ASSERT_NE(driver(s.level, 1), nullptr);
  EXPECT_EQ(s.level.all(type_id::N_Pimbrel).size(), 1u);
}

// Scenes 2, 3 and 4 run on: scene 3 starts in the update scene 2 ends, scene 4 in the next; the
// flight then asks for house 5+. Driver 14 never stands still here: the clock, a tick an update,
// comes to 750 on its own, and the blast comes there.
TEST(DesertTwentyFive, ScenesTwoThreeAndFourChainToHouseFive) {
  DepartureStage s;
  s.update_until([&] { return step(s) != 2; }, 3400);
  ASSERT_EQ(step(s), 3);
  EXPECT_FALSE(s.level.flag(level_flag::helicopter_boss));
  EXPECT_EQ(s.level.scene().get_number("skippo2"), 1);
  EXPECT_FALSE(s.level.scene().has("heli_volume1"));
  EXPECT_EQ(s.clock(), 2) << "scene 3 started in the same update";
  const double vh = s.level.global(global_value::view_height);
  EXPECT_EQ(camera(s).exact_x, 3040);
  EXPECT_NEAR(camera(s).exact_y, 2 * vh, 2) << "placed, then one update of the descent";
  s.level.commit();
  EXPECT_EQ(s.soldiers(), 18);
  EXPECT_EQ(s.level.value(*driver(s.level, 12), alt::Demo::destroy), 0);
  EXPECT_EQ(s.level.value(*driver(s.level, 8), alt::Demo::destroy), 1);
  s.update_until([&] { return step(s) != 3; }, 1300);
  ASSERT_EQ(step(s), 4);
  s.update();
  s.level.commit();
  ASSERT_NE(driver(s.level, 16), nullptr);
  FrameObject& d14 = *driver(s.level, 14);
  s.update_until([&] { return s.clock() >= 740; });
  s.level.value(d14, alt::Demo::stopped) = 0;
  s.update_until([&] { return s.clock() >= 751; });
  EXPECT_EQ(s.level.value(box(s), alt::Mother::speed2), -1200);
  EXPECT_EQ(s.level.text(*driver(s.level, 13), alt::Demo::animation), "Flip");
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 600);
  EXPECT_EQ(s.request(), "99,house,5+,1,0");
  EXPECT_EQ(step(s), 0);
  for (FrameObject* d : s.level.all(type_id::Demo)) EXPECT_EQ(s.level.value(*d, alt::Demo::destroy), 1);
}

// A skip in scene 2 hands over to scene 3 at once, with the helicopter gone.
TEST(DesertTwentyFive, SceneTwoSkipHandsOver) {
  DepartureStage s;
  s.update();
  s.update();
  s.add_skip_prompt();
  s.skip();
  EXPECT_EQ(step(s), 3);
  EXPECT_FALSE(s.level.flag(level_flag::helicopter_boss));
  EXPECT_EQ(count_kind(s, effect_kind::view_overlay), 1);
  for (FrameObject* p : s.level.all(type_id::BossPart)) EXPECT_TRUE(p->is_destroyed());
  EXPECT_EQ(s.level.scene().get_number("skippo2"), 1);
}

// Scene 3's skip takes effect only past tick 5, and makes an overlay only where there is none.
TEST(DesertTwentyFive, SceneThreeSkip) {
  for (bool overlay : {false, true}) {
    SceneStage s("desert", "25+", 3);
    s.count_passes = true;
    if (overlay) {
      Sprite* black = s.level.place(type_id::Effects, 0, 0, level_layer::hud);
      s.level.value(*black, alt::Effects::type) = effect_kind::view_overlay;
    }
    s.update();
    s.add_skip_prompt();
    s.skip();
    EXPECT_EQ(step(s), 3) << "not before tick 5";
    s.update_until([&] { return s.clock() > 6; });
    s.set_skip_state(1);
    s.update();
    EXPECT_EQ(step(s), 4);
    s.level.commit();
    EXPECT_EQ(count_kind(s, effect_kind::view_overlay), 1);
  }
}

// While text 406 is the last text shown, a beam is made (and a sound played) on every update.
TEST(DesertTwentyFive, SceneThreeBeams) {
  SceneStage s("desert", "25+", 3);
  s.count_passes = true;
  s.update();
  s.level.global(global_value::last_text_id) = 406;
  s.update();
  s.update();
  s.level.global(global_value::last_text_id) = 0;
  s.update();
  EXPECT_EQ(count_kind(s, scene_kind::capture_beam), 2);
}

// Scene 4's blast comes at the clock standing exactly at 750, as driver 14's stop brings it there,
// and once; a clock that runs past 750 on its own brings none, and the scene still ends.
TEST(DesertTwentyFive, SceneFourBlastsOnlyAtTickSevenFiftyExactly) {
  for (const bool stands : {true, false}) {
    SCOPED_TRACE(stands ? "driver 14 stands" : "the clock runs past");
    SceneStage s("desert", "25+", 4);
    s.count_passes = true;
    place_actor(s.level, type_id::N_Pimbrel, 5624, 2048, 1);
    place_actor(s.level, type_id::N_Soldier, 5464, 2048, 14);
    s.level.commit();
    s.update();
    s.clock() = stands ? 700 : 700.5;
    s.level.value(*driver(s.level, 14), alt::Demo::stopped) = stands ? 1 : 0;
    s.update_until([&] { return s.clock() >= 760; }, 100);
    EXPECT_EQ(s.level.value(box(s), alt::Mother::speed2), stands ? -1200 : 0);
    EXPECT_EQ(s.level.text(*driver(s.level, 1), alt::Demo::animation) == "Tired", stands);
    EXPECT_EQ(s.level.all(type_id::Randoms).size(), stands ? 1u : 0u);
    if (stands) {
      s.clock() = 750;  // held there a further update
      s.update();
      EXPECT_EQ(s.level.all(type_id::Randoms).size(), 1u);
    }
    s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 600);
    EXPECT_EQ(s.request(), "99,house,5+,1,0");
  }
}

// Scene 4's pan runs in unscaled time; with the game stopped it stands instead of dividing by 0.
TEST(DesertTwentyFive, SceneFourPanAtTimeScaleZero) {
  SceneStage s("desert", "25+", 4);
  s.count_passes = true;
  s.update();
  s.clock() = 800;
  game_manager().time_scale = 0;
  const double x = camera(s).exact_x;
  s.update();
  game_manager().time_scale = 1;
  EXPECT_EQ(camera(s).exact_x, x);
}

}  // namespace
