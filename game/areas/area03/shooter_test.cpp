/*
 * Runs a shooter NPC and its shell body through whole game passes and checks what came of it. The
 * fixture places both and the protagonist; the tests then write phase, timer or speed straight
 * into the values, step an exact number of passes, and read back values, sounds and spawned
 * objects. Checks on both sides of a change pin the pass in which it happens. Two ways of throwing
 * out the drifter are covered: a bomb swallowed while the shell aims, and the shooter's own lob
 * coming back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/world_objects.h"

namespace shooter_test {

using area03_test::Isle;
namespace N = alt::NPC;
namespace I = alt::IsleShooterBody;
namespace E = alt::Effects;

constexpr double kEmpty = 0, kWaking = 1, kReady = 2, kAttacking = 3, kOverloaded = 4;
constexpr double kStomp = 1, kShot = 0;

// A shooter at (400, 300) with its shell made, the protagonist to its right.
struct Shooter : Isle {
  // The shell can be looked up only after the pass that makes it. Moving the protagonist first
  // means that this pass already sees him at x 700.
  Shooter() {
    n = npc(npc_kind::shooter, 400, 300);
    mother->set_position(700, 300);
    pass();
    s = body(type_id::IsleShooterBody);
  }
  double phase() { return value(*s, I::phase); }
  // The shell in the first pass of an attack.
  void attack(double toggle) {
    // Phase, clock and toggle are set together so that an attack starts without waking the shell
    // first; the toggle picks the stomp (1) or the shot (0).
    value(*s, I::phase) = kAttacking;
    value(*s, I::step_timer) = 10;
    value(*s, I::attack_toggle) = toggle;
  }
  int sounds_of(sound_id::SoundId id) {
    int count = 0;
    for (const auto& p : sounds()) count += p.sound == id ? 1 : 0;
    return count;
  }
  Sprite* n = nullptr;
  Sprite* s = nullptr;
};

TEST(Shooter, AFreshShellIsEmptyGreyHarmlessAndNoTarget) {
  Shooter t;
  ASSERT_NE(t.s, nullptr);
  t.value(*t.n, N::onscreen) = 1;
  // Putting him on the NPC's own spot gives the contact check below something to find if the shell
  // had a harmful box.
  t.mother->set_position(t.n->exact_x, t.n->exact_y);
  t.pass(300);
  EXPECT_EQ(t.phase(), kEmpty);
  EXPECT_EQ(t.text(*t.n, N::weaknesses), "");
  EXPECT_EQ(t.value(*t.n, N::notenemy), 1);
  EXPECT_EQ(t.s->color.r, 192);
  EXPECT_EQ(t.contact_boxes(), 0);
  EXPECT_EQ(t.value(*t.n, N::maxspeed), 200);
}

TEST(Shooter, AShellWakesWithPuffsAtTheFirstShellAndIsReadyAfter35Ticks) {
  Shooter t;
  Sprite* other_npc = t.npc(npc_kind::shooter, 900, 300, 8);
  t.pass();
  Sprite* other = t.body(type_id::IsleShooterBody, 1);
  ASSERT_NE(other, nullptr);
  t.value(*t.s, I::phase) = kWaking;
  t.value(*other, I::phase) = kWaking;
  t.pass();
  EXPECT_TRUE(t.s->animation_is("Idle") && other->animation_is("Idle"));
  std::vector<FrameObject*> made = t.all(type_id::Effects);
  ASSERT_EQ(made.size(), 10u) << "four puffs and a flash for each";
  for (FrameObject* e : made) EXPECT_EQ(e->exact_x, t.n->exact_x) << "where the first shell stood";
  EXPECT_EQ(t.text(*other_npc, N::weaknesses), "0,0,0,0,0,0,0,0,1");
  // The pass above and these 33 make 34, still waking; the single pass after them is the 35th.
  t.pass(33);
  EXPECT_EQ(t.phase(), kWaking);
  t.pass();
  EXPECT_EQ(t.phase(), kReady);
}

TEST(Shooter, TheStompBlowsOnceSendsTwoWavesAndEndsReadyWithACooldown) {
  Shooter t;
  t.attack(kStomp);
  t.pass(64);
  EXPECT_EQ(t.sounds_of(sound_id::buzz), 1);
  int waves = 0;
  for (FrameObject* r : t.all(type_id::Randoms)) {
    waves += t.value(*r, alt::Randoms::value2) == generator_kind::fire_wave ? 1 : 0;
  }
  EXPECT_EQ(waves, 2);
  // 165 ticks of steps, less the two jumps of 5 past the blow's and the recovery's windows.
  t.pass(154 - 64);
  // 64 + 90 = 154 passes are done here. The steps end at 165 - 2 * 5 = 155, the pass that follows.
  EXPECT_EQ(t.phase(), kAttacking);
  t.pass();
  EXPECT_EQ(t.phase(), kReady);
  EXPECT_EQ(t.value(*t.s, I::attack_cooldown), -50);
  EXPECT_EQ(t.value(*t.n, N::stompable), -1);
  // Counted again at the end, so that a second blow in the later steps would show.
  EXPECT_EQ(t.sounds_of(sound_id::buzz), 1);
}

// The aimed lob's sideways value is his distance times 1.21, held to 600.
TEST(Shooter, TheShotMarksAimsOneLobHeldTo600AndThreeLooseOnes) {
  // From a lob near x 400 these give about 100 * 1.21 = 121, about 0, and about 1600 * 1.21 =
  // 1936, which is held to 600.
  for (double mother_x : {500.0, 400.0, 2000.0}) {
    SCOPED_TRACE(mother_x);
    Shooter t;
    t.mother->set_position(mother_x, 300);
    t.value(*t.n, N::direction) = 1;
    t.attack(kShot);
    t.pass();
    EXPECT_EQ(t.effects_of(effect_kind::alert_mark), 1);
    t.pass(100);
    EXPECT_EQ(t.effects_of(effect_kind::thrown_lit_bomb), 4);
    FrameObject* aimed = nullptr;
    for (FrameObject* e : t.all(type_id::Effects)) {
      if (t.value(*e, E::type) == effect_kind::thrown_lit_bomb && t.value(*e, E::variable) == 1) aimed = e;
    }
    ASSERT_NE(aimed, nullptr);
    if (mother_x == 2000) {
      EXPECT_EQ(t.value(*aimed, E::movedir), 600);
    }
    EXPECT_NEAR(t.value(*aimed, E::movedir), std::min(std::abs(aimed->exact_x - mother_x) * 1.21, 600.0), 1e-9);
    // The lob carries its shooter's id, the same value the returned lob is given in the test
    // further down.
    EXPECT_EQ(t.value(*aimed, E::variable3), t.value(*t.n, N::id));
    t.pass(48);
    EXPECT_EQ(t.phase(), kReady);
  }
}

// The muzzle is 48 to either side of the shell and reaches from 48 above its top to 80 below;
// it swallows a bomb only while the shell aims a shot, also one that exploded there earlier in the
// pass (it stays listed to the pass's end).
TEST(Shooter, ABombInTheMuzzleWhileItAimsOverloadsItAndTheDrifterIsThrownOut) {
  struct Case {
    const char* name;
    double dx, dy, toggle;
    bool swallowed;
    bool exploded = false;
  } cases[] = {
      {"in the middle", 0, 20, kShot, true},   {"left edge", -48, 0, kShot, true},
      {"right edge", 48, 80, kShot, true},     {"top edge", 0, -48, kShot, true},
      {"too far left", -49, 0, kShot, false},  {"too low", 0, 81, kShot, false},
      {"during a stomp", 0, 20, kStomp, false}, {"exploding in the middle", 0, 20, kShot, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shooter t;
    t.attack(c.toggle);
    t.pass(20);
    t.s->force_frame(4);
    // Offsets count from the shell's x and the top of its box, so the edge rows lie exactly on a
    // limit and the rows with -49 and 81 one unit outside it.
    Sprite* bomb = t.place(type_id::ExplosiveBody, t.s->exact_x + c.dx, t.s->get_box_edge(BoxEdge::top) + c.dy);
    t.value(*bomb, alt::ExplosiveBody::body_class) = 2;
    if (c.exploded) bomb->destroy();
    t.pass();
    EXPECT_EQ(t.phase() == kOverloaded, c.swallowed);
    // The mark is expected even on the bomb that was destroyed before the pass.
    EXPECT_EQ(t.value(*bomb, alt::ExplosiveBody::detonate), c.swallowed ? 1 : 0);
    if (!c.swallowed) continue;
    EXPECT_EQ(t.value(*t.n, N::invincible), 1);
    bomb->destroy();
    // Still overloaded after 128 passes; the 129th throws the drifter out and leaves the shell
    // empty.
    t.pass(128);
    EXPECT_EQ(t.phase(), kOverloaded);
    t.pass();
    EXPECT_EQ(t.phase(), kEmpty);
    std::vector<FrameObject*> npcs = t.all(type_id::NPC);
    // The shooter itself and one drifter, with the newcomer listed second.
    ASSERT_EQ(npcs.size(), 2u);
    EXPECT_EQ(t.value(*npcs[1], N::type), npc_kind::first_area_enemy);
  }
}

TEST(Shooter, ItsOwnAimedLobSentBackEjectsTheDrifterInTheSamePass) {
  Shooter t;
  t.value(*t.s, I::phase) = kReady;
  auto lob = [&](double aimed) {
    Sprite* e = t.place(type_id::Effects, t.n->exact_x, t.n->exact_y - 60);  // inside its box
    t.value(*e, E::type) = effect_kind::thrown_lit_bomb;
    t.value(*e, E::variable) = aimed;
    t.value(*e, E::variable2) = 1;
    t.value(*e, E::variable3) = t.value(*t.n, N::id);
    e->set_collision_type(collision_type::box);
    return e;
  };
  // Same place and same id as the later lob; only the aimed flag differs, so that flag must be
  // what decides.
  Sprite* loose = lob(0);
  t.pass();
  EXPECT_FALSE(loose->is_destroyed()) << "a loose lob never overloads it";
  EXPECT_EQ(t.phase(), kReady);
  Sprite* aimed = lob(1);
  t.pass();
  EXPECT_TRUE(aimed->is_destroyed());
  // Empty within the one pass, where a swallowed bomb takes 129 more.
  EXPECT_EQ(t.phase(), kEmpty);
  std::vector<FrameObject*> npcs = t.all(type_id::NPC);
  ASSERT_EQ(npcs.size(), 2u);
  Sprite& drifter = static_cast<Sprite&>(*npcs[1]);
  EXPECT_EQ(t.value(drifter, N::type), npc_kind::first_area_enemy);
  // Its target: up to 64 to either side, 180 to 307 above the shell; then 10, 200 and 1.
  const std::string& data = t.text(drifter, N::data);
  const double tx = std::stod(data.substr(0, data.find(',')));
  // stod stops at the next comma, so the fields after the second need no cutting off.
  const double ty = std::stod(data.substr(data.find(',') + 1));
  EXPECT_GE(tx, t.s->exact_x - 64);
  EXPECT_LT(tx, t.s->exact_x + 64);
  EXPECT_LE(ty, t.s->exact_y - 180);
  // For a shell at y 300 the target lies between 120 and -7, since y grows downward.
  EXPECT_GT(ty, t.s->exact_y - 308);
  EXPECT_EQ(data.substr(data.size() - 9), ",10,200,1");
  EXPECT_EQ(t.value(*t.n, N::speed), t.value(*t.n, N::direction) * -800);
}

TEST(Shooter, AWreckedShellSlidesFasterAndFasterButMinusOneStaysPut) {
  for (double speed : {-1.0, -5.0}) {
    SCOPED_TRACE(speed);
    Shooter t;
    t.value(*t.s, I::wreck_speed) = speed;
    const double x = t.value(*t.n, N::x);
    t.pass();
    EXPECT_NEAR(t.value(*t.s, I::wreck_speed), speed - 1, 1e-9);
    // From -5 he moves by -5 / 60, the speed held before this pass lowers it to -6. From -1 the
    // speed still drops to -2, but x stays.
    EXPECT_NEAR(t.value(*t.n, N::x), speed == -1 ? x : x + speed / 60, 1e-9);
    EXPECT_GT(t.all(type_id::Randoms).size(), 0u) << "its hit box";
  }
}

}  // namespace
