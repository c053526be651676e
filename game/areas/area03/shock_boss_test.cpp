// The shock-machine fight: its root's keys and health bar, the body's rest before the fight, and
// the arms' attack clock, poses, aimed shot and cooldown.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/areas/area03/shock_boss_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/areas/area03/shock_boss.h"
#include "game/kit/testing/heap_count.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace shock_boss_test {

namespace P = alt::BossPart::ShockMachine;
using shock_test::Fight;


// The first update inserts the fight's keys with their defaults, keeping one already written.
TEST(ShockBoss, TheFirstUpdateInsertsTheKeysKeepingWrittenOnes) {
  Fight t;
  t.scene().set_double_if_absent("sozak_sides", 250);
  t.fight();
  EXPECT_EQ(t.scene().get_number("sozak_sides"), 250);
  EXPECT_EQ(t.scene().get_number("sozak_hp2"), 200);
  EXPECT_EQ(t.scene().get_number("sozak_noflash"), 1);
  EXPECT_TRUE(t.scene().has("sozak_sidebehave"));
  EXPECT_TRUE(t.scene().has("sozak_start"));
}

// The health bar: shown once when the fight starts; its maximum 1500 is stored once, its amount is
// the pilot box's health plus 500 for the share of "sozak_hp2" not yet taken. A limit of 0 gives
// no share; without a pilot box no maximum of 0 is stored.
TEST(ShockBoss, TheHealthBarFollowsThePilotBoxAndTheDamage) {
  struct Case {
    bool beaten;
    double hp, hp2, amount;
    bool stored;
  } cases[] = {{false, 0, 200, 1500, true}, {false, 100, 200, 1250, true}, {false, 200, 200, 1000, true},
               {false, 50, 0, 1000, true},  {true, 0, 200, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.hp2));
    Fight t(c.beaten);
    t.scene().set_double_if_absent("sozak_start", 1);
    t.scene().set_double_if_absent("sozak_hp", c.hp);
    t.scene().set_double_if_absent("sozak_hp2", c.hp2);
    t.fight(2);
    std::vector<FrameObject*> pieces = t.bar();
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(t.value(*pieces.front(), alt::HudPiece::value10), c.amount);
    EXPECT_EQ(t.scene().has("bossmax"), c.stored);
    if (c.stored) {
      EXPECT_EQ(t.scene().get_number("bossmax"), 1500);
    }
    t.scene().set_double("sozak_start", 1);
    t.fight();
    EXPECT_EQ(t.bar().size(), pieces.size());
  }
}

// Before the fight the body rests: the core at its home height and untilted, the swings level.
TEST(ShockBoss, BeforeTheFightTheBodyRests) {
  Fight t;
  t.part(shock_part::core).set_y(250);
  t.fight(3);
  EXPECT_EQ(t.part(shock_part::core).exact_y, 192);
  EXPECT_EQ(t.value(t.part(shock_part::core), P::target_angle), 0);
  EXPECT_EQ(t.value(t.part(shock_part::left_swing), P::target_angle), 0);
  t.scene().set_double("sozak_start", 1);
  t.fight();
  EXPECT_NE(t.value(t.part(shock_part::left_swing), P::target_angle), 0);
}

// An attack: requested, it raises the arm, strikes three beats whose poses are 1 or 2, then 0,
// then 1 or 2; the aimed shot (pose 1) fires one shot and ends at 2025 with the arm idle and the
// side clock held back (-100 while no damage is taken).
TEST(ShockBoss, TheArmsAttackBeatsAndAimedShot) {
  Fight t;
  t.fight();
  Sprite& arm = t.part(shock_part::left_arm);
  t.value(arm, P::arm_state) = 1;
  t.fight();
  EXPECT_EQ(t.value(arm, P::arm_state), 2);
  EXPECT_EQ(t.value(arm, P::target_angle), 55);
  std::vector<double> poses;
  double last_pose = t.value(arm, P::arm_pose);
  for (int i = 0; i < 70 && t.value(arm, P::arm_state) == 2; ++i) {
    t.fight();
    if (t.value(arm, P::arm_pose) != last_pose) poses.push_back(t.value(arm, P::arm_pose));
    last_pose = t.value(arm, P::arm_pose);
  }
  ASSERT_GE(poses.size(), 2u);
  EXPECT_GE(poses.front(), 1);
  // Force the aimed shot and run the attack to its end.
  t.value(arm, P::arm_pose) = 1;
  int shots_seen = 0;
  for (int i = 0; i < 400 && t.value(arm, P::arm_state) == 2; ++i) {
    t.fight();
    shots_seen = static_cast<int>(t.all(type_id::Randoms).size());
  }
  EXPECT_EQ(t.value(arm, P::arm_state), 0);
  EXPECT_EQ(t.value(arm, P::arm_phase), 0);
  EXPECT_EQ(t.scene().get_number("sozak_sidebehave"), -100);
  EXPECT_GE(shots_seen, 1);
}

