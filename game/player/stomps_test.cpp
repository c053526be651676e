#include <gtest/gtest.h>

#include "game/player/tool_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace stomps_test {

using namespace player_test;
namespace N = alt::NPC;

// The protagonist falling at x 300 onto an enemy 64 wide and 48 high whose top is `top_above`
// pixels above the feet.
class Stomp : public ToolStage {
 public:
  explicit Stomp(double top_above = 10) {
    put(300, 300, 2);
    m(M::speed2) = 400;
    npc = enemy(268, 300 - top_above, 64, 48);
    value(*npc, N::stompable) = 1;
    value(*npc, N::enabled) = 1;
    value(*npc, N::speed) = 120;
    value(*npc, N::id) = 9;
    text(*npc, N::weaknesses) = "1,1,1,1,1,1,1,1,1,1,1";
  }
  void pound_dive() {
    m(M::move1) = special_state::ground_pound;
    m(M::move2) = 100;
    m(M::move3) = 0;
    m(M::move4) = 90;
    m(M::stop) = 1;
    m(M::air) = air_state::grounded;
    show("Smackdown", 9);
  }
  void run() { call(run_ground_pound_group); }
  Sprite* npc;
};

TEST(PlayerStomp, AFallSquashesAnEnemyWhoseTopIsWithin40Pixels) {
  for (double above : {39.0, 50.0}) {
    Stomp stage(above);
    stage.run();
    const bool stomped = above < 40;
    EXPECT_EQ(stage.m(M::move1), stomped ? special_state::stomp_recoil : 0) << above;
    EXPECT_EQ(value(*stage.npc, N::stompable), stomped ? 2 : 1) << above;
    if (!stomped) continue;
    EXPECT_EQ(value(*stage.npc, N::enabled), 0);
    EXPECT_EQ(value(*stage.npc, N::speed), 0);
    EXPECT_EQ(value(stage.arm(), alt::PlayerArm::stomp_lock), 1);
    EXPECT_TRUE(stage.tavik().animation_is("Stomp"));
    EXPECT_EQ(stage.global(global_value::hit_stop_timer), 0);  // a plain fall never flashes
    EXPECT_EQ(stage.created(type_id::Effects).size(), 8u);     // four puffs and four particles
  }
}

TEST(PlayerStomp, RisingIntoAnEnemyNeverStomps) {
  Stomp stage;
  stage.m(M::air) = air_state::rising;
  stage.m(M::speed2) = -400;
  stage.run();
  EXPECT_EQ(value(*stage.npc, N::stompable), 1);
}

// A hard enemy bounces a plain fall off ("Flip", 450 or 650 with jump held); a pound squashes it.
TEST(PlayerStomp, HardEnemiesOnlyYieldToThePound) {
  for (double jump : {0.0, 3.0}) {
    Stomp stage;
    value(*stage.npc, N::hardstomp) = 1;
    stage.hold(CS::Play::hold_jump) = jump;
    stage.run();
    EXPECT_EQ(stage.m(M::move1), special_state::normal);
    EXPECT_EQ(stage.m(M::speed2), jump > 0 ? -650 : -450);
    EXPECT_EQ(stage.m(M::y), stage.npc->get_box_edge(BoxEdge::top) + 16);
    EXPECT_TRUE(stage.tavik().animation_is("Flip"));
    EXPECT_EQ(value(*stage.npc, N::stompable), 1);
  }
  Stomp pound;
  value(*pound.npc, N::hardstomp) = 1;
  pound.pound_dive();
  pound.run();
  EXPECT_EQ(value(*pound.npc, N::stompable), 3);
  EXPECT_EQ(pound.m(M::move1), special_state::stomp_recoil);
}

TEST(PlayerStomp, ABouncyEnemyEndsAPound) {
  Stomp stage;
  value(*stage.npc, N::stompable) = -1;
  stage.pound_dive();
  stage.run();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::multiy), 1);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.plays_of(20), 1);
}

