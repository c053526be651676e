#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/world/section_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace final_boss_test {

using section_test::Section;
using section_test::v;

TEST(FinalBoss, FinalBossPoseResetsPartsByTheirFrame) {
  Section s("sh_finale", level_flag::final_boss);
  for (const char* key : {"wanim_sine", "wbody", "wanim_lerp"}) s.scene().set_double_if_absent(key, 0);
  s.scene().set_double("wanim_sine", 45);  // reset to 0 before the pose is computed
  s.scene().set_double("wbody", 40);
  s.scene().set_double("wanim_lerp", 3);
  Sprite* hidden = s.place(type_id::BossPart, 0, 0, 2);
  Sprite* shown = s.place(type_id::BossPart, 0, 0, 2);
  Sprite* body = s.place(type_id::BossPart, 0, 0, 2);
  for (Sprite* p : {hidden, shown, body}) {
    level_test::give_long_animation(*p, 20);  // the boss pieces' poses reach frame 14
    v(p, alt::BossPart::FinalBoss::role) = 1;
  }
  hidden->force_frame(13);
  shown->force_frame(14);
  body->force_frame(2);
  v(body, alt::BossPart::FinalBoss::side) = 1;
  FrameObject* spent = s.place(type_id::Gadget, 0, 0);
  v(spent, alt::Gadget::GrabPoint::grab_point) = 1;
  FrameObject* minion = s.place(type_id::NPC, 0, 0);
  v(minion, alt::NPC::type) = npc_kind::marker_41;
  s.call(section10_animate_boss_parts);
  EXPECT_EQ(s.scene().get_number("wanim_lerp"), 0);
  EXPECT_NEAR(v(body, alt::BossPart::FinalBoss::target_y), 48 * sin_deg(180) + 40 + 160, 1e-9);
  EXPECT_EQ(v(body, alt::BossPart::FinalBoss::parent_kind), 10);
  EXPECT_EQ(v(body, alt::BossPart::FinalBoss::move_rate), 25);
  EXPECT_EQ(body->layer, &s.f.layer(1));
  EXPECT_FALSE(hidden->is_visible());
  EXPECT_EQ(hidden->layer, &s.f.layer(3));
  EXPECT_EQ(shown->get_frame(), 12);
  EXPECT_TRUE(shown->is_visible());
  EXPECT_EQ(shown->layer, &s.f.layer(1));  // moved with the body parts before it turned to 12
  EXPECT_TRUE(spent->is_destroyed() && minion->is_destroyed());
}

}  // namespace