// The aimed shot draws the arm toward 200 short of the centre on its side; an arm that starts on
// the inner side comes back to that point instead of running away.
TEST(ShockBoss, AnAttackingArmEasesTowardItsPointFromEitherSide) {
  for (const double start : {990.0, 1200.0}) {
    SCOPED_TRACE(start);
    Fight t;
    t.fight();
    Sprite& arm = t.part(shock_part::left_arm);
    arm.set_x(start);
    t.value(arm, P::arm_target_x) = start;
    t.value(arm, P::arm_state) = 2;
    t.value(arm, P::arm_phase) = 100;
    t.value(arm, P::arm_pose) = 1;
    sprite_of(arm).force_frame(5);
    const double before = std::abs(arm.exact_x - 1080);
    t.fight(10);
    EXPECT_LT(std::abs(arm.exact_x - 1080), before);
  }
}

}  // namespace

namespace shock_boss_test {

// A lever hit (damage type 3) flips an unblocked lever and toggles its drive cog; without a shock
// the lever runs to 570 and resets, toggling the cog back; during a shock its clock stops at 500.
// Every listed hit box is tested, also one its own step has already spent (destroyed) in this
// update, as a wrench swing's box is by the time the machine's events run.
TEST(ShockBoss, ALeverHitFlipsItAndItsResetTogglesTheCogBack) {
  struct Case {
    double damage_type, blocked, shock;
    bool spent, flips, resets;
  } cases[] = {{3, 0, 0, false, true, true},
               {3, 0, 1200, false, true, false},
               {1, 0, 0, false, false, false},
               {3, 1, 0, false, false, false},
               {3, 0, 0, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage_type) + " " + std::to_string(c.blocked) + " " + std::to_string(c.shock) +
                 (c.spent ? " spent" : ""));
    Fight t;
    t.fight();
    t.scene().set_double("sozak_shock", c.shock);
    Sprite& lever = t.part(shock_part::left_lever);
    t.value(lever, P::lever_blocked) = c.blocked;
    Sprite* hit = t.place(type_id::Randoms, lever.exact_x, lever.exact_y);
    hit->set_width(400);
    hit->set_height(400);
    t.value(*hit, alt::Randoms::damagetype) = c.damage_type;
    if (c.spent) {
      // Spent within the pass: destroyed after the pass's start has removed the last pass's.
      t.f.frame_counter += 1;
      hit->destroy();
      t.call(shock_boss_events);
      t.commit();
    } else {
      t.fight();
      hit->destroy();
    }
    t.value(lever, P::lever_blocked) = 0;
    t.fight();
    Sprite& cog = t.part(shock_part::left_drive_cog);
    EXPECT_EQ(t.value(cog, P::arm_state), c.flips ? 1 : 0);
    if (!c.flips) continue;
    t.fight(2);
    EXPECT_EQ(t.value(lever, P::target_angle), 75);
    EXPECT_EQ(t.scene().get_number("sozak_moveto"), 1);
    for (int i = 0; i < 600; ++i) {
      if (c.shock > 0) t.scene().set_double("sozak_shock", 2);  // a shock kept running
      t.fight();
    }
    EXPECT_EQ(t.value(lever, P::arm_state) == 0, c.resets);
    if (!c.resets) {
      EXPECT_EQ(t.value(lever, P::arm_state), 500);
    }
    EXPECT_EQ(t.value(cog, P::arm_state), c.resets ? 0 : 1);
  }
}