// A pound that can hurt the enemy flashes it red, plays sound 63 and stops the action; an enemy
// immune to stomps is squashed silently.
TEST(PlayerStomp, APoundThatHurtsFlashesAndStopsTheAction) {
  for (const char* weaknesses : {"1,1,1,1,1,1,0,1", "1,1,1,1,1,1,-1,1"}) {
    Stomp stage;
    text(*stage.npc, N::weaknesses) = weaknesses;
    stage.pound_dive();
    stage.run();
    const bool hurts = std::string(weaknesses).find("-1") == std::string::npos;
    EXPECT_EQ(value(*stage.npc, N::stompable), 3) << weaknesses;
    EXPECT_EQ(stage.global(global_value::hit_stop_timer), hurts ? 15 : 0) << weaknesses;
    EXPECT_EQ(stage.plays_of(63), hurts ? 1 : 0) << weaknesses;
  }
}

// The recoil: the enemy flattens and springs back at 17 units, then the protagonist bounces off,
// higher with jump held.
TEST(PlayerStomp, TheRecoilSquashesAndBounces) {
  for (double jump : {0.0, 2.0}) {
    Stomp stage;
    stage.run();
    Sprite& body = *stage.npc;
    double least_height = 48;
    int updates = 1;
    stage.hold(CS::Play::hold_jump) = jump;
    while (stage.m(M::move1) == special_state::stomp_recoil && updates < 40) {
      stage.run();
      least_height = std::min(least_height, body.get_height());
      ++updates;
    }
    EXPECT_EQ(updates, 17) << jump;
    EXPECT_NEAR(least_height, 48 - 48 * (5 * 5 + 2.5 * 7) / 60.0, 1e-3) << jump;
    EXPECT_EQ(body.get_height(), 48);
    EXPECT_EQ(body.get_width(), 64);
    EXPECT_EQ(value(body, N::stompable), 1);
    EXPECT_EQ(value(body, N::enabled), 1);
    EXPECT_EQ(value(stage.arm(), alt::PlayerArm::stomp_lock), 0);
    EXPECT_EQ(stage.m(M::speed2), jump > 0 ? -800 : -500) << jump;
    EXPECT_EQ(stage.m(M::lockjump), jump > 0 ? 0 : 1) << jump;
    EXPECT_EQ(stage.plays_of(21), 1);
  }
}

// An enemy taken away during the recoil (destroyed by other code) still holds the protagonist on
// top for the rest of the pass it is destroyed in, as it stays in its list; once it has gone from
// the list the protagonist goes at once.
TEST(PlayerStomp, TheRecoilEndsWhenTheStompedEnemyIsGone) {
  Stomp stage;
  stage.run();
  stage.npc->destroy();
  stage.run();
  EXPECT_EQ(stage.m(M::move1), special_state::stomp_recoil) << "the destroyed enemy is still stood on";
  stage.f.flush_destroyed();
  stage.run();
  EXPECT_EQ(stage.m(M::move1), special_state::normal);
  EXPECT_EQ(stage.m(M::stop), 0);
  EXPECT_EQ(stage.m(M::speed2), -500);
}

// The enemy's parts (Gadgets whose value 1 is its id) squash with it; an enemy whose size values
// are 0 leaves its parts alone instead of sizing them by a NaN.
TEST(PlayerStomp, PartsScaleWithTheEnemy) {
  for (double width : {64.0, 0.0}) {
    Stomp stage;
    Sprite* part = stage.place(type_id::Gadget, 900, 100);
    value(*part, alt::Gadget::id) = 9;
    const float part_width = part->get_width();
    value(*stage.npc, N::width) = width;
    stage.run();
    stage.run();
    if (width == 0) {
      EXPECT_EQ(part->get_width(), part_width);
      continue;
    }
    EXPECT_NEAR(part->get_width(), 2.0 * part->image_width() * stage.npc->get_width() / 64, 1e-3);
    EXPECT_NEAR(part->get_height(), 2.0 * part->image_height() * stage.npc->get_height() / 48, 1e-3);
  }
}

}  // namespace
