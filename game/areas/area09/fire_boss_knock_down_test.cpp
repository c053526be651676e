// The fire boss's knock-down: thrown back by a hit of type 6, he lies down (the NPC motion is
// stubbed by writing `air`), a live hazard under him or under another NPC shocks the NPCs on it,
// and he leaps back onto the marker of his side.

#include <gtest/gtest.h>

#include "game/areas/area09/fire_boss_test_support.h"
#include "game/objects/alterable_names/level.h"

namespace fire_boss_knock_down_test {

using fire_boss_test::Arena;
using fire_boss_test::body_of;
using fire_boss_test::stand_boss;
namespace N = alt::NPC;
namespace G = alt::Gadget;

void as_box(Sprite* s, double x, double y, double w, double h) {
  s->set_position(x, y);
  s->set_width(static_cast<float>(w));
  s->set_height(static_cast<float>(h));
  s->set_collision_type(collision_type::box);
}

TEST(FireBossKnockDown, ThrownBackHeLiesAndEachLiveHazardShocksTheNpcsOnIt) {
  struct Case {
    int hazards_under_him;  // 0, 1 or 2 live hazards under the lying boss
    bool dead_hazard;       // the hazard under him has value 12 set: it shocks nobody
    bool other_on_hazard;   // another NPC touches a live hazard meanwhile
    bool shocked;           // the shock's clock runs
    double health_share;    // of his maximum health left: a fifth off for each hazard under him
  };
  for (const Case& c : {Case{0, false, false, false, 1}, Case{1, false, false, true, 0.8}, Case{2, false, false, true, 0.6},
                        Case{1, true, false, false, 1}, Case{0, false, true, true, 1}}) {
    const std::string label = std::to_string(c.hazards_under_him) + " " + std::to_string(c.dead_hazard) + " " +
                              std::to_string(c.other_on_hazard);
    Arena level;
    stand_boss(level, 1300, 576);
    level.boss()->set_collision_type(collision_type::box);
    std::vector<FrameObject*> hazards;
    for (FrameObject* g : level.all(type_id::Gadget)) {
      if (level.value(*g, G::kind) == gadget_kind::electric_trap) hazards.push_back(g);
    }
    ASSERT_EQ(hazards.size(), 2u);
    // Under the spot where he will lie (x 1500) or far off to the left, where the other NPC stands.
    as_box(static_cast<Sprite*>(hazards[0]), c.hazards_under_him >= 1 ? 1490 : 200, 560, 64, 32);
    as_box(static_cast<Sprite*>(hazards[1]), c.hazards_under_him >= 2 ? 1480 : 200, 560, 64, 32);
    if (c.dead_hazard) level.value(*hazards[0], G::value12) = 1;
    FrameObject* other = nullptr;
    if (c.other_on_hazard) {
      other = level.npc(npc_kind::marker_41, 210, 576);  // a kind the fortress gives no behaviour
      as_box(static_cast<Sprite*>(other), 210, 576, 40, 60);  // standing on the hazard at 200
    }
    const double max = level.value(*level.boss(), N::maxhealth);

    level.set_key("me-move1", 7);
    level.set_key("me-move2", 0);
    level.pass();
    // Thrown away from the protagonist (at 1000), immune from now on.
    EXPECT_EQ(level.value(*level.boss(), N::enabled), 1);
    EXPECT_EQ(level.value(*level.boss(), N::speed), 1100);
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(level.key("me-fellover"), 1);
    EXPECT_TRUE(body_of(level)->animation_is("Shot"));
    level.value(*level.boss(), N::air) = air_state::falling;  // the motion has him well in the air
    level.pass();
    EXPECT_EQ(level.key("me-move2"), 2) << label;
    level.value(*level.boss(), N::x) = 1500;
    level.value(*level.boss(), N::air) = air_state::grounded;  // down on the floor
    level.pass();
    EXPECT_EQ(level.key("me-move2"), 4) << "lying, its clock started " << label;
    EXPECT_EQ(level.value(*level.boss(), N::enabled), 0);
    if (other != nullptr) level.value(*other, N::health) = level.value(*other, N::maxhealth) = 100;
    int lying = 0, shocks = 0;
    double shock_clock = 0;
    while (level.key("me-move2") < 100 && lying < 400) {
      const double before = level.key("me-move4");
      level.pass();
      ++lying;
      shocks += before == 0 && level.key("me-move4") > 0 ? 1 : 0;
      shock_clock = std::max(shock_clock, level.key("me-move4"));
    }
    EXPECT_EQ(shocks, c.shocked ? 1 : 0) << label;
    EXPECT_DOUBLE_EQ(level.value(*level.boss(), N::health), max * c.health_share) << label;
    if (other != nullptr) {
      // Both hazards lie at 200 here: each shocks it, a fifth each.
      EXPECT_DOUBLE_EQ(level.value(*other, N::health), 60) << "the shock is the other NPC's";
    }
    EXPECT_EQ(level.key("me-makeignite"), c.shocked ? 1 : 0) << label;
    // 77 ticks of lying; a shock holds the clock for its 100 ticks and ends the lying at once.
    EXPECT_NEAR(lying, c.shocked ? 101 : 77, 2) << label;
    if (c.shocked) {
      EXPECT_EQ(level.key("me-move4"), -1);
    }
    // Up, and the recovery leap onto the marker that started on his side (the right, at 1600).
    while (level.key("me-move1") == 7 && lying < 600) {
      EXPECT_EQ(level.text(*level.boss(), N::weaknesses), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
      level.pass();
      ++lying;
    }
    EXPECT_EQ(level.boss()->exact_x, 1600) << label;
    EXPECT_EQ(level.boss()->exact_y, 464);
    EXPECT_EQ(level.value(*level.boss(), N::direction), -1) << "facing the centre";
    EXPECT_EQ(level.text(*level.boss(), N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
  }
}

TEST(FireBossKnockDown, AFlightThatNeverRisesHighEndsAfter30Ticks) {
  Arena level;
  stand_boss(level, 1300, 576);
  level.set_key("me-move1", 7);
  level.set_key("me-move2", 0);
  level.pass();
  int flight = 0;
  while (level.key("me-move2") == 1 && flight < 100) {
    level.pass();
    ++flight;
  }
  EXPECT_EQ(flight, 29) << "the hit's pass counted the first tick";
  EXPECT_EQ(level.key("me-move3"), 0);
  EXPECT_LE(body_of(level)->get_frame(), 6) << "the thrown pose is held on its frame 6";
}

}  // namespace
