#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/areas/area09/area09_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"

namespace {

using area09_test::Fortress;
namespace P = alt::BossPart::Beast;

int cores_standing(Fortress& level) {
  int n = 0;
  for (FrameObject* o : level.all(type_id::Gadget)) {
    n += !o->is_destroyed() && level.value(*o, alt::Gadget::kind) == beast_gadget::core ? 1 : 0;
  }
  return n;
}

TEST(BeastFight, StartSetsUpKeysPartsCoresAndKeepsKeysThatStand) {
  Fortress level;
  level.set_key("me-center", 1000);  // a key that stands already keeps its value
  uint32_t replay = random_seed();
  level.start_beast();
  EXPECT_TRUE(level.scene().has("me-start"));
  EXPECT_EQ(level.key("me-center"), 1000);
  EXPECT_EQ(level.key("me-lessrepeat"), -1);
  EXPECT_EQ(level.key("anim_twitch"), 50);
  // The thunder's draw is the pass's first, and the root counts it down by a tick in the same pass.
  EXPECT_EQ(level.key("thundar"), 100 + random_int(replay, 100) - 1);
  std::set<double> ids;
  for (FrameObject* p : level.all(type_id::BossPart)) {
    ids.insert(level.value(*p, P::part_id));
    EXPECT_EQ(level.value(*p, P::phase_group), beast_phase_group::body);
  }
  EXPECT_EQ(ids, (std::set<double>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(level.value(*level.part(3), P::parent_id), 13);
  EXPECT_EQ(level.value(*level.part(12), P::attach_order), 1);
  EXPECT_EQ(level.value(*level.part(11), P::kind), beast_part_kind::carrier);
  Sprite* body = level.box(beast_box::body);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->exact_x, 1064);
  EXPECT_EQ(level.value(*body, alt::NPC::health), 1000);
  EXPECT_EQ(cores_standing(level), 3);
  const double health[] = {800, 350, 200};
  for (int core = 1; core <= 3; ++core) {
    Sprite* n = level.box(beast_box::core, core);
    ASSERT_NE(n, nullptr) << core;
    EXPECT_EQ(level.value(*n, alt::NPC::health), health[core - 1]);
  }
  EXPECT_EQ(level.global(global_value::scratch_counter), 3);
  // The start runs once: a second pass builds nothing more.
  level.pass();
  EXPECT_EQ(level.all(type_id::BossPart).size(), 14u);
}

double ticks_to_phase(Fortress& level, double phase, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (level.scene().has("me-behave1") && level.key("me-behave1") == phase) return i;
    level.pass();
  }
  return -1;
}

TEST(BeastFight, OpeningRisesSlamsShakesThenTheFightBeginsAndCoresEndIt) {
  Fortress level;
  level.start_beast();
  EXPECT_FALSE(level.scene().has("me-behave1")) << "the phase keys come a pass after the set-up";
  level.pass();
  EXPECT_EQ(level.key("me-behave1"), 0);
  std::vector<double> anims;
  int shake_end = -1, fight = -1;
  for (int i = 0; i < 400 && level.key("me-behave1") == 0; ++i) {
    const double before = level.key("anim");
    level.pass();
    const double a = level.key("anim");
    if (anims.empty() || anims.back() != a) anims.push_back(a);
    if (before == 4 && a == 1) shake_end = i;
    fight = i;
  }
  EXPECT_EQ(level.key("me-behave1"), 1);
  EXPECT_NEAR(level.key("me-behave2"), -99, 1e-6) << "-100, and the body fight's first tick";
  EXPECT_EQ(level.key("pimstuff"), -200);
  // Still (0) until the rise, then rise, double slam and shake, with rests (1) between.
  ASSERT_FALSE(anims.empty());
  EXPECT_EQ(anims.front(), 0);
  anims.erase(std::remove_if(anims.begin(), anims.end(), [](double a) { return a <= 1; }), anims.end());
  EXPECT_EQ(anims, (std::vector<double>{2, 3, 4}));
  // The shake's settle jumps its clock from 110 to 160, so it ends 135 ticks in: just before the
  // fight begins 140 ticks after the shake started.
  EXPECT_EQ(level.key("anim"), 1);
  EXPECT_GT(shake_end, fight - 10) << "the shake ran into the last ticks of the opening";
  EXPECT_LT(shake_end, fight);
  bool line = false;
  for (FrameObject* m : level.all(type_id::MenuElement)) line = line || level.value(*m, alt::MenuElement::text_id) == beast_line::first_ally;
  EXPECT_TRUE(line);
  for (const char* k : {"me-deadcore1", "me-deadcore2", "me-deadcore3"}) level.scene().set_double_if_absent(k, 0);
  level.pass();
  EXPECT_EQ(level.key("me-behave1"), 9) << "the three cores lost";
  EXPECT_EQ(level.key("me-move1"), 0);
}

TEST(BeastFight, LosingTheCoresEndsTheOpeningAtOnce) {
  Fortress level;
  level.start_beast();
  level.pass(5);
  for (const char* k : {"me-deadcore1", "me-deadcore2", "me-deadcore3"}) level.scene().set_double_if_absent(k, 0);
  EXPECT_EQ(ticks_to_phase(level, 9, 3), 1);
}

// The chooser with the keys a fight holds; `knocked` lays the protagonist down.
struct Chooser {
  Fortress level;
  Chooser() {
    set_beast_boss_on(level.f, true);
    for (const char* k : {"me-move1", "me-forceadds", "me-thornvary", "me-pickweakones"}) level.set_key(k, 0);
    level.set_key("me-lessrepeat", -1);
  }
  double pick() {
    level.set_key("me-move1", 0);
    level.call(beast_pick_attack);
    return level.key("me-move1");
  }
};

TEST(BeastAttackChooser, NoSprayOrRainTwiceAndNoPillarAttackRepeats) {
  for (bool knocked : {false, true}) {
    Chooser c;
    if (knocked) c.level.value(*c.level.mother, alt::Mother::move1) = special_state::balancing;
    double last = 0;
    bool remembered = false;  // the last pick was a 2 or 5 the chooser holds in its repeat memory
    int redrawn = 0;
    std::set<double> seen;
    for (int i = 0; i < 400; ++i) {
      const double m = c.pick();
      const double memory = c.level.key("me-lessrepeat");
      seen.insert(m);
      ASSERT_GE(m, 1);
      ASSERT_LE(m, 7);
      if (!knocked) {
        // After a remembered spray or rain the next 2 or 5 is drawn again from 1..5, a 2 becoming
        // 6: no spray follows, and a rain only as that second draw, which clears the memory (so
        // the pick after a re-drawn rain may be anything).
        if (remembered) {
          EXPECT_NE(m, 2) << "pick " << i << ": " << last << " then " << m;
          if (m == 5) EXPECT_EQ(memory, 0) << "pick " << i;
        }
        if ((m == 2 || m == 5) && !remembered) EXPECT_EQ(memory, m) << "pick " << i;
        redrawn += remembered && m == 5 ? 1 : 0;
        if (m == 1 || m == 4) EXPECT_NE(m, last) << "pick " << i;
      }
      remembered = (m == 2 || m == 5) && memory == m;
      last = m;
    }
    if (!knocked) EXPECT_GT(redrawn, 0) << "a re-drawn rain comes up in 400 picks";
    EXPECT_EQ(seen.size(), 7u) << "every attack comes up";
  }
}

TEST(BeastAttackChooser, OnceCoreOneIsLostOnlyTheRemainingCoresAttacksCome) {
  struct Case {
    std::vector<const char*> dead;
    std::set<double> allowed;
  };
  const Case cases[] = {
      {{"me-deadcore1"}, {6, 7}},
      {{"me-deadcore1", "me-deadcore2"}, {7}},
      {{"me-deadcore1", "me-deadcore3"}, {6}},
  };
  for (const Case& k : cases) {
    Chooser c;
    for (const char* d : k.dead) c.level.scene().set_double_if_absent(d, 0);
    c.pick();  // the first choice after the loss still keeps its side draw
    EXPECT_EQ(c.level.key("me-pickweakones"), 1);
    for (int i = 0; i < 50; ++i) {
      const double m = c.pick();
      EXPECT_TRUE(k.allowed.count(m) == 1) << k.dead.size() << ": " << m;
    }
    EXPECT_EQ(c.level.key("me-forceadds"), 0) << "the counter stands once core 1 is lost";
  }
}

TEST(BeastAttackChooser, EveryThirdCountedChoiceStillDrawsItsForcedAttack) {
  Chooser c;
  c.level.set_key("me-forceadds", 2);
  c.level.set_key("me-thornvary", 4);
  // Find a seed whose first draw is 1 (a counted choice, no repeat rule).
  uint32_t seed = 1;
  for (;; ++seed) {
    uint32_t probe = seed;
    if (random_int(probe, 7) + 1 == 1) break;
  }
  random_seed() = seed;
  uint32_t replay = seed;
  random_int(replay, 7);
  random_int(replay, 2);
  EXPECT_EQ(c.pick(), 1) << "the forced attack never replaces the choice";
  EXPECT_EQ(c.level.key("me-forceadds"), 0);
  EXPECT_EQ(random_seed(), replay) << "the forced draw is made all the same";
}

TEST(BeastAttacks, PillarHeightsAreAPermutationAndTheSwipesTimeOutWithoutABody) {
  for (uint32_t seed : {1u, 7u, 99u, 12345u}) {
    Fortress level;
    random_seed() = seed;
    global_cell_value(level.f, global_cell::scratch_list).set_string("1,2,3,");
    level.scene().set_string_if_absent("me-string", "");
    level.call(shuffle_me_string);
    std::string s = level.scene().get_string("me-string");
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, ",,,123") << seed;
  }
  for (double attack : {6, 7}) {
    Fortress level;
    set_beast_boss_on(level.f, true);
    for (const char* k : {"me-move2", "me-move3", "me-move4", "anim", "anim_add"}) level.set_key(k, 0);
    level.set_key("me-move1", attack);
    level.scene().set_string_if_absent("me-string", "");
    level.set_key("me-behave1", 1);
    int passes = 0;
    while (level.key("me-move1") != 0 && passes < 1000) {
      level.call(run_beast_moves);
      ++passes;
    }
    EXPECT_LT(passes, 1000) << "attack " << attack << " ends without the body";
  }
}

