/*
 * Runs run_scene_actor_group pass by pass on a test level and checks its effect on a Demo, the
 * sprite linked to it, and the scene's table. ActorScene puts the two on the same spot. A test
 * then writes the Demo's alterable values, runs passes and reads back positions, animations and
 * keys. State carries over from pass to pass, so the expected numbers hold for exactly the passes
 * run so far.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/kit/event_kit.h"
#include "game/common/room_exits.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/scenes/scenes.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace scene_actors_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace D = alt::Demo;

// A story character and the scene actor (Demo) that drives it, linked on the first pass.
struct ActorScene {
  LevelFixture level{LevelStart::game};
  Sprite* actor = nullptr;
  Sprite* demo = nullptr;

  // The -1 in uid is replaced by the actor's identity in the first pass, so nothing is linked
  // until a test calls run. The id 2 comes back in the key "demo_2_7" and in the actor_id of a
  // trigger zone.
  explicit ActorScene(double x = 100, double y = 300) {
    level.step();
    actor = level.place(type_id::N_Elite, x, y);
    demo = level.place(type_id::Demo, x, y);
    value(D::uid) = -1;
    value(D::id) = 2;
  }
  double& value(alt::ValueSlot slot) { return level.value(*demo, slot); }
  std::string& text(alt::StringSlot slot) { return level.text(*demo, slot); }
  void run(int passes = 1) {
    for (int i = 0; i < passes; ++i) level.call([&] { run_scene_actor_group(level.f); });
  }
};

TEST(SceneActors, LinksToTheNearestOpaqueActor) {
  ActorScene s;
  Sprite* faded = s.level.place(type_id::N_Silver, 100, 300);  // nearer, but not fully opaque
  // Alpha 200 rules this sprite out and a distance of 800 rules out the next, which leaves the
  // Elite.
  faded->color.a = 200;
  s.level.place(type_id::N_Drusanne, 900, 300);
  s.run();
  EXPECT_EQ(s.value(D::uid), s.actor->get_identity_value());
}

// 120 pixels a second at 60 passes a second: 2 pixels a pass, arriving exactly 200 pixels on in
// the 100th pass, which says so in "stopped" for that one pass.
TEST(SceneActors, WalksByARelativeMoveAndSaysWhenItArrives) {
  ActorScene s;
  s.value(D::movex2) = 200;
  s.value(D::speedx) = 120;
  s.run(99);
  // 99 passes of 2 pixels make 100 + 198 = 298, one pass short of the target.
  EXPECT_EQ(s.demo->exact_x, 298);
  EXPECT_EQ(s.value(D::stopped), 0);
  s.run();
  EXPECT_EQ(s.demo->exact_x, 300);
  EXPECT_EQ(s.value(D::stopped), 1);
  // Target and speed are cleared on arrival, which is why the extra pass below leaves the Demo at
  // 300.
  EXPECT_EQ(s.value(D::movex), 0);
  EXPECT_EQ(s.value(D::speedx), 0);
  EXPECT_EQ(s.actor->exact_x, 300);
  s.run();
  EXPECT_EQ(s.value(D::stopped), 0);
  EXPECT_EQ(s.demo->exact_x, 300);
}

TEST(SceneActors, AnArrivalHandsItsMoveTimeToTheScene) {
  ActorScene s;
  s.level.scene().set_int_if_absent("cutscene", 40);
  // From 300 to 320 at 600 pixels a second is 10 a pass, so the first pass ends at 310 with the
  // clock untouched and the second arrives.
  s.value(D::movey) = 320;
  s.value(D::speedy) = 600;
  s.value(D::movetime) = 900;
  s.run();
  EXPECT_EQ(s.level.scene().get_number("cutscene"), 40);
  s.run();
  EXPECT_EQ(s.demo->exact_y, 320);
  EXPECT_EQ(s.level.scene().get_number("cutscene"), 900);
  // The move time is used up by the hand-over, and an arrival of this kind leaves "stopped" at 0.
  EXPECT_EQ(s.value(D::movetime), 0);
  EXPECT_EQ(s.value(D::stopped), 0);
}

// Between 900 and 500 from 700 facing right: to 900, a pause of about 49 passes in "Default",
// then back towards 500.
TEST(SceneActors, PatrolsBetweenItsBounds) {
  ActorScene s(700, 300);
  s.value(D::patrolrange) = 200;
  s.value(D::patrolspeed) = 120;
  s.text(D::patrol) = "900,500";
  s.run(100);
  EXPECT_EQ(s.demo->exact_x, 900);
  EXPECT_EQ(s.text(D::animation), "Walk");
  s.run();
  EXPECT_EQ(s.demo->exact_x, 900);
  EXPECT_EQ(s.text(D::animation), "Default");
  // Starts at 1 because the pass above was already spent in "Default"; the limit of 100 ends the
  // loop if the turn never comes.
  int paused = 1;
  while (s.value(D::direction) == 1 && paused < 100) {
    s.run();
    ++paused;
  }
  EXPECT_EQ(paused, 49);
  s.run(3);
  EXPECT_EQ(s.text(D::animation), "Walk");
  EXPECT_LT(s.demo->exact_x, 900);
  // The 400 pixels back take 200 passes, so the 203 run by now end within the pause at 500.
  s.run(200);
  EXPECT_EQ(s.demo->exact_x, 500);
}

// The frame trigger makes its scene key the first time the frame shows, and offers it again only
// after the frame has gone and come back.
TEST(SceneActors, ReportsATriggerFrameOncePerPassage) {
  ActorScene s;
  s.value(D::frametrigger) = 3;
  s.value(D::frametriggerid) = 7;
  Hashtable& scene = s.level.scene();
  s.actor->force_frame(3);
  s.run();
  EXPECT_TRUE(scene.has("demo_2_7"));
  // With the key removed, a second pass on the same frame would show if it were made again.
  scene.remove("demo_2_7");
  s.run();
  EXPECT_FALSE(scene.has("demo_2_7"));
  s.actor->force_frame(1);
  s.run();
  s.actor->force_frame(3);
  s.run();
  EXPECT_TRUE(scene.has("demo_2_7"));
}

// Each Demo draws two numbers a pass for its actor's shake (y first), shaking or not.
TEST(SceneActors, ShakesItsActorUntilTheShakeTimeRunsOut) {
  ActorScene s;
  s.run();
  s.value(D::shake) = 4;
  s.value(D::shaketime) = 2;
  // The copy of the seed is advanced with the same draws as the group makes, so the offsets can be
  // foretold: a shake of 4 draws with bound 8 and subtracts 4.
  uint32_t seed = random_seed();
  const int dy = random_int(seed, 8);
  const int dx = random_int(seed, 8);
  s.run();
  EXPECT_EQ(s.actor->exact_x, 100 - 4 + dx);
  EXPECT_EQ(s.actor->exact_y, 300 - 4 + dy);
  EXPECT_EQ(random_seed(), seed);
  s.run();
  EXPECT_EQ(s.value(D::shake), 0);
  random_int(seed, 8);
  random_int(seed, 8);
  EXPECT_EQ(random_seed(), seed);
  s.run();
  EXPECT_EQ(s.actor->exact_x, 100);
  // With the shake back at 0 the bound is 0 too, yet both draws still advance the seed.
  random_int(seed, 0);
  random_int(seed, 0);
  EXPECT_EQ(random_seed(), seed);
}

TEST(SceneActors, FacesThePlayerAndMirrorsItsActor) {
  ActorScene s;
  FrameObject& box = s.level.first(type_id::Mother);
  box.set_position(50, 300);
  s.value(D::eyesfollow) = 1;
  s.run();
  EXPECT_EQ(s.value(D::direction), -1);
  // A negative width mirrors the sprite; its size stays at twice the image.
  EXPECT_EQ(s.actor->get_width(), -2.0 * s.actor->image_width());
  s.level.value(box, alt::Mother::cutscene) = 1;  // in a cutscene the script turns it
  box.set_position(500, 300);
  s.run();
  EXPECT_EQ(s.value(D::direction), -1);
  s.level.value(box, alt::Mother::cutscene) = 0;
  s.run();
  EXPECT_EQ(s.value(D::direction), 1);
  EXPECT_EQ(s.actor->get_width(), 2.0 * s.actor->image_width());
}

TEST(SceneActors, CarriesItsTriggerZonesAndTakesThemAlongWhenDestroyed) {
  ActorScene s;
  FrameObject& zone = *s.level.place(type_id::TriggerZone, 0, 0);
  s.level.value(zone, alt::TriggerZone::actor_id) = 2;
  FrameObject& stranger = *s.level.place(type_id::TriggerZone, 0, 0);
  s.level.value(stranger, alt::TriggerZone::actor_id) = 3;
  s.demo->set_position(150, 320);
  s.run();
  EXPECT_EQ(zone.exact_x, 150);
  EXPECT_EQ(zone.exact_y, 320);
  EXPECT_EQ(stranger.exact_x, 0);
  s.value(D::destroy) = 1;
  s.run();
  EXPECT_TRUE(s.actor->is_destroyed());
  EXPECT_TRUE(s.demo->is_destroyed());
  EXPECT_TRUE(zone.is_destroyed());
  EXPECT_FALSE(stranger.is_destroyed());
}

TEST(SceneActors, FallsAndLandsOnTheGround) {
  ActorScene s(400, 100);
  Sprite& floor = *s.level.place<Sprite>(type_id::SolidWall, 400, 400);
  floor.set_width(800);
  s.value(D::gravity) = 2000;
  int passes = 0;
  while (s.value(D::gravity) != 0 && passes < 120) {
    s.run();
    ++passes;
  }
  // Staying under the limit shows that the landing cleared gravity, not that the loop ran out.
  EXPECT_LT(passes, 120);
  EXPECT_EQ(s.value(D::stopped), 1);
  EXPECT_LT(s.demo->exact_y, floor.get_box_edge(BoxEdge::top) + 16);
  EXPECT_GT(s.demo->exact_y, 100);
}

TEST(SceneActors, ADemoWithoutItsActorIsLeftAlone) {
  ActorScene s;
  s.value(D::uid) = 12345;  // no actor has this identity
  s.value(D::movex2) = 50;
  s.value(D::speedx) = 600;
  s.run();
  EXPECT_EQ(s.demo->exact_x, 100);
  // The pending move is kept as well, not used up.
  EXPECT_EQ(s.value(D::movex2), 50);
}

}  // namespace