namespace final_boss_test {

using area10_test::FinaleStage;
namespace B = alt::BossPart::FinalBoss;

constexpr double kAbsent = -1;

// The set-up builds the body once: 36 parts (the arms' rows in place of their first parts), the
// receiver, and the opening state by the battle's progress.
TEST(FinalBoss, TheSetUpBuildsTheBodyAndPicksTheOpening) {
  struct Case {
    double battle, state;
  };
  for (const Case& c : {Case{kAbsent, 9}, Case{1, 9}, Case{1.5, -1}, Case{2, 10}, Case{3, -1}}) {
    FinaleStage s;
    if (c.battle != kAbsent) s.story().set_double_if_absent("final_battle", c.battle);
    s.fight();
    EXPECT_EQ(s.key("wanim"), c.state) << c.battle;
    int total = 0;
    for (int k = 1; k <= final_part::kCount; ++k) total += s.parts_of(k);
    EXPECT_EQ(total, 36);
    for (int k : {1, 2, 3, 4, 5, 6, 9, 10, 13, 14, 15, 16, 17, 18}) EXPECT_EQ(s.parts_of(k), 1) << k;
    EXPECT_EQ(s.parts_of(final_part::right_lower_arm) + s.parts_of(final_part::left_lower_arm), 10);
    EXPECT_EQ(s.parts_of(final_part::right_upper_arm) + s.parts_of(final_part::left_upper_arm), 12);
    ASSERT_EQ(s.standing(type_id::NPC), 1);
    FrameObject& receiver = s.first(type_id::NPC);
    EXPECT_EQ(s.value(receiver, alt::NPC::type), npc_kind::final_boss_receiver);
    EXPECT_EQ(s.value(receiver, alt::NPC::maxhealth), 2400);
    s.fight(2);
    EXPECT_EQ(s.standing(type_id::NPC), 1) << "built once";
  }
}

// The skip to the last phase runs once per fight, however often its conditions hold again.
TEST(FinalBoss, TheSkipRunsOncePerFight) {
  FinaleStage s;
  s.story().set_double_if_absent("final_battle", 3);
  s.story().set_double_if_absent("skiptophase3", 1);
  s.fight();
  EXPECT_EQ(s.standing(type_id::R_Oduzereze), 0) << "not in the set-up's pass";
  s.fight();
  EXPECT_EQ(s.key("wanim"), 8);
  EXPECT_EQ(s.key("whand"), 101);
  EXPECT_EQ(s.key("wphase"), 2);
  EXPECT_EQ(s.parts_of(final_part::right_twin), 0);
  s.set_key("wanim", 0);
  s.fight(3);
  EXPECT_EQ(s.standing(type_id::R_Oduzereze), 1);
  EXPECT_EQ(s.standing(type_id::Demo), 1);
}

// The state's sine is brought back into a full turn once each way per pass.
TEST(FinalBoss, TheStateSineWraps) {
  struct Case {
    double from, once, twice;
  };
  for (const Case& c : {Case{725, 365, 5}, Case{-400, -40, 320}}) {
    FinaleStage s;
    s.set_key("wanim", -1);
    s.set_key("wanim_sine", c.from);
    s.call(run_final_boss_states);
    EXPECT_EQ(s.key("wanim_sine"), c.once);
    s.call(run_final_boss_states);
    EXPECT_EQ(s.key("wanim_sine"), c.twice);
  }
}

// Each state can be left: the openings hand over to the idle hover (the first once its scene has
// handed the fight over, or after a while without it), the planting gives way to a standing enemy.
TEST(FinalBoss, EveryOpeningStateIsLeft) {
  struct Case {
    double state, clock;
    bool fight_given;
    double dunmo;
    double after;
  };
  const Case cases[] = {
      {9, 1000, true, 0, 0},    // handed over
      {9, 1000, false, 0, 9},   // waits for the scene
      {9, 1300, false, 0, 0},   // goes on without it
      {10, 849.9, false, 0, 0},  // the later opening ends at 850
      {10, 689.9, false, 1, 0},  // and early with Dunmo chosen
      {10, 689.9, false, -1, 10},
  };
  for (const Case& c : cases) {
    FinaleStage s;
    s.fight();  // the set-up
    s.set_key("wanim", c.state);
    s.set_key("wanim_add", c.clock);
    if (c.fight_given) s.set_key("wb2", 0);
    if (c.dunmo != 0) s.story().set_double_if_absent("dunmo_choice", c.dunmo);
    s.call(run_final_boss_states);
    EXPECT_EQ(s.key("wanim"), c.after) << c.state << " " << c.clock;
    if (c.state == 9 && c.after == 0) {
      EXPECT_TRUE(s.scene().has("wb2"));
    }
  }
}

// Planting: an enemy still standing sends the boss on to the sweep at once; otherwise one enemy is
// planted at clock 500 and the state ends once it is gone.
TEST(FinalBoss, PlantingWaitsForItsEnemy) {
  {
    FinaleStage s;
    s.fight();
    s.npc(npc_kind::enemy_controller, 900, 1328);
    s.set_key("wanim", 5);
    s.call(run_final_boss_states);
    EXPECT_EQ(s.key("wanim"), 1);
  }
  FinaleStage s;
  s.fight();
  for (const char* k : {"wanim_add", "wanim_var1", "wanim_var2", "wanim_sine"}) s.set_key(k, 0);
  s.set_key("wanim", 5);
  s.fight(2);
  EXPECT_EQ(s.standing(type_id::NPC) - 1, 1) << "the marker";
  for (int i = 0; i < 400 && s.key("wanim_add") < 600; ++i) s.fight();
  int planted = 0;
  for (FrameObject* n : s.all(type_id::NPC)) {
    planted += !n->is_destroyed() && s.value(*n, alt::NPC::type) == npc_kind::enemy_controller ? 1 : 0;
  }
  EXPECT_EQ(planted, 1);
  EXPECT_EQ(s.key("wanim"), 5);
  for (FrameObject* n : s.all(type_id::NPC)) {
    if (s.value(*n, alt::NPC::type) == npc_kind::enemy_controller) n->destroy();
  }
  s.fight();
  EXPECT_EQ(s.key("wanim"), 0);
}

// The attack order: the fixed first order, then the pool's five, then all six, each a shuffle.
TEST(FinalBoss, TheAttackOrderIsDealtAndShuffled) {
  FinaleStage s;
  s.fight();
  s.set_key("wb", 1);
  s.set_key("wphase", 0);
  s.set_key("wb2", 0);
  s.set_key("wb3", 0);
  std::vector<double> states, sizes;
  for (int i = 0; i < 15; ++i) {
    s.set_key("wanim", 0);
    s.set_key("wb2", 100);
    s.set_key("wb3", 0);
    s.call(run_final_boss_attack_cycle);
    states.push_back(s.key("wanim"));
    sizes.push_back(s.key("worder4"));
  }
  EXPECT_EQ(std::vector<double>(states.begin(), states.begin() + 4), (std::vector<double>{1, 4, 3, 2}));
  EXPECT_EQ(sizes[3], 5);
  EXPECT_EQ(sizes[8], 6);
  std::vector<double> second(states.begin() + 4, states.begin() + 9);
  std::sort(second.begin(), second.end());
  EXPECT_EQ(second, (std::vector<double>{1, 1, 2, 3, 4}));
  EXPECT_EQ(s.scene().get_string("worder"), "0,1,2,3,4,5");
}

// The receiver's health moves the phases: 30 % turns phase 0 into 1, which holds it at 10 % and
// turns the next request into the hand sequence.
TEST(FinalBoss, HealthThresholdsMoveThePhases) {
  struct Case {
    double health, phase;
    double after_health, after_phase;
  };
  for (const Case& c : {Case{721, 0, 721, 0}, Case{720, 0, 720, 1}, Case{120, 0, 240, 1}, Case{100, 1, 240, 1}}) {
    FinaleStage s;
    s.fight();
    FrameObject& r = s.first(type_id::NPC);
    s.value(r, alt::NPC::health) = c.health;
    s.set_key("wb", 1);
    s.set_key("wphase", c.phase);
    s.set_key("wanim", 3);  // in an attack: no request
    s.call(run_final_boss_attack_cycle);
    EXPECT_EQ(s.value(r, alt::NPC::health), c.after_health) << c.health;
    EXPECT_EQ(s.key("wphase"), c.after_phase) << c.health;
  }
  FinaleStage s;
  s.fight();
  s.set_key("wb", 1);
  s.set_key("wphase", 1);
  s.set_key("wanim", 0);
  s.set_key("wb2", 100);
  s.set_key("wb3", 0);
  s.set_key("wslime", 10);
  s.call(run_final_boss_attack_cycle);
  EXPECT_EQ(s.key("wanim"), 6);
  EXPECT_FALSE(s.scene().has("wslime"));
}

// The arms: the hands hang 300 from kind 9, 15 degrees either side of straight down; the elbows
// bend halfway to the point 320 beside the shoulder.
TEST(FinalBoss, ArmsHangFromTheNeckAndBendAtTheElbow) {
  FinaleStage s;
  auto part = [&s](int kind, int role, double side, double x, double y, double fraction = 0) {
    Sprite* p = s.place(type_id::BossPart, x, y);
    s.value(*p, B::kind) = kind;
    s.value(*p, B::role) = role;
    s.value(*p, B::side) = side;
    s.value(*p, B::point_x) = x;
    s.value(*p, B::point_y) = y;
    s.value(*p, B::section_fraction) = fraction;
    return p;
  };
  for (const char* k : {"from_x", "from_y", "from_a", "from_xr", "from_yr", "from_xl", "from_yl"}) s.set_key(k, 0);
  part(final_part::neck, 0, 0, 1000, 500);
  part(final_part::right_root, final_role::hand, 1, 1100, 500);
  Sprite* right = part(final_part::right_lower_arm, final_role::lower_arm, 1, 0, 0, 1);
  Sprite* right_mid = part(final_part::right_lower_arm, final_role::lower_arm, 1, 0, 0, 0.4);
  Sprite* left = part(final_part::left_lower_arm, final_role::lower_arm, -1, 0, 0, 0);
  s.call(pose_final_boss_lower_arms);
  EXPECT_EQ(left->exact_x, 710);
  EXPECT_EQ(left->exact_y, 422);
  EXPECT_NEAR(s.key("from_xr"), 1355, 0.5);
  EXPECT_NEAR(s.key("from_yr"), 461, 0.5);
  EXPECT_EQ(right->exact_x, 1355);
  EXPECT_EQ(right->exact_y, 461);
  EXPECT_EQ(right_mid->exact_x, std::floor(1290 + 0.4 * (1355 - 1290) + 0.5));
}

// The receiver: a fresh hit flashes the body red, its death starts the collapse once, and the
// bar is built with a maximum of 0 that its first update replaces by the receiver's maximum (0
// when there is no receiver).
TEST(FinalBoss, TheReceiverFlashesFallsAndFillsTheBar) {
  struct Case {
    double vulnerable, health, state;
    double red, after_state;
  };
  for (const Case& c : {Case{-10, 100, 0, -16, 0}, Case{-20, 100, 0, 255, 0}, Case{0, 0, 0, 255, 8}, Case{0, 0, 8, 255, 8}}) {
    FinaleStage s;
    s.fight();
    FrameObject& r = s.first(type_id::NPC);
    s.value(r, alt::NPC::vulnerable) = c.vulnerable;
    s.value(r, alt::NPC::health) = c.health;
    s.set_key("wanim", c.state);
    s.set_key("wred", 255);
    s.global(global_value::scratch_counter) = 3;
    s.call(update_final_boss_body);
    EXPECT_EQ(s.key("wred"), c.red < 0 ? c.red + 3000 / 60.0 : c.red) << c.vulnerable;
    EXPECT_EQ(s.key("wanim"), c.after_state) << c.health;
  }
  for (bool receiver : {true, false}) {
    FinaleStage s;
    s.fight();
    if (!receiver) s.value(s.first(type_id::NPC), alt::NPC::type) = npc_kind::none;
    s.set_key("wb2", 0);
    s.fight(2);
    int pieces = 0;
    for (FrameObject* p : s.all(type_id::HudPiece)) {
      // The bar's own pieces; its segment markers carry no maximum.
      const double kind = s.value(*p, alt::HudPiece::kind);
      if (p->is_destroyed() || kind < hud_piece_kind::boss_bar_trail || kind > hud_piece_kind::boss_bar_frame) continue;
      ++pieces;
      EXPECT_EQ(s.bar_max(*p), receiver ? 2400 : 0);
    }
    EXPECT_GT(pieces, 0) << receiver;
    EXPECT_TRUE(s.scene().has("wb"));
  }
}

}  // namespace

