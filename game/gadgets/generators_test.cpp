/*
 * Runs generator_events pass by pass on a staged room and follows a generator from empty to on,
 * through its hold and drain, and back to off. A battery is handed over by writing the
 * protagonist's interact text, which counts again on each pass until it is cleared, while electric
 * feeding comes from effects placed near the socket. Other tests pin the order of the sparks'
 * random draws, the battery key in the story flags and the link to the green lights.
 */
#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace generators_test {

using gadget_test::kDt;
using gadget_test::Stage;
namespace G = alt::Gadget::Generator;

struct GeneratorStage : Stage {
  GeneratorStage() {
    FrameObject& location = level.first(type_id::LocationObject);
    level.text(location, alt::LocationObject::area) = "mountain";
    level.text(location, alt::LocationObject::room) = "21+";
    level.story().set_int_if_absent("subtractive", 0);
    still = gadget(gadget_kind::pulley);
    v(still, alt::Gadget::Pulley::link) = 4;
    generator = gadget(gadget_kind::generator, 400, 300);
    // The first token, 6, is the link number of the green lights; the second, 9, starts the
    // battery key, which with this area and room reads "9+battery+mountain+21+".
    level.text(*generator, G::params) = "6,9";
    v(generator, G::battery_link) = 4;
    v(generator, G::charge_rate) = 25;
    v(generator, G::drain_rate) = 50;
    v(generator, G::hold_time) = 60;
  }
  void pass() { each(generator_events, generator); }
  void deliver() { level.text(tavik(), alt::Tavik::interact) = "4,battery"; }
  Sprite* still = nullptr;
  Sprite* generator = nullptr;
};

TEST(Generators, BatteriesChargeItThenItSwitchesOnHoldsDrainsAndSwitchesOff) {
  GeneratorStage s;
  s.pass();
  std::vector<Sprite*> gauge = s.made(type_id::Effects);
  ASSERT_EQ(gauge.size(), 1u);
  EXPECT_EQ(s.v(gauge[0], alt::Effects::type), effect_kind::link_indicator);
  EXPECT_EQ(gauge[0]->x, 400 - 26);
  EXPECT_EQ(s.v(gauge[0], alt::Effects::variable), 4);

  s.v(s.generator, G::charge_rate) = 40;  // a battery gives 0.4, and the charge drains meanwhile
  for (int i = 0; i < 3; ++i) {
    s.deliver();
    s.pass();
    EXPECT_TRUE(s.level.scene().has("batteried"));
    // The generator sets this mark only if it is absent, so removing it lets the next round prove
    // that its own delivery was taken.
    s.level.scene().remove("batteried");
  }
  // Each battery adds 0.4 and a pass drains 0.5 / 60, about 0.008: the charge goes 0.392, 0.783,
  // then 1.183 capped at 1. Reaching 1 sets the hold timer to 60, which stops the drain.
  EXPECT_EQ(s.v(s.generator, G::charge), 1);
  EXPECT_EQ(s.v(s.generator, G::hold_timer), 59) << "held, and one pass counted off";
  // Left in place, the text would refill the hold timer on every pass and the drain would never
  // start.
  s.level.text(s.tavik(), alt::Tavik::interact).clear();
  int passes = 0;
  while (s.v(s.generator, G::power_state) != 2 && passes++ < 120) s.pass();
  EXPECT_TRUE(s.level.scene().has("gen_on"));
  EXPECT_EQ(s.level.value(s.level.first(type_id::Scroll), alt::Scroll::shake), 6);
  EXPECT_EQ(s.level.story().get_number("subtractive"), 0) << "no darkness set by this one";
  EXPECT_FALSE(s.level.story().has("9+battery+mountain+21+")) << "not permanent";

  // Held for a second from the last battery, then drained at half a charge a second.
  EXPECT_NEAR(passes, 28, 2) << "the shown charge climbs to full in half a second";
  passes = 0;
  while (s.v(s.generator, G::power_state) > 0 && passes++ < 400) s.pass();
  // Of the 59 held passes 28 are spent, leaving 31. Draining 1/120 a pass takes 120 passes to
  // reach 0, and switching off needs the charge below 0, hence 121.
  EXPECT_NEAR(passes, 59 - 28 + 121, 3);
  EXPECT_EQ(s.v(s.generator, G::power_state), -1);
  // The drain comes after the power state checks, so the switch-off it asks for is carried out one
  // pass later.
  s.pass();
  EXPECT_EQ(s.v(s.generator, G::power_state), 0);
  EXPECT_TRUE(s.level.scene().has("gen_off"));
}

