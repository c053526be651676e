// The burrowing boss fight's ally: the charge's blast strikes the boss only within 150 pixels in the
// same update, the attack run's clock table and its return, and the stage-5 strike at the hit box,
// where any effect over the box bursts while a shot flies.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/areas/area02/area02.h"
#include "game/areas/area02/burrowing_boss.h"
#include "game/areas/area02/burrowing_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/sprite.h"

namespace burrowing_ally_test {

namespace C = alt::N_Controller::Burrowing;
namespace N = alt::NPC;
namespace E = alt::Effects;
using burrowing_test::Fight;
using section_test::v;

struct AllyFight : Fight {
  AllyFight(double stage, double timer, int ally_kind, double ally_x) {
    update();
    c(C::stage) = stage;
    c(C::stage_timer) = timer;
    place(type_id::Mother, 900, 600);
    ally = place(type_id::NPC, ally_x, 640);
    v(ally, N::type) = ally_kind;
    v(ally, N::direction) = -1;
    sprite = place(type_id::N_Pimbrel, ally_x, 640);
    commit();
  }
  FrameObject* ally;
  FrameObject* sprite;
};

// A charge that goes off with the boss's body within 150 pixels (26 ahead of it) strikes it into
// stage 3 with a spin; farther away the boss is untouched and the cycle runs on.
TEST(BurrowingAlly, ChargeBlastStrikesOnlyWithTheBossNear) {
  for (const double off : {140.0, 160.0}) {
    SCOPED_TRACE(off);
    AllyFight s(2, 30, npc_kind::waiting_ally, 300);
    const double ahead = s.piece(burrowing::piece::head)->exact_x + s.c(C::facing) * 26;
    FrameObject* mark = s.place(type_id::Effects, ahead + off, 600);
    v(mark, E::type) = effect_kind::hud_blinker;
    s.commit();
    s.story().set_double("101targeting", 653.5);
    s.update();
    const bool strikes = off <= 150;
    EXPECT_EQ(s.c(C::stage), strikes ? 3 : 2);
    EXPECT_EQ(s.c(C::mode), strikes ? 6 : s.c(C::mode));
    EXPECT_NEAR(s.story_number("101targeting"), strikes ? 50 / 60.0 : 655, 1e-9);  // after a strike it ripens anew
    EXPECT_TRUE(mark->is_destroyed()) << "the charge goes off either way";
    EXPECT_TRUE(static_cast<Sprite*>(s.sprite)->animation_is("Tired") || !strikes);
  }
}

// The attack run: started by the boss within reach of an ally facing it, then one step per
// stretch of "101attacking", and back to waiting, turned about, at the arena's side.
TEST(BurrowingAlly, AttackRunStepsThroughItsClockAndTurnsAboutAtTheSide) {
  AllyFight s(2, 30, npc_kind::waiting_ally, 1300);
  v(s.ally, N::direction) = 1;  // facing the boss, which faces left
  s.story().set_double("101weapon", 100);
  s.update();
  EXPECT_EQ(s.story_number("101attacking"), 2);  // started, then its first tick
  EXPECT_EQ(v(s.ally, N::moving), 1);
  Sprite* sprite = static_cast<Sprite*>(s.sprite);
  struct Step {
    double after;
    const char* animation;
  };
  for (const Step& k : {Step{25, "Dive"}, Step{55, "Dive"}, Step{105, "Sit"}, Step{135, "Run"}}) {
    while (s.story_number("101attacking") < k.after && s.story_number("101attacking") > 0) s.update();
    EXPECT_TRUE(sprite->animation_is(k.animation)) << k.after;
  }
  EXPECT_EQ(v(s.ally, N::decelerate), 2000);
  s.ally->set_x(1600);  // it has run back to the side
  s.update();
  EXPECT_EQ(s.story_number("101attacking"), 0);
  EXPECT_EQ(v(s.ally, N::direction), -1);
  EXPECT_TRUE(sprite->animation_is("Action Idle"));
}

// In stage 5 the fighting ally summons a shot at 40, throws it at the hit box at 100; it flies at
// 800 pixels a second. While it flies, any effect over the hit box bursts there and is destroyed,
// whatever its kind; the shot itself bursts when it reaches the box.
TEST(BurrowingAlly, StageFiveShotFliesAtTheHitBoxAndAnyEffectOverTheBoxBursts) {
  AllyFight s(5, 330, npc_kind::bomb_ally, 700);
  s.story().set_double("101attacking", 39);
  s.update();
  EXPECT_EQ(s.story_number("101mode"), 2);
  const auto shots = [&] {
    std::vector<FrameObject*> out;
    for (FrameObject* e : s.all(type_id::Effects)) {
      if (!e->is_destroyed() && v(e, E::type) == effect_kind::burrowing_ally_shot) out.push_back(e);
    }
    return out;
  };
  const auto bursts = [&] {
    const auto randoms = s.all(type_id::Randoms);
    return std::count_if(randoms.begin(), randoms.end(), [](FrameObject* r) { return v(r, alt::Randoms::value2) == 50; });
  };
  ASSERT_EQ(shots().size(), 1u);
  FrameObject* shot = shots()[0];
  EXPECT_EQ(v(&*s.ally, N::direction), 1);  // turned to the boss
  Sprite* box = static_cast<Sprite*>(s.hit_box());
  box->set_position(1000, 700);
  box->set_collision_type(collision_type::box);
  Sprite* smoke = s.place<Sprite>(type_id::Effects, 990, 600);
  smoke->set_width(64);
  smoke->set_height(64);
  smoke->set_collision_type(collision_type::box);
  s.commit();
  ASSERT_TRUE(smoke->overlaps(*box));
  s.story().set_double("101attacking", 99.5);
  const double x0 = shot->exact_x;
  s.update();
  EXPECT_GT(shot->exact_x, x0);  // thrown right, toward the box
  EXPECT_TRUE(smoke->is_destroyed()) << "an effect over the box during the flight bursts";
  EXPECT_FALSE(shot->is_destroyed()) << "the shot, not yet at the box, flies on";
  EXPECT_EQ(bursts(), 1);
  static_cast<Sprite*>(shot)->set_collision_type(collision_type::box);
  shot->set_position(990, 600);
  box->set_position(1000, 700);
  s.update();
  EXPECT_TRUE(shot->is_destroyed());
  EXPECT_EQ(bursts(), 2) << "the shot's own burst";
}

// A shot that has left the view is destroyed by the clean-up at the top of the update, and still
// takes its step in that update: every shot is stepped, in list order, after the clean-up.
TEST(BurrowingAlly, AShotTakenOffTheViewStillFliesItsLastStep) {
  AllyFight s(5, 330, npc_kind::bomb_ally, 700);
  s.story().set_double("101attacking", 39);
  s.update();
  FrameObject* shot = nullptr;
  for (FrameObject* e : s.all(type_id::Effects)) {
    if (v(e, E::type) == effect_kind::burrowing_ally_shot) shot = e;
  }
  ASSERT_NE(shot, nullptr);
  s.place(type_id::ViewEdgeRight, shot->exact_x - 200, 0);
  s.commit();
  s.story().set_double("101attacking", 110);
  v(shot, E::variable) = 0;
  const double x0 = shot->exact_x;
  s.update();
  EXPECT_TRUE(shot->is_destroyed());
  EXPECT_GT(shot->exact_x, x0) << "it flew on in the update it went";
}

}  // namespace