// The cog balance sends the core 256 px toward the engaged cog's far side: it slides there and
// stops exactly on its target, the arm on the side it leaves follows 128 px behind, and a contact
// hit box stands at the core while it is away.
TEST(ShockBoss, AnEngagedCogSlidesTheCoreAndTheArmFollows) {
  Fight t;
  t.fight();
  t.value(t.part(shock_part::left_drive_cog), P::arm_state) = 1;
  t.fight();
  EXPECT_EQ(t.scene().get_number("sozak_gox"), 1536);
  EXPECT_EQ(t.scene().get_number("sozak_sign"), 1);
  t.fight(40);
  Sprite& core = t.part(shock_part::core);
  EXPECT_EQ(core.exact_x, 1536);
  EXPECT_EQ(t.scene().get_number("sozak_go"), 0);
  EXPECT_EQ(t.value(t.part(shock_part::left_arm), P::arm_target_x), 1536 - 128);
  EXPECT_EQ(t.value(t.part(shock_part::left_arm), P::arm_follow), 1);
  EXPECT_FALSE(t.all(type_id::Randoms).empty());
  t.value(t.part(shock_part::left_drive_cog), P::arm_state) = 0;
  t.fight(40);
  EXPECT_EQ(core.exact_x, 1280);
  EXPECT_EQ(t.value(t.part(shock_part::left_arm), P::arm_target_x), 990);
  EXPECT_EQ(t.value(t.part(shock_part::left_arm), P::arm_follow), 0);
}

// Only the cogs showing "Sozak" frame 9 turn: a disengaged drive cog turns 600 degrees a second on
// its facing and its driven cog meshes 22 degrees against it; the drive cog whose lever is exposed
// plays "Cog" and stands, its driven cog with it.
TEST(ShockBoss, OnlyTheCogsShowingTheirFrameTurn) {
  for (const bool highlighted : {false, true}) {
    SCOPED_TRACE(highlighted ? "playing Cog" : "Sozak frame 9");
    Fight t;
    t.fight();
    Sprite& drive = t.part(shock_part::left_drive_cog);
    Sprite& driven = t.part(shock_part::left_driven_cog);
    Sprite& other = t.part(shock_part::right_drive_cog);
    t.value(drive, P::target_angle) = 20;
    t.value(driven, P::target_angle) = 2;
    t.value(other, P::target_angle) = 20;
    if (highlighted) {
      drive.set_animation("Cog");
      drive.restart_animation();
    }
    t.call(shock_boss_cog_spin);
    EXPECT_EQ(t.value(drive, P::target_angle), highlighted ? 20 : 30);
    EXPECT_EQ(t.value(driven, P::target_angle), highlighted ? 2 : -8);
    EXPECT_EQ(t.value(other, P::target_angle), 10) << "the mirrored cog turns the other way";
    EXPECT_EQ(t.value(other, P::current_angle), 10);
  }
}

// A flipped lever reset by the hurt check during a shock stands at rest and is exposed again in the
// same update, so its drive cog plays "Cog" when the reset's message comes in the next update: the
// message still disengages it, as every reset undoes its hit.
TEST(ShockBoss, ALeverResetWhileItsCogIsHighlightedStillDisengagesTheCog) {
  Fight t;
  t.fight();
  for (const auto& [k, v] : {std::pair{"sozak_start", 1.0}, {"sozak_shock", 5.0}, {"sozak_noflash", 0.0},
                             {"sozak_hurt", 50.0}, {"sozak_hp", 0.0}}) {
    t.set_key(k, v);
  }
  t.value(t.part(shock_part::lever_chooser), P::cannon_clock) = as_number(ExposedLever::left);
  Sprite& lever = t.part(shock_part::left_lever);
  Sprite& cog = t.part(shock_part::left_drive_cog);
  t.value(lever, P::arm_state) = 500;  // flipped, held by the shock
  t.value(lever, P::target_angle) = -75;
  t.value(cog, P::arm_state) = 1;
  // Both drive cogs engaged: the core stands at home, where the lever can be exposed.
  t.value(t.part(shock_part::right_drive_cog), P::arm_state) = 1;
  t.fight();
  EXPECT_EQ(t.value(lever, P::arm_state), 0) << "reset by the hurt check";
  EXPECT_EQ(t.key("sozak_hurt"), 0);
  EXPECT_TRUE(cog.animation_is("Cog")) << "exposed again at once";
  EXPECT_EQ(t.value(cog, P::arm_state), 1);
  t.fight();
  EXPECT_TRUE(cog.animation_is("Cog"));
  EXPECT_EQ(t.value(cog, P::arm_state), 0) << "the reset's message toggles the cog back";
  EXPECT_EQ(t.key("sozak_moveto"), -1);
}

}  // namespace