TEST(BeastEffects, GoopPillarHoldsCountsWarnsAndFlies) {
  Fortress level;
  set_beast_boss_on(level.f, true);
  namespace Pi = alt::Effects::BeastPillar;
  Sprite* p = level.place(type_id::Effects, 1000, 500);
  level.value(*p, alt::Effects::type) = beast_effect::pillar;
  level.value(*p, Pi::countdown) = 60;
  level.value(*p, Pi::order) = 1;
  level.value(*p, alt::Effects::x) = 1000;
  level.value(*p, alt::Effects::y) = 500;
  level.commit();
  for (int i = 0; i < 10; ++i) level.call(run_beast_effects);
  EXPECT_EQ(level.value(*p, Pi::countdown), 60) << "held until released";
  EXPECT_EQ(level.value(*p, Pi::extension), 1);
  EXPECT_NEAR(p->exact_x, 820, 1e-6) << "slid 180 out of its base, backwards along angle 0";
  level.value(*p, Pi::released) = 1;
  for (int i = 0; i < 21; ++i) level.call(run_beast_effects);
  EXPECT_NEAR(level.value(*p, Pi::countdown), 39, 1e-6);
  EXPECT_EQ(p->color.r, 255);
  EXPECT_EQ(p->color.g, 0) << "the first pillar flashes red from 40 to 34";
  for (int i = 0; i < 10; ++i) level.call(run_beast_effects);
  EXPECT_EQ(p->color.g, 255);
  for (int i = 0; i < 60 && level.value(*p, Pi::launched) == 0; ++i) level.call(run_beast_effects);
  ASSERT_EQ(level.value(*p, Pi::launched), 1);
  EXPECT_EQ(level.value(*p, Pi::sweep), 0);
  const double before = p->exact_x;
  for (int i = 0; i < 18; ++i) level.call(run_beast_effects);
  EXPECT_NEAR(before - p->exact_x, 600, 1) << "flying backwards along its angle at 2000 pixels a second";
}

