#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area04/machine_test_support.h"
#include "game/areas/area04/blade_machine.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/kit/testing/heap_count.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/sprite.h"

namespace machine_phase_two_test {

using area04_test::Forest;
using namespace machine;
namespace N = alt::NPC;
namespace E = alt::Effects;

// The machine as the breakdown or the second phase finds it: the set piece on, its keys made,
// the camera and the protagonist's arm, and the parts a test adds.
struct PhaseTwo : area04_test::MachineStage {
  Sprite* part(double kind, double x = 0, double y = 0) {
    Sprite* p = place(type_id::BossPart, x, y);
    p->set_animation("Carver");
    value(*p, part_kind) = kind;
    return p;
  }
  Sprite* sword(double x, double y, SwordState st) {
    Sprite* s = place(type_id::Effects, x, y);
    value(*s, E::type) = machine_kind::sword;
    set_sword(*s, st);
    return s;
  }
  Sprite* ally(double x) {
    Sprite* n = place(type_id::NPC, x, 2780);
    value(*n, N::type) = npc_kind::sword_ally;
    return n;
  }
  void set(const char* k, double v) {
    scene().set_double_if_absent(k, v);
    scene().set_double(k, v);
  }
};

// From the crash at "act" 502 to the hand-over at 780, with and without the floor piece that
// gives way, and in the boss rush.
TEST(BladeMachineBreakdown, TheTimelineFromTheCrashToTheHandOver) {
  for (int variant = 0; variant < 3; ++variant) {
    const bool floor = variant != 1, rush = variant == 2;
    SCOPED_TRACE(variant);
    PhaseTwo m;
    if (rush) m.story().set_double_if_absent("bossrush", 1);
    Sprite* main = m.part(part::main, 1990, 2064);
    Sprite* hand = m.part(part::hand);
    Sprite* loose = m.part(part::first_loose);
    value(*loose, velocity_x) = 60;
    Sprite* wall = floor ? m.wall(1728, 2064, 384, 64) : nullptr;
    Sprite* harrik = m.place(type_id::N_Harrik2, 1700, 2700);
    harrik->set_visible(false);
    Sprite* actor = m.place(type_id::Demo, 1894, 2064);
    value(*actor, alt::Demo::id) = 1;
    const double width = main->get_width();
    m.set("act", act::breakdown);
    // The skid runs until 570; the loose parts fall and are gone at 560.
    m.pass(50);
    EXPECT_GT(main->exact_x, 1990);
    EXPECT_GT(loose->exact_y, 0);
    m.pass(8);
    EXPECT_EQ(m.standing(type_id::BossPart, [](FrameObject& p) { return kind_of(p) >= part::first_loose; }), 0);
    while (m.key("act") < 570) m.pass();
    m.pass(2);
    EXPECT_EQ(main->get_width(), -width);  // mirrored once, not every update
    EXPECT_NEAR(main->exact_x, 2054, 30);  // put at 2054, then drifting toward 2300
    EXPECT_EQ(main->exact_y, kGroundY);
    EXPECT_EQ(m.key("behave"), -1);
    EXPECT_EQ(value(*hand, swing_reach) > 48, true);
    if (rush) {
      EXPECT_FALSE(level_flag_on(m.f, level_flag::blade_machine));
      EXPECT_EQ(m.story().get_number("bossrush"), 2);
      EXPECT_FALSE(wall->is_destroyed());
      continue;
    }
    EXPECT_EQ(m.standing(type_id::SolidWall, [](FrameObject&) { return true; }), 0);
    EXPECT_EQ(floor, harrik->is_visible());
    EXPECT_EQ(m.text(*actor, alt::Demo::animation) == "Sit", floor);
    // The landing: on the ground below 2164 while still flipping.
    if (floor) {
      m.mother->set_position(1900, 2300);
      m.value(*m.mother, alt::Mother::air) = air_state::grounded;
      m.pass();
      EXPECT_TRUE(static_cast<Sprite&>(m.first(type_id::Tavik)).animation_is("Thump"));
      EXPECT_EQ(m.all(type_id::ObstacleBox).size(), 1u);
      EXPECT_EQ(actor->exact_y, 2784);
    }
    while (m.key("act") < 780 - 1) m.pass();
    EXPECT_LT(m.key("act"), act::phase_two);
    m.pass(2);
    EXPECT_EQ(m.key("act") >= act::phase_two, true);
    int allies = 0, machines = 0;
    for (FrameObject* n : m.all(type_id::NPC)) {
      allies += m.value(*n, N::type) == npc_kind::sword_ally ? 1 : 0;
      if (m.value(*n, N::type) == machine_kind::hit_box) {
        ++machines;
        EXPECT_EQ(m.value(*n, N::health), 1200);
        EXPECT_EQ(m.text(*n, N::weaknesses), "-1,-1,-1,-1,-1,-1,0,-1,-1,-1");
      }
    }
    EXPECT_EQ(allies, 1);
    EXPECT_EQ(machines, 1);
  }
}

// Each behaviour's timer and where it leads.
TEST(BladeMachinePhaseTwo, BehavioursEndOnTheirTimers) {
  struct Case {
    PhaseTwoBehaviour from;
    void (*step)(GameFrame&);
    double last_add;  // the timer value after which the behaviour ends
  } cases[] = {
      {PhaseTwoBehaviour::stunned, machine_stunned_behaviour, 350},
      {PhaseTwoBehaviour::shoved, machine_shoved_behaviour, 170},
      {PhaseTwoBehaviour::dig, machine_dig_attack, 270},
  };
  for (const Case& c : cases) {
    PhaseTwo m;
    m.part(part::main, 2300, kGroundY);
    set_behaviour(m.f, c.from);
    m.set("add", c.last_add - 2);
    m.set("blades", 0);
    m.set("bladespeed", 0);
    m.call(c.step);
    EXPECT_EQ(m.key("behave"), static_cast<int>(c.from)) << c.last_add;
    m.set("add", c.last_add + (c.from == PhaseTwoBehaviour::shoved ? 0 : -0.5));
    m.call(c.step);
    EXPECT_EQ(m.key("behave"), -1) << c.last_add;
    EXPECT_EQ(m.key("add"), 0) << c.last_add;
  }
  // The advance turns to the dig attack once "digattack" reaches 150 after 60 ticks of advance,
  // unless a sword is in flight.
  for (bool flying : {false, true}) {
    PhaseTwo m;
    set_behaviour(m.f, PhaseTwoBehaviour::advance);
    m.set("add", 60);
    m.set("digattack", 149.5);
    if (flying) m.sword(100, 100, SwordState::flying);
    m.commit();
    m.call(dig_attack_timer);
    EXPECT_EQ(m.key("behave"), flying ? -1 : -4);
  }
}

// The sword in its states: the flight sticks past action point 4 and stuns; a knocked-off sword
// lands at the floor or the top line two states on; a sword between the lines flies on.
TEST(BladeMachinePhaseTwo, TheSwordsStates) {
  struct Case {
    SwordState st;
    double x, y;
    int after;
  } cases[] = {
      {SwordState::flying, 5000, 2700, 1},   {SwordState::flying, -5000, 2700, 0},
      {SwordState::knocked_up, 0, 2764, 4}, {SwordState::knocked_up, 0, 2484, 4},
      {SwordState::knocked_down, 0, 2800, 5}, {SwordState::knocked_down, 0, 2600, 3},
      {SwordState::stuck, -5000, 2600, 1},
  };
  for (const Case& c : cases) {
    PhaseTwo m;
    Sprite* main = m.part(part::main, 2300, kGroundY);
    Sprite* s = m.sword(c.x, c.y, c.st);
    value(*s, E::movespeed) = 1200;
    set_behaviour(m.f, PhaseTwoBehaviour::advance);
    m.commit();
    m.call(sword_flight_events);
    EXPECT_EQ(m.value(*s, E::variable), c.after) << c.x << "," << c.y;
    if (c.st == SwordState::flying && c.after == 1) {
      EXPECT_EQ(m.key("behave"), -2);
      EXPECT_EQ(s->exact_x, main->action_point_x(4));
    }
    if (c.after >= 4) {
      EXPECT_EQ(m.value(*s, E::movespeed), 0);
      EXPECT_EQ(s->exact_y, c.y >= kSwordFloorY ? kSwordFloorY : kSwordTopY);
    }
  }
}

// A landed sword is fetched after 50 ticks; a run that lasts 200 ticks gives up and puts the
// ally back at the protagonist; a run past the machine gives up at once.
TEST(BladeMachinePhaseTwo, TheFetchGivesUpAfterTwoHundredTicks) {
  for (bool past : {false, true}) {
    PhaseTwo m;
    Sprite* main = m.part(part::main, 3000, kGroundY);
    m.place(type_id::N_Harrik2, 0, 0);
    Sprite* s = m.sword(2000, 2764, SwordState::landed);
    Sprite* ally = m.ally(past ? 3100 : 500);
    (void)main;
    m.mother->set_position(1200, 2700);
    m.commit();
    int updates = 0;
    while (!s->is_destroyed() && updates < 400) {
      m.call(sword_pickup_events);
      ++updates;
    }
    ASSERT_TRUE(s->is_destroyed());
    if (past) {
      EXPECT_EQ(updates, 1);  // the ally right of the first part ends the fetch at once
    } else {
      EXPECT_EQ(updates, 50 + 200 - 1);  // the run starts in the 50th update and counts from it
      EXPECT_TRUE(m.value(*ally, N::moving) == 0);
    }
    EXPECT_EQ(m.value(*ally, N::x), 1200);
    EXPECT_FALSE(m.scene().has("getsworrd"));
  }
}

// The stunned machine is shoved by the charged move; a shove slides it about 234 pixels; at
// x 3254 the fight is won and the machine set to 3382.
TEST(BladeMachinePhaseTwo, TheShoveSlidesTheMachineAndTheFarSideWins) {
  PhaseTwo m;
  Sprite* main = m.part(part::main, 2400, kGroundY);
  m.commit();
  set_behaviour(m.f, PhaseTwoBehaviour::stunned);
  m.set("act", act::phase_two);
  m.value(*m.mother, alt::Mother::move1) = special_state::wrench_hang;
  m.value(*m.arm, alt::PlayerArm::overdrive) = 1000;
  m.mother->set_position(2300, kGroundY);
  const double start = main->exact_x;
  m.call(phase_two_core);
  EXPECT_EQ(m.key("shoves"), 1);
  EXPECT_EQ(m.key("behave"), -3);
  EXPECT_EQ(m.key("shoved"), 750 - 1200.0 / 60);  // the slide starts in the same update
  for (int i = 0; i < 60; ++i) m.call(phase_two_core);
  EXPECT_NEAR(main->exact_x - start, 750.0 * 750.0 / 2400.0, 8);
  // Driven to the far side during the shove: won.
  main->set_x(3260);
  m.call(phase_two_core);
  EXPECT_EQ(m.key("shoves"), shoves::won);
  EXPECT_EQ(main->exact_x, kWonX);
}

// The ending's cues are taken in their order: the start at "shoves" 20, "butts" sends the ally
// off, the collapse from 300, "butts4" after 835 takes the machine away and leaves the sword.
TEST(BladeMachinePhaseTwo, TheEndingTakesItsCuesInOrder) {
  PhaseTwo m;
  Sprite* main = m.part(part::main, kWonX, kGroundY);
  Sprite* hand = m.part(part::hand);
  Sprite* s = m.sword(3000, 2764, SwordState::landed);
  Sprite* ally = m.ally(2500);
  Sprite* actor = m.place(type_id::Demo, 0, 0);
  value(*actor, alt::Demo::id) = 1;
  m.place(type_id::N_Harrik2, 2500, 2780);
  m.commit();
  m.set("shoves", shoves::won);
  m.call(phase_two_ending);
  EXPECT_EQ(m.key("shoves"), shoves::ending);
  EXPECT_EQ(m.value(*m.mother, alt::Mother::move1), special_state::walk_to_place);
  m.set("butts", 0);
  m.call(phase_two_ending);
  EXPECT_EQ(m.key("shoves"), shoves::ally_gone);
  EXPECT_TRUE(ally->is_destroyed());
  EXPECT_EQ(actor->exact_x, 2500);
  EXPECT_EQ(m.text(*actor, alt::Demo::animation), "Run");
  // "butts4" before the lift-off waits.
  m.set("butts4", 0);
  m.set("cutscene", 400);
  m.set("butts2", 0);
  m.call(phase_two_ending);
  EXPECT_FALSE(main->is_destroyed());
  EXPECT_FALSE(m.scene().has("butts2"));  // taken by the hand's stop
  EXPECT_GT(m.value(*main, angle_offset), 0);
  EXPECT_EQ(m.value(*hand, base_angle), 0);
  m.set("cutscene", 900);
  m.call(phase_two_ending);
  EXPECT_TRUE(main->is_destroyed());
  EXPECT_TRUE(hand->is_destroyed());
  EXPECT_EQ(s->exact_x, 3250);
  EXPECT_EQ(s->exact_y, 2784);
}

// The second phase on the game's own pipeline: the machine standing at x 2400 (right of its
// drift), its life box, the protagonist at 2000 walking into it.
void second_phase_on(area_test::RateStage& level) {
  level.text(level.first(type_id::LocationObject), alt::LocationObject::area) = "wood";
  level.step();
  set_level_flag(level.f, level_flag::room_exits, false);
  set_level_flag(level.f, level_flag::blade_machine, true);
  init_blade_machine_keys(level.f);
  level.scene().set_double("act", act::phase_two);
  level.scene().set_double("behave", -1);
  level.scene().set_double("harriksword", 0);
  Sprite* main = level.place(type_id::BossPart, 2400, kGroundY);  // right of 2300: it stays
  value(*main, part_kind) = part::main;
  Sprite* life = level.place(type_id::NPC, 0, 0);
  value(*life, N::type) = machine_kind::hit_box;
  value(*life, N::health) = 1200;
  value(*life, N::maxhealth) = 1200;
  level.put(2000, player_test::kFloorTop);
}

// Pressing against the machine costs the same health at 30, 60 and 144 updates a second: a hit
// box every update of contact, absorbed by the invincibility after each hit.
double health_lost_to_the_second_phase(int fps, double seconds) {
  area_test::RateStage level(fps, 4000, 1000);
  second_phase_on(level);
  double& health = value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health);
  health = 100;
  for (int i = 0; i < trunc_i32(seconds * fps); ++i) {
    level.step(control_bit::right);  // walking into the machine
  }
  return 100 - health;
}