namespace shock_boss_test {

// The side clock runs while the core stands at home and asks the arm on the played character's
// side to attack from 50 on, restarting at 200; no request while the tag switch runs.
TEST(ShockBoss, TheSideClockAsksTheArmOnThePlayedSideToAttack) {
  struct Case {
    double character, switching;
    int asked, idle;
  } cases[] = {{0, 0, shock_part::left_arm, shock_part::right_arm},
               {1, 0, shock_part::right_arm, shock_part::left_arm},
               {0, 1, -1, shock_part::left_arm}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.character) + " " + std::to_string(c.switching));
    Fight t;
    t.scene().set_double_if_absent("sozak_start", 1);
    t.fight();
    t.scene().set_double("sozak_character", c.switching);
    t.value(*t.mother, alt::Mother::character) = c.character;
    t.fight(2);
    EXPECT_GT(t.scene().get_number("sozak_sidebehave"), 0) << "the core stands at home";
    t.scene().set_double("sozak_sidebehave", 48.5);
    t.fight(2);
    EXPECT_EQ(t.value(t.part(c.idle), P::arm_state), 0);
    if (c.asked < 0) {
      EXPECT_GE(t.scene().get_number("sozak_sidebehave"), 50);
      continue;
    }
    EXPECT_NE(t.value(t.part(c.asked), P::arm_state), 0);
    EXPECT_GE(t.scene().get_number("sozak_sidebehave"), 200);
    EXPECT_LT(t.scene().get_number("sozak_sidebehave"), 202);
  }
}

// A busy arm or one still below its home height is not asked.
TEST(ShockBoss, ABusyOrLoweredArmIsNotAskedToAttack) {
  for (const bool lowered : {false, true}) {
    Fight t;
    t.scene().set_double_if_absent("sozak_start", 1);
    t.fight();
    Sprite& arm = t.part(shock_part::left_arm);
    if (lowered) arm.set_y(t.value(arm, P::home_y) + 40);
    else t.value(arm, P::arm_state) = 3;
    t.scene().set_double("sozak_sidebehave", 60);
    t.call(shock_boss_side_events);
    EXPECT_EQ(t.value(arm, P::arm_state), lowered ? 0 : 3);
    EXPECT_GE(t.scene().get_number("sozak_sidebehave"), 60);
  }
}

// The goo clock of the side group waits for "sozak_hp" 600: at 200, where the fight ends, it
// never moves; at 600 it drops after 200 ticks and restarts at -200, or at 150 when harder. It
// runs only while no creature body exists (one at most when harder): a body destroyed in the pass
// still exists to its end, so it holds the clock as a living one does.
TEST(ShockBoss, TheSideGroupsGooClockWaitsForDamageTheFightNeverReaches) {
  struct Case {
    double hp, challenge, after;
    int dying_bodies;
  } cases[] = {{200, 0, 0, 0}, {200, 1, 0, 0}, {600, 0, -200, 0}, {600, 1, 150, 0},
               {600, 0, 0, 1},   {600, 1, 150, 1}, {600, 1, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + " " + std::to_string(c.challenge) + " " + std::to_string(c.dying_bodies));
    Fight t;
    t.fight();
    for (int i = 0; i < c.dying_bodies; ++i) t.place(type_id::FirstAreaEnemyBody, 100, 100, level_layer::sprites);
    t.commit();
    for (FrameObject* body : t.all(type_id::FirstAreaEnemyBody)) body->destroy();
    t.global(global_value::challenge_level) = c.challenge;
    t.scene().set_double("sozak_hp", c.hp);
    for (int i = 0; i < 200; ++i) t.call(shock_boss_side_events);
    EXPECT_NEAR(t.scene().get_number("sozak_coptrollers"), c.after, 1e-6);
  }
}

// A lit floor tile clears "sozak_noflash" and gets one marker, however many tiles are lit.
TEST(ShockBoss, ALitFloorTileGetsOneMarker) {
  Fight t;
  t.fight();
  for (const double x : {1000.0, 1500.0}) {
    Sprite* tile = t.place(type_id::RoomProp, x, 600);
    tile->set_animation("5");
    tile->force_frame(1);
  }
  t.scene().set_double("sozak_inmiddle", 1);
  t.call(shock_boss_side_events);
  t.commit();
  t.call(shock_boss_side_events);
  t.commit();
  EXPECT_EQ(t.scene().get_number("sozak_noflash"), 0);
  int markers = 0;
  for (FrameObject* e : t.all(type_id::Effects)) {
    markers += !e->is_destroyed() && t.value(*e, alt::Effects::type) == isle_effect::target_marker ? 1 : 0;
  }
  EXPECT_EQ(markers, 1);
  EXPECT_TRUE(t.scene().has("flashtileage"));
}

