// The extra section's entry (which boss bytes the first update of a room clears, how the boss rush
// is armed, the boss rush's copy of the summoner fight in house "25+") and the strait's rooms
// ("6+": the switch that starts the fight, the intro, the move on to "7+", the boss rush's
// placement and shortcut; "7+": the aftermath and its rock; "1+" to "3+": stray effects).

#include <gtest/gtest.h>

#include <string>

#include "game/areas/extra/extra.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/scene_file_writer.h"

namespace extra_entry_test {

using level_test::LevelFixture;
using level_test::LevelStart;

struct Strait {
  LevelFixture level{LevelStart::bare};
  FrameObject* location = level.place(type_id::LocationObject, 0, 0, 10);
  FrameObject* mother = level.place(type_id::Mother, 3000, 500);

  Strait(const std::string& area, const std::string& room) {
    level.text(*location, alt::LocationObject::area) = area;
    level.text(*location, alt::LocationObject::room) = room;
    level.global(global_value::level_started) = 0;
    level.set_flag(level_flag::gameplay_group_list, true);
    level.set_flag(level_flag::world, true);
  }
  ExtraSectionState& bytes() { return level.f.state<ExtraSectionState>(); }
  void scene_key(const char* k, double v) {
    level.scene().set_double_if_absent(k, v);
    level.scene().set_double(k, v);
  }
  void rooms() { level.call(run_strait_room_events); }
};

// The first update of a room clears the three boss bytes and re-arms the boss rush from
// StoryFlags "bossrush" unless "waitrush" holds it; end results and credits keep theirs.
TEST(ExtraEntry, TheFirstUpdateOfARoomClearsTheBossBytesAndArmsTheRush) {
  struct Case {
    bool bossrush, waitrush, debug;
    bool armed;
  };
  for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true}, Case{true, true, false, false},
                        Case{false, false, true, true}, Case{false, true, true, false}, Case{true, false, true, true}}) {
    Strait s("strait", "5+");
    s.bytes() = {true, true, true, true};
    if (c.bossrush) s.level.story().set_double_if_absent("bossrush", 3);
    if (c.waitrush) s.scene_key("waitrush", 1);
    s.level.global(global_value::debug_mode) = c.debug ? 1 : 0;
    s.level.call([](GameFrame& f) { run_extra_groups(f, {[](GameFrame&) {}, "none", [](GameFrame&) {}, "none"}); });
    EXPECT_TRUE(s.bytes().end_results);
    EXPECT_FALSE(s.bytes().summoner_boss);
    EXPECT_FALSE(s.bytes().mass_attack_boss);
    EXPECT_EQ(s.bytes().boss_rush, c.armed) << c.bossrush << c.waitrush << c.debug;
    EXPECT_EQ(s.level.story().has("bossrush"), c.bossrush) << "debug mode writes nothing that is saved";
  }
}

// Home room "25+" runs its own copy of the summoner fight behind the same byte.
TEST(ExtraEntry, TheBossRushRoomRunsItsCopyOfTheSummonerFight) {
  Strait s("house", "25+");
  s.level.global(global_value::level_started) = 1;
  s.level.place(type_id::N_Obrenn, 900, 560);
  s.level.call(boss_rush_group);
  EXPECT_FALSE(s.level.scene().has("rbehave"));
  s.bytes().summoner_boss = true;
  s.level.call(boss_rush_group);
  EXPECT_EQ(s.level.scene().get_number("rbehave"), 1);
}

// Room "6+": its first update clears the fight's byte and loads the intro; "zelmblitz" starts the
// fight (the key removed); the protagonist within x 1760 starts the intro once, while the world
// runs; "zelmover" requests room "7+".
TEST(StraitRooms, TheArenaStartsTheFightOnItsScenesKeys) {
  Strait s("strait", "6+");
  s.bytes().summoner_boss = true;
  s.rooms();
  EXPECT_FALSE(s.bytes().summoner_boss);
  EXPECT_FALSE(s.level.story().has("obrenn_fight")) << "not within reach";
  s.level.global(global_value::level_started) = 1;
  s.scene_key("zelmblitz", 1);
  s.rooms();
  EXPECT_TRUE(s.bytes().summoner_boss);
  EXPECT_FALSE(s.level.scene().has("zelmblitz"));
  s.mother->set_x(1760);
  s.level.set_flag(level_flag::world, false);  // a hit stop, a pause or the room's fade holds the world
  s.rooms();
  EXPECT_FALSE(s.level.story().has("obrenn_fight")) << "the intro waits for the world, so its scene is not lost";
  s.level.set_flag(level_flag::world, true);
  s.rooms();
  EXPECT_EQ(s.level.story().get_number("obrenn_fight"), 1);
  EXPECT_EQ(value(*s.mother, alt::Mother::move3), 1560);
  EXPECT_EQ(s.level.scene().get_number("cutscene_no"), 1);
  s.scene_key("zelmover", 1);
  s.rooms();
  EXPECT_EQ(s.level.text(*s.location, alt::LocationObject::room_change_request), "1,strait,7+,1,1,1");
  EXPECT_FALSE(s.level.scene().has("zelmover"));
}

