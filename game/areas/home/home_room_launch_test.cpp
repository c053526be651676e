#include <gtest/gtest.h>

#include <string>

#include "game/areas/home/home.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/backdrop.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace home_room_launch_test {

namespace E = alt::Effects;

struct LaunchRoom : level_test::LevelFixture {
  explicit LaunchRoom(bool homeward = false) : LevelFixture(level_test::LevelStart::bare) {
    location = place(type_id::LocationObject, 0, 0, level_layer::non_layout);
    text(*location, alt::LocationObject::area) = "house";
    text(*location, alt::LocationObject::room) = "21+";
    place(type_id::ViewAnchor, 0, 0, level_layer::non_layout);
    if (homeward) story().set_double_if_absent("space_homeward", 1);
    f.width = 2560;
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.frame_counter += 1;
      f.total_time += 1.0 / 60;
      call(home_room_21_events);
      commit();
      global(global_value::level_started) = 1;
    }
  }
  void key(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
  int count(int type) {
    int n = 0;
    for (FrameObject* o : all(type)) n += o->is_destroyed() ? 0 : 1;
    return n;
  }
  FrameObject* rocket() {
    for (FrameObject* e : all(type_id::Effects)) {
      if (!e->is_destroyed() && value(*e, E::type) == -1451) return e;
    }
    return nullptr;
  }
  std::string request() { return text(*location, alt::LocationObject::room_change_request); }
  FrameObject* location = nullptr;
};

// The first update of the launch builds the sky, the rocket, both star fields and the fill; a
// launch already faded builds nothing, though the script's keys still act.
TEST(HomeRoom21, TheLaunchBuildsItsSkyOnceUnlessAlreadyFaded) {
  for (bool faded : {false, true}) {
    LaunchRoom r;
    if (faded) r.story().set_double_if_absent("fucking_space_fade", 1);
    r.tick(3);
    EXPECT_EQ(r.count(type_id::SkyBackdrop), faded ? 0 : 1);
    EXPECT_EQ(r.count(type_id::DarkCaveBackdropA), faded ? 0 : 1);
    EXPECT_EQ(r.count(type_id::DarkCaveBackdropB), faded ? 0 : 1);
    EXPECT_EQ(r.rocket() != nullptr, !faded);
    EXPECT_EQ(r.scene().has("clouds"), !faded);
    r.key("goroom", 1);
    r.tick();
    EXPECT_EQ(r.request(), "1,midway,3+,1,1,1");
  }
}

// Once the scene's clock reaches 99999 the launch's steps stop; only "goroom" still acts.
TEST(HomeRoom21, AFinishedSceneStopsTheStepsButStillLeaves) {
  LaunchRoom r;
  r.story().set_double_if_absent("fucking_space_fade", 1);
  r.key("cutscene", 99999);
  r.key("burnup", 1);
  r.tick();
  EXPECT_EQ(r.scene().get_number("burnup"), 1);
  r.key("goroom", 1);
  r.tick();
  EXPECT_EQ(r.request(), "1,midway,3+,1,1,1");
  EXPECT_FALSE(r.scene().has("goroom"));
}

// Pimbrel's actor by his score: absent (0) puts him at 2212 facing left; "posepimbrel2" without an
// actor waits.
TEST(HomeRoom21, TheAllyStandsByHisScore) {
  LaunchRoom r;
  r.story().set_double_if_absent("fucking_space_fade", 1);
  r.key("posepimbrel2", 1);
  r.tick();
  EXPECT_TRUE(r.scene().has("posepimbrel2"));
  struct Case {
    double score;
    double x, direction;
  };
  for (const Case& c : {Case{0, 2212, -1}, Case{3, 1968, -1}, Case{5, 100, 1}}) {
    LaunchRoom s;
    s.story().set_double_if_absent("fucking_space_fade", 1);
    if (c.score != 0) s.story().set_double_if_absent("pimbrel_score", c.score);
    Sprite* ally = s.place(type_id::Demo, 100, 500);
    s.value(*ally, alt::Demo::id) = 1;
    s.value(*ally, alt::Demo::direction) = 1;
    s.key("posepimbrel", 1);
    s.tick();
    EXPECT_EQ(ally->exact_x, c.x) << c.score;
    EXPECT_EQ(s.value(*ally, alt::Demo::direction), c.direction) << c.score;
    EXPECT_FALSE(s.scene().has("posepimbrel"));
  }
}

// The burn-up reddens the rocket, then sinks it, and at 9 seconds the last blast comes where the
// rocket last was, though the rocket goes in the same update.
TEST(HomeRoom21, TheBurnupEndsWithABlastAtTheRocketsLastPlace) {
  LaunchRoom r;
  r.tick();
  FrameObject* rocket = r.rocket();
  ASSERT_NE(rocket, nullptr);
  r.key("burnup", 0);
  r.tick(60);
  EXPECT_EQ(rocket->color.g, 255 - 16);
  r.key("burnup", 8.99);
  const double x = rocket->exact_x, y = rocket->exact_y;
  r.tick();
  EXPECT_EQ(r.rocket(), nullptr);
  EXPECT_FALSE(r.scene().has("burnup"));
  bool blast = false;
  for (FrameObject* e : r.all(type_id::Effects)) {
    if (sprite_of(*e).animation_is("Explosion 2") && e->exact_x == x + 64 && std::abs(e->exact_y - y) < 1) blast = true;
  }
  EXPECT_TRUE(blast);
}

// The way home: the star field turns half round, never faster than 30 degrees a second nor than
// what remains (so the last degrees ease out and the key stays), and "goroom" lands in "blocky"
// "2+".
TEST(HomeRoom21, TheWayHomeTurnsTheStarsAndLands) {
  LaunchRoom r(true);
  r.tick();
  EXPECT_EQ(r.count(type_id::DarkCaveBackdropB), 1);
  r.key("turn", 1);
  double last = 180;
  for (int i = 0; i < 60 * 30; ++i) {
    r.tick();
    const double turn = r.scene().get_number("turn");
    EXPECT_LE(last - turn, 30.0 / 60 + 1e-9);
    EXPECT_LE(last - turn, last / 60 + 1e-9);
    last = turn;
  }
  EXPECT_LT(last, 0.01);
  for (FrameObject* o : r.all(type_id::DarkCaveBackdropB)) EXPECT_NEAR(static_cast<TiledBackdrop*>(o)->texture_angle, 180, 0.01);
  r.key("goroom", 1);
  r.tick();
  EXPECT_EQ(r.request(), "4,blocky,2+,1,1,1");
}

}  // namespace