// In the first stage 250 of the side counter kicks the core toward the far side: from right of the
// middle it slides to 960 and stops there with a sway of 50; from the left to 1600 with -50; exactly
// at the middle the counter is spent and nothing moves.
TEST(ShockBoss, TheFirstStageSlidesTheCoreToTheFarSide) {
  struct Case {
    double from, to, sway;
  } cases[] = {{1400, 960, 50}, {1100, 1600, -50}, {1280, 1280, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Fight t;
    t.fight();
    Sprite& core = t.part(shock_part::core);
    core.set_x(c.from);
    t.value(core, P::shown_angle) = 0;
    t.scene().set_double("sozak_sides", 260);
    for (int i = 0; i < 40; ++i) t.call(shock_boss_stage1_side_events);
    EXPECT_EQ(core.exact_x, c.to);
    EXPECT_EQ(t.value(core, P::shown_angle), c.sway);
    EXPECT_EQ(t.scene().get_number("sozak_sidebehave"), 0);
    EXPECT_EQ(t.scene().get_number("sozak_sides"), 10);
  }
}

}  // namespace

namespace shock_boss_test {

int effects_of(area03_test::IsleRoom& t, int kind) {
  int n = 0;
  for (FrameObject* e : t.all(type_id::Effects)) n += !e->is_destroyed() && t.value(*e, alt::Effects::type) == kind ? 1 : 0;
  return n;
}

// A shock with the core at home ends by its own time: after 80 ticks before the fight, after 1200
// once it runs; with "keeptheshock" it holds at 1100.
TEST(ShockBoss, AShockEndsByItsOwnTimeOrHolds) {
  struct Case {
    double start;
    bool keep;
    int running_at, ended_at;
  } cases[] = {{0, false, 75, 85}, {1, false, 1190, 1205}, {1, true, 1190, 1400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.keep ? " keep" : ""));
    Fight t;
    t.fight();
    t.scene().set_double("sozak_start", c.start);
    if (c.keep) t.scene().set_double_if_absent("keeptheshock", 0);
    t.scene().set_double("sozak_shock", 1);
    int i = 0;
    for (; i < c.running_at; ++i) {
      t.scene().set_double("sozak_inmiddle", 1);
      t.call(shock_boss_shock_events);
    }
    EXPECT_GT(t.scene().get_number("sozak_shock"), 0);
    for (; i < c.ended_at; ++i) {
      t.scene().set_double("sozak_inmiddle", 1);
      t.call(shock_boss_shock_events);
    }
    EXPECT_EQ(t.scene().get_number("sozak_shock"), c.keep ? 1100 : 0);
  }
}

// A shock that finds the core away waits for it: no time-out, and it ends once the core is home.
TEST(ShockBoss, AShockWithTheCoreAwayWaitsForItsReturn) {
  Fight t;
  t.fight();
  t.scene().set_double("sozak_shock", 1);
  t.scene().set_double("sozak_inmiddle", 0);
  for (int i = 0; i < 200; ++i) t.call(shock_boss_shock_events);
  EXPECT_EQ(t.scene().get_number("sozak_shock2"), 1);
  EXPECT_GT(t.scene().get_number("sozak_shock"), 200);
  t.scene().set_double("sozak_inmiddle", 1);
  t.call(shock_boss_shock_events);
  EXPECT_EQ(t.scene().get_number("sozak_shock"), 0);
}

