#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/areas/area09/area09_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"

namespace beast_boss_test {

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
          if (m == 5) { EXPECT_EQ(memory, 0) << "pick " << i; }
        }
        if ((m == 2 || m == 5) && !remembered) { EXPECT_EQ(memory, m) << "pick " << i; }
        redrawn += remembered && m == 5 ? 1 : 0;
        if (m == 1 || m == 4) { EXPECT_NE(m, last) << "pick " << i; }
      }
      remembered = (m == 2 || m == 5) && memory == m;
      last = m;
    }
    if (!knocked) { EXPECT_GT(redrawn, 0) << "a re-drawn rain comes up in 400 picks"; }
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
  Sprite* fill = level.place_boss_bar();
  level.scene().remove("bossmax");
  level.global(global_value::scratch_counter) = 0;
  level.global(global_value::scratch_angle) = 0;
  level.commit();
  level.call(beast_health_bar);
  EXPECT_EQ(level.bar_health(*fill), 1000);
  EXPECT_EQ(level.bar_max(*fill), 1350);
  level.value(*level.box(beast_box::core, 3), alt::NPC::maxhealth) = 500;
  level.global(global_value::scratch_counter) = 0;
  level.global(global_value::scratch_angle) = 0;
  level.call(beast_health_bar);
  EXPECT_EQ(level.bar_max(*fill), 1350) << "the first maximum stays";
}

TEST(BeastCores, TheClimbingBodysDeathEndsTheFightAndMarksTheBossRushsEnd) {
  struct Case {
    bool rush;
    double rush_state;
    bool rush_end;  // "bossrushend" written
  };
  const Case cases[] = {{false, 1, false}, {true, 1, true}, {true, 0, false}};
  for (const Case& c : cases) {
    Fortress level;
    set_beast_boss_on(level.f, true);
    if (c.rush) level.story().set_double_if_absent("bossrush", 2);
    level.story().set_double_if_absent("mad_black3", 1);
    level.global(global_value::boss_rush_state) = c.rush_state;
    for (const char* k : {"me-behave2", "anim", "anim_sine"}) level.set_key(k, 0);
    level.set_key("me-behave1", 11);
    Sprite* body = level.npc(beast_box::climber, 2000, 400);
    level.value(*body, alt::NPC::health) = 0;
    level.commit();
    level.call(beast_core_events);
    EXPECT_TRUE(level.scene().has("me-deadall"));
    EXPECT_EQ(level.scene().has("bossrushend"), c.rush_end) << c.rush << " " << c.rush_state;
    EXPECT_TRUE(beast_boss_on(level.f)) << "the fight ends at the defeat, in the next pass";
    // The next pass's phase controller shows the defeat; the fight runs on in it, in the boss
    // rush too: the storm room's closing scene ("mad_black3" 4, "blackrush") hands on from there.
    level.call(run_beast_phases);
    EXPECT_EQ(level.key("me-behave1"), 12);
    EXPECT_EQ(level.key("anim"), 21);
    EXPECT_EQ(level.story().get_number("mad_black3"), 4);
    EXPECT_TRUE(level.scene().has("blackrush"));
    EXPECT_EQ(level.scene().has("bossrushend"), c.rush_end);
    EXPECT_TRUE(beast_boss_on(level.f)) << c.rush;
    if (c.rush) { EXPECT_EQ(level.story().get_number("bossrush"), 2) << "no boss counted here"; }
    FrameObject& location = level.first(type_id::LocationObject);
    EXPECT_EQ(level.text(location, alt::LocationObject::room_change_request), "");
  }
}

