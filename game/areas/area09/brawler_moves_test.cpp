/*
 * Drives the brawler boss through his moves one pass at a time in a small test level and checks
 * the state that passes leave behind. The Moves fixture sets up the fight, then writes the scene
 * keys that put him into a numbered move; the tests read his clock, body animation, shots and
 * traps back from the same scene. Where a move waits for an animation frame, a test forces that
 * frame and the next pass reacts to it, so the order of forcing, passing and checking matters.
 * Exact pass counts rest on a pass lasting a sixtieth of a second, which normally moves the clock
 * on by 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area09/brawler_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"

namespace brawler_moves_test {

using area09_test::Shaft;
namespace N = alt::NPC;
namespace E = alt::Effects;

// The sets are compared as whole strings, so spacing and signs count. The shielded one is this one
// with each 1 turned into -1; the 0 in seventh place stays.
constexpr const char* kNormal = "1,1,1,1,1,1,0,1,1,1,1";
constexpr const char* kShielded = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";

// The boss on the top storey at (1000, 512) set up, then put in `move` on the protagonist's storey.
struct Moves : Shaft {
  // By default the protagonist stands 300 to the left at the boss's own height, so a move that
  // faces him turns the boss left.
  explicit Moves(double move, double mx = 700, double my = 512, bool second = false)
      : Shaft(1000, 512, mx, my, recording()) {
    scene().set_double_if_absent("basefx_vol", 1);
    // Set before start() so that the setup already runs as the second fight.
    if (second) set_key("secondfight", 1);
    start(1000, 512);
    if (second) stand(1000, 512);
    pass();  // the boss's box placed on his values
    // Written after the setup pass, so nothing in that pass can overwrite them. The storey key has
    // to be 0 because moves such as the punch break off when it is not.
    set_key("me-floorx", 0);
    set_key("me-behave1", 3);
    set_key("me-move1", move);
  }
  // Static because it is called for the base class's constructor argument, before the Moves object
  // exists.
  static level_test::FixtureOptions recording() {
    level_test::FixtureOptions options;
    options.record_sounds = true;
    return options;
  }
  // Counts sixtieths of a second in most moves, but moves also jump it forward or hold it, so it
  // is not the number of passes.
  double clock() { return key("me-move2"); }
  bool in_move() { return key("me-move1") != 0; }
  void body_frame(const char* animation, int frame) {
    sprite()->set_animation(animation);
    sprite()->force_frame(frame);
  }
  // Passes until the move ends (at most `limit`); how many it took.
  int run_out(int limit = 1000) {
    // The pass that ends the move is counted too, so a move over after a single pass gives 1. A
    // move still running at the limit gives -1, which fails the caller's comparison instead of
    // looping forever.
    for (int i = 1; i <= limit; ++i) {
      pass();
      if (!in_move()) return i;
    }
    return -1;
  }
  // Directions of the rockets still alive, in list order. Negative angles point up, since y grows
  // downwards.
  std::vector<double> shot_angles() {
    std::vector<double> out;
    for (FrameObject* e : all(type_id::Effects)) {
      if (!e->is_destroyed() && value(*e, E::type) == effect_kind::rocket) out.push_back(value(*e, E::movedir));
    }
    return out;
  }
};

TEST(BrawlerMoves, DispatcherKeepsTheShieldedMovesWeaknessesAndRunsTheStoreyClockInTheFirstFightOnly) {
  struct Case {
    double move;
    const char* weaknesses;
  };
  // Moves 6 and 7 write nothing on their first pass; the others get the normal set back.
  for (const Case& c : {Case{0, kNormal}, Case{1, kNormal}, Case{4, kNormal}, Case{5, kShielded}, Case{6, "x"},
                        Case{7, "x"}, Case{9, kNormal}}) {
    Moves level(c.move);
    // A marker no move writes: if it survives the pass, the move left the weaknesses alone.
    level.text(*level.boss(), N::weaknesses) = "x";
    level.pass();
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), c.weaknesses) << c.move;
  }
  // Three passes add 3 to the storey clock in the first fight, 4 to 7, and nothing in the second.
  for (bool second : {false, true}) {
    Moves level(9, 700, 512, second);
    level.set_key("me-floorx", 1);
    level.set_key("me-behave2", 4);
    level.pass(3);
    EXPECT_EQ(level.key("me-behave2"), second ? 4 : 7) << second;
  }
}

// The middle shot is the snapped aim and the others lie 22.5 degrees to each side, swept from the
// lower to the steeper. For a target at (1300, 504) the true angle is about -1.5 degrees, which
// snaps to 0 and gives 22.5, 0, -22.5.
TEST(BrawlerMoves, FireSnapsItsAimAndSweepsThreeShotsHalfASecondApart) {
  struct Case {
    double mx, my;
    std::vector<double> shots;
    int aim_frame;
  };
  // Straight above (the box turns a facing of 0 to the right), level to the right, up and to the
  // left at -135.
  for (const Case& c : {Case{1000, 200, {-22.5, -45, -67.5}, 3}, Case{1300, 504, {22.5, 0, -22.5}, 2},
                        Case{700, 204, {-157.5, -135, -112.5}, 3}}) {
    Moves level(1, c.mx, c.my);
    std::vector<int> shot_passes;
    size_t shots = 0;
    int ended = -1;
    for (int i = 1; i <= 200 && ended < 0; ++i) {
      level.pass();
      // Pass 10 is well before the first shot at pass 30, so this sees the aiming pose and not a
      // recoil: frame 3 for the diagonals, frame 2 for level.
      if (i == 10) {
        EXPECT_EQ(level.sprite()->get_frame(), c.aim_frame) << c.mx;
      }
      // A growing count marks the pass of a shot. This needs earlier rockets to stay alive, as one
      // lost in the same pass would hide the new one.
      if (level.shot_angles().size() > shots) shot_passes.push_back(i);
      shots = level.shot_angles().size();
      if (!level.in_move()) ended = i;
    }
    EXPECT_EQ(level.shot_angles(), c.shots) << c.mx;
    EXPECT_EQ(shot_passes, (std::vector<int>{30, 60, 90})) << c.mx;
    EXPECT_EQ(ended, 130);
    // The value left behind is not fixed, so anything from -59 to 0 is accepted.
    EXPECT_LE(level.key("me-behave3"), 0);
    EXPECT_GE(level.key("me-behave3"), -59);
    EXPECT_EQ(level.key("me-behave1"), 0);
    // The recoil of the last shot played, he lowers the gun.
    EXPECT_TRUE(level.sprite()->animation_is("Fury Idle"));
  }
}

TEST(BrawlerMoves, FireEndsBeforeAnyShotWhenTheProtagonistLeavesTheStorey) {
  for (bool full : {false, true}) {
    Moves level(1, 1300, 504);
    level.set_key("me-floorx", 1);
    // The key counts by being present, not by its value, so 0 is enough. With it the result is
    // exactly -60 instead of a value in the range below.
    if (full) level.set_key("me-seedfull", 0);
    // The move breaks off at pass 20, ten passes before the first shot would leave.
    EXPECT_EQ(level.run_out(), 20);
    EXPECT_TRUE(level.shot_angles().empty());
    if (full) {
      EXPECT_EQ(level.key("me-behave3"), -60);
    } else {
      EXPECT_LE(level.key("me-behave3"), 0);
      EXPECT_GE(level.key("me-behave3"), -59);
    }
  }
}

TEST(BrawlerMoves, LeapLandsOnThePanelOverTheProtagonistAndPullsEveryMarkedPanel) {
  Moves level(2, 760, 1232);
  Sprite* first = level.gadget(gadget_kind::knock_loose_block, 700, 1232);
  Sprite* second = level.gadget(gadget_kind::knock_loose_block, 780, 1232);
  Sprite* other = level.gadget(gadget_kind::knock_loose_block, 1500, 1232);
  // Only these two are marked as below the protagonist; the third checks that an unmarked panel is
  // neither targeted nor pulled.
  for (Sprite* p : {first, second}) level.value(*p, alt::Gadget::FloorPanel::below_panel) = 1;
  // Faced away from the panels on purpose, so the -1 checked below shows that the leap turned him.
  level.value(*level.boss(), N::direction) = 1;
  level.pass();
  EXPECT_EQ(level.clock(), 1);
  // The goal is the first marked panel, at 700, although the one at 780 is nearer to the
  // protagonist at 760.
  EXPECT_EQ(level.key("me-gox"), 700);
  EXPECT_EQ(level.key("me-goy"), first->get_box_edge(BoxEdge::top));
  EXPECT_EQ(level.key("me-peaky"), 512 - 160);
  EXPECT_EQ(level.value(*level.boss(), N::direction), -1);
  for (Sprite* p : {first, second, other}) {
    EXPECT_EQ(level.value(*p, alt::Gadget::FloorPanel::leap_target), p == other ? 0 : 1);
  }
  // In the air until the jump lands (speed 3: a third of a second), no clock meanwhile.
  level.pass(18);
  EXPECT_EQ(level.clock(), 1);
  level.pass(3);
  EXPECT_GT(level.clock(), 2);
  EXPECT_TRUE(level.sprite()->animation_is("Fury Land"));
  // Frame 6 of the landing goes back to 4, which keeps him crouched until the clock reaches 20 and
  // the pull starts.
  level.sprite()->force_frame(6);
  level.pass();
  EXPECT_EQ(level.sprite()->get_frame(), 4);
  while (level.clock() < 20) level.pass();
  EXPECT_TRUE(level.sprite()->animation_is("Fury Pull"));
  // Frame 3 is where the pull takes hold: the clock jumps to 100 and the marked panels change from
  // targeted (1) to pulled (-1).
  level.sprite()->force_frame(3);
  level.pass();
  EXPECT_EQ(level.clock(), 100);
  EXPECT_EQ(level.global(global_value::slow_motion_timer), 25);
  for (Sprite* p : {first, second}) {
    EXPECT_EQ(level.value(*p, alt::Gadget::FloorPanel::below_panel), 0);
    EXPECT_EQ(level.value(*p, alt::Gadget::FloorPanel::pulled), 1);
    EXPECT_EQ(level.value(*p, alt::Gadget::FloorPanel::leap_target), -1);
  }
  EXPECT_EQ(level.value(*other, alt::Gadget::FloorPanel::pulled), 0);
  EXPECT_EQ(level.run_out(), 80);
  EXPECT_EQ(level.key("me-behave3"), 20);
}

TEST(BrawlerMoves, SlamKnocksOutTheTrapsLevelWithHimAndTheSecondFlashBringsThemBack) {
  Moves level(3);
  struct Trap {
    double dy;
    bool knocked;
    Sprite* gadget = nullptr;
    Sprite* bolt = nullptr;
  };
  // The reach is 160 up or down, inclusive: 160 is knocked out and 161 is not.
  std::vector<Trap> traps = {{-160, true}, {160, true}, {161, false}, {-200, false}};
  double id = 40;
  for (Trap& t : traps) {
    t.gadget = level.gadget(gadget_kind::electric_trap, 1100, 512 + t.dy);
    // The bolt carries the same number in its variable, which is what ties it to its trap; the ids
    // run from 41 to 44.
    level.value(*t.gadget, alt::Gadget::id) = ++id;
    level.value(*t.gadget, alt::Gadget::ElectricTrap::live_length) = 90;
    t.bolt = level.place(type_id::Effects, 1100, 512 + t.dy);
    level.value(*t.bolt, E::type) = effect_kind::inert_24;
    level.value(*t.bolt, E::variable) = id;
    t.bolt->set_visible(false);
  }
  level.pass();
  EXPECT_EQ(level.effects_of(effect_kind::alert_mark), 1);
  EXPECT_EQ(level.value(*traps[0].gadget, alt::Gadget::ElectricTrap::clock), 90);
  // Twenty passes in all, and at 20 the clock jumps to 100.
  level.pass(19);
  EXPECT_EQ(level.clock(), 100);
  level.pass(70);
  EXPECT_TRUE(level.sprite()->animation_is("Fury Slam"));
  // Frame 8 is the impact. It moves the clock from about 170 straight to 300 and knocks out the
  // traps in reach.
  level.sprite()->force_frame(8);
  level.pass();
  EXPECT_EQ(level.clock(), 300);
  for (const Trap& t : traps) {
    EXPECT_EQ(level.value(*t.gadget, alt::Gadget::value19), t.knocked ? 1 : 0) << t.dy;
    EXPECT_EQ(level.value(*t.gadget, alt::Gadget::ElectricTrap::clock), t.knocked ? 0 : 90) << t.dy;
    EXPECT_EQ(t.bolt->is_visible(), t.knocked) << t.dy;
  }
  // Forced past the held pose to show that the move pulls it back to 11. Thirty passes take the
  // clock from 300 to 330, where the second flash jumps it to 600.
  level.sprite()->force_frame(12);
  level.pass(30);
  EXPECT_EQ(level.clock(), 600);
  EXPECT_EQ(level.sprite()->get_frame(), 11);  // the pose held
  for (const Trap& t : traps) {
    EXPECT_EQ(level.value(*t.gadget, alt::Gadget::value19), 0) << t.dy;
    EXPECT_EQ(level.value(*t.gadget, alt::Gadget::ElectricTrap::clock), 90) << t.dy;
    EXPECT_FALSE(t.bolt->is_visible()) << t.dy;
  }
  level.pass(10);
  EXPECT_EQ(level.sprite()->get_frame(), 12);
  level.sprite()->force_frame(13);
  EXPECT_EQ(level.run_out(), 1);
  EXPECT_EQ(level.key("me-behave3"), 20);
}

TEST(BrawlerMoves, SlamRunsFasterInTheSecondFightAndSkipsTheFlashOffTheStorey) {
  {
    Moves level(3, 700, 512, true);
    level.pass();
    // The clock runs at 95 a second here instead of 60, so one pass gives about 1.58.
    EXPECT_DOUBLE_EQ(level.clock(), 95.0 / 60);
  }
  Moves level(3);
  Sprite* trap = level.gadget(gadget_kind::electric_trap, 1100, 512);
  level.pass(90);
  level.sprite()->force_frame(8);
  level.pass();
  ASSERT_EQ(level.clock(), 300);
  // Off the storey the next pass goes straight to 600 without the 30-pass wait, and the trap is
  // restored only when the move ends.
  level.set_key("me-floorx", 1);
  level.pass();
  EXPECT_EQ(level.clock(), 600);
  EXPECT_EQ(level.value(*trap, alt::Gadget::value19), 1);  // until the move ends
  level.pass(10);
  level.sprite()->force_frame(13);
  level.pass();
  EXPECT_EQ(level.value(*trap, alt::Gadget::value19), 0);
}

TEST(BrawlerMoves, PunchRunsUntilWithinReachThenLungesAndSendsAWave) {
  Moves level(4, 1400, 512);
  level.pass(29);
  EXPECT_EQ(level.value(*level.boss(), N::direction), 1);
  level.pass();
  EXPECT_EQ(level.clock(), 100);
  EXPECT_EQ(level.value(*level.boss(), N::moving), 1);
  EXPECT_EQ(level.value(*level.boss(), N::maxspeed), 900);
  EXPECT_TRUE(level.sprite()->animation_is("Fury Run"));
  // Passed by the protagonist: no turn, the clock stands while he runs.
  level.mother->set_position(800, 512);
  level.pass(5);
  EXPECT_EQ(level.clock(), 100);
  EXPECT_EQ(level.value(*level.boss(), N::direction), 1);
  // Exactly 128 from the protagonist at 800, the edge of the punch's reach, which still counts as
  // within it.
  level.value(*level.boss(), N::x) = 928;
  level.pass(2);  // the box reaches its new x at the end of the first
  EXPECT_EQ(level.clock(), 101);
  EXPECT_EQ(level.value(*level.boss(), N::moving), 0);
  EXPECT_TRUE(level.sprite()->animation_is("Fury Punch"));
  level.sprite()->force_frame(5);
  level.pass();
  EXPECT_EQ(level.clock(), 200);
  EXPECT_EQ(level.value(*level.boss(), N::speed), 400);
  EXPECT_EQ(level.value(*level.boss(), N::maxspeed), level.value(*level.mother, alt::Mother::maxspeed) + 200);
  Sprite* wave = nullptr;
  for (FrameObject* e : level.all(type_id::Effects)) {
    // The wave has no type of its own to look for, so it is found by the same animation and frame
    // the move uses.
    if (static_cast<Sprite*>(e)->animation_is("Default2") && static_cast<Sprite*>(e)->get_frame() == 98) wave = static_cast<Sprite*>(e);
  }
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(level.value(*wave, E::movedir), 0);
  // Counts the hits by the value2 of 10 that the move gives each one it drags behind the wave.
  auto drags = [&] {
    int n = 0;
    for (FrameObject* r : level.all(type_id::Randoms)) n += level.value(*r, alt::Randoms::value2) == 10;
    return n;
  };
  const int before = drags();
  level.pass(2);
  EXPECT_EQ(drags(), before + 2);  // one for each pass the wave lasts
  // The hit set the clock to 200 and two passes made it 202, so 68 more reach the end at 270.
  EXPECT_EQ(level.run_out(), 68);
  EXPECT_EQ(level.key("me-behave3"), 50);
}

TEST(BrawlerMoves, PunchEndsOffTheStoreyEvenWhileRunning) {
  Moves level(4, 1400, 512);
  level.pass(40);
  ASSERT_EQ(level.clock(), 100);
  level.set_key("me-floorx", -1);
  EXPECT_EQ(level.run_out(), 1);
  EXPECT_EQ(level.key("me-behave3"), 50);
}

TEST(BrawlerMoves, RecoverySlamsHealsToFullAndGetsUp) {
  struct Case {
    double health;
    // Healing gives 90 a second, or 1.5 a pass. From 300 to 750 takes 300 passes, and the first
    // falls in the pass that reaches 330, leaving 299. At full health that same pass already
    // finishes.
    int heal_passes;  // passes held at 330 after the one that reached it
  };
  for (const Case& c : {Case{750, 0}, Case{300, 299}}) {
    Moves level(5);
    level.value(*level.boss(), N::health) = c.health;
    level.pass(20);
    EXPECT_EQ(level.clock(), 190);
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), kShielded);
    level.pass(10);
    EXPECT_EQ(level.clock(), 300);
    EXPECT_TRUE(level.sprite()->animation_is("Fury Slam"));
    level.sprite()->force_frame(12);
    // From 300 the clock reaches 314, one short of the aura at 315, with the pose held at 11
    // despite the forced 12.
    level.pass(14);
    EXPECT_EQ(level.clock(), 314);
    EXPECT_EQ(level.sprite()->get_frame(), 11);
    level.pass();
    int healed = 0;
    while (level.clock() == 330 && healed < 1000) {
      level.pass();
      ++healed;
    }
    EXPECT_EQ(level.clock(), 800) << c.health;
    EXPECT_EQ(healed, c.heal_passes) << c.health;
    EXPECT_EQ(level.value(*level.boss(), N::health), 750);
    level.pass(20);
    EXPECT_EQ(level.sprite()->get_frame(), 12);
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), kShielded);
    level.sprite()->force_frame(13);
    EXPECT_EQ(level.run_out(), 1);
    EXPECT_EQ(level.key("me-behave3"), 20);
    // He chases still shielded; the next move gives him the normal set back.
    level.pass();
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), kShielded);
    level.set_key("me-behave1", 3);
    level.set_key("me-move1", 4);
    level.pass();
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), kNormal);
  }
}

TEST(BrawlerMoves, RecoveryHealsFasterInTheSecondFightAndVomitsWhenFullOfSeeds) {
  Moves level(5, 700, 512, true);
  level.set_key("me-seeds", 5);
  level.value(*level.boss(), N::health) = 200;
  // Starts inside the healing stretch, skipping the hurt phase and the setup done at clock 0.
  level.set_key("me-move2", 330);
  level.pass();
  // Both rates add up in this fight: 90 and 200 make 290 a second.
  EXPECT_DOUBLE_EQ(level.value(*level.boss(), N::health), 200 + 290.0 / 60);
  // One more step from 500 reaches his maximum in this fight, and 5 seeds then send him to vomit
  // at 600 instead of getting up at 800.
  level.value(*level.boss(), N::health) = 500;
  level.pass();
  EXPECT_EQ(level.clock(), 600);
  EXPECT_TRUE(level.sprite()->animation_is("Fury Vomit"));
  level.sprite()->force_frame(6);
  const size_t sounds = level.sounds().size();
  level.pass(3);
  EXPECT_EQ(level.sounds().size(), sounds + 2);  // once for the stretch on frame 6
  // The vomit ends on any frame past 18.
  level.sprite()->force_frame(19);
  EXPECT_EQ(level.run_out(), 1);
  EXPECT_TRUE(level.scene().has("me-seedfull"));
}

TEST(BrawlerMoves, JumpAndFireCrossesTheCentreShootsDownAndLandsWhereHeLeft) {
  struct Case {
    double x, goal, shot;
  };
  // From the right of the centre line (992) he leaps left and turns to shoot down to the right. On
  // the line his facing of 0 is turned to the right by his box's placement before the take-off, so
  // he leaps right and shoots down to the left.
  for (const Case& c : {Case{1200, 492, 28}, Case{992, 1492, 152}}) {
    Moves level(6);
    level.stand(c.x, 512);
    level.pass();
    // The height he left from is kept here, and he must come down to exactly this value.
    EXPECT_EQ(level.key("me-move5"), 512);
    EXPECT_EQ(level.value(*level.boss(), N::enabled), 0);
    level.pass(29);
    EXPECT_EQ(level.clock(), 200);
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), kShielded);
    EXPECT_EQ(level.key("me-gox"), c.goal);
    // Shared by both waits below, so a jump that stalls fails the checks instead of hanging the
    // test.
    int passes = 0;
    while (level.clock() < 350 && passes++ < 200) level.pass();
    EXPECT_EQ(level.shot_angles(), std::vector<double>{c.shot}) << c.x;
    while (level.clock() < 600 && passes++ < 400) level.pass();
    EXPECT_EQ(level.boss()->exact_y, 512) << c.x;
    EXPECT_EQ(level.value(*level.boss(), N::y), 512);
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), kNormal);
    EXPECT_TRUE(level.sprite()->animation_is("Fury Land"));
    level.sprite()->force_frame(6);
    EXPECT_EQ(level.run_out(), 1);
    EXPECT_EQ(level.key("me-behave3"), 40);
  }
}

}  // namespace
