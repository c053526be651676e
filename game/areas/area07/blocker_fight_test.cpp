// The blocker's behaviour machine: the attack drawn from the shared generator, the second phase at
// half health, the bomb target ahead of it, the daze and the turn, the facing timer at any frame
// rate, the walk's arena limits, and the stagger triggers it ignores once its defeat has begun.

#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area07/fortress_test_support.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace blocker_fight_test {

using blocker::Behave;
using fortress_test::Arena;
namespace N = alt::NPC;

double as_number(Behave b) { return static_cast<double>(b); }

// The walk's attack clock reaching 50 draws the attack: random(2) picks the volley (6) or the spin
// (7), and the attack's first tick runs in the same pass.
TEST(BlockerMachine, TheAttackIsTheSeededDraw) {
  for (uint32_t seed : {1u, 2u, 77u, 4242u}) {
    Arena s;
    s.walking();
    s.value(*s.blocker(), N::direction) = -1;  // facing the protagonist, so no turn
    s.pass();
    s.scene().set_double("attack", 49);
    random_seed() = seed;
    uint32_t copy = seed;
    const int drawn = random_int(copy, 2);
    s.pass();
    EXPECT_EQ(s.key("attack2"), drawn) << seed;
    EXPECT_EQ(s.key("behave"), 6 + drawn) << seed;
    EXPECT_EQ(s.key("add"), 1) << "the attack's first tick, in the same pass";
  }
}

// In the second phase every second attack is the bomb throw at the nearest cog ahead of the
// blocker; a cog 128 px ahead on the right counts, one 128 px behind on the left does not, and
// without a cog ahead the throw gives way at once to a volley or a spin.
TEST(BlockerMachine, TheSecondPhasesBombGoesToACogAhead) {
  struct Case {
    double direction, protagonist_x, cog_dx;
    bool thrown;
  };
  for (const Case& c : {Case{1, 1700, 128, true}, Case{-1, 800, -128, false}, Case{-1, 800, -129, true}}) {
    Arena s;
    s.walking();
    s.value(*s.blocker(), N::direction) = c.direction;
    s.mother->set_x(c.protagonist_x);
    s.pass();
    const double body_x = s.body_sprite()->exact_x;
    Sprite* cog = s.gadget(gadget_kind::door_opener, body_x + c.cog_dx, 352);
    s.scene().set_double("phase", 1);
    s.scene().set_double("phase2", 1);
    s.scene().set_double("attack", 49);
    s.pass();
    EXPECT_EQ(s.key("phase2"), 0) << c.cog_dx;
    if (c.thrown) {
      EXPECT_EQ(s.key("behave"), as_number(Behave::bomb)) << c.cog_dx;
      EXPECT_EQ(s.key("xaim"), cog->exact_x) << c.cog_dx;
    } else {
      EXPECT_NE(s.key("behave"), as_number(Behave::bomb)) << c.cog_dx;
      EXPECT_GE(s.key("behave"), as_number(Behave::shots)) << c.cog_dx;
    }
  }
}

// Half its health or less turns the second phase on, not while it staggers; healing does not
// turn it off.
TEST(BlockerMachine, TheSecondPhaseComesAtHalfHealthAndStays) {
  Arena s;
  s.walking();
  s.value(*s.blocker(), N::direction) = -1;
  s.value(*s.blocker(), N::health) = 276;
  s.pass();
  EXPECT_EQ(s.key("phase"), 0);
  s.value(*s.blocker(), N::health) = 275;
  s.force(Behave::stagger);
  s.pass();
  EXPECT_EQ(s.key("phase"), 0) << "not while staggered";
  s.force(Behave::walk);
  s.pass();
  EXPECT_EQ(s.key("phase"), 1);
  s.value(*s.blocker(), N::health) = 550;
  s.pass(5);
  EXPECT_EQ(s.key("phase"), 1);
}