// The arena's placeholder intro delivers "zelmblitz" through the engine; the room then starts the
// fight and takes the key.
TEST(StraitRooms, TheIntrosZelmblitzStartsTheFight) {
  LevelFixture level(LevelStart::game);
  const PlaceholderScene scene = cutscene_test::placeholder_named("zelm1");
  ASSERT_EQ(scene.name, "zelm1");
  cutscene_test::start(level, placeholder_scene_file(scene), cutscene_test::scene_name());
  for (int i = 0; i < 600 && !level.scene().has("zelmblitz"); ++i) cutscene_test::run(level);
  ASSERT_TRUE(level.scene().has("zelmblitz"));
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::area) = "strait";
  level.text(location, alt::LocationObject::room) = "6+";
  level.global(global_value::level_started) = 1;
  level.story().set_double_if_absent("obrenn_fight", 1);
  level.call(run_strait_room_events);
  EXPECT_TRUE(level.f.state<ExtraSectionState>().summoner_boss);
  EXPECT_FALSE(level.scene().has("zelmblitz"));
}

// In the boss rush the protagonist starts at x 1565 facing left, and a locked cutscene whose clock
// has passed 1 is cut short unless its script made "zelmrush".
TEST(StraitRooms, TheBossRushStartsCloseAndCutsTheIntroShort) {
  for (bool rush_key : {false, true}) {
    Strait s("strait", "6+");
    s.level.story().set_double_if_absent("bossrush", 1);
    s.rooms();
    EXPECT_EQ(s.mother->exact_x, 1565);
    EXPECT_EQ(value(*s.mother, alt::Mother::direction), -1);
    EXPECT_EQ(s.level.story().get_number("obrenn_fight"), 1) << "the intro starts at once";
    s.level.global(global_value::level_started) = 1;
    value(*s.mother, alt::Mother::cutscene) = 1;
    s.scene_key("cutscene", 40);
    if (rush_key) s.scene_key("zelmrush", 1);
    s.rooms();
    EXPECT_EQ(s.level.scene().get_number("cutscene"), rush_key ? 40 : 99999) << rush_key;
  }
}

// Room "7+" plays the aftermath once (the rock hidden) and shows the rock again on "rock".
TEST(StraitRooms, TheAftermathHidesTheRockUntilItsSceneShowsIt) {
  Strait s("strait", "7+");
  s.level.story().set_double_if_absent("obrenn_fight", 1);
  Sprite* rock = s.level.place(type_id::RoomProp, 176, 512);
  s.rooms();
  EXPECT_EQ(s.level.story().get_number("obrenn_fight"), 2);
  EXPECT_FALSE(rock->is_visible());
  s.scene_key("rock", 1);
  s.rooms();
  EXPECT_TRUE(rock->is_visible());
  EXPECT_FALSE(s.level.scene().has("rock"));
}

TEST(StraitRooms, TheUpperRoomsClearStrayEffects) {
  struct Case {
    const char* room;
    double y;
    bool cleared;
  };
  for (const Case& c : {Case{"1+", 599, true}, Case{"1+", 600, false}, Case{"2+", 900, true}, Case{"3+", 600, false},
                        Case{"4+", 10, false}}) {
    Strait s("strait", c.room);
    Sprite* e = s.level.place(type_id::Effects, 10, c.y);
    value(*e, alt::Effects::type) = effect_kind::bubble;
    s.rooms();
    EXPECT_EQ(e->is_destroyed(), c.cleared) << c.room << " " << c.y;
  }
}

}  // namespace