TEST(BeastCores, WeaknessesFollowTheAnimation) {
  Fortress level;
  level.start_beast();
  level.set_key("me-behave1", 1);
  struct Case {
    double anim, anim_add;
    const char* core3;
    const char* core2;
  };
  const Case cases[] = {
      {1, 0, "1,1,1,1,1,1,0,1,1,1,0", ""},
      {7, 0, "1,1,1,1,1,1,0,1,1,1,1", ""},
      {5, 50, "1,1,1,1,1,1,0,1,1,1,0", ""},
  };
  for (const Case& c : cases) {
    level.set_key("anim", c.anim);
    level.set_key("anim_add", c.anim_add);
    level.call(beast_core_events);
    EXPECT_EQ(level.text(*level.box(beast_box::core, 3), alt::NPC::weaknesses), c.core3) << c.anim;
    EXPECT_EQ(level.text(*level.box(beast_box::core, 2), alt::NPC::weaknesses), c.core2) << c.anim;
  }
  // Pushed out by a lunge, core 2 stays open until its push has come back.
  for (FrameObject* g : level.all(type_id::Gadget)) {
    if (level.value(*g, alt::Gadget::BeastCore::number) == 2) level.value(*g, alt::Gadget::BeastCore::push) = -300;
  }
  level.set_key("anim", 1);
  level.call(beast_core_events);
  EXPECT_EQ(level.text(*level.box(beast_box::core, 2), alt::NPC::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
}

TEST(BeastCores, ACoreDiesOnceAndTheBarSumsTheRest) {
  Fortress level;
  level.start_beast();
  level.pass(2);
  level.value(*level.box(beast_box::core, 2), alt::NPC::health) = 0;
  level.value(*level.box(beast_box::core, 1), alt::NPC::health) = 900;  // above its maximum: counts 800
  level.pass();
  EXPECT_TRUE(level.scene().has("me-deadcore2"));
  EXPECT_FALSE(level.scene().has("me-deadcore1"));
  EXPECT_EQ(cores_standing(level), 2);
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 25);
  // The bar sums the cores' boxes, each within 0 .. its maximum.
  Sprite* fill = level.place(type_id::HudPiece, 0, 0);
  level.value(*fill, alt::HudPiece::kind) = hud_piece_kind::boss_bar_fill;
  level.scene().remove("bossmax");
  level.global(global_value::scratch_counter) = 0;
  level.global(global_value::scratch_angle) = 0;
  level.commit();
  level.call(beast_health_bar);
  EXPECT_EQ(level.value(*fill, alt::HudPiece::BossBar::health), 1000);
  EXPECT_EQ(level.value(*fill, alt::HudPiece::BossBar::max_health), 1350);
  level.value(*level.box(beast_box::core, 3), alt::NPC::maxhealth) = 500;
  level.global(global_value::scratch_counter) = 0;
  level.global(global_value::scratch_angle) = 0;
  level.call(beast_health_bar);
  EXPECT_EQ(level.value(*fill, alt::HudPiece::BossBar::max_health), 1350) << "the first maximum stays";
}

TEST(BeastCores, TheClimbingBodysDeathEndsTheFightOrHandsOverToTheBossRush) {
  for (bool rush : {false, true}) {
    Fortress level;
    set_beast_boss_on(level.f, true);
    if (rush) level.story().set_double_if_absent("bossrush", 2);
    level.global(global_value::boss_rush_state) = 1;
    Sprite* body = level.npc(beast_box::climber, 2000, 400);
    level.value(*body, alt::NPC::health) = 0;
    level.commit();
    level.call(beast_core_events);
    EXPECT_TRUE(level.scene().has("me-deadall"));
    EXPECT_EQ(level.scene().has("bossrushend"), rush);
    EXPECT_EQ(beast_boss_on(level.f), !rush) << "the boss rush takes over";
    if (rush) {
      EXPECT_EQ(level.story().get_number("bossrush"), 3);
      EXPECT_EQ(level.global(global_value::hit_stop_timer), 100);
    }
  }
}

TEST(BeastSkeleton, PartsHangOffTheirParentsAndTheArmReachesTheShoulder) {
  Fortress level;
  level.start_beast();
  for (FrameObject* p : level.all(type_id::BossPart)) {
    level.value(*p, P::pos_ease) = 0;
    level.value(*p, P::angle_ease) = 0;
  }
  Sprite* body = level.part(beast_part::body);
  body->set_position(1986, 560);
  level.value(*body, P::pos_x) = 1986;
  level.value(*body, P::pos_y) = 560;
  level.value(*body, P::target_x) = 1986;
  level.value(*body, P::target_y) = 560;
  level.call(place_phase_one_body);
  Sprite* four = level.part(4);
  EXPECT_NEAR(level.value(*four, P::target_x), 1986 + 115 * std::cos(-140 * M_PI / 180), 1e-6);
  EXPECT_NEAR(level.value(*four, P::target_y), 560 + 115 * std::sin(-140 * M_PI / 180), 1e-6);
  EXPECT_EQ(four->exact_x, std::floor(level.value(*four, P::target_x) + 0.5)) << "moved at once with easing 0";
  // Part 12 hangs on part 13, attached after it: 13 off the body, then 12 off 13.
  const double rad = M_PI / 180;
  EXPECT_NEAR(level.value(*level.part(12), P::target_x), 1986 + 325 * std::cos(-50 * rad) + 115 * std::cos(-78 * rad), 1e-6);
  EXPECT_NEAR(level.value(*level.part(12), P::target_y), 560 + 325 * std::sin(-50 * rad) + 115 * std::sin(-78 * rad), 1e-6);
  EXPECT_GT(level.part(beast_part::arm)->get_width(), 0) << "the arm stretched toward the shoulder";
}

TEST(BeastFight, GuardedRoutinesDoNothingOutsideTheSection) {
  Fortress level;
  level.start_beast();
  level.set_key("me-move1", 4);
  level.scene().set_double("sh_veldraneb", 0);
  level.call(beast_move_keys_reset);
  EXPECT_EQ(level.key("me-move1"), 4);
  level.scene().set_double("sh_veldraneb", 1);
  level.call(beast_move_keys_reset);
  EXPECT_EQ(level.key("me-move1"), 0);
}

}  // namespace
