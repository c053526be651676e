/*
 * Drives the gas cloud pass on a staged level and checks the tint, the random looks and the reach
 * of the gas. The clouds are placed with their set-up still due, so the first pass draws their
 * looks and later passes animate them. A pass begins by clearing the protagonist's gas mark, so a
 * mark seen afterwards was made by that same pass.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/player_objects.h"

namespace gas_clouds_test {

using gadget_test::kDt;
using gadget_test::Stage;
namespace G = alt::Gadget::GasCloud;

struct GasStage : Stage {
  Sprite* cloud(double x, double y, const char* colour = "") {
    Sprite* c = gadget(gadget_kind::gas_cloud, x, y);
    level.text(*c, G::colour) = colour;
    v(c, G::stage) = 2;
    return c;
  }
  // One pass as the root runs it: the mark cleared, then the clouds.
  void pass() {
    level.call(protagonist_gas_reset);
    group(gas_cloud_events, gadget_kind::gas_cloud);
  }
  double gas() { return v(&tavik(), alt::Tavik::gas); }
};

TEST(GasClouds, TheColourTokenIsAnIntegerPackingBlueGreenRed) {
  struct Case {
    const char* token;
    Color expected;
  };
  const Case cases[] = {
      {"", {255, 255, 255, 255}},
      {"0", {255, 255, 255, 255}},
      {"255", {255, 0, 0, 255}},         // red in the low byte
      {"16711680", {0, 0, 255, 255}},    // 0xFF0000: blue in the high byte
      {"65408", {128, 255, 0, 255}},     // 0x00FF80
      {"0xFF0000", {255, 255, 255, 255}},  // read as an integer, hex text is 0
  };
  for (const Case& c : cases) {
    GasStage s;
    s.clear_ground();
    Sprite* cloud = s.cloud(400, 300, c.token);
    cloud->color = {255, 255, 255, 255};
    s.pass();
    // Alpha is not compared because the same pass overwrites it with the flicker.
    EXPECT_EQ(cloud->color.r, c.expected.r) << c.token;
    EXPECT_EQ(cloud->color.g, c.expected.g) << c.token;
    EXPECT_EQ(cloud->color.b, c.expected.b) << c.token;
  }
}

TEST(GasClouds, SetUpDrawsItsLooksAndFlickersWithinItsRange) {
  GasStage s;
  s.clear_ground();
  Sprite* cloud = s.cloud(400, 300);
  s.pass();
  EXPECT_EQ(s.v(cloud, G::stage), 3);
  EXPECT_EQ(s.v(cloud, G::x), 400);
  EXPECT_EQ(s.v(cloud, G::scale), 1);
  const double spin = s.v(cloud, G::spin);
  EXPECT_TRUE((spin >= 1 && spin <= 5) || (spin >= -5 && spin <= -1)) << spin;
  EXPECT_GE(s.v(cloud, G::base_opacity), 85);
  EXPECT_LE(s.v(cloud, G::base_opacity), 100);
  // At 80 and 70 degrees a second, 400 passes turn the phases by about 533 and 467 degrees, so
  // both wrap at 360 during the loop.
  for (int i = 0; i < 400; ++i) {
    s.pass();
    // The lowest base of 85 percent less 5 of flicker is 80 percent, and 0.8 * 255 = 204.
    ASSERT_GE(cloud->color.a, 204) << "pass " << i;
    ASSERT_LT(s.v(cloud, G::size_phase), 360);
    ASSERT_LT(s.v(cloud, G::opacity_phase), 360);
    ASSERT_LE(std::abs(cloud->get_width() - cloud->image_width()), 8.0);
  }
}

TEST(GasClouds, TheProtagonistIsInGasWithinReachOfAnyCloudAndOutOnceAway) {
  GasStage s;
  s.clear_ground();
  s.cloud(-3000, 0);  // far off: one cloud in reach is enough
  Sprite* cloud = s.cloud(0, 0);
  s.pass();
  // With the size phase at 180 the cloud is exactly its picture's width.
  s.v(cloud, G::size_phase) = 180 - 80 * kDt;
  const double reach = 0.45 * cloud->image_width();
  // Reach is measured to a point half the box's height above its position, so a y of half puts
  // that point level with the cloud and the distance is x alone.
  const double half = sprite_of(s.mother()).get_height() / 2;
  s.mother().set_position(reach, half);
  s.pass();
  ASSERT_EQ(s.v(cloud, G::size_phase), 180);
  EXPECT_EQ(s.gas(), 1) << "the edge counts";
  EXPECT_EQ(s.v(&s.tavik(), alt::Tavik::idle), 3);
  // The last pass left the phase at 180 and the next would shrink the cloud, so it is set back:
  // only the extra pixel differs.
  s.v(cloud, G::size_phase) = 180 - 80 * kDt;
  s.mother().set_position(reach + 1, half);
  s.pass();
  EXPECT_EQ(s.gas(), 0) << "cleared and not marked again";
  EXPECT_EQ(s.v(&s.tavik(), alt::Tavik::idle), 0);
}

}  // namespace
