/*
 * Runs the gas boss fight one pass at a time and checks the keys, instance values and effects that
 * the passes leave behind. The tests build on GasFight: derived fixtures place the boss with a
 * bystander, a blow-block or an invisibility state, mostly by writing the scene's "me-" keys, and
 * the test then calls pass() and reads the result. The boss's step counters, timers and floor live
 * in those keys, so a test can jump into the middle of a move by writing them. Case and seed loops
 * build a new fixture for each round, so nothing carries over between rounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area09/gas_boss_test_support.h"
#include "game/frames/per_instance_events.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace gas_boss_moves_test {

using gas_boss::Behaviour;
using gas_boss_test::GasFight;
namespace N = alt::NPC;
namespace E = alt::Effects;
namespace U = alt::N_Usselt;

// The x the tests measure from: the dash ends 144 to either side of it, and the jump and run goals
// lie 480 away, at 800 and 1760.
constexpr double kCenter = 1280;

// The boss on a middle floor in state 3, deciding on the next pass.
struct MiddleFloor : GasFight {
  MiddleFloor() {
    behaving();
    // 832 is the height that Knock::floor_y gives for floor 2, so his position and "me-floor"
    // agree.
    stand(kCenter, 832);
    set_key("me-floor", 2);
    set_key("me-behave1", static_cast<int>(Behaviour::middle_floors));
    // 0 leaves the decision open. The dash test overwrites it with 1 to enter the move after the
    // decision.
    set_key("me-behave2", 0);
    set_key("me-totalgone", 5000);  // he stays visible
  }
};

// Four seeds stand in for different draws: the jump, its start and its x goal must come out the
// same for each, and the draw may change nothing but the floor.
TEST(GasBossMiddleFloors, AWallAheadForcesTheJumpAwayWhateverTheDraw) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    MiddleFloor g;
    random_seed() = seed;
    g.value(*g.boss(), N::direction) = 1;
    // He faces right (direction 1) and the wall stands 50 to his right, so the goal has to be 480
    // to the left: 1280 - 480 = 800.
    g.wall(kCenter + 50, 700, 64, 200)->set_collision_type(collision_type::box);
    g.pass();
    EXPECT_EQ(g.key("me-behave1"), static_cast<int>(Behaviour::ground)) << seed;
    EXPECT_EQ(g.key("me-move1"), 2);
    EXPECT_GT(g.key("me-bezier"), 0);
    EXPECT_EQ(g.key("me-gox"), kCenter - 480);
    // Floor 2 has a neighbour on both sides, so 1 and 3 are both right; staying on 2 is not.
    const double floor = g.key("me-floor");
    EXPECT_TRUE(floor == 1 || floor == 3) << floor;
  }
}

// Follows "me-move2" through the whole move: 1 starts the dash, 3 is the dash, 4 the wait, 5 the
// run, 6 and up the pause, and 0 the fresh start.
TEST(GasBossMiddleFloors, TheDashStopsOnItsPointAndTheRunFindsTheFreeSide) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    MiddleFloor g;
    random_seed() = seed;
    // The decision chose to stay: the dash starts.
    g.set_key("me-behave2", 1);
    g.set_key("me-move2", 1);
    g.pass();
    // The pass has picked the side, 1 or -1. It gives the end of the dash: 1280 + 144 = 1424 or
    // 1280 - 144 = 1136.
    const double side = g.key("me-move3");
    g.value(*g.boss(), N::direction) = side;
    // The cap on this and the later loops turns a step that does not end into a failed check
    // instead of an endless test.
    for (int i = 0; i < 30 && g.key("me-move2") == 3; ++i) g.pass();
    ASSERT_EQ(g.key("me-move2"), 4);
    EXPECT_EQ(g.value(*g.boss(), N::x), kCenter + side * 144);
    // A hit ends the wait; the side probe at 416 finds the wall on the left.
    g.wall(kCenter - 416 - 40, 700, 80, 200)->set_collision_type(collision_type::box);
    // The hit is shown for a single pass and then cleared, so the passes of the run do not see it
    // again.
    g.value(*g.boss(), N::vulnerable) = -10;
    g.pass();
    g.value(*g.boss(), N::vulnerable) = 0;
    ASSERT_EQ(g.key("me-move2"), 5);
    // The wall is centred on 1280 - 416 = 864, measured from kCenter and not from where the dash
    // ended. With the left blocked, the run goes right whichever side the dash took.
    EXPECT_EQ(g.key("me-move3"), 1);
    EXPECT_EQ(g.value(*g.boss(), N::direction), 1);
    for (int i = 0; i < 60 && g.key("me-move2") == 5; ++i) g.pass();
    // The run ends exactly on 1760, and there he turns to face back the way he came.
    EXPECT_EQ(g.value(*g.boss(), N::x), kCenter + 480);
    EXPECT_EQ(g.value(*g.boss(), N::direction), -1);
    for (int i = 0; i < 40 && g.key("me-move2") >= 6; ++i) g.pass();
    // The pause over, the moves start afresh and the next pass decides again.
    EXPECT_EQ(g.key("me-move2"), 0);
    EXPECT_EQ(g.key("me-behave2"), 0);
  }
}

// The boss on floor 1 beside a bystander, the protagonist near and the boss on screen.
struct Grab : GasFight {
  Sprite* usselt = nullptr;
  Grab() {
    // The bystander is placed before behaving(), as in the other fixtures that have one. It stands
    // 10 from the boss and on the same y, which the grab needs.
    usselt = place(type_id::N_Usselt, kCenter + 10, 1184);
    behaving();
    stand(kCenter, 1184);
    set_key("me-floor", 1);
    // The timer falls by one a pass, so even 200 passes leave 4800, far above the 1000 at which he
    // would turn invisible.
    set_key("me-totalgone", 5000);
    // The protagonist stands to the right, which is why the grab must leave the boss facing 1.
    mother->set_position(kCenter + 300, 1184);
    value(*boss(), N::onscreen) = 1;
  }
  // Passes until the boss grabs or `passes` have gone.
  bool grabbed(int passes = 200) {
    for (int i = 0; i < passes; ++i) {
      // Written before each pass, so the on-screen condition holds whatever the pass before left
      // there.
      value(*boss(), N::onscreen) = 1;
      pass();
      // Stopping in the very pass of the grab lets the caller read values that later passes would
      // change, such as "me-totalgone" at 1099.
      if (key("me-behave1") == static_cast<int>(Behaviour::holding)) return true;
    }
    return false;
  }
};

TEST(GasBossGrab, HeSeizesABystanderAtHisSpotFacesTheProtagonistAndLetsGoWhenHit) {
  Grab g;
  random_seed() = 7;
  ASSERT_TRUE(g.grabbed());
  EXPECT_EQ(g.value(*g.usselt, U::state), bystander_state::held);
  EXPECT_EQ(g.value(*g.boss(), N::direction), 1);
  // The grab sets the attack cool-down. It does not count up while he holds, so it still reads
  // -100 here.
  EXPECT_EQ(g.key("me-nearby"), -100);
  EXPECT_EQ(g.key("me-totalgone"), 1099);  // held at 1100, then counted down by the dispatch
  // Letting go takes two passes: the first sends the boss back to the ground state, the second
  // sets the bystander free.
  g.value(*g.boss(), N::hitby) = 1;
  g.pass();
  EXPECT_EQ(g.key("me-behave1"), static_cast<int>(Behaviour::ground));
  g.pass();
  EXPECT_EQ(g.value(*g.usselt, U::state), bystander_state::free);
}

// Each case spoils one condition of the grab and keeps the seed and the 200 passes of the test
// above. The loop is written out here because some conditions must be renewed before every pass,
// which grabbed() does not do.
TEST(GasBossGrab, NoGrabOnAMiddleFloorInAJumpOffScreenOrFarFromTheProtagonist) {
  enum class Block { middle_floor, jumping, off_screen, protagonist_far, bystander_off_his_line };
  for (Block block : {Block::middle_floor, Block::jumping, Block::off_screen, Block::protagonist_far,
                      Block::bystander_off_his_line}) {
    Grab g;
    random_seed() = 7;
    // His y stays at 1184; the floor key alone rules the grab out.
    if (block == Block::middle_floor) g.set_key("me-floor", 2);
    // Height counts separately from sideways distance: the fixture's 300 to the side still allows
    // a grab, while 129 straight above does not.
    if (block == Block::protagonist_far) g.mother->set_position(kCenter, 1184 - 129);
    // The bystander follows its hit box.
    if (block == Block::bystander_off_his_line) g.value(*g.box(npc_kind::revived_boss), N::y) = 1183;
    bool grabbed = false;
    for (int i = 0; i < 200 && !grabbed; ++i) {
      // A value above 0 means a jump is under way. Setting it back to 0.001 before each pass keeps
      // the jump from finishing.
      if (block == Block::jumping) g.set_key("me-bezier", 0.001);
      g.value(*g.boss(), N::onscreen) = block == Block::off_screen ? 0 : 1;
      g.set_key("me-move1", 0);  // he keeps walking
      g.pass();
      grabbed = g.key("me-behave1") == static_cast<int>(Behaviour::holding);
    }
    EXPECT_FALSE(grabbed) << static_cast<int>(block);
  }
}

// A blow-block moving into the boss on the floor `floor`.
struct Knock : GasFight {
  Sprite* block = nullptr;
  explicit Knock(double floor) {
    behaving();
    const double y = floor_y(floor);
    stand(kCenter, y);
    set_key("me-floor", floor);
    set_key("me-totalgone", 5000);
    // The offsets of 20 and 40 are smaller than the block's side of 64, so it already overlaps the
    // boss on the first pass.
    block = gadget(gadget_kind::blow_block, kCenter - 20, y - 40);
    block->set_collision_type(collision_type::box);
    block->set_width(64);
    block->set_height(64);
    // A recognisable id: the knock-down is expected to keep it in "me-move1".
    value(*block, alt::Gadget::id) = 9;
    value(*block, alt::Gadget::BlowBlock::direction) = 0;
    value(*block, alt::Gadget::BlowBlock::speed) = 300;
  }
  // The y of each floor, smaller being higher. Any number other than 1, 2 or 3 gives the height of
  // floor 4.
  double floor_y(double floor) { return floor == 1 ? 1184 : floor == 2 ? 832 : floor == 3 ? 640 : 448; }
};

TEST(GasBossKnockDown, AMovingBlowBlockCatchesHimAndHisThrowCostsAThirdOfHisHealth) {
  Knock g(2);
  // He starts invisible to show that being caught also makes him visible.
  g.set_key("me-invisible", 1);
  g.pass();
  ASSERT_EQ(g.key("me-behave1"), static_cast<int>(Behaviour::knocked_down));
  // The id of the block that caught him.
  EXPECT_EQ(g.key("me-move1"), 9);
  EXPECT_EQ(g.key("me-invisible"), 0);
  EXPECT_EQ(g.value(*g.boss(), N::direction), -1);  // thrown against the block's push
  EXPECT_EQ(g.global(global_value::hit_stop_timer), 8);
  // With the block stopped, the next pass shows the throw going on and not a second catch.
  g.value(*g.block, alt::Gadget::BlowBlock::speed) = 0;
  g.pass();
  EXPECT_EQ(g.key("me-move2"), 2);
  // The throw takes 385, which is 35 percent of 1100, and leaves 715.
  EXPECT_DOUBLE_EQ(g.value(*g.boss(), N::health), 1100 - 385);
  EXPECT_EQ(g.effects_of(effect_kind::npc_attached_mark), 1);
}

// The outer floors have one neighbour each, so the draw must not matter: from 1 he goes to 2 (y
// 832), from 4 to 3 (y 640), for all six seeds.
TEST(GasBossKnockDown, FromAnOuterFloorHeJumpsInwardNeverOffTheFloors) {
  struct Case {
    double floor, next;
  };
  for (const Case& c : {Case{1, 2}, Case{4, 3}}) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      Knock g(c.floor);
      random_seed() = seed;
      g.pass();
      ASSERT_EQ(g.key("me-behave1"), static_cast<int>(Behaviour::knocked_down));
      // Skips almost all of his time lying down; the next pass starts the jump.
      g.set_key("me-move2", 379);
      g.pass();
      EXPECT_EQ(g.key("me-floor"), c.next) << c.floor << " seed " << seed;
      EXPECT_EQ(g.key("me-goy"), g.floor_y(c.next));
    }
  }
}

// The visible or invisible boss walking on floor 1, his dispatch running.
struct Visibility : GasFight {
  Visibility(double phase, double invisible, double totalgone) {
    behaving();
    stand(kCenter, 1184);
    set_key("me-phase", phase);
    set_key("me-invisible", invisible);
    set_key("me-totalgone", totalgone);
    // Gives each phase a health to match: 1100, 900, 600 and 300 for phases 0 to 3.
    set_health(phase >= 3 ? 300 : phase >= 2 ? 600 : phase >= 1 ? 900 : 1100);
  }
  // Counts the live puffs of one direction: 1 for turning invisible, -1 for turning visible.
  // Destroyed ones are skipped because all() can still list them.
  int puffs(double sign) {
    int n = 0;
    for (FrameObject* e : all(type_id::Effects)) {
      n += !e->is_destroyed() && value(*e, E::type) == effect_kind::energy_burst && value(*e, E::variable3) == sign;
    }
    return n;
  }
};

TEST(GasBossVisibility, TheTimerTurnsHimInvisibleAndInTheFirstPhasesBackAgain) {
  struct Case {
    double phase, invisible, totalgone;
    int invisible_puffs, visible_puffs;
  };
  // The pass counts down first and then compares. 1001 becomes 1000 and he vanishes, 1002 becomes
  // 1001 and nothing happens; invisible in phase 1, he returns when 1 becomes 0. In phase 2
  // reaching 0 brings no puff.
  for (const Case& c : {Case{0, 0, 1001, 1, 0}, Case{0, 0, 1002, 0, 0}, Case{1, 1, 1, 0, 1}, Case{1, 1, 2, 0, 0},
                        Case{2, 1, 1, 0, 0}}) {
    Visibility g(c.phase, c.invisible, c.totalgone);
    g.pass();
    EXPECT_EQ(g.puffs(1), c.invisible_puffs) << c.phase << " " << c.totalgone;
    EXPECT_EQ(g.puffs(-1), c.visible_puffs) << c.phase << " " << c.totalgone;
  }
}

TEST(GasBossVisibility, OnlyTheRevealingHitsShowHimAtOnce) {
  struct Case {
    double hit, overdrive;
    bool revealed;
  };
  // Hit 10 reveals him without overdrive, hit 3 needs an overdrive of at least 1000, and hit 1
  // does not reveal him even then.
  for (const Case& c : {Case{10, 0, true}, Case{3, 1000, true}, Case{3, 999, false}, Case{1, 1000, false}}) {
    // In phase 2 the timer does not bring him back by itself, so a turning-visible puff must come
    // from the hit.
    Visibility g(2, 1, 250);
    Sprite* arm = g.place(type_id::PlayerArm, 0, 0);
    g.value(*arm, alt::PlayerArm::overdrive) = c.overdrive;
    g.value(*g.boss(), N::hitby) = c.hit;
    g.pass();
    EXPECT_EQ(g.puffs(-1), c.revealed ? 1 : 0) << c.hit;
    // A timer that starts at 250 and counts down cannot reach 1400 unless the reveal refilled it.
    EXPECT_EQ(g.key("me-totalgone") >= 1400, c.revealed) << c.hit;
  }
}

TEST(GasBossVisibility, TheRepositionMarkGoesOnceHeFadesInOrIsVisible) {
  struct Case {
    double phase, invisible, opacity2;
    bool kept;
  };
  for (const Case& c : {Case{2, 1, 0, true}, Case{2, 1, 50, false}, Case{0, 0, 0, false}}) {
    // Both timers are far from a switch, so the single pass tests the mark and no change of
    // visibility.
    Visibility g(c.phase, c.invisible, c.invisible == 1 ? 250 : 5000);
    g.set_key("me-opacity2", c.opacity2);
    g.set_key("me-opacity", c.opacity2);
    // The mark counts by being present, not by its value, so 0 will do and the check uses has().
    g.set_key("me-placed", 0);
    g.pass();
    EXPECT_EQ(g.scene().has("me-placed"), c.kept) << c.invisible << " " << c.opacity2;
  }
}

TEST(GasBossFading, TheOpacityGlidesToItsTargetAndPuffsSwitchHimInOrder) {
  GasFight g;
  g.set_key("me-starting", 100);
  g.scene().remove("me-behave1");
  g.set_key("me-invisible", 1);
  g.set_key("me-opacity2", 0);
  int passes = 0;
  while (g.key("me-opacity") > 0 && passes < 40) {
    g.pass();
    ++passes;
  }
  // One pass of leeway for rounding in the glide.
  EXPECT_GE(passes, 30);
  EXPECT_LE(passes, 31);
  EXPECT_EQ(g.key("me-opacity"), 0);
  EXPECT_EQ(g.trastel()->color.a, 0);
  g.set_key("me-opacity2", 40);
  // Twenty passes are more than the rise to 40 needs, so this also shows that the glide stops on
  // its target.
  g.pass(20);
  EXPECT_EQ(g.key("me-opacity"), 40);
  // A finished turning-visible puff beside a turning-invisible one: he ends invisible.
  Sprite* done = g.place(type_id::Effects, 0, 0);
  g.value(*done, E::type) = effect_kind::energy_burst;
  g.value(*done, E::variable3) = -1;
  g.value(*done, E::variable4) = 1;
  g.pass();
  EXPECT_EQ(g.key("me-invisible"), 0);
  EXPECT_EQ(g.key("me-transforming"), 1);
  EXPECT_EQ(g.value(*g.boss(), N::enabled), 0);
  // The finished puff is still there, so both switches apply in the same pass and turning
  // invisible has the last word.
  Sprite* going = g.place(type_id::Effects, 0, 0);
  g.value(*going, E::type) = effect_kind::energy_burst;
  g.value(*going, E::variable3) = 1;
  g.pass();
  EXPECT_EQ(g.key("me-invisible"), 1);
  done->destroy();
  going->destroy();
  g.f.flush_destroyed();  // the puffs gone, as at the next pass of the game
  g.pass();
  EXPECT_EQ(g.key("me-transforming"), 0);
  // While a puff plays, the switch reads every effect: another kind's `variable3` of 1 counts.
  g.set_key("me-invisible", 0);
  Sprite* puff = g.place(type_id::Effects, 0, 0);
  g.value(*puff, E::type) = effect_kind::energy_burst;
  g.value(*puff, E::variable3) = -1;
  Sprite* other = g.place(type_id::Effects, 0, 0);
  g.value(*other, E::type) = gas_boss_effect::hand_bomb;
  g.value(*other, E::variable3) = 1;
  g.pass();
  EXPECT_EQ(g.key("me-invisible"), 1);
}

TEST(GasBossPoisonGas, TheGasCostsAPointAtItsLevelsRate) {
  struct Case {
    double level, relaxed;
    int seconds;
    double lost;
  };
  // The first point after two seconds, then every 2.5, 1.5 or 1; none on level 0 when relaxed.
  for (const Case& c : {Case{0, 0, 5, 2}, Case{0, 1, 8, 0}, Case{1, 0, 5, 3}, Case{2, 0, 5, 4}}) {
    GasFight g;
    g.set_flag(level_flag::function_groups_active, true);
    g.global(global_value::challenge_level) = c.level;
    g.global(global_value::challenge_flag) = c.relaxed;
    g.scene().remove("me-behave1");
    g.set_key("me-starting", 150);
    FrameObject& anchor = g.first(type_id::ViewAnchor);
    g.value(anchor, alt::ViewAnchor::health) = 100;
    // Sixty passes make a second. The extra pass lets a point due exactly at five seconds still
    // count.
    g.pass(c.seconds * 60 + 1);
    EXPECT_EQ(100 - g.value(anchor, alt::ViewAnchor::health), c.lost) << c.level << " " << c.relaxed;
    EXPECT_EQ(g.effects_of(gas_boss_effect::gas_vent), 5);
    EXPECT_EQ(g.key("me-gas"), 2);
  }
}

TEST(GasBossPoisonGas, TheLowHealthBeepSoundsOnlyAtTenOrLess) {
  for (double health : {10.0, 11.0}) {
    level_test::FixtureOptions options;
    options.record_sounds = true;
    GasFight g(options);
    g.set_flag(level_flag::function_groups_active, true);
    g.scene().set_double_if_absent("basefx_vol", 1);
    // The relaxed setting, under which the gas takes nothing on level 0, so that 11 does not slip
    // down to 10 during the test.
    g.global(global_value::challenge_flag) = 1;
    g.scene().remove("me-behave1");
    g.set_key("me-starting", 150);
    g.value(g.first(type_id::ViewAnchor), alt::ViewAnchor::health) = health;
    g.timed_pass(60);
    int beeps = 0;
    for (const auto& s : g.sounds()) beeps += s.sound == sound_id::discovery;
    if (health <= 10) {
      // Sixty passes hold four or five beeps, depending on where in the interval the first one
      // falls.
      EXPECT_GE(beeps, 4);
      EXPECT_LE(beeps, 5);
    } else {
      EXPECT_EQ(beeps, 0);
    }
  }
}

// A bystander with its hit box, the gas running.
struct Bystander : GasFight {
  Sprite* usselt = nullptr;
  FrameObject* hit_box = nullptr;
  Bystander() {
    usselt = place(type_id::N_Usselt, 900, 832);
    behaving();
    // Looked up after behaving(). The result can be null, which the first test using this fixture
    // checks before reading it.
    hit_box = box(npc_kind::revived_boss);
  }
};

TEST(GasBossBystanders, AHitOfAHundredOrMoreKnocksABystanderAwayOnce) {
  struct Case {
    double first_hit, second_hit;
    bool knocked;
    double health;
  };
  // The hit box starts at 1100 and losses add up: 99 leaves 1001 and nothing happens, one more
  // makes 1000 and the bystander is knocked away, with health set to 500. A loss of 1000 at once
  // leaves 100, and neither the state nor the health is changed.
  for (const Case& c :
       {Case{150, 0, true, 500}, Case{99, 0, false, 1001}, Case{99, 1, true, 500}, Case{1000, 0, false, 100}}) {
    Bystander g;
    ASSERT_NE(g.hit_box, nullptr);
    g.value(*g.hit_box, N::health) -= c.first_hit;
    g.pass();
    g.value(*g.hit_box, N::health) -= c.second_hit;
    g.pass();
    EXPECT_EQ(g.value(*g.usselt, U::state) == bystander_state::knocked_away, c.knocked) << c.first_hit;
    EXPECT_EQ(g.value(*g.hit_box, N::health), c.health) << c.first_hit;
    // The box shrinks from 96 to 8 whenever the health is below 1000, also in the case that does
    // not knock the bystander away.
    EXPECT_EQ(static_cast<Sprite*>(g.hit_box)->get_height(), c.health < 1000 ? 8 : 96) << c.first_hit;
  }
}

TEST(GasBossBystanders, AHeldBystanderShotFreeEndsTheHoldAndLandsWithStars) {
  Bystander g;
  g.set_key("me-behave1", static_cast<int>(Behaviour::holding));
  g.value(*g.usselt, U::state) = bystander_state::held;
  // 1000 is the highest health that counts as knocked away.
  g.value(*g.hit_box, N::health) = 1000;
  g.pass();
  // One count above the 1000 at which a visible boss turns invisible, so he vanishes soon after
  // losing his hold.
  EXPECT_EQ(g.key("me-totalgone"), 1001);
  EXPECT_EQ(g.value(*g.usselt, U::state), bystander_state::knocked_away);
  g.pass();  // just hit: up it goes
  EXPECT_EQ(g.value(*g.hit_box, N::air), air_state::rising);
  // The landing is set by hand so that the test need not play the fall.
  g.value(*g.hit_box, N::air) = air_state::grounded;
  g.pass();
  EXPECT_EQ(g.effects_of(effect_kind::npc_attached_mark), 1);
  EXPECT_TRUE(g.usselt->animation_is("Stills"));
  // One short of the end of lying down: the next pass moves the bystander on to "Sit" and sets the
  // timer to 2000.
  g.value(*g.usselt, U::timer) = 799;
  g.pass();
  EXPECT_EQ(g.value(*g.usselt, U::timer), 2000);
  EXPECT_TRUE(g.usselt->animation_is("Sit"));
  g.commit();
  EXPECT_EQ(g.effects_of(effect_kind::npc_attached_mark), 0);
}

// A knocked-away bystander stands up again when its "Sit" ends: the fight's group is the Level flag
// that the per-instance event of the seated bystander waits for.
TEST(GasBossBystanders, ASeatedBystanderWhoseSitEndsIsRevivedInTheFight) {
  for (bool fight_on : {true, false}) {
    Bystander g;
    // The same path as in the test above, shortened: knocked away, rising, landed, then seated.
    g.value(*g.hit_box, N::health) = 1000;
    g.pass();
    g.pass();
    g.value(*g.hit_box, N::air) = air_state::grounded;
    g.pass();
    g.value(*g.usselt, U::timer) = 799;
    g.pass();
    ASSERT_TRUE(g.usselt->animation_is("Sit"));
    ASSERT_EQ(g.value(*g.hit_box, N::health), 500);
    // The fight is switched off after the bystander is seated, so the two rounds differ in nothing
    // but the flag when the events run.
    if (!fight_on) set_gas_boss_on(g.f, false);
    // The "Sit" played to its end, as the object update marks it.
    g.usselt->sprite_flags |= kSpriteFinished;
    g.call(run_per_instance_events);
    if (!fight_on) {
      EXPECT_EQ(g.value(*g.hit_box, N::health), 500) << "no revival outside the fight";
      continue;
    }
    // Back at the full 1100, so the bystander can be knocked away again.
    EXPECT_EQ(g.value(*g.hit_box, N::health), 1100);
    EXPECT_EQ(g.value(*g.usselt, U::state), bystander_state::free);
    EXPECT_EQ(g.value(*g.usselt, U::timer), 0);
    EXPECT_EQ(g.text(*g.hit_box, N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
    EXPECT_TRUE(g.usselt->animation_is("Default"));
  }
}

TEST(GasBossEmps, AWalkingBossNearTheProtagonistDropsAnEmpThatLandsWhereHeStood) {
  GasFight g;
  g.behaving();
  g.stand(kCenter, 1184);
  g.set_key("me-totalgone", 5000);
  g.set_key("me-phase", 1);
  g.set_health(900);
  g.mother->set_position(kCenter, 1184);
  for (int i = 0; i < 400 && g.effects_of(gas_boss_effect::emp) == 0; ++i) {
    g.value(*g.boss(), N::moving) = 1;
    // The protagonist is moved to the boss's x before each pass, so walking does not take him out
    // of range.
    g.mother->set_position(g.boss()->exact_x, 1184);
    g.pass();
  }
  ASSERT_EQ(g.effects_of(gas_boss_effect::emp), 1);
  FrameObject* emp = nullptr;
  for (FrameObject* e : g.all(type_id::Effects)) {
    if (!e->is_destroyed() && value(*e, E::type) == gas_boss_effect::emp) emp = e;
  }
  // The landing height is stored when the emp drops: 8 above the floor at 1184.
  EXPECT_EQ(g.value(*emp, E::variable), 1176);
  // 1180 is below that height, so the next pass lands the emp and a vortex takes its place.
  emp->set_position(emp->exact_x, 1180);
  g.pass();
  g.commit();
  EXPECT_EQ(g.effects_of(gas_boss_effect::emp), 0);
  EXPECT_EQ(g.effects_of(effect_kind::vortex), 1);
}

TEST(GasBossEmps, AStandingBossOrTwoEmpsAboutDropNone) {
  for (bool standing : {true, false}) {
    GasFight g;
    g.behaving();
    g.stand(kCenter, 1184);
    g.set_key("me-totalgone", 5000);
    g.set_key("me-phase", 2);
    g.set_health(600);
    if (!standing) {
      // A landed emp lives on as a vortex, so two of these count as two emps about.
      for (int k = 0; k < 2; ++k) g.value(*g.place(type_id::Effects, 0, 0), E::type) = effect_kind::vortex;
      for (int k = 0; k < 3; ++k) g.value(*g.place(type_id::Effects, 0, 0), E::type) = effect_kind::creature_apparition;
    }
    // Waiting on the second floor, as long as it takes.
    g.stand(kCenter, 832);
    g.set_key("me-floor", 2);
    g.set_key("me-behave1", static_cast<int>(Behaviour::middle_floors));
    g.set_key("me-behave2", 1);
    g.set_key("me-move2", 4);
    // The wait of step 4 cannot run out within the 300 passes, so he stays where he is.
    g.set_key("me-move4", 1e6);
    for (int i = 0; i < 300; ++i) {
      g.value(*g.boss(), N::moving) = standing ? 0 : 1;
      g.mother->set_position(g.boss()->exact_x, 832);
      g.pass();
    }
    EXPECT_EQ(g.effects_of(gas_boss_effect::emp), 0) << standing;
    EXPECT_EQ(g.effects_of(effect_kind::creature_apparition), standing ? 0 : 3) << standing;
  }
}

// A hand-bomb dropped at (x, y); the dispatch counts its age.
Sprite* hand_bomb(GasFight& g, double x, double y) {
  Sprite* b = g.place(type_id::Effects, x, y);
  g.value(*b, E::type) = gas_boss_effect::hand_bomb;
  return b;
}

TEST(GasBossHandBombs, TheBombsBeepOncePerRunOfTheirFrameAndExplodeAtThreeSeconds) {
  level_test::FixtureOptions options;
  options.record_sounds = true;
  GasFight g(options);
  g.set_flag(level_flag::function_groups_active, true);
  g.scene().set_double_if_absent("basefx_vol", 1);
  g.behaving();
  g.stand(kCenter, 1184);
  g.set_key("me-totalgone", 5000);
  Sprite* a = hand_bomb(g, 1000, 700);
  Sprite* b = hand_bomb(g, 1100, 700);
  g.pass();  // armed
  EXPECT_EQ(g.value(*a, E::variable2), 2);
  // Counts over the whole recording, so the expected figures 2, 2 and 3 are running totals.
  const auto beeps = [&] {
    int n = 0;
    for (const auto& s : g.sounds()) n += s.sound == sound_id::save_written;
    return n;
  };
  // Both bombs show the beeping frame in one pass: both beep. One memory serves every bomb, so
  // while some bomb shows it in the passes after, none beeps again.
  a->set_animation("Handlebomb 2");
  b->set_animation("Handlebomb 2");
  a->force_frame(2);
  b->force_frame(2);
  g.pass();
  EXPECT_EQ(beeps(), 2);
  b->force_frame(1);
  g.pass();
  b->force_frame(2);
  g.pass();
  EXPECT_EQ(beeps(), 2) << "the run of passes with the frame shown goes on";
  a->force_frame(1);
  b->force_frame(1);
  g.pass();
  a->force_frame(2);
  g.pass();
  EXPECT_EQ(beeps(), 3) << "a new run after a pass without the frame";
  // The age is counted in sixtieths of a second: one more pass takes 179.5 past 180, which is
  // three seconds.
  g.value(*a, E::variable) = 179.5;
  g.pass();
  g.commit();
  EXPECT_TRUE(a->is_destroyed());
  int bands = 0;
  for (FrameObject* o : g.all(type_id::Gadget)) {
    if (o->is_destroyed() || value(*o, alt::Gadget::kind) != gadget_kind::electric_trap) continue;
    ++bands;
    if (o->get_angle() == 0) {
      // The band lies on multiples of 64 and not at the bomb's own 1000, 700.
      EXPECT_EQ(o->exact_y, 640);
      EXPECT_EQ(o->exact_x, 704);
    }
  }
  EXPECT_EQ(bands, 2);
}

// The boss at 0 health: his defeat runs.
struct Defeat : GasFight {
  explicit Defeat(bool rush = false) {
    // The key's presence marks the boss rush; its 0 lets the test see the defeat raise it to 1.
    if (rush) story().set_double_if_absent("bossrush", 0);
    Sprite* u = place(type_id::N_Usselt, 900, 832);
    (void)u;
    behaving();
    set_health(0);
  }
};

TEST(GasBossDefeat, TheDefeatEndsInAbout630PassesLeavingOnlyEndit) {
  Defeat g;
  hand_bomb(g, 500, 500);
  g.pass();
  EXPECT_TRUE(g.scene().has("me-death"));
  g.pass();
  g.commit();
  EXPECT_EQ(g.effects_of(gas_boss_effect::hand_bomb), 0);
  // Starts at 2 for the two passes already run; the total of about 630 is ten and a half seconds.
  int passes = 2;
  while (gas_boss_on(g.f) && passes < 800) {
    g.timed_pass();
    ++passes;
  }
  EXPECT_GE(passes, 628);
  EXPECT_LE(passes, 633);
  EXPECT_TRUE(g.scene().has("endit"));
  // The defeat must clear all its other keys. "endit" stays for the room's events, which remove it
  // and start the closing scene.
  EXPECT_EQ(g.scene().size(), 1u);
  EXPECT_EQ(g.live(type_id::NPC, npc_kind::revived_boss), 0);
  EXPECT_TRUE(g.all(type_id::N_Usselt).empty() || g.all(type_id::N_Usselt)[0]->is_destroyed());
}

TEST(GasBossDefeat, InTheBossRushTheEndGoesBackToTheHub) {
  Defeat g(true);
  for (int i = 0; i < 800 && gas_boss_on(g.f); ++i) g.pass();
  EXPECT_FALSE(gas_boss_on(g.f));
  // Without "endit" the room does not start its closing scene.
  EXPECT_FALSE(g.scene().has("endit"));
  EXPECT_EQ(g.story().get_number("bossrush"), 1);
  EXPECT_EQ(g.scene().get_number("newpause"), 99);
}

}  // namespace