// Once the fight runs, a shock slides the weak point out of the nozzle and exposes the lever the
// damage picks (left, right, left, right); other damage keeps the random pick. Between shocks the
// weak point is gone.
TEST(ShockBoss, AShockExposesTheLeverTheDamagePicksAndSlidesTheWeakPointOut) {
  struct Case {
    double hp;
    int lever;  // 0: either
  } cases[] = {{0, 2}, {100, 1}, {200, 2}, {300, 1}, {50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    Fight t;
    t.fight();
    t.scene().set_double("sozak_start", 1);
    t.scene().set_double("sozak_hp", c.hp);
    t.scene().set_double("sozak_shock", 1);
    t.call(shock_boss_shock_events);
    t.commit();
    const double lever = t.value(t.part(shock_part::lever_chooser), P::cannon_clock);
    if (c.lever != 0) {
      EXPECT_EQ(lever, c.lever);
    } else {
      EXPECT_TRUE(lever == 1 || lever == 2);
    }
    ASSERT_EQ(effects_of(t, isle_effect::weak_point), 1);
    for (int i = 0; i < 60; ++i) t.call(shock_boss_shock_events);
    for (FrameObject* w : t.all(type_id::Effects)) {
      if (!w->is_destroyed() && t.value(*w, alt::Effects::type) == isle_effect::weak_point) {
        EXPECT_NEAR(t.value(*w, alt::Effects::variable), 24, 1);
      }
    }
    t.scene().set_double("sozak_shock", 0);
    t.call(shock_boss_shock_events);
    t.commit();
    EXPECT_EQ(effects_of(t, isle_effect::weak_point), 0);
  }
}

}  // namespace

namespace shock_boss_test {

// A settled pass of the fight and the boss room (the machine bobbing, the arms wobbling, the bar
// shown) allocates nothing.
TEST(ShockBoss, ASettledPassOfTheFightAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  Fight t;
  t.scene().set_double_if_absent("sozak_start", 1);
  t.scene().set_double_if_absent("sozak_character", 1);  // no side attack spawning shots meanwhile
  for (int i = 0; i < 120; ++i) {
    t.fight();
    t.call(section3_room29_events);
  }
  const uint64_t allocations = heap.of([&] {
    for (int i = 0; i < 60; ++i) {
      t.f.frame_counter += 1;
      shock_boss_events(t.f);
      section3_room29_events(t.f);
      t.commit();
    }
  });
  EXPECT_EQ(allocations, 0u);
}

}  // namespace