namespace final_boss_test {

using area10_test::FinaleStage;

// The receiver's death starts the collapse once; the collapse takes the receiver away, records the
// battle's last phase and hands over to the rise, which turns the fight into phase 3 and re-arms
// the attack cycle. The spent receiver is never read again (it would start a second collapse),
// and the fight's own skip is spent, so the collapse's rider is the only one.
TEST(FinalBoss, TheCollapseAndTheRiseLeadIntoTheLastPhase) {
  FinaleStage s;
  s.story().set_double_if_absent("final_battle", 1);
  s.fight();
  s.set_key("wb2", 0);
  s.fight();  // the stage opens
  s.set_key("wanim", 0);
  s.set_key("wphase", 2);
  s.value(s.first(type_id::NPC), alt::NPC::health) = 0;
  std::vector<double> states;
  for (int i = 0; i < 4000 && (states.empty() || states.back() != 0 || states.size() < 3); ++i) {
    s.fight();
    const double state = s.key("wanim");
    if (states.empty() || states.back() != state) states.push_back(state);
  }
  EXPECT_EQ(states, (std::vector<double>{8, 11, 0}));
  EXPECT_EQ(s.standing(type_id::NPC), 0);
  EXPECT_EQ(s.key("wphase"), 3);
  EXPECT_EQ(s.key("wb"), 1);
  EXPECT_EQ(s.key("wbody"), s.key("wcentery"));
  EXPECT_EQ(s.parts_of(final_part::hit_point) + s.parts_of(final_part::right_twin), 0);
  EXPECT_EQ(s.story().get_number("final_battle"), 3);
  EXPECT_TRUE(s.story().has("skiptophase3"));
  s.fight(120);
  EXPECT_NE(s.key("wanim"), 8);
  EXPECT_EQ(s.standing(type_id::R_Oduzereze), 1);  // the collapse's rider, and no second one
}

// The rise entered from outside the fight (the room's scene keys, the developer's "9") with a
// beaten receiver still standing: the rise takes the receiver away in its own pass and stays.
TEST(FinalBoss, TheRiseTakesABeatenReceiverAwayWithoutFallingBack) {
  FinaleStage s;
  s.fight();
  s.value(s.first(type_id::NPC), alt::NPC::health) = 0;
  s.set_key("wanim", 11);
  s.set_key("cocktavik", 0);  // the rider holds the boss low
  s.fight(3);
  EXPECT_EQ(s.key("wanim"), 11);
  EXPECT_EQ(s.key("wanim_add"), 4000);
  EXPECT_EQ(s.standing(type_id::NPC), 0);
}

}  // namespace