// A settled pass of the second phase allocates nothing: the motion, the core, the advance and
// the dig attack, the touch.
TEST(BladeMachinePhaseTwo, ASettledPassAllocatesNothing) {
  if (!level_test::HeapCount::available()) GTEST_SKIP() << "counted in the sanitized build";
  level_test::HeapCount heap;
  area_test::RateStage level(60, 4000, 1000);
  second_phase_on(level);
  level.run(120, control_bit::right);
  int pass = 0;
  heap.expect_passes_allocate_nothing(level, pass, 600, [](int) { return control_bit::right; });
}

TEST(BladeMachinePhaseTwo, TheMachineCostsTheSameAtAnyFrameRate) {
  // Two hits in four seconds at any rate: the invincibility after each absorbs the boxes between.
  area_test::expect_same_loss_at_any_rate([](int fps) { return health_lost_to_the_second_phase(fps, 4.0); });
}

// The pass-by: absent "forest_bizumbo" nothing; below the room's stage a walk left of 2016
// starts the train once, 12 steps of parts, then the keys go.
TEST(ClearingMachinePassBy, RunsOnceInItsRoom) {
  for (bool story : {false, true}) {
    PhaseTwo m;
    set_level_flag(m.f, level_flag::blade_machine, false);
    if (story) m.story().set_double_if_absent("forest_bizumbo", 5);
    m.mother->set_position(1000, 500);
    m.global(global_value::level_started) = 1;
    m.global(global_value::view_width) = 1280;
    m.global(global_value::scratch_toggle) = 0;
    m.call([](GameFrame& g) { carver_pass_gate(g, 10); });
    int made = static_cast<int>(m.created(type_id::BossPart).size());
    m.commit();
    if (!story) {
      EXPECT_FALSE(m.scene().has("makecarver"));
      continue;
    }
    EXPECT_EQ(m.story().get_number("forest_bizumbo"), 10);
    ASSERT_TRUE(m.scene().has("makecarver"));
    for (int i = 0; i < 200 && m.scene().has("makecarver"); ++i) {
      m.global(global_value::scratch_toggle) = 0;
      made += static_cast<int>(m.created(type_id::BossPart).size());
      m.commit();
      m.call([](GameFrame& g) { carver_pass_gate(g, 10); });
    }
    made += static_cast<int>(m.created(type_id::BossPart).size());
    EXPECT_EQ(made, 2 + 11);
    EXPECT_FALSE(m.scene().has("makecarver2"));
    // Room 10 shows it once; room 19 still has its own.
    m.call([](GameFrame& g) { carver_pass_gate(g, 10); });
    EXPECT_FALSE(m.scene().has("makecarver"));
  }
}

}  // namespace
