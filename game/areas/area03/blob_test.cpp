#include <gtest/gtest.h>

#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/player_objects.h"

namespace blob_test {

using area03_test::Isle;
namespace N = alt::NPC;
namespace B = alt::IsleBlobBody;
namespace W = alt::IsleWalkerBody;

// A crawler placed by the room on a surface at `angle`, set up, resting (its rolls held off).
struct Crawler : Isle {
  explicit Crawler(double angle, double x = 400, double y = 300, double direction = 1) {
    n = npc(npc_kind::blob, x, y, 7, direction);
    value(*n, N::variable) = -1;
    n->set_angle(static_cast<float>(angle));
    pass();
    b = body(type_id::IsleBlobBody);
    rest();
  }
  void rest() { value(*b, B::event_clock) = -1000; }
  void creep() {
    rest();
    value(*b, B::creeping) = 1;
  }
  Sprite* n = nullptr;
  Sprite* b = nullptr;
};

TEST(Blob, ACrawlerTakesItsSurfaceFromItsAngleAndOnlyAFloorOneCanBeStomped) {
  for (double angle : {0.0, 90.0, 180.0, 270.0}) {
    SCOPED_TRACE(angle);
    Crawler t(angle);
    ASSERT_NE(t.b, nullptr);
    EXPECT_EQ(t.value(*t.n, N::stompable), angle == 0 ? 1 : 0);
    EXPECT_EQ(t.value(*t.n, N::health), 200);
    EXPECT_EQ(t.text(*t.n, N::weaknesses), "1,1,1,1,1,1,200,1,0,1,1");
    EXPECT_EQ(t.b->get_angle(), angle);
    EXPECT_EQ(t.value(*t.n, N::enabled), 0);
  }
}

TEST(Blob, ACrawlerCreepsAlongItsSurfaceAndTurnsAtItsEndAndAtWalls) {
  {
    // Under a ceiling from 300 to 700, heading left (angle 180, direction 1): it probes above
    // itself and turns before it leaves the ceiling's left end.
    Crawler t(180, 400, 0);
    const double box_top = t.n->get_box_edge(BoxEdge::top);
    t.wall(300, box_top - 41, 400, 40);  // clear of its box
    t.creep();
    t.pass();
    EXPECT_LT(t.n->exact_x, 400) << "creeping left along the ceiling";
    EXPECT_EQ(t.value(*t.n, N::direction), 1);
    int passes = 0;
    while (t.value(*t.n, N::direction) == 1 && passes < 1200) {
      t.pass();
      ++passes;
    }
    EXPECT_EQ(t.value(*t.n, N::direction), -1) << "turned at the ceiling's end";
    EXPECT_GT(t.n->get_box_edge(BoxEdge::right), 300) << "still under it";
  }
  {
    // On a wall to its left (angle 90, direction 1: down), a floor across its way turns it back
    // before it enters the floor.
    Crawler t(90, 400, 300);
    const double side = t.n->get_box_edge(BoxEdge::left), bottom = t.n->get_box_edge(BoxEdge::bottom);
    t.wall(side - 40, 0, 40, 720);
    Sprite* floor = t.wall(side - 40, bottom, 200, 40);
    t.creep();
    int passes = 0;
    while (t.value(*t.n, N::direction) == 1 && passes < 20) {
      t.pass();
      ++passes;
    }
    EXPECT_EQ(t.value(*t.n, N::direction), -1);
    EXPECT_LE(t.n->get_box_edge(BoxEdge::bottom), floor->get_box_edge(BoxEdge::top)) << "never inside the floor";
  }
}

TEST(Blob, ACrawlerHurtsByTouchUnlessStompedOrResting) {
  struct Case {
    const char* name;
    double stompable, cooldown, onscreen;
    int boxes;
  } cases[] = {
      {"touching", 1, 0, 1, 1},
      {"stomped", 2, 0, 1, 0},
      {"after a stomp", 1, 30, 1, 0},
      {"off screen", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Crawler t(0);
    t.mother->set_position(t.n->exact_x, t.n->exact_y);
    t.value(*t.n, N::stompable) = c.stompable;
    t.value(*t.n, N::onscreen) = c.onscreen;
    t.value(*t.b, B::contact_cooldown) = c.cooldown;
    t.pass();
    EXPECT_EQ(t.contact_boxes(), c.boxes);
  }
}

// A walker on a floor with its rider set up.
struct Mounted : Isle {
  Mounted() {
    wall(0, 280, 1280, 200);
    w = npc(npc_kind::walker, 400, 300);
    pass(3);  // the walker, then its rider set up, then carried
    wb = body(type_id::IsleWalkerBody);
    std::vector<FrameObject*> npcs = all(type_id::NPC);
    rider = npcs.size() > 1 ? static_cast<Sprite*>(npcs[1]) : nullptr;
    rb = body(type_id::IsleBlobBody);
  }
  Sprite* w = nullptr;
  Sprite* wb = nullptr;
  Sprite* rider = nullptr;
  Sprite* rb = nullptr;
};

TEST(Blob, TheRiderSitsOnItsWalkerUnlessStompedAndIsOpenFromTheOtherSide) {
  Mounted t;
  ASSERT_NE(t.rider, nullptr);
  ASSERT_NE(t.rb, nullptr);
  EXPECT_EQ(t.value(*t.rider, N::stompable), 1);
  const double seat_x = t.wb->action_point_x(0) - 8 * (t.wb->get_width() < 0 ? -1 : 1);
  EXPECT_EQ(t.value(*t.rider, N::x), seat_x);
  EXPECT_EQ(t.value(*t.rider, N::y), t.wb->action_point_y(0));
  EXPECT_EQ(t.value(*t.rider, N::weakangle), 6) << "its walker faces right";
  EXPECT_EQ(t.text(*t.rider, N::weaknesses), "1,1,1,1,1,1,100,1,0,1,1");
  t.value(*t.rider, N::stompable) = 2;
  t.w->set_position(600, 300);
  t.value(*t.w, N::x) = 600;
  t.pass();
  EXPECT_EQ(t.value(*t.rider, N::x), seat_x) << "a stomped rider stays where it was";
}

TEST(Blob, AHurtRiderMakesItsWalkerReelOnceAndADeadOneKillsIt) {
  Mounted t;
  ASSERT_NE(t.rider, nullptr);
  t.value(*t.wb, W::state) = 1;  // even a stunned walker reels
  const size_t before = t.sounds().size();
  for (int i = 0; i < 15; ++i) {
    t.value(*t.rider, N::vulnerable) = -10 - i;  // the common damage code's hurt count
    t.pass();
    EXPECT_EQ(t.value(*t.wb, W::state), 2);
    EXPECT_EQ(t.value(*t.wb, W::contact_cooldown), 20);
  }
  EXPECT_EQ(t.sounds().size(), before + 2) << "its reel sounds once while the rider stays hurt";
  t.value(*t.rider, N::health) = 0;
  t.value(*t.rider, N::vulnerable) = -110;
  t.pass();
  EXPECT_TRUE(t.rb->is_destroyed());
  EXPECT_EQ(t.value(*t.wb, W::rider_dead), 1);
  t.pass();
  EXPECT_EQ(t.value(*t.w, N::health), 0);
}

// The walker's touch rests 20 ticks after its rider is hurt, whatever the frame rate.
TEST(Blob, TheWalkersRestAfterARiderHurtLastsTheSameTimeAtAnyFrameRate) {
  for (double fps : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(fps);
    level_test::FixtureOptions options;
    options.frame_time = 1.0 / fps;
    Isle t(options);
    t.wall(0, 280, 1280, 200);
    Sprite* w = t.npc(npc_kind::walker, 400, 300);
    t.pass();
    Sprite* wb = t.body(type_id::IsleWalkerBody);
    ASSERT_NE(wb, nullptr);
    t.value(*wb, W::contact_cooldown) = 20;
    t.value(*wb, W::state) = 1;  // stunned: it stays where it is
    t.mother->set_position(w->exact_x, w->exact_y);
    int passes = 0;
    while (t.contact_boxes() == 0 && passes < 200) {
      t.pass();
      ++passes;
    }
    EXPECT_NEAR(passes / fps, 20.0 / 60.0, 1.0 / fps + 1e-9);
  }
}

}  // namespace