namespace final_boss_test {

using area10_test::FinaleStage;

// A thrown orb struck by the wrench's swing flies back away from the protagonist, once; the parry
// follows the landing, so an orb that lands in the same pass is gone and parried all the same. A
// swing's box the common hit group spent earlier in the pass still parries (it stays in its list
// to the pass's end).
TEST(FinalBoss, AThrownOrbIsParriedEvenInThePassItLands) {
  struct Case {
    double y;
    bool landed;
    bool swing_spent;
  };
  for (const Case& c : {Case{1000, false, false}, Case{1328, true, false}, Case{1000, false, true}}) {
    FinaleStage s;
    s.fight();
    Sprite* orb = s.place(type_id::Effects, 1280, c.y, 2);
    orb->set_width(32);
    orb->set_height(32);
    s.value(*orb, alt::Effects::type) = effect_kind::final_boss_thrown_orb;
    s.value(*orb, alt::Effects::movespeed) = 100;
    Sprite* swing = s.place(type_id::Randoms, 1280, c.y, 2);
    swing->set_width(64);
    swing->set_height(64);
    s.value(*swing, alt::Randoms::HitBox::attack) = attack_kind::wrench_swing;
    s.value(*swing, alt::Randoms::HitBox::target) = hit_target::enemies;
    if (c.swing_spent) swing->destroy();
    s.call(run_final_boss_projectiles);
    EXPECT_EQ(s.value(*orb, alt::Effects::variable4), 1) << c.y;
    EXPECT_EQ(s.value(*orb, alt::Effects::movespeed), 400) << c.y;
    EXPECT_EQ(orb->is_destroyed(), c.landed) << c.y;
  }
}

// The shock escape's box (damage above 0, damage type 10) bursts a thrown eye orb it overlaps in
// the same update, also when the common hit group spent it earlier in the pass; a box of another
// damage type does not.
TEST(FinalBoss, AShockEscapeBurstsAnEyeOrbEvenWithItsBoxSpent) {
  struct Case {
    double damage_type;
    bool spent, bursts;
  };
  for (const Case& c : {Case{damage_type::shock_escape, false, true}, Case{damage_type::shock_escape, true, true},
                        Case{0, false, false}}) {
    FinaleStage s;
    s.fight();
    Sprite* orb = s.place(type_id::Effects, 1280, 1000, 2);
    orb->set_width(32);
    orb->set_height(32);
    s.value(*orb, alt::Effects::type) = effect_kind::final_boss_eye_orb;
    s.value(*orb, alt::Effects::variable3) = 2;  // bouncing
    Sprite* escape = s.place(type_id::Randoms, 1260, 980, 2);
    escape->set_width(64);
    escape->set_height(64);
    s.value(*escape, alt::Randoms::HitBox::damage) = 5;
    s.value(*escape, alt::Randoms::damagetype) = c.damage_type;
    if (c.spent) escape->destroy();
    s.call(run_final_boss_projectiles);
    EXPECT_EQ(orb->is_destroyed(), c.bursts) << c.damage_type << " " << c.spent;
  }
}

}  // namespace