// The thunder: due when "thundar" has run out and a sky sprite of ring 3 stands; the bolt and the
// flash go just in front of the nearest such sprite, and the next delay is drawn first.
TEST(BeastThunder, FlashesBeforeTheSkyAndRearmsOnlyWithASky) {
  for (bool sky : {false, true}) {
    Fortress level;
    level.global(global_value::view_width) = 1280;
    FrameObject& view = level.first(type_id::ViewAnchor);
    view.set_position(400, 100);
    Sprite* far_ray = nullptr;
    if (sky) {
      Sprite* other = level.place(type_id::StraitSprite, 0, 0, level_layer::far);
      level.value(*other, alt::StraitSprite::ring) = 2;
      far_ray = level.place(type_id::StraitSprite, 0, 0, level_layer::far);
      level.value(*far_ray, alt::StraitSprite::ring) = 3;
      Sprite* near_ray = level.place(type_id::StraitSprite, 0, 0, level_layer::far);
      level.value(*near_ray, alt::StraitSprite::ring) = 3;
    }
    level.set_key("thundar", -0.5);
    level.commit();
    uint32_t replay = random_seed();
    level.call(beast_thunder);
    level.commit();
    if (!sky) {
      EXPECT_EQ(level.key("thundar"), -0.5) << "no sky: no lightning, the delay keeps falling";
      EXPECT_TRUE(level.all(type_id::Effects).empty());
      continue;
    }
    EXPECT_EQ(level.key("thundar"), 100 + random_int(replay, 500));
    const int x = 128 + random_int(replay, 1280 - 256);
    const bool mirrored = random_int(replay, 2) == 0;
    std::vector<FrameObject*> made = level.all(type_id::Effects);
    ASSERT_EQ(made.size(), 2u);
    Sprite& bolt = *static_cast<Sprite*>(made[0]);
    Sprite& flash = *static_cast<Sprite*>(made[1]);
    EXPECT_EQ(bolt.exact_x, x);
    EXPECT_EQ(bolt.exact_y, 164);
    EXPECT_EQ(bolt.get_width() < 0, mirrored);
    EXPECT_EQ(level.value(bolt, alt::Effects::opacity), 120);
    EXPECT_EQ(level.value(flash, alt::Effects::type), beast_effect::flash);
    EXPECT_EQ(level.value(flash, alt::Effects::death), 2.5);
    EXPECT_EQ(flash.color.a, 127);
    EXPECT_EQ(flash.exact_x, 400);
    // Both just in front of the first ray of ring 3, behind the later one.
    EXPECT_GT(bolt.depth_key, far_ray->depth_key);
    EXPECT_GT(flash.depth_key, far_ray->depth_key);
    for (FrameObject* s : level.all(type_id::StraitSprite)) {
      if (s != far_ray && s->depth_key > far_ray->depth_key) {
        EXPECT_LT(bolt.depth_key, s->depth_key);
      }
    }
  }
}

// The bubbles of the fight's lines follow their speakers: 3206 .. 3210 the ally, then 3208 and
// 3209 the beast; other lines keep their anchors.
TEST(BeastBubbles, FollowTheAllyAndTheBeast) {
  Fortress level;
  FrameObject& view = level.first(type_id::ViewAnchor);
  view.set_position(100, 50);
  level.place(type_id::N_Pimbrel, 500, 400);
  Sprite* part = level.place(type_id::BossPart, 1500, 300);
  (void)part;
  struct Bubble {
    double text_id;
    double x, y;  // the anchor expected
  };
  const Bubble bubbles[] = {
      {3206, 500 - 100 - 100, 400 - 180 - 50},  // the ally's lines, centred over it (width 200)
      {3207, 500 - 100 - 100, 400 - 180 - 50},  // a second bubble pairs with the one ally too
      {3208, 1500 - 200 - 100 - 100, 300 - 60 - 50},  // the beast's line, left of the beast
      {3100, -7, -9},                           // another line is not touched
  };
  std::vector<FrameObject*> made;
  for (const Bubble& b : bubbles) {
    FrameObject* m = level.place(type_id::MenuElement, 0, 0, level_layer::text);
    level.value(*m, alt::MenuElement::text_id) = b.text_id;
    level.value(*m, alt::MenuElement::width) = 200;
    level.value(*m, alt::MenuElement::offset_x) = -7;
    level.value(*m, alt::MenuElement::offset_y) = -9;
    made.push_back(m);
  }
  level.call(anchor_fight_bubbles);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(level.value(*made[i], alt::MenuElement::offset_x), bubbles[i].x) << bubbles[i].text_id;
    EXPECT_EQ(level.value(*made[i], alt::MenuElement::offset_y), bubbles[i].y) << bubbles[i].text_id;
  }
}

