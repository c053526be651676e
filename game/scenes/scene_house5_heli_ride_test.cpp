/*
 * Runs the ride scene of house room 5+ on a test stage and reads the outcome from its clock, text
 * lines, objects, log and room request. The scene moves on one update at a time or until its clock
 * reaches a tick, and the tests write the helicopter's and the surfer's values by hand where the
 * scene waits for them. The cases follow the ride from its wait for the tilt-in, through a full
 * run, to the rumble and the skip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area02/area02.h"
#include "game/cutscenes/cutscene_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/scenes/scenes_test_support.h"
#include "tools/content/scene_file_writer.h"

namespace scene_house5_heli_ride_test {

using scenes_test::driver;
using scenes_test::SceneStage;
using scenes_test::texts;

double step(SceneStage& s) { return s.level.value(s.anchor(), alt::ViewAnchor::scene_step); }

int effects_showing(SceneStage& s, const char* animation) {
  int n = 0;
  // Effects already marked as destroyed can still be in the list, so they are left out of the
  // count.
  for (FrameObject* e : s.level.all(type_id::Effects)) n += !e->is_destroyed() && static_cast<Sprite*>(e)->animation_is(animation);
  return n;
}

// The ride's room with the helicopter keys: the helicopter steps "heli_gox" back to 0 after each
// of its moves, as its fight does.
struct RideStage : SceneStage {
  RideStage() : SceneStage("house", "5+", 1) {
    count_passes = true;
    // With the keys present the ride waits for the tilt-in; without them it starts at once and
    // logs "no helicopter keys".
    for (const char* key : {"heli_gox", "heli_movex", "heli_moveangle", "heli_mode2"}) level.scene().set_double_if_absent(key, 0);
  }
  void helicopter_moves() { level.scene().set_double("heli_gox", 0); }
};

// The helicopter's keys arrive through a scene file, as the placeholder content has them.
TEST(HouseFiveRide, ThePlaceholderSceneWritesTheHelicopterKeys) {
  level_test::LevelFixture level(level_test::LevelStart::game);
  const PlaceholderScene scene = cutscene_test::placeholder_named("house5_heli");
  ASSERT_EQ(scene.name, "house5_heli");
  cutscene_test::start(level, placeholder_scene_file(scene), cutscene_test::scene_name());
  // The wait ends after 600 passes at the latest, so a scene that never writes "heli_mode2" fails
  // the checks below instead of hanging the test.
  for (int i = 0; i < 600 && !level.scene().has("heli_mode2"); ++i) cutscene_test::run(level);
  for (const char* key : {"heli_gox", "heli_movex", "heli_moveangle", "heli_mode2"}) EXPECT_TRUE(level.scene().has(key)) << key;
}

// The ride starts once the helicopter has tilted in: 24 steps of "heli_moveangle", each taken
// while "heli_gox" reads 0.
TEST(HouseFiveRide, StartsOnceTheHelicopterHasTiltedIn) {
  RideStage s;
  // Each round holds one update that steps and one that must not, because "heli_gox" is put back
  // to 0 only at the round's end. A ride that stepped in both would reach 24 after 12 rounds and
  // start its clock too early.
  for (int i = 0; i < 24; ++i) {
    s.update();
    EXPECT_EQ(s.clock(), 0);
    s.update();  // the helicopter is still on its way: no step
    s.helicopter_moves();
  }
  EXPECT_EQ(s.level.scene().get_number("heli_moveangle"), 24);
  s.update();
  EXPECT_GT(s.clock(), 0);
  EXPECT_EQ(texts(s.level), (std::vector<double>{456}));
  EXPECT_EQ(s.level.scene().get_number("heli_mode2"), 1000);
}

// Without the keys, or without a helicopter that answers them, the ride would never start: it
// starts without its tilt-in and says why.
TEST(HouseFiveRide, StartsWithoutTheHelicopter) {
  {
    SceneStage s("house", "5+", 1);
    s.count_passes = true;
    s.update();
    EXPECT_GT(s.clock(), 0);
    EXPECT_NE(s.level.log().find("no helicopter keys"), std::string::npos);
  }
  RideStage s;
  // Nothing puts "heli_gox" back to 0 here, so the ride has to give up waiting by itself within
  // 700 updates.
  s.update_until([&] { return s.clock() > 0; }, 700);
  EXPECT_GT(s.clock(), 0);
  EXPECT_NE(s.level.log().find("never tilted in"), std::string::npos);
}

TEST(HouseFiveRide, SurfJumpBarrageFadeAndReload) {
  SceneStage s("house", "5+", 1);
  s.count_passes = true;
  s.level.scene().set_double_if_absent("basefx_vol", 1);
  // The order matters for the heights compared below: frame 63 goes to 336, 47 to 480, 69 to 272,
  // and 50 stays at 0.
  for (auto [frame, y] : {std::pair{63, 0.0}, std::pair{47, 0.0}, std::pair{69, 0.0}, std::pair{50, 0.0}}) {
    Sprite* prop = s.level.place(type_id::RoomProp, 7200, y);
    prop->set_animation("3");
    prop->force_frame(frame);
  }
  Sprite* body = s.level.place(type_id::BossPart, 7300, 300);
  s.level.value(*body, alt::BossPart::part_id) = 0;
  s.level.commit();
  s.update_until([&] { return s.clock() >= 60; });
  FrameObject* d = driver(s.level, 4);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(s.level.text(*d, alt::Demo::animation), "Surf");
  int wake = 0;
  for (FrameObject* e : s.level.all(type_id::Effects)) wake += s.level.value(*e, alt::Effects::type) == effect_kind::burst_column;
  EXPECT_GE(wake, 10);
  // Set by hand to end the surfing: the next update has to change "Surf" to "Jump".
  s.level.value(*d, alt::Demo::stopped) = 1;
  s.update();
  EXPECT_EQ(s.level.text(*d, alt::Demo::animation), "Jump");
  s.update_until([&] { return s.clock() >= 560; });
  EXPECT_EQ(d->exact_y, 336) << "the surfer lands by tick 550";
  EXPECT_EQ(s.level.text(*d, alt::Demo::animation), "Sit");
  s.update_until([&] { return s.clock() >= 970; });
  EXPECT_LT(s.level.value(*body, alt::BossPart::Helicopter::angle), 0);
  EXPECT_GT(effects_showing(s, "Explosion 3"), 0);
  EXPECT_EQ(effects_showing(s, "Explosion 2"), 2 * effects_showing(s, "Explosion 3"));
  s.update_until([&] { return s.clock() >= 1000; });
  std::vector<double> heights;
  for (FrameObject* p : s.level.all(type_id::RoomProp)) {
    // The x of 7200 picks out the four props placed above from any others in the room.
    if (p->exact_x == 7200) heights.push_back(p->exact_y);
  }
  EXPECT_EQ(heights, (std::vector<double>{336, 480, 272, 0})) << "a prop on another frame keeps its height";
  s.update_until([&] { return s.clock() >= 1210; });
  for (FrameObject* e : s.level.all(type_id::Effects)) {
    if (s.level.value(*e, alt::Effects::type) == effect_kind::view_overlay) {
      EXPECT_EQ(e->color.a, 255);
    }
  }
  s.update_until([&] { return !s.level.flag(level_flag::npc_scenes); }, 300);
  EXPECT_EQ(s.request(), "99,house,5+,1,0");
  EXPECT_EQ(step(s), 0);
  // "basefx_vol" was put in the scene table at the start, so a size of 0 shows that the ride's end
  // empties the whole table.
  EXPECT_EQ(s.level.scene().size(), 0u);
}

// Before tick 975 the explosions are silent; from there each big one restarts the rumble.
TEST(HouseFiveRide, RumbleOnlyFromTick975) {
  SceneStage s("house", "5+", 1);
  s.count_passes = true;
  s.level.scene().set_double_if_absent("basefx_vol", 1);
  s.update();
  // The update before lets the scene start at tick 0; only then is the clock moved close to the
  // tick under test.
  s.clock() = 955;
  s.update_until([&] { return s.clock() >= 974; });
  const auto rumbles = [&] {
    int n = 0;
    for (const auto& played : s.level.sounds()) n += played.sound == sound_id::big_explosion;
    return n;
  };
  // The sound list is counted from the start of the test, so a 0 here means that the rumbles
  // counted below came after this point.
  EXPECT_EQ(rumbles(), 0);
  s.update_until([&] { return s.clock() >= 1000; });
  EXPECT_GE(rumbles(), 4);
}

TEST(HouseFiveRide, SkipEndsTheRideAtOnce) {
  SceneStage s("house", "5+", 1);
  s.count_passes = true;
  s.update();
  s.add_skip_prompt();
  s.skip();
  EXPECT_FALSE(s.level.flag(level_flag::npc_scenes));
  EXPECT_EQ(s.request(), "99,house,5+,1,0");
}

}  // namespace