namespace shock_boss_test {

// A box the overlap test sees as its bounding box, `size` px square, at (x, y).
Sprite* box_at(Fight& t, int type, double x, double y, double size = 64) {
  Sprite* o = t.place(type, x, y, level_layer::collisions);
  o->set_width(static_cast<float>(size));
  o->set_height(static_cast<float>(size));
  o->set_collision_type(collision_type::box);
  return o;
}

// The pilot box 96 px square at (1280, 400), seen as its box, with its weaknesses.
void open_pilot_box(Fight& t, const char* weaknesses) {
  Sprite& target = sprite_of(*t.pilot_box());
  target.set_position(1280, 400);
  target.set_width(96);
  target.set_height(96);
  target.set_collision_type(collision_type::box);
  target.set_visible(true);
  t.text(target, alt::NPC::weaknesses) = weaknesses;
}

// A shock (Effects of kind 13) on a gadget showing frame 26 leaves a hit box 64 px right of the
// gadget and gets its value 19 set, in the pass it is destroyed in too: it stays in its list, and
// the root's step tests only its kind and the overlap.
TEST(ShockBoss, AShockOnAStruckGadgetLeavesAHitBoxEvenInThePassItGoes) {
  for (bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed earlier in the pass" : "live");
    Fight t;
    t.fight();
    Sprite* gadget = box_at(t, type_id::Gadget, 500, 500);
    gadget->force_frame(26);
    Sprite* shock = box_at(t, type_id::Effects, 510, 510);
    t.value(*shock, alt::Effects::type) = effect_kind::rocket_bomb;
    t.commit();
    if (destroyed) shock->destroy();
    t.call(shock_boss_events);
    bool boxed = false;
    for (Sprite* box : t.created(type_id::Randoms)) boxed = boxed || (box->exact_x == 564 && box->exact_y == 500);
    EXPECT_TRUE(boxed);
    EXPECT_EQ(t.value(*shock, alt::Effects::variable6), 1);
    t.commit();
  }
}

// A hit on the pilot box counts while a weak point is out and the box has no weaknesses: a bomb
// (its value 25 cleared) or a shock (its value 6 set), several at once still one hit of 100, the
// weak point spent and the hurt sequence started, so the next update adds nothing. Without a
// weak point, with weaknesses, or touched only by an explosive that is not a bomb, nothing.
TEST(ShockBoss, AHitOnThePilotBoxCountsOnceWhileAWeakPointIsOut) {
  struct Case {
    const char* name;
    bool weak_point;
    const char* weaknesses;
    double bomb_class;
    bool shock;
    double hp;
  } cases[] = {{"bomb and shock", true, "", 2, true, 100}, {"bomb", true, "", 2, false, 100},
               {"shock", true, "", 0, true, 100},         {"other explosive", true, "", 1, false, 0},
               {"no weak point", false, "", 2, true, 0},  {"weaknesses", true, "0,0,0,0,0,0,0,0,0", 2, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fight t;
    t.fight();
    t.set_key("sozak_start", c.weak_point ? 1 : 0);
    t.set_key("sozak_shock", 1);
    t.fight();  // the shock starts and slides the weak point out
    ASSERT_EQ(t.effects_of(isle_effect::weak_point), c.weak_point ? 1 : 0);
    open_pilot_box(t, c.weaknesses);
    Sprite* bomb = box_at(t, type_id::ExplosiveBody, 1290, 340);
    t.value(*bomb, alt::ExplosiveBody::body_class) = c.bomb_class;
    t.value(*bomb, alt::ExplosiveBody::value25) = 7;
    Sprite* shock = nullptr;
    if (c.shock) {
      shock = box_at(t, type_id::Effects, 1270, 350);
      t.value(*shock, alt::Effects::type) = effect_kind::rocket_bomb;
    }
    t.fight(2);
    EXPECT_EQ(t.key("sozak_hp"), c.hp);
    const bool bomb_counts = c.bomb_class == 2 && c.weaknesses[0] == '\0';
    EXPECT_EQ(t.value(*bomb, alt::ExplosiveBody::value25), bomb_counts ? 0 : 7);
    if (shock != nullptr) {
      EXPECT_EQ(t.value(*shock, alt::Effects::variable6), c.weaknesses[0] == '\0' ? 1 : 0);
    }
    if (c.hp > 0) {
      EXPECT_EQ(t.effects_of(isle_effect::weak_point), 0);
      EXPECT_GT(t.key("sozak_hurt"), 1);
      EXPECT_EQ(t.key("sozak_noflash"), 1);
    }
  }
}

// A bomb that exploded on the pilot box earlier in the pass (destroyed, still listed to the pass's
// end) is a hit.
TEST(ShockBoss, ABombThatExplodedOnThePilotBoxEarlierInThePassIsAHit) {
  Fight t;
  t.fight();
  t.set_key("sozak_start", 1);
  t.set_key("sozak_shock", 1);
  t.fight();
  ASSERT_EQ(t.effects_of(isle_effect::weak_point), 1);
  open_pilot_box(t, "");
  Sprite* bomb = box_at(t, type_id::ExplosiveBody, 1290, 340);
  t.value(*bomb, alt::ExplosiveBody::body_class) = 2;
  t.value(*bomb, alt::ExplosiveBody::value25) = 7;
  bomb->destroy();
  t.call(shock_boss_hit_events);
  EXPECT_EQ(t.key("sozak_hp"), 100);
  EXPECT_EQ(t.value(*bomb, alt::ExplosiveBody::value25), 0);
}

}  // namespace

namespace shock_boss_test {

// The core away from home drops a contact hit box on every update; the protagonist's
// invincibility after a hit makes standing under it cost the same at any frame rate.
double health_lost_under_the_core(int fps) {
  area_test::RateStage level(fps, 1280, 640);
  FrameObject& location = level.first(type_id::LocationObject);
  level.text(location, alt::LocationObject::area) = "vesh";
  level.text(location, alt::LocationObject::room) = "29+";
  level.scene().set_double_if_absent("sh_calvostra", 1);
  Sprite* core = level.place(type_id::BossPart, 640, player_test::kFloorTop - 64, level_layer::front);
  core->set_animation("Sozak");
  value(*core, P::part) = shock_part::core;
  value(*core, P::core_home_x) = 640 - 256;  // the engaged cog holds it 256 px from home
  value(*core, P::home_y) = core->exact_y;
  Sprite* cog = level.place(type_id::BossPart, 300, 100, level_layer::front);
  cog->set_animation("Sozak");
  value(*cog, P::part) = shock_part::left_drive_cog;
  value(*cog, P::arm_state) = 1;
  level.f.state<Area03State>().shock_boss = true;
  level.step();
  level.f.state<Area03State>().shock_boss = true;
  return area_test::health_lost_over(level, fps, 2.0);
}

TEST(ShockBoss, StandingUnderTheCoreCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_under_the_core);
}

}  // namespace