// Switching on throws seven sparks (speed -4000). Each draws its gravity number first, with two
// draws of the shared generator (400 + random(550) + random(350), written negative), then its
// direction random(1200) - 600; the sparks' draws follow one another.
TEST(Generators, EachSwitchOnSparkDrawsItsGravityTwiceThenItsDirection) {
  GeneratorStage s;
  s.v(s.generator, G::charge_rate) = 100;
  s.deliver();
  std::vector<Sprite*> sparks;
  uint32_t seed = 0;
  for (int passes = 0; passes < 120 && sparks.empty(); ++passes) {
    // Read before each pass, so when the loop ends it is the seed from which the burst's own pass
    // drew.
    seed = random_seed();
    s.pass();
    for (Sprite* e : s.made(type_id::Effects)) {
      if (s.v(e, alt::Effects::movespeed) == -4000) sparks.push_back(e);
    }
    s.level.commit();
  }
  ASSERT_EQ(sparks.size(), 7u);
  // Where the first spark's draws stand in the pass's draws.
  bool found = false;
  for (int at = 0; at < 32 && !found; ++at) {
    found = true;
    for (size_t i = 0; i < sparks.size() && found; ++i) {
      // A spark takes three draws, so the seventh starts 18 after the first. This relies on the
      // sparks being listed in the order they were made.
      const int k = at + 3 * static_cast<int>(i);
      const int spread = level_test::draw_after(seed, k, 550), extra = level_test::draw_after(seed, k + 1, 350);
      const int direction = level_test::draw_after(seed, k + 2, 1200) - 600;
      found = s.v(sparks[i], alt::Effects::gravity) == -(400 + spread + extra) && s.v(sparks[i], alt::Effects::movedir) == direction;
    }
  }
  EXPECT_TRUE(found) << "the first spark's gravity " << s.v(sparks[0], alt::Effects::gravity);
}

TEST(Generators, APermanentGeneratorRemembersItsChargeInItsBatteryKey) {
  GeneratorStage s;
  s.v(s.generator, G::permanent) = 1;
  s.v(s.generator, G::charge_rate) = 100;
  s.pass();
  s.deliver();
  s.pass();
  // The key is written as soon as the charge reaches 1, while the shown charge is still climbing
  // and the generator is not yet on.
  EXPECT_TRUE(s.level.story().has("9+battery+mountain+21+"));
  EXPECT_EQ(s.still->color.g, 87) << "its lamps turn red";
}

// The room again, a new generator object with its battery key saved: its first pass tints its
// lamps, but the generator itself starts off and empty, permanent or not (the room placement
// is what brings a charge back).
TEST(Generators, ABatteryKeyTintsTheLampsAgainButBringsNoCharge) {
  for (double permanent : {0.0, 1.0}) {
    GeneratorStage s;
    s.level.story().set_int_if_absent("9+battery+mountain+21+", 0);
    s.v(s.generator, G::permanent) = permanent;
    s.pass();
    EXPECT_EQ(s.still->color.g, 87) << permanent;
    EXPECT_EQ(s.v(s.generator, G::charge), 0) << permanent;
    EXPECT_EQ(s.v(s.generator, G::power_state), 0) << permanent;
    for (int i = 0; i < 200; ++i) s.pass();
    EXPECT_EQ(s.v(s.generator, G::power_state), 0) << permanent;
    // With no charge the drain returns at once, so an empty generator never asks to switch off.
    EXPECT_FALSE(s.level.scene().has("gen_off")) << permanent;
  }
}

TEST(Generators, ElectricEffectsNearTheSocketFeedIt) {
  GeneratorStage s;
  s.v(s.generator, G::charge_rate) = 1;
  s.pass();
  const double ax = s.generator->action_point_x(0), ay = s.generator->action_point_y(0);
  // Placed before the near one, this is the first effect of its kind: at 500 it is beyond the
  // reach of 128, and the near one is not tried. The other kind, 100 away, gives 1 * 0.04.
  Sprite* far = s.level.place(type_id::Effects, ax + 500, ay);
  s.v(far, alt::Effects::type) = effect_kind::destroy_at_once;
  Sprite* near = s.level.place(type_id::Effects, ax + 10, ay);
  s.v(near, alt::Effects::type) = effect_kind::destroy_at_once;
  Sprite* other = s.level.place(type_id::Effects, ax, ay + 100);
  s.v(other, alt::Effects::type) = effect_kind::scaled_explosion;
  s.pass();
  EXPECT_NEAR(s.v(s.generator, G::charge), 0.04, 1e-12) << "only the first of each kind counts";
  EXPECT_EQ(s.v(s.generator, G::fed), 1);
  EXPECT_EQ(s.level.scene().get_number("batteried_elec"), 400);
}

TEST(Generators, ABatteryToAGeneratorWithoutRateIsTakenButChargesNothing) {
  GeneratorStage s;
  s.v(s.generator, G::charge_rate) = 0;
  s.pass();
  s.deliver();
  s.pass();
  // The battery is marked as taken before the charge is worked out, so a rate of 0 does not refuse
  // it.
  EXPECT_TRUE(s.level.scene().has("batteried"));
  EXPECT_EQ(s.v(s.generator, G::charge), 0);
}

TEST(Generators, AnOnGeneratorPowersTheGreenLightsOfItsLink) {
  GeneratorStage s;
  Sprite* light = s.gadget(gadget_kind::green_light);
  Sprite* other = s.gadget(gadget_kind::green_light);
  s.v(light, alt::Gadget::GreenLight::link) = 6;
  s.v(other, alt::Gadget::GreenLight::link) = 7;
  s.v(s.generator, G::power_state) = 2;
  s.v(s.generator, G::light_linked) = 2;
  // The link comes from the first token of the generator's params, 6, so the light with link 7
  // stays dark.
  s.each(generator_light_link, s.generator);
  EXPECT_EQ(s.v(light, alt::Gadget::GreenLight::powered), 1);
  EXPECT_EQ(s.v(other, alt::Gadget::GreenLight::powered), 0);
  (void)kDt;
}

}  // namespace
