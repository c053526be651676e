/*
 * Checks how the tower's crawling enemy walks, turns, discharges, hurts and dies, by running a
 * small level pass by pass. Its state is read from two objects: the NPC holds health, weaknesses,
 * position and the on-screen flag, while the body holds speeds, heading, clock and animation. The
 * data text and angle are written before the first pass, and the body is used only after it. Later
 * stages are reached by running passes or by writing clocks and flags straight into the two
 * objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/areas/area05/area05_test_support.h"

namespace tower_shocker_test {

using area05_test::Tower;
namespace N = alt::NPC;
namespace B = alt::TowerShockerBody;

constexpr double kFloorTop = 400;
constexpr const char* kCrawling = "1,1,1,1,1,1,50,1,1,1,1";
constexpr const char* kDischarging = "0,0,1,0,0,0,50,0,0,0,0";

// A shocker of the tower on a floor from x 0 to 600 with a wall at its right end.
struct Shockers : Tower {
  // Angle and data have to be in place before the first pass, which turns them into the body's
  // speeds, times and offsets.
  Sprite* shocker(const std::string& data, double x, double y = kFloorTop, double angle = 0) {
    Sprite* s = npc(npc_kind::tower_shocker, x, y);
    s->set_angle(static_cast<float>(angle));
    text(*s, N::data) = data;
    return s;
  }
  // The wall reaches down to y 464, level with the floor's underside, so the corner at x 600 has
  // no gap.
  void floor_and_wall() {
    wall(0, kFloorTop, 600, 64);
    wall(600, 0, 64, kFloorTop + 64);
  }
  Sprite* b() { return body(type_id::TowerShockerBody); }
};

TEST(TowerShocker, DataTokensOrDefaultsSetItsSpeedAndCycle) {
  struct Case {
    const char* data;
    double challenge, top, walk, discharge;
  };
  // Token two is the walk time, token three the discharge time and token four the top speed. An
  // empty or zero token takes the default: "0,0,0,120" sets only the speed and keeps 150 and 150
  // at challenge 1. The challenge level raises the default speed from 300 to 500 and the default
  // discharge from 100 to 150, but leaves the walk at 150.
  for (const Case& c : {Case{"", 0, 300, 150, 100}, Case{"", 1, 500, 150, 150}, Case{"0,90,40,200", 0, 200, 90, 40},
                        Case{"0,0,0,120", 1, 120, 150, 150}}) {
    SCOPED_TRACE(std::string(c.data) + " challenge " + std::to_string(c.challenge));
    Shockers t;
    t.global(global_value::challenge_level) = c.challenge;
    Sprite* n = t.shocker(c.data, 300);
    t.pass();
    ASSERT_NE(t.b(), nullptr);
    EXPECT_EQ(t.value(*t.b(), B::top_speed), c.top);
    EXPECT_EQ(t.value(*t.b(), B::walk_time), c.walk);
    EXPECT_EQ(t.value(*t.b(), B::discharge_time), c.discharge);
    EXPECT_EQ(t.value(*n, N::health), 30);
    EXPECT_EQ(t.value(*n, N::quads), 5);
    EXPECT_EQ(t.text(*n, N::weaknesses), kCrawling);
  }
}

TEST(TowerShocker, ItsSurfaceSetsTheBodysOffsetAndOnlyAFloorCrawlerIsStompable) {
  struct Case {
    double angle, dx, dy, box_dx, box_dy, stompable;
  };
  // The NPC shifts 2 pixels and the body's offset takes the shift back, so the body stays at the
  // spawn point. At 180 degrees the NPC goes to y 302 and the offset of -2 puts the body at 300.
  for (const Case& c : {Case{0, 0, 0, 0, 0, 1}, Case{180, 0, -2, 0, 2, 0}, Case{90, -2, 0, 2, 0, 0}}) {
    SCOPED_TRACE(c.angle);
    Shockers t;
    Sprite* n = t.shocker("", 300, 300, c.angle);
    t.pass();
    EXPECT_EQ(t.value(*t.b(), B::offset_x), c.dx);
    EXPECT_EQ(t.value(*t.b(), B::offset_y), c.dy);
    EXPECT_EQ(t.value(*n, N::x), 300 + c.box_dx);
    EXPECT_EQ(t.value(*n, N::y), 300 + c.box_dy);
    EXPECT_EQ(t.value(*n, N::stompable), c.stompable);
    EXPECT_EQ(t.b()->exact_x, 300 + c.box_dx + c.dx);
    EXPECT_EQ(t.b()->exact_y, 300 + c.box_dy + c.dy);
  }
}

TEST(TowerShocker, CrawlsUpToItsTopSpeedAndTurnsAtAWallAndAtAnEdgeWithAPause) {
  Shockers t;
  t.floor_and_wall();
  Sprite* n = t.shocker("0,0,0,120", 300);
  // A steady rise from 0 to 120 pixels a second over half a second covers about 30 pixels, so the
  // check for more than 320 leaves some room.
  t.pass(31);
  EXPECT_EQ(t.value(*t.b(), B::crawl_speed), 120) << "full speed after half a second";
  EXPECT_GT(t.value(*n, N::x), 320);
  EXPECT_TRUE(t.b()->animation_is("Walk"));
  EXPECT_EQ(t.value(*t.b(), B::heading_offset), 0);
  // On to the wall at 600: it turns back and stands for 10 ticks.
  bool turned = false;
  // At 2 pixels a tick the 300 pixels to the wall take about 150 passes. The bound makes a shocker
  // that never turns fail the test instead of hanging it.
  for (int i = 0; i < 300 && !turned; ++i) {
    t.pass();
    turned = t.value(*t.b(), B::heading_offset) == 180;
  }
  EXPECT_TRUE(turned);
  EXPECT_LT(t.value(*n, N::x), 600);
  EXPECT_GT(t.value(*n, N::x), 500);
  const double at_turn = t.value(*n, N::x);
  // Nine passes stay inside the pause of 10 ticks; the three after them go past it, so it must
  // have moved left by then.
  t.pass(9);
  EXPECT_TRUE(t.b()->animation_is("Default"));
  EXPECT_EQ(t.value(*t.b(), B::crawl_speed), 0);
  EXPECT_EQ(t.value(*n, N::x), at_turn) << "it stands for 10 ticks";
  t.pass(3);
  EXPECT_LT(t.value(*n, N::x), at_turn);
  // Back to the floor's left end: no floor ahead, it turns again.
  for (int i = 0; i < 600 && t.value(*t.b(), B::heading_offset) == 180; ++i) t.pass();
  // The loop also ends at its bound of 600 passes, so this check tells a real turn from a timeout.
  EXPECT_EQ(t.value(*t.b(), B::heading_offset), 0);
  EXPECT_GE(t.value(*n, N::x), 0);
}

TEST(TowerShocker, DischargesOnItsCycleWithOneFieldAndOtherWeaknessesThenCrawlsAgain) {
  Shockers t;
  t.floor_and_wall();
  // A walk of 30 ticks and a discharge of 20 keep the whole cycle down to 50 passes.
  Sprite* n = t.shocker("0,30,20", 300);
  t.pass();
  t.pass(60);
  EXPECT_EQ(t.value(*t.b(), B::cycle_clock), 0) << "off screen the walk's clock waits";
  // From here the clock runs, and 30 passes bring it to the end of the walk.
  t.value(*n, N::onscreen) = 1;
  t.pass(30);
  EXPECT_TRUE(t.b()->animation_is("Shock"));
  EXPECT_EQ(t.effects_of(effect_kind::charge_field), 1);
  EXPECT_EQ(t.text(*n, N::weaknesses), kDischarging);
  EXPECT_EQ(t.value(*n, N::stompable), 0);
  const double x = t.value(*n, N::x);
  t.value(*n, N::onscreen) = 0;  // the discharge's clock runs on off screen
  t.pass(5);
  EXPECT_EQ(t.value(*n, N::x), x) << "it stands while it discharges";
  EXPECT_EQ(t.effects_of(effect_kind::charge_field), 1) << "one field per discharge";
  // With the 5 passes before, this makes the 20 ticks of the discharge, so the clock has started
  // over below 30.
  t.pass(15);
  EXPECT_LT(t.value(*t.b(), B::cycle_clock), 30);
  EXPECT_TRUE(t.b()->animation_is("Default") || t.b()->animation_is("Walk"));
  EXPECT_EQ(t.text(*n, N::weaknesses), kCrawling);
  EXPECT_EQ(t.value(*n, N::stompable), 1);
}

TEST(TowerShocker, HurtsByTouchWhileCrawlingAndByNearnessWhileDischarging) {
  struct Case {
    const char* name;
    double clock, dx, dy;
    // A clock of 160 is 10 ticks into the discharge, as the walk takes 150. The reach of a
    // discharge lies between the 60 pixels that hit and the 71 that miss.
    bool hit;
  };
  // The body stands on the floor at (300, 400); the protagonist's middle is 48 above his feet.
  for (const Case& c : {Case{"touch", 0, 0, 48, true}, Case{"out of touch", 0, 60, 48, false},
                        Case{"near a discharge", 160, 60, 0, true}, Case{"too far from a discharge", 160, 71, 0, false}}) {
    SCOPED_TRACE(c.name);
    Shockers t;
    Sprite* n = t.shocker("0,150,100", 300);
    t.pass();
    // These are written after the first pass because the body does not exist before it.
    t.value(*t.b(), B::crawl_block) = 1;
    t.value(*t.b(), B::cycle_clock) = c.clock;
    t.value(*n, N::onscreen) = 1;
    t.value(*n, N::hurtful) = 1;
    // For a discharge his feet go half his height below the body's middle, so both middles are
    // level and dx alone is the distance.
    const double body_mid_y = t.b()->exact_y - t.b()->get_height() / 2;
    t.mother->set_position(300 + c.dx, c.clock > 0 ? body_mid_y + t.mother->get_height() / 2 : t.b()->exact_y + c.dy);
    if (c.clock == 0) {
      // The touch is measured from the body's box centre.
      const double mid = (t.b()->get_box_edge(BoxEdge::top) + t.b()->get_box_edge(BoxEdge::bottom)) / 2;
      const double mid_x = (t.b()->get_box_edge(BoxEdge::left) + t.b()->get_box_edge(BoxEdge::right)) / 2;
      t.mother->set_position(mid_x + c.dx, mid + 48);
    }
    // Hits show up as new hit box objects. A miss must add none at all, and a hit must add a live
    // one that is aimed at the protagonist with damage 10.
    const size_t before = t.all(type_id::Randoms).size();
    t.pass();
    size_t hits = 0;
    for (FrameObject* r : t.all(type_id::Randoms)) {
      hits += !r->is_destroyed() && t.value(*r, alt::Randoms::HitBox::target) == hit_target::protagonist &&
              t.value(*r, alt::Randoms::HitBox::damage) == 10;
    }
    EXPECT_EQ(t.all(type_id::Randoms).size() > before, c.hit);
    EXPECT_EQ(hits > 0, c.hit);
  }
}

TEST(TowerShocker, ShakesRedWhenHurtAndGoesWithItsFieldsWhenDead) {
  Shockers t;
  // A walk of one tick brings both shockers into their discharge within a few passes, and its 100
  // ticks keep the fields up for the rest of the test.
  Sprite* n = t.shocker("0,1,100", 300);
  Sprite* other = t.shocker("0,1,100", 800, kFloorTop, 0);
  t.value(*other, N::id) = 8;
  t.pass();
  t.value(*n, N::onscreen) = 1;
  t.value(*other, N::onscreen) = 1;
  t.pass(3);
  ASSERT_EQ(t.effects_of(effect_kind::charge_field), 2);
  // A negative value is damage. Ten leaves the shocker alive out of its 30 health, while the 110
  // further down is more than it has.
  t.value(*n, N::vulnerable) = -10;
  t.pass();
  Sprite* body = t.b();
  EXPECT_EQ(body->color.g, 0);
  // It stands still while discharging, so a distance from 300 can only come from the shaking.
  EXPECT_LE(std::abs(body->exact_x - 300), 8);
  t.value(*n, N::vulnerable) = -110;
  t.pass();
  EXPECT_TRUE(body->is_destroyed() || t.all(type_id::TowerShockerBody).size() == 1);
  EXPECT_EQ(t.effects_of(effect_kind::charge_field), 1) << "the other shocker's field stays";
}

}  // namespace
