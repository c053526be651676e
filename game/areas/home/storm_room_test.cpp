#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area09/area09.h"
#include "game/areas/home/home.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/platform/steam.h"
#include "runtime/platform/steam_api.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"

namespace {

using level_test::LevelFixture;
using level_test::LevelStart;

// Room "19+" of the home village, past its first update, the protagonist at (x, 576).
struct Storm {
  LevelFixture level;
  FrameObject* location;
  FrameObject* mother;
  FrameObject* view;
  explicit Storm(double x, LevelStart start = LevelStart::bare, const char* room = "19+") : level(start) {
    location = one(type_id::LocationObject, 10);
    level.text(*location, alt::LocationObject::area) = "house";
    level.text(*location, alt::LocationObject::room) = room;
    level.global(global_value::level_started) = 1;
    level.set_flag(level_flag::gameplay_group_list, true);
    level.set_flag(level_flag::world, true);
    mother = one(type_id::Mother, 2);
    mother->set_position(x, 576);
    one(type_id::Tavik, 2)->set_position(x, 576);
    view = one(type_id::ViewAnchor, 2);
    one(type_id::Scroll, 2);
    level.f.total_time = 1;
  }
  // The start's own instance, or one placed when it has none.
  FrameObject* one(int type, int layer) {
    for (FrameObject* o : level.all(type)) {
      if (!o->is_destroyed()) return o;
    }
    return level.place(type, 0, 0, layer);
  }
  void pass(int n = 1) {
    for (int i = 0; i < n; ++i) {
      level.f.frame_counter += 1;
      level.call(run_home_room_events);
      level.commit();
    }
  }
  Hashtable& scene() { return level.scene(); }
  void set_key(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  std::string request() { return level.text(*location, alt::LocationObject::room_change_request); }
  std::string ambience() { return level.text(*view, alt::ViewAnchor::song_request); }
  double health() { return level.value(*view, alt::ViewAnchor::health); }
};

TEST(StormRoom, BackdropsScrollInSinglePrecisionAndDarknessFollowsMakedark) {
  Storm s(4000);
  s.level.global(global_value::level_started) = 0;
  s.level.global(global_value::view_height) = 720;
  s.pass();
  s.level.global(global_value::level_started) = 1;
  ASSERT_EQ(s.level.all(type_id::TintOverlay).size(), 2u);
  ASSERT_EQ(s.level.all(type_id::DarkCaveBackdropA).size(), 1u);
  auto* a = static_cast<TiledBackdrop*>(s.level.all(type_id::ElevatorBackdropA).front());
  auto* b = static_cast<TiledBackdrop*>(s.level.all(type_id::ElevatorBackdropB).front());
  s.level.value(*a, alt::ElevatorBackdropA::texture_y) = 0.1;
  s.level.value(*b, alt::ElevatorBackdropA::texture_y) = -33.3;
  struct Case {
    double dark;
    bool present;
    int overlay, cave;
  };
  for (const Case& c : {Case{0, false, 0, 0}, Case{1, true, 76, 255}, Case{0.5, true, 38, 127}}) {
    if (c.present) s.set_key("makedark2", 0);  // holds the level where it is (at or below 0.5)
    if (c.present) s.set_key("makedark", c.dark);
    s.pass();
    for (FrameObject* o : s.level.all(type_id::TintOverlay)) EXPECT_EQ(o->color.a, c.overlay) << c.dark;
    EXPECT_EQ(s.level.all(type_id::DarkCaveBackdropA).front()->color.a, c.cave) << c.dark;
  }
  EXPECT_EQ(a->offset_y, static_cast<float>(0.1) * 0.5f);
}

TEST(StormRoom, DarknessRisesUntilOneAndEasesOnlyDownToHalf) {
  struct Case {
    double start;
    bool easing;
    double after;
  };
  for (const Case& c : {Case{0.999, false, 1}, Case{0.3, true, 0.3}, Case{0.505, true, 0.5}, Case{0.2, false, 0.205}}) {
    Storm s(4000);
    s.set_key("makedark", c.start);
    if (c.easing) s.set_key("makedark2", 0);
    s.pass();
    EXPECT_DOUBLE_EQ(s.scene().get_number("makedark"), c.after) << c.start;
  }
}

TEST(StormRoom, RainKeysRequestTheAmbienceAndHardRainSlantsAndStopsAtOne) {
  Storm s(4000);
  FrameObject* rain = s.level.place(type_id::RainLayerB, 0, 0);
  s.set_key("rainy", 0);
  s.pass();
  EXPECT_EQ(s.ambience(), "10,rain,4,1");
  EXPECT_FALSE(s.scene().has("rainy"));
  s.set_key("rainy", 0);
  s.set_key("rainy2", 0);
  s.pass();
  EXPECT_EQ(s.ambience(), "");
  s.set_key("hardrain", 0.999);
  s.pass();
  EXPECT_EQ(s.scene().get_number("hardrain"), 1);
  EXPECT_EQ(static_cast<TiledBackdrop*>(rain)->texture_angle, 45.0f);
  EXPECT_DOUBLE_EQ(s.level.value(*rain, alt::RainLayerB::offset), -300.0 / 60);
}

TEST(StormRoom, TheApproachSavesACheckpointAndStartsTheFirstScene) {
  Storm s(3800);
  s.pass();
  EXPECT_EQ(s.level.story().get_number("mad_black3"), 1);
  EXPECT_EQ(s.level.value(*s.mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(s.level.value(*s.mother, alt::Mother::move3), 3648);
  EXPECT_EQ(s.level.global(global_value::save_slot), -1);
  s.level.story().set_int("mad_black3", 2);
  s.pass();
  EXPECT_EQ(s.level.story().get_number("mad_black3"), 2);  // once
}

TEST(StormRoom, SecondFightStartsOnceWithItsWallsAndTheFallenBrawlerOpensTheWest) {
  Storm s(3000);
  s.level.story().set_int_if_absent("mad_black3", 1);
  s.set_key("secondfight", 0);
  s.pass(2);
  EXPECT_EQ(s.scene().get_number("secondfight"), 1);
  EXPECT_TRUE(brawler_boss_on(s.level.f));
  EXPECT_EQ(s.level.value(*s.mother, alt::Mother::stayroom), 1);
  ASSERT_EQ(s.level.all(type_id::ObstacleBox).size(), 2u);
  s.set_key("blackbodydead", 0);
  s.pass();
  EXPECT_EQ(s.scene().get_number("blackbodydead"), 1);
  EXPECT_TRUE(s.scene().has("darkening") || s.scene().has("makedark2"));
  FrameObject& scroll = *s.level.all(type_id::Scroll).front();
  EXPECT_EQ(s.level.value(scroll, alt::Scroll::left), 1856);
  EXPECT_EQ(s.level.value(scroll, alt::Scroll::right), 3200);
  s.set_key("wall", 0);
  s.pass();
  int walls = 0;
  for (FrameObject* o : s.level.all(type_id::ObstacleBox)) walls += !o->is_destroyed();
  EXPECT_EQ(walls, 1);
  for (FrameObject* o : s.level.all(type_id::ObstacleBox)) EXPECT_TRUE(o->is_destroyed() || o->exact_x == 3808);
}

TEST(StormRoom, SceneTriggersRunTheBeastTheClosingSceneAndTheWayToRoom20) {
  Storm s(1900);
  s.level.story().set_int_if_absent("mad_black3", 1);
  s.level.value(*s.view, alt::ViewAnchor::health) = 40;
  s.pass();
  EXPECT_EQ(s.level.story().get_number("mad_black3"), 3);  // the second scene
  EXPECT_EQ(s.level.value(*s.mother, alt::Mother::move3), 1800);
  EXPECT_EQ(s.health(), 100);
  s.set_key("itbegins", 0);
  s.pass();
  EXPECT_TRUE(beast_boss_on(s.level.f));
  EXPECT_FALSE(s.scene().has("itbegins"));
  s.level.story().set_int("mad_black3", 4);
  s.pass();
  EXPECT_EQ(s.level.story().get_number("mad_black3"), 5);
  s.set_key("goopey", 0);
  s.set_key("goroom", 0);
  const size_t effects = s.level.all(type_id::Effects).size();
  s.pass();
  EXPECT_EQ(s.level.all(type_id::Effects).size(), effects + 1);  // the particle before the clear
  EXPECT_FALSE(beast_boss_on(s.level.f));
  EXPECT_FALSE(s.scene().has("goopey"));
  EXPECT_EQ(s.request(), "1,house,20+,1,0,1");
}

TEST(StormRoom, HealthIsRefilledByChallengeLevel) {
  // Level 1 never refills; level 2 refills only on the way out.
  for (double challenge : {1.0, 2.0}) {
    Storm s(1900);
    s.level.global(global_value::challenge_level) = challenge;
    s.level.story().set_int_if_absent("mad_black3", 1);
    s.level.value(*s.view, alt::ViewAnchor::health) = 40;
    s.pass();
    s.set_key("itbegins", 0);
    s.pass();
    EXPECT_EQ(s.health(), 40) << challenge;
    s.set_key("goroom", 0);
    s.pass();
    EXPECT_EQ(s.health(), challenge == 2 ? 100 : 40) << challenge;
  }
}

TEST(StormRoom, BossRushSkipsTheBrawlersSceneAndHandsOnAfterTheBeast) {
  Storm s(4000);
  s.level.story().set_int_if_absent("bossrush", 3);
  s.level.story().set_int_if_absent("mad_black3", 3);
  s.level.value(*s.mother, alt::Mother::cutscene) = 1;
  s.set_key("cutscene", 50);
  s.pass();
  EXPECT_EQ(s.scene().get_number("cutscene"), 99999);
  EXPECT_EQ(s.scene().get_number("stoptext"), 1);
  s.set_key("cutscene", 150);
  s.set_key("blackrush", 0);
  s.set_key("skippo2", 0);
  set_beast_boss_on(s.level.f, true);
  s.pass();
  EXPECT_FALSE(beast_boss_on(s.level.f));
  EXPECT_EQ(s.level.story().get_number("bossrush"), 4);
  EXPECT_EQ(s.level.global(global_value::hit_stop_timer), 100);
  EXPECT_FALSE(s.scene().has("cutscene"));
  EXPECT_FALSE(s.scene().has("skippo2"));
  EXPECT_EQ(s.request(), "1,house,50+,1,1,1");
}

// Room "20+": the arrival's scene and achievement, the ally's pose by her score, the way on.
struct Launch : Storm {
  Launch() : Storm(900, LevelStart::bare, "20+") {
    steam_stand_in() = SteamStandIn{};
    steam_stand_in().client_running = true;
    steam_stand_in().app_id = 1;
    init_steam();
    level.place(type_id::Achievements, 0, 0);
  }
  ~Launch() {
    steam_stand_in() = SteamStandIn{};
    init_steam();
  }
};

TEST(AfterStormRoom, ArrivalGrantsTheAchievementAndTheScoreChoosesTheAllysPlace) {
  struct Case {
    std::vector<const char*> flags;  // each set to 1
    double score, x, facing;
  };
  // "transcend_pimbrel" absent counts its point; stored scores are kept.
  for (const Case& c : {Case{{"accept_pimbrel", "accept_pimbrel2", "forest_tower_choices"}, 7, 816, 1},
                        Case{{"accept_pimbrel"}, 4, 912, -1},
                        Case{{"transcend_pimbrel"}, 0, 1156, -1}}) {
    Launch l;
    for (const char* k : c.flags) l.level.story().set_int_if_absent(k, 1);
    l.level.global(global_value::level_started) = 0;
    l.pass();
    l.level.global(global_value::level_started) = 1;
    EXPECT_EQ(steam_stand_in().achievements.count("NORVEL_SKAD"), 1u);
    EXPECT_TRUE(l.scene().has("darkening") || l.scene().has("makedark2"));
    FrameObject* ally = l.level.place(type_id::Demo, 500, 600);
    l.level.value(*ally, alt::Demo::id) = 1;
    l.level.value(*ally, alt::Demo::direction) = 1;
    l.set_key("posepimbrel", 0);
    l.pass();
    EXPECT_EQ(l.level.story().get_number("pimbrel_score"), c.score) << c.score;
    EXPECT_EQ(ally->exact_x, c.x) << c.score;
    EXPECT_EQ(l.level.value(*ally, alt::Demo::direction), c.facing) << c.score;
    EXPECT_FALSE(l.scene().has("posepimbrel"));
  }
}

TEST(AfterStormRoom, TheLaunchRumblesAndGoroomLeadsToRoom21) {
  Launch l;
  l.set_key("launching", 0);
  l.pass();
  FrameObject& scroll = *l.level.all(type_id::Scroll).front();
  EXPECT_EQ(l.level.value(scroll, alt::Scroll::shake), 4);
  l.set_key("goroom", 0);
  l.pass();
  EXPECT_FALSE(l.scene().has("launching"));
  EXPECT_EQ(l.request(), "1,house,21+,1,0,1");
}

}  // namespace
