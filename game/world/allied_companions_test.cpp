/*
 * Runs the companions' event pass by pass on a bare level and checks the box's values, the story
 * keys and the sprites' animations. CompanionLevel supplies the protagonist, new companion boxes
 * and a single-frame step. A test places its objects, calls pass as often as it needs and changes
 * keys between passes as a scene would. Animated sprites are placed only where a test depends on
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/kit/state_steps.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/npc_setup.h"
#include "game/world/enemies.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace allied_companions_test {

using level_test::LevelFixture;
using level_test::LevelStart;
namespace N = alt::NPC;

struct CompanionLevel {
  CompanionLevel() { mother = level.place(type_id::Mother, 1000, 500); }
  Sprite* companion(int kind, double x = 1000) {
    Sprite* n = level.place(type_id::NPC, x, 500);
    // Registered is the state of a box not yet set up, so the first pass takes the arrival path.
    set_state(level.value(*n, N::set), NpcSetup::registered);
    level.value(*n, N::type) = kind;
    level.value(*n, N::x) = x;
    level.value(*n, N::y) = 500;
    return n;
  }
  // The frame counter moves first, since the event's run detection compares frame numbers. Sprite
  // animations don't advance here.
  void pass(Sprite* n) {
    level.f.frame_counter += 1;
    level.call([&] { npc_ally_events(level.f, *n); });
    level.commit();
  }
  double key(const std::string& k) { return level.story().get_number(k); }
  LevelFixture level{LevelStart::bare};
  Sprite* mother = nullptr;
};

TEST(AlliedCompanions, FollowWhenTheProtagonistIsFartherThanTheirDistance) {
  struct Case {
    int kind;
    double gap;
    double moving;
  };
  // Each pair lies on and just past the limit. The gap of -225 puts the companion to the right of
  // the protagonist, so it must walk and face left.
  const Case cases[] = {{100, 192, 0}, {100, 193, 1}, {101, 224, 0}, {101, 225, 1}, {102, 224, 0}, {102, -225, 1}};
  for (const Case& c : cases) {
    CompanionLevel l;
    Sprite* n = l.companion(c.kind, 1000 - c.gap);
    l.pass(n);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(l.level.value(*n, N::moving), c.moving) << c.gap;
    EXPECT_EQ(l.level.value(*n, N::direction), c.gap < 0 ? -1 : 1);
  }
}

// Old keys are planted before the box arrives: 100 and 102 must return to following, while 101
// keeps its values. A second level without keys checks that they are created.
TEST(AlliedCompanions, KeysAreMadeOrResetOnArrival) {
  for (int kind : {100, 101, 102}) {
    CompanionLevel l;
    const std::string k = std::to_string(kind);
    l.level.story().set_int_if_absent(k + "mode", 5);
    l.level.story().set_int_if_absent(k + "weapon", 2);
    l.level.story().set_int_if_absent(k + "attacking", 130);
    l.level.story().set_int_if_absent(k + "targeting", 9);
    Sprite* n = l.companion(kind);
    l.pass(n);
    const bool kept = kind == 101;
    EXPECT_EQ(l.key(k + "mode"), kept ? 5 : 1) << kind;
    EXPECT_EQ(l.key(k + "weapon"), kept ? 2 : 0) << kind;
    EXPECT_EQ(l.key(k + "targeting"), kept ? 9 : 0) << kind;
    EXPECT_EQ(l.level.value(*n, N::set), as_number(NpcSetup::set_up));
    EXPECT_EQ(l.level.value(*n, N::height), 96);
  }
  CompanionLevel fresh;
  Sprite* n = fresh.companion(102);
  fresh.pass(n);
  EXPECT_TRUE(fresh.level.story().has("102mode"));
  EXPECT_EQ(fresh.key("102mode"), 1);
  EXPECT_TRUE(fresh.level.story().has("102attacking"));
  int markers = 0;
  for (FrameObject* d : fresh.level.all(type_id::Demo)) markers += fresh.level.value(*d, alt::Demo::id) == 102 ? 1 : 0;
  EXPECT_EQ(markers, 1) << "a marker for the scenes";
}

TEST(AlliedCompanions, RestModeHoldsThePose) {
  CompanionLevel l;
  Sprite* n = l.companion(101, 200);
  Sprite* body = l.level.place(type_id::N_Pimbrel, 200, 500);
  // The first pass, 800 pixels from the protagonist, sets the box walking, so the rest mode after
  // it really has something to stop.
  l.pass(n);
  l.level.story().set_double("101mode", 5);
  l.pass(n);
  EXPECT_EQ(l.level.value(*n, N::moving), 0) << "far from the protagonist, yet seated";
  EXPECT_EQ(body->get_animation_name(), "Sit");
  EXPECT_EQ(body->get_frame(), 4);
}

TEST(AlliedCompanions, TurningStopsTheBox) {
  CompanionLevel l;
  // At 500 pixels to the right of the protagonist the box faces left, so the speed of 300 given
  // below runs against its facing.
  Sprite* n = l.companion(102, 1500);
  l.pass(n);
  l.level.value(*n, N::speed) = 300;
  l.pass(n);
  EXPECT_EQ(l.level.value(*n, N::direction), -1);
  EXPECT_EQ(l.level.value(*n, N::speed), 0);
}

// The shotgun companion aims at the scripted target, fires one volley and goes back to following
// with the clock at -50.
TEST(AlliedCompanions, ShotgunVolleyOnTheAttackClock) {
  CompanionLevel l;
  Sprite* n = l.companion(100, 900);
  Sprite* yeska = l.level.place(type_id::N_Yeska, 900, 500);
  l.level.place(type_id::N_White, 1400, 400);
  l.level.scene().set_int_if_absent("makeyeskashoot", 1);
  bool aimed = false;
  int volleys = 0;
  // The order's removal marks the end of the attack. The limit of 400 passes keeps a stuck attack
  // from looping forever.
  for (int i = 0; i < 400 && l.level.scene().has("makeyeskashoot"); ++i) {
    l.pass(n);
    if (l.key("100mode") == 4 && !aimed) {
      aimed = true;
      EXPECT_DOUBLE_EQ(l.key("100attacking"), 15 + 40.0 / 60) << "aimed at 15, then a frame of firing";
      EXPECT_EQ(yeska->get_animation_name(), "Aim");
      // Negative angles point upwards: the target's y of 400 is above the aiming height of 500 -
      // 48 = 452.
      EXPECT_LT(l.level.value(*n, N::variable), 0) << "up and to the right";
      EXPECT_EQ(l.level.value(*n, N::direction), 1);
    }
    for (FrameObject* r : l.level.all(type_id::Randoms)) {
      if (l.level.value(*r, alt::Randoms::Generator::kind) == generator_kind::spark_fan && l.level.value(*r, alt::Randoms::set) == 0) {
        ++volleys;
        // Marks the spark fan as counted, so one that stays for several passes isn't taken for
        // another volley.
        l.level.value(*r, alt::Randoms::set) = 1;
      }
    }
    // The shot must reach its recovery frame for the attack to end, so the animation is advanced
    // by hand at 60 frames a second.
    yeska->update_animation(1.0 / 60.0);
  }
  EXPECT_TRUE(aimed);
  EXPECT_EQ(volleys, 1);
  EXPECT_FALSE(l.level.scene().has("makeyeskashoot"));
  EXPECT_EQ(l.key("100mode"), 1);
  EXPECT_EQ(l.key("100attacking"), -50);
}

TEST(AlliedCompanions, HoldFireKeepsTheClockAtZero) {
  CompanionLevel l;
  Sprite* n = l.companion(100, 900);
  l.level.place(type_id::N_Yeska, 900, 500);
  Sprite* enemy = l.level.place(type_id::FirstAreaEnemyBody, 1200, 500);
  l.level.value(*enemy, alt::FirstAreaEnemyBody::state) = 2;
  // This pass, still in follow mode, starts an attack, so holding fire has to clear a clock that
  // is already running.
  l.pass(n);
  l.level.story().set_double("100mode", 2);
  // Even at 0 the key's presence drives the clock, so the test shows that hold fire wins over a
  // scene's order.
  l.level.scene().set_int_if_absent("makeyeskashoot", 0);
  for (int i = 0; i < 120; ++i) {
    l.pass(n);
    ASSERT_EQ(l.key("100attacking"), 0) << i;
  }
  EXPECT_EQ(l.key("100mode"), 2);
}

}  // namespace