// A seized blocker in the first phase is dazed: "Confused", its back open to every weapon and its
// shield parked while it faces away and "add" is below 150, then back to the walk at 170 and
// seizable again. In the second phase the same seizure turns it instead (285 to 420), its back
// shut.
TEST(BlockerMachine, ASeizureDazesItInTheFirstPhaseAndTurnsItInTheSecond) {
  for (double phase : {0.0, 1.0}) {
    Arena s;
    s.walking();
    s.value(*s.blocker(), N::direction) = -1;
    s.mother->set_x(1700);  // behind it
    s.pass();
    s.scene().set_double("phase", phase);
    s.value(*s.blocker(), N::usurper) = 2;
    s.pass();
    s.value(*s.blocker(), N::usurper) = 0;
    ASSERT_EQ(s.key("behave"), as_number(Behave::stagger)) << phase;
    EXPECT_EQ(s.key("attack"), 20);
    FrameObject* shield = nullptr;
    for (FrameObject* n : s.all(type_id::NPC)) {
      if (s.value(*n, N::type) == fortress_box::shield) shield = n;
    }
    ASSERT_NE(shield, nullptr);
    if (phase == 0) {
      EXPECT_TRUE(s.body_sprite()->animation_is("Confused"));
      EXPECT_EQ(s.text(*s.blocker(), N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1") << "its back is open";
      EXPECT_EQ(shield->exact_x, kParkedX);
      s.pass(148);
      EXPECT_EQ(s.text(*s.blocker(), N::weaknesses), "-1,-1,-1,-1,-1,-1,0,1,-1,-1,-1") << "shut from 150";
      s.pass(30);
    } else {
      EXPECT_EQ(s.key("add"), 286) << "the turn's timeline";
      EXPECT_TRUE(s.body_sprite()->animation_is("Turn"));
      EXPECT_EQ(s.text(*s.blocker(), N::weaknesses), "-1,-1,-1,-1,-1,-1,0,1,-1,-1,-1");
      EXPECT_NE(shield->exact_x, kParkedX);
      s.pass(60);
      EXPECT_TRUE(s.body_sprite()->animation_is("Thump")) << "the stamp at 340";
      s.pass(80);
    }
    EXPECT_EQ(s.key("behave"), as_number(Behave::walk)) << phase;
    EXPECT_EQ(s.value(*s.blocker(), N::usurper), 1) << "seizable again";
  }
}

// A protagonist who stays behind the walking blocker turns it after 50 ticks, the same time at
// 30, 60 and 144 passes a second.
TEST(BlockerMachine, FacingAwayFiftyTicksStaggersItAtAnyFrameRate) {
  for (int fps : {30, 60, 144}) {
    level_test::FixtureOptions options;
    options.frame_time = 1.0 / fps;
    Arena s(options);
    s.walking();
    s.value(*s.blocker(), N::direction) = -1;
    s.mother->set_x(1700);
    int passes = 0;
    while (passes < 400 && s.key("behave") != as_number(Behave::stagger)) {
      s.pass();
      ++passes;
    }
    EXPECT_NEAR(passes / static_cast<double>(fps), 50.0 / 60, 1.0 / fps + 1e-9) << fps << " fps";
    EXPECT_NEAR(s.key("add"), 285 + 60.0 / fps, 1e-9) << "the facing timer turns it";
  }
}

// The walk steps only on the body's frames 3 to 6 and stops exactly at the arena's limits, also
// when a pass's step overshoots.
TEST(BlockerMachine, TheWalkStopsAtTheArenasLimits) {
  for (double direction : {1.0, -1.0}) {
    Arena s;
    s.walking();
    s.value(*s.blocker(), N::direction) = direction;
    s.mother->set_x(direction == 1 ? 2400 : 200);
    s.blocker()->set_x(direction == 1 ? 1725 : 835);
    s.body_sprite()->set_animation("Walk");
    s.body_sprite()->force_frame(3);
    s.body_sprite()->stop_animation();
    s.pass();
    EXPECT_EQ(s.blocker()->exact_x, direction == 1 ? 1728 : 832);
    EXPECT_EQ(s.key("behave3"), 1) << "standing at the wall";
  }
}

// A seizure once the defeat has begun starts no stagger (the defeat's player lock cuts the seizure
// short, leaving the mark): the defeat's clock runs on, and the defeat is not started again from
// its first step.
TEST(BlockerMachine, ASeizureDuringTheDefeatIsIgnored) {
  Arena s;
  s.walking();
  s.value(*s.blocker(), N::health) = 0;
  s.pass(20);
  ASSERT_EQ(s.key("behave"), as_number(Behave::defeat));
  const double add = s.key("add");
  s.value(*s.blocker(), N::usurper) = 3;
  s.mother->set_x(s.blocker()->exact_x + 400);
  s.pass(60);
  EXPECT_EQ(s.key("behave"), as_number(Behave::defeat));
  EXPECT_NEAR(s.key("add"), add + 60, 1e-9);
}

// A fight left unfinished (its room reloaded, which clears the fight's byte but not its keys)
// does not carry over: the room's new blocker starts with its walk-in, its keys made afresh.
TEST(BlockerMachine, ANewFightDoesNotInheritALeftOverOne) {
  fortress_test::Fortress s;
  s.wall(0, Arena::kFloorY + 160, 3840, 64);
  s.mother->set_position(1000, 440);
  s.value(*s.mother, alt::Mother::air) = air_state::grounded;
  for (const char* k : {"behave", "add", "phase", "blockerturn"}) s.scene().set_double_if_absent(k, 0);
  s.scene().set_double("behave", as_number(Behave::defeat));
  s.scene().set_double("add", 700);
  s.scene().set_double("phase", 1);
  s.scene().set_double_if_absent("other_fight", 3);
  run_fortress_room_33(s.f);
  s.commit();
  s.pass();
  EXPECT_EQ(s.scene().get_number("behave"), as_number(Behave::entrance));
  EXPECT_EQ(s.scene().get_number("add"), 1) << "the walk-in has begun";
  EXPECT_EQ(s.scene().get_number("phase"), 0);
  EXPECT_EQ(s.scene().get_number("other_fight"), 3) << "another fight's key stays";
}

}  // namespace
