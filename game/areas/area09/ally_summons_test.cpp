// The ally in the beast fight: its run in and summons, the tired remark, the knock-down by harmful
// hit boxes only while it waits, and the run off once the core loss starts.

#include <gtest/gtest.h>

#include <string>

#include "game/areas/area09/area09_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"

namespace ally_summons_test {

using area09_test::Fortress;
namespace D = alt::Demo;

struct AllyFight : Fortress {
  explicit AllyFight(double x = 900, level_test::FixtureOptions options = {}) : Fortress(options) {
    first(type_id::ViewAnchor).set_position(0, 0);
    ally = place(type_id::Demo, x, 500);
    value(*ally, D::id) = 1;
    ally->set_collision_type(collision_type::box);
  }
  void update(int n = 1) {
    for (int i = 0; i < n; ++i) {
      f.total_time += frame_time();
      call(run_ally_summons);
      commit();
    }
  }
  double p() { return key("pimstuff"); }
  const std::string& anim() { return text(*ally, D::animation); }
  int lines(double id) {
    int n = 0;
    for (FrameObject* m : all(type_id::MenuElement)) n += value(*m, alt::MenuElement::text_id) == id ? 1 : 0;
    return n;
  }
  Sprite* ally = nullptr;
};

// From -200 the ally waits off-screen 300 ticks, runs left at 500 px/s to the view's left + 128
// and summons facing right; at 500 it tires (frames 8 to 11) with its remark, at 650 it runs back
// to the view's left + 320 and waits there, the counter still.
TEST(AllySummons, RunsInSummonsTiresAndWaits) {
  AllyFight level(800);
  level.set_key("pimstuff", -200);
  level.update(300);
  EXPECT_EQ(level.p(), 110);
  EXPECT_EQ(level.anim(), "Run");
  EXPECT_EQ(level.value(*level.ally, D::direction), -1);
  EXPECT_NEAR(level.ally->exact_x, 800 - 500.0 / 60, 1e-9);
  level.update(80);  // 81 steps of 500 / 60 reach 128
  EXPECT_EQ(level.p(), 200);
  EXPECT_EQ(level.ally->exact_x, 128);
  EXPECT_EQ(level.anim(), "Summon");
  EXPECT_EQ(level.value(*level.ally, D::direction), 1);
  level.set_key("pimstuff", 499.5);
  level.update();
  EXPECT_EQ(level.p(), 510);
  EXPECT_EQ(level.anim(), "Tired");
  EXPECT_EQ(level.value(*level.ally, D::animstart), 8);
  EXPECT_EQ(level.value(*level.ally, D::animend), 11);
  EXPECT_EQ(level.lines(beast_line::last_ally), 1);
  level.set_key("pimstuff", 649.5);
  level.update(30);
  EXPECT_EQ(level.p(), 1000);
  EXPECT_EQ(level.ally->exact_x, 320);
  EXPECT_EQ(level.anim(), "Action Idle");
  level.update(50);
  EXPECT_EQ(level.p(), 1000);
}

// In the boss rush the ally tires without its remark.
TEST(AllySummons, TiresWithoutItsRemarkInTheBossRush) {
  AllyFight level;
  level.story().set_double_if_absent("bossrush", 1);
  level.set_key("pimstuff", 499.5);
  level.update();
  EXPECT_EQ(level.anim(), "Tired");
  EXPECT_EQ(level.lines(beast_line::last_ally), 0);
}

// The counter leaving 100 .. 200 before the ally got there leaves it where it stopped, running.
TEST(AllySummons, ARunInCutShortByTheCounterLeavesTheAllyWhereItStopped) {
  AllyFight level(5000);
  level.set_key("pimstuff", 99.5);
  level.update(100);
  EXPECT_GT(level.p(), 200);
  EXPECT_NEAR(level.ally->exact_x, 5000 - 90 * 500.0 / 60, 1e-6);
  EXPECT_EQ(level.anim(), "Run");
}

// Only a hit box that hurts the protagonist or everyone knocks the ally down, and only while it
// waits at exactly 1000: the sound, "Stills" on frame 2 and four sparks. A box spent earlier in the
// pass (destroyed, still in its list to the pass's end) knocks it down as well.
TEST(AllySummons, OnlyAHarmfulHitBoxKnocksTheWaitingAllyDown) {
  struct Case {
    double target, p;
    bool knocked;
    bool spent = false;
  };
  for (const Case& c : {Case{hit_target::enemies, 1000, false}, Case{hit_target::everyone, 1000, true},
                        Case{hit_target::protagonist, 1000, true}, Case{hit_target::protagonist, 999.5, false},
                        Case{hit_target::protagonist, 1000, true, true}}) {
    level_test::FixtureOptions options;
    options.record_sounds = true;
    AllyFight level(320, options);
    level.scene().set_double_if_absent("basefx_vol", 1);
    Sprite* hit = level.randoms(level.ally->exact_x, level.ally->exact_y);
    level.value(*hit, alt::Randoms::value3) = c.target;
    if (c.spent) hit->destroy();
    level.set_key("pimstuff", c.p);
    level.update();
    EXPECT_EQ(level.p() == 1001, c.knocked) << c.target << " " << c.p;
    EXPECT_EQ(level.all(type_id::Effects).size(), c.knocked ? 4u : 0u);
    EXPECT_EQ(level.sounds().size(), c.knocked ? 1u : 0u);
    if (!c.knocked) continue;
    EXPECT_EQ(level.anim(), "Stills");
    EXPECT_EQ(level.value(*level.ally, D::forceframe2), 2);
    ASSERT_EQ(level.sounds().size(), 1u);
    EXPECT_EQ(level.sounds()[0].sound, sound_id::crumble);
  }
}

// Knocked down, the ally slides back towards the view's left + 128, is put there at 1080 under
// its stars and lies still; the core loss sends it off at 2200, the stars cleared.
TEST(AllySummons, LiesDazedUntilTheCoreLossThenRunsOff) {
  AllyFight level(320);
  level.set_key("pimstuff", 1001);
  level.update();
  EXPECT_NEAR(level.ally->exact_x, 320 + (128 - 320) * 5.0 / 60, 1e-9);
  level.set_key("pimstuff", 1079.5);
  level.update();
  EXPECT_EQ(level.p(), 1110);
  EXPECT_EQ(level.ally->exact_x, 128);
  ASSERT_EQ(level.all(type_id::Effects).size(), 1u);
  EXPECT_TRUE(sprite_of(level.first(type_id::Effects)).animation_is("Stars"));
  level.update(30);
  EXPECT_EQ(level.p(), 1110);
  level.set_key("me-behave1", static_cast<int>(BeastPhase::core_loss));
  level.update();
  EXPECT_EQ(level.p(), 2000);
  level.update(200);
  EXPECT_EQ(level.anim(), "Run");
  EXPECT_TRUE(level.first(type_id::Effects).is_destroyed());
  level.update(40);
  EXPECT_GE(level.p(), 2350);  // the counter goes on past the last state
  EXPECT_EQ(level.ally->exact_x, 380);
  EXPECT_EQ(level.anim(), "Crestfallen");
  EXPECT_EQ(level.value(*level.ally, D::animspeed), 8);
}

// The core loss while the ally still summons: it never lies dazed and runs off at 2200.
TEST(AllySummons, TheCoreLossCutsTheSummonsShort) {
  AllyFight level(128);
  level.set_key("pimstuff", 300);
  level.set_key("me-behave1", static_cast<int>(BeastPhase::core_loss));
  level.update();
  EXPECT_EQ(level.p(), 2000);
  level.update(201);
  EXPECT_EQ(level.anim(), "Run");
  EXPECT_GT(level.ally->exact_x, 128);
}

// While an N_Pimbrel shows "Summon", a spark rises around it every 0.111 s.
TEST(AllySummons, SparksRiseAroundTheSummoner) {
  AllyFight level(128);
  Sprite* pimbrel = level.place(type_id::N_Pimbrel, 600, 400);
  pimbrel->set_animation("Summon");
  level.set_key("pimstuff", 300);
  level.update(60);
  std::vector<FrameObject*> sparks = level.all(type_id::Effects);
  EXPECT_EQ(sparks.size(), 9u);  // every 0.111 s over one second, the first at 0.111 s
  for (FrameObject* s : sparks) {
    EXPECT_GE(s->exact_x, 576);
    EXPECT_LT(s->exact_x, 624);
    EXPECT_LE(s->exact_y, 400);
    EXPECT_EQ(level.value(*s, alt::Effects::movedir), -90);
  }
}

}  // namespace