// The ground boom bursts only when the strike landed ("anim_lerp" exactly 1): four goop bursts
// across the arena's floor and four rising smoke clouds.
TEST(BeastGroundBoom, BurstsOnlyAfterALandedStrike) {
  for (double lerp : {0.5, 1.0}) {
    Fortress level;
    level.first(type_id::ViewAnchor).set_position(1000, 0);
    level.set_key("anim_lerp", lerp);
    level.set_key("me-ground", 576);
    level.call(run_ground_boom);
    level.commit();
    std::vector<double> bursts;
    for (FrameObject* r : level.all(type_id::Randoms)) {
      EXPECT_EQ(r->exact_y, 576);
      bursts.push_back(r->exact_x);
    }
    int smoke = 0;
    for (FrameObject* e : level.all(type_id::Effects)) {
      ++smoke;
      EXPECT_EQ(level.value(*e, alt::Effects::movedir), -90);
      EXPECT_GE(level.value(*e, alt::Effects::movespeed), 150);
      EXPECT_LT(level.value(*e, alt::Effects::movespeed), 300);
      EXPECT_GE(e->exact_x, 1250);
      EXPECT_LT(e->exact_x, 1850);
    }
    if (lerp < 1) {
      EXPECT_TRUE(bursts.empty()) << "a strike that did not land is consumed without a boom";
      EXPECT_EQ(smoke, 0);
    } else {
      EXPECT_EQ(bursts, (std::vector<double>{1250, 1450, 1650, 1850}));
      EXPECT_EQ(smoke, 4);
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

// The climbing body's chain: ids 1 .. 10 off their parents, the segments (11 and above) placed by
// their index, and the two stretched links 16 pixels longer than their reach.
TEST(BeastSkeleton, TheClimbingChainPlacesItsSegmentsAndStretchesTwoLinks) {
  Fortress level;
  set_beast_boss_on(level.f, true);
  for (const char* k : {"from_x", "from_y", "from_a"}) level.set_key(k, 0);
  std::vector<Sprite*> parts(16, nullptr);
  for (int id = 1; id <= 15; ++id) {
    Sprite* p = level.place(type_id::BossPart, 1000 + 10 * id, 300 + 5 * id);
    p->set_animation("Seltrine Beast");
    level.value(*p, P::part_id) = id;
    level.value(*p, P::parent_id) = id == 1 ? 0 : id - 1;
    level.value(*p, P::phase_group) = beast_phase_group::climbing;
    level.value(*p, P::pos_x) = p->exact_x;
    level.value(*p, P::pos_y) = p->exact_y;
    if (id >= 11) {
      level.value(*p, P::chain_index) = 16 - id;
      level.value(*p, P::angle_offset2) = 30;
    }
    parts[static_cast<size_t>(id)] = p;
  }
  // The two links hold their places through the pass's first update (their points are their
  // targets), so their widths are measured from where they stand now.
  std::map<int, std::pair<double, double>> link_at;
  for (int id : {8, 2}) {
    Sprite& l = *parts[static_cast<size_t>(id)];
    level.value(l, P::target_x) = l.exact_x;
    level.value(l, P::target_y) = l.exact_y;
    link_at[id] = {l.exact_x, l.exact_y};
  }
  level.commit();
  level.call(place_climbing_body);
  const double rad = M_PI / 180;
  for (int id = 11; id <= 15; ++id) {
    Sprite& seg = *parts[static_cast<size_t>(id)];
    const double i = 16 - id;
    EXPECT_EQ(level.value(seg, P::angle_offset), 90 * i) << id;
    EXPECT_NEAR(level.value(seg, P::offset_x), (100 - 20 * i) * std::cos(120 * rad), 1e-9) << id;
    EXPECT_NEAR(level.value(seg, P::offset_y), (100 - 20 * i) * std::sin(120 * rad), 1e-9) << id;
    EXPECT_FLOAT_EQ(seg.get_width(), 2.0f * static_cast<float>(seg.image_width()) * static_cast<float>(i / 5) + 10.0f) << id;
  }
  // Part 8 reaches for a point 64 pixels out along part 9's angle less 5 degrees; part 2 for one
  // near part 3. Both links are 16 pixels longer than the distance.
  auto reach = [&](int id, int to, double turn) {
    Sprite& near = *parts[static_cast<size_t>(to)];
    const double a = near.get_angle() + turn;
    const double px = near.exact_x + 64 * std::cos(a * rad), py = near.exact_y + 64 * std::sin(a * rad);
    return std::hypot(link_at[id].first - px, link_at[id].second - py) + 16;
  };
  EXPECT_NEAR(parts[8]->get_width(), reach(8, 9, -5), 1e-3);
  EXPECT_NEAR(parts[2]->get_width(), reach(2, 3, -175), 1e-3);
  // The two links are attached to parts 7 and 1 (marked, then given their point), so the pass's
  // last update moves them there: with no radius and no easing, onto those parts' points.
  for (auto [link, anchor] : {std::pair{8, 7}, std::pair{2, 1}}) {
    Sprite& l = *parts[static_cast<size_t>(link)];
    Sprite& a = *parts[static_cast<size_t>(anchor)];
    EXPECT_EQ(level.value(l, P::pos_x), level.value(a, P::pos_x)) << link;
    EXPECT_EQ(level.value(l, P::pos_y), level.value(a, P::pos_y)) << link;
  }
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
