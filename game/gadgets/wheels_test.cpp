/*
 * Runs the wheel gadget's group alone, pass by pass, on a small stage and checks the numbers it
 * leaves on the wheel. A comma-separated params text sets up each wheel; input then reaches it as
 * text in the protagonist's interact value or as a scene key such as "tesla_8". The tests loop
 * over passes until a speed, angle or lock value changes, and cap the loops so that a wheel that
 * never gets there fails the test and does not hang it.
 */
#include <string>

#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace wheels_test {

using gadget_test::kDt;
using gadget_test::Stage;
using namespace alt::Gadget::Wheel;

struct WheelStage : Stage {
  WheelStage() {
    level.global(global_value::level_started) = 1;
    allow_quads();
    mother().set_position(3000, 3000);
  }
  // The params text must be in place before the first pass, which reads it. That pass has already
  // run when the wheel is returned, so a test that counts passes starts at one.
  Sprite* wheel(const std::string& params) {
    Sprite* w = gadget(gadget_kind::wheel, 640, 320);
    level.text(*w, alt::Gadget::params) = params;
    pass();
    return w;
  }
  void pass() {
    group(wheel_events, gadget_kind::wheel);
    level.commit();
  }
  std::string& interact() { return level.text(tavik(), alt::Tavik::interact); }
};

// A trigger spins the wheel at token 4 x its base speed; the spin decays by 4 x base a second, the
// wheel turns back at its return speed and clinks once when it is home.
TEST(Wheels, ATriggeredWheelSpinsDecaysReturnsAndClinksOnce) {
  // At 60 passes a second, base 90 and token 2 give a spin of 180 that loses 6 a pass. The first
  // pass turns the wheel by 3 degrees before the decay, leaving 174.
  WheelStage s;
  Sprite* w = s.wheel("5,90,45,2");
  s.interact() = "5,roadblock";
  s.pass();
  EXPECT_TRUE(s.interact().empty());
  EXPECT_DOUBLE_EQ(s.v(w, spin_speed), 180 - 360 * kDt);
  EXPECT_DOUBLE_EQ(s.v(w, angle), 180 * kDt);
  EXPECT_EQ(s.v(w, turned), 1);
  int passes = 1;
  while (s.v(w, spin_speed) != 0 && passes < 100) {
    s.pass();
    ++passes;
  }
  EXPECT_NEAR(passes, 29, 1) << "a spin of 2 x base lasts about half a second";
  const double peak = s.v(w, angle);
  EXPECT_NEAR(peak, 90 * 0.5, 2);
  EXPECT_EQ(s.sounds_of(sound_id::clink), 0);
  // The way back is slower: about 46 degrees at 45 a second takes about a second. The count
  // carries on from the spin, so 400 limits both phases together.
  while (s.v(w, angle) != 0 && passes < 400) {
    s.pass();
    ++passes;
  }
  EXPECT_EQ(s.v(w, angle), 0);
  s.pass();
  EXPECT_EQ(w->display_angle, 0) << "shown from the next pass";
  s.pass();
  EXPECT_EQ(s.sounds_of(sound_id::clink), 1);
  EXPECT_EQ(s.v(w, turned), 0);

  // The number before the comma has to match the wheel's first token, here 5. With 6 the text must
  // stay unconsumed.
  s.interact() = "6,roadblock";
  s.pass();
  EXPECT_EQ(s.interact(), "6,roadblock") << "left for a roadblock";
}

// Tesla power drives a wheel continuously; at its maximum angle a wheel of token 6 = 1 locks,
// tints its door openers red and disables them, and with token 7 = 1 records the lock with the sign
// of its angle, clinks and drops ten quads, once.
TEST(Wheels, APoweredWheelLocksAtItsLimitAndIsRecorded) {
  for (double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign);
    WheelStage s;
    // The sign of token 4 sets the turning direction, so both limits, 30 and -30, are reached with
    // the same base speed.
    Sprite* w = s.wheel(sign > 0 ? "8,90,45,2,30,1,1" : "8,90,45,-2,30,1,1");
    Sprite* opener = s.gadget(gadget_kind::door_opener, 200, 320);
    s.v(opener, alt::Gadget::DoorOpener::link_id) = 8;
    s.level.scene().set_double_if_absent("tesla_8", 1);
    const double quads = s.v(&s.tavik(), alt::Tavik::quadreserve);
    int passes = 0;
    while (s.v(w, locked) == 0 && passes < 100) {
      s.pass();
      ++passes;
    }
    EXPECT_EQ(s.v(w, angle), 30 * sign);
    EXPECT_EQ(s.level.story().get_number("8+wheel"), sign);
    EXPECT_EQ(opener->color.g, 87);
    EXPECT_EQ(s.v(opener, alt::Gadget::DoorOpener::disabled), 1);
    EXPECT_EQ(s.v(&s.tavik(), alt::Tavik::quadreserve) - quads, 10);
    s.level.scene().remove("tesla_8");
    // Sixty passes are about a second, while the return from 30 degrees at 45 a second would need
    // only two thirds of one, so an unlocked wheel would be home by now.
    for (int i = 0; i < 60; ++i) s.pass();
    EXPECT_EQ(s.v(w, angle), 30 * sign) << "a locked wheel does not return";
    EXPECT_EQ(s.v(&s.tavik(), alt::Tavik::quadreserve) - quads, 10) << "recorded once";
    s.interact() = "8,roadblock";
    s.pass();
    EXPECT_EQ(s.interact(), "8,roadblock") << "a locked wheel takes no trigger";
  }
}

TEST(Wheels, CarsAreMadeOnePerListedAngle) {
  struct Case {
    const char* params;
    std::vector<double> dirs;
    int car_frame;
  };
  const Case cases[] = {
      {"1,0,0,0,0,0,0,0,0,0+120+240", {0, 120, 240}, 1},
      {"1,0,0,0,0,0,0,38,0,90", {90}, 2},
      {"1,0,0,0,0,0,0,0,0", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    WheelStage s;
    Sprite* w = s.gadget(gadget_kind::wheel, 640, 320);
    s.level.text(*w, alt::Gadget::params) = c.params;
    // The group is called directly, not through wheel(), so no commit comes between the making of
    // the cars and the look at them.
    s.group(wheel_events, gadget_kind::wheel);
    std::vector<Sprite*> cars = s.made(type_id::Effects);
    ASSERT_EQ(cars.size(), c.dirs.size());
    for (size_t i = 0; i < cars.size(); ++i) {
      EXPECT_EQ(s.v(cars[i], alt::Effects::movedir), c.dirs[i]);
      // On a car, movespeed carries the id of its wheel and not a speed.
      EXPECT_EQ(s.v(cars[i], alt::Effects::movespeed), s.v(w, alt::Gadget::id));
      EXPECT_EQ(s.v(cars[i], alt::Effects::type), effect_kind::wheel_platform);
      EXPECT_TRUE(cars[i]->animation_is("Elevators"));
      EXPECT_EQ(cars[i]->get_frame(), c.car_frame);
    }
  }
}

TEST(Wheels, AConstantSpinnerTurnsAtItsBaseSpeed) {
  WheelStage s;
  Sprite* w = s.wheel("2,30,0,0,0,0,0,0,1");
  // With the pass inside wheel() this makes 60 passes, one second, so a base speed of 30 gives 30
  // degrees.
  for (int i = 0; i < 59; ++i) s.pass();
  EXPECT_NEAR(s.v(w, angle), 30, 1e-9);
  EXPECT_EQ(w->display_angle, 30);
}

}  // namespace
