// The mass-attack fighters' behaviours, each started by hand during the intro (no tag play runs
// then): the flip dive's hops and clamped dive, the vault over the protagonist and fighter 1's
// lunge, the shockwave slam's hops, waves and hold, the sword throw to the wall and its catch, the
// together attack's regroup and mass attack, the swings, the tag-out retreat and return, and the
// upkeep's contact hits and sounds; and what the driver runs for them: the beams, the swords at
// the wall and the afterimages.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/areas/extra/mass_attack_test_support.h"
#include "game/areas/extra/mass_fighter.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"

namespace mass_fighters_test {

namespace E = alt::Effects;
namespace R = alt::Randoms;
using mass_attack::FighterState;
namespace C = alt::N_Corner;
namespace N = alt::NPC;

struct Moves : mass_test::Fight {
  explicit Moves(level_test::FixtureOptions options = {}) : Fight(mass_attack_boss_events, options) {
    stand(3000, 100);  // out of every reach unless a test brings him in
    pass();            // the set-up: keys, health boxes, links
  }
  double& of(int i, alt::ValueSlot slot) { return value(*corner[i], slot); }
  void start(int i, FighterState s) { of(i, C::behaviour_state) = static_cast<int>(s); }
  // Passes until `done` holds; false when it never did within `most`.
  bool until(const std::function<bool()>& done, int most = 1200) {
    for (int n = 0; n < most; ++n) {
      pass();
      if (done()) return true;
    }
    return false;
  }
  bool shows(int i, const char* name) { return corner[i]->animation_is(name); }
  int hit_boxes(double w) {
    int count = 0;
    for (FrameObject* r : all(type_id::Randoms)) {
      count += value(*r, R::type) == random_type::hitbox && static_cast<Sprite*>(r)->get_width() == w ? 1 : 0;
    }
    return count;
  }
  std::vector<FrameObject*> effects_of_type(double kind) {
    std::vector<FrameObject*> found;
    for (FrameObject* e : all(type_id::Effects)) {
      if (!e->is_destroyed() && value(*e, E::type) == kind) found.push_back(e);
    }
    return found;
  }
};

TEST(MassAttackFighters, FlipDiveHopsToTheCentreThenDivesClampedAndResets) {
  Moves t;
  t.stand(0, 592);  // far left: the aim is held at the arena's left end
  t.start(0, FighterState::flip_dive);
  std::vector<double> ends;
  double last_step = -1;
  ASSERT_TRUE(t.until([&] {
    if (t.of(0, C::step_counter) != last_step && t.of(0, C::step_counter) <= 3) {
      last_step = t.of(0, C::step_counter);
      ends.push_back(t.of(0, C::arc_end_x) - t.of(0, C::arc_start_x));
    }
    return t.of(0, C::step_counter) >= 4;
  }));
  EXPECT_EQ(ends, (std::vector<double>{64, 128, 64}));  // left of the centre: hops to the right
  EXPECT_EQ(t.of(0, C::arc_speed), 0);                   // stopped at the third hop's top
  EXPECT_EQ(t.of(0, C::arc_end_x), 85);                  // facing right: the dive's angle is at most 85
  EXPECT_TRUE(t.shows(0, "Sword Flip"));
  ASSERT_TRUE(t.until([&] { return t.of(0, C::step_counter) >= 200; }));
  EXPECT_EQ(t.body[0]->exact_y, 592);
  EXPECT_TRUE(t.shows(0, "Slam"));
  ASSERT_TRUE(t.until([&] { return t.state(0) == 0; }, 60));
  EXPECT_EQ(t.of(0, C::afterimage_clock), 0);
}

TEST(MassAttackFighters, VaultSlamMirrorsAcrossTheProtagonistAndOnlyFighterOneLunges) {
  for (int i : {0, 1}) {
    Moves t;
    const double from = t.body[i]->exact_x;
    t.stand(from + (i == 0 ? 200 : -200), 592);
    t.start(i, FighterState::vault_slam);
    t.pass();
    EXPECT_EQ(t.of(i, C::arc_end_x), from + (i == 0 ? 400 : -400));
    ASSERT_TRUE(t.until([&] { return t.of(i, C::step_counter) >= 30; }));
    EXPECT_EQ(t.of(i, C::arc_speed), 0);  // hung over the protagonist
    EXPECT_NEAR(t.body[i]->exact_x, t.mother->exact_x, 1e-6);
    ASSERT_TRUE(t.until([&] { return t.of(i, C::step_counter) >= 200; }));
    EXPECT_GT(t.hit_boxes(128), 0);  // the drop hurts on its way down
    EXPECT_EQ(t.body[i]->exact_y, 592);
    t.stand(t.body[i]->exact_x + 300, 592);
    bool lunged = false;
    ASSERT_TRUE(t.until([&] {
      lunged = lunged || t.of(i, C::arc_speed) == 2.5;
      return t.state(i) == 0;
    }));
    EXPECT_EQ(lunged, i == 0) << "fighter " << i + 1;
  }
}

TEST(MassAttackFighters, ShockwaveSlamCrossesTheCentreAndFighterTwoHoldsTheProtagonist) {
  for (int i : {0, 1}) {
    Moves t;
    t.stand(1500, 592);
    t.start(i, FighterState::shockwave_slam);
    t.pass();
    const double side = i == 0 ? 1 : -1;  // fighter 1 stands left of the centre, fighter 2 right
    EXPECT_EQ(t.of(i, C::arc_end_x), 1600 + 512 * side);
    ASSERT_TRUE(t.until([&] { return t.of(i, C::step_counter) == 2; }));
    EXPECT_EQ(t.of(i, C::arc_end_x), 1600 + 288 * side);
    ASSERT_TRUE(t.until([&] { return t.of(i, C::step_counter) >= 3; }));
    std::vector<double> speeds;
    for (FrameObject* r : t.all(type_id::Randoms)) {
      if (t.value(*r, R::Generator::kind) == generator_kind::fire_wave) speeds.push_back(t.value(*r, R::Generator::FireWave::speed));
    }
    const double speed = i == 0 ? 800 : 300;
    EXPECT_EQ(speeds, (std::vector<double>{speed, -speed}));
    EXPECT_EQ(t.value(*t.mother, alt::Mother::move1), i == 1 ? special_state::balancing : 0);
    if (i == 1) {
      EXPECT_EQ(t.value(*t.mother, alt::Mother::move3), 215);
    }
    t.corner[i]->force_frame(13);
    t.pass();
    EXPECT_EQ(t.state(i), 0);
  }
}

TEST(MassAttackFighters, StraightSwordSticksInTheWallAndIsCaughtLater) {
  Moves t;
  t.stand(1800, 592);
  t.start(0, FighterState::sword_throw);
  ASSERT_TRUE(t.until([&] { return t.of(0, C::step_counter) >= 150; }));
  auto swords = t.effects_of_type(mass_attack::effect_type::thrown_sword);
  ASSERT_EQ(swords.size(), 1u);
  FrameObject& sword = *swords[0];
  EXPECT_FALSE(sword.is_visible());
  EXPECT_EQ(t.value(sword, E::variable), 1);
  EXPECT_EQ(t.value(sword, E::variable2), 1);
  t.pass();
  EXPECT_TRUE(sword.is_visible());
  EXPECT_EQ(t.value(sword, E::movespeed), 1900);
  EXPECT_EQ(t.value(sword, E::movedir), 0);
  EXPECT_EQ(t.value(sword, E::damager), 10);
  sword.set_x(2190);  // flown past the wall within one update
  t.pass();
  EXPECT_EQ(sword.exact_x, 1600 + 544);
  EXPECT_EQ(t.value(sword, E::variable3), 2);
  EXPECT_EQ(t.value(sword, E::movespeed), 0);
  EXPECT_EQ(t.value(sword, E::damager), 0);
  ASSERT_TRUE(t.until([&] { return t.of(0, C::step_counter) >= 500; }));
  EXPECT_GE(t.of(0, C::step_counter), 500);
  EXPECT_TRUE(sword.is_destroyed());  // caught wherever it was once the wait ran out
  EXPECT_TRUE(t.shows(0, "Catch"));
  t.corner[0]->force_frame(7);
  t.pass();
  EXPECT_EQ(t.state(0), 0);
}

TEST(MassAttackFighters, ReturningSwordHurtsOnTheWayOutAndTurnsAtTheWall) {
  Moves t;
  t.stand(1000, 592);
  t.start(1, FighterState::sword_throw);
  ASSERT_TRUE(t.until([&] { return !t.effects_of_type(mass_attack::effect_type::thrown_sword).empty(); }));
  FrameObject& sword = *t.effects_of_type(mass_attack::effect_type::thrown_sword)[0];
  t.pass();
  EXPECT_EQ(t.value(sword, E::movespeed), 1200);
  EXPECT_EQ(t.value(sword, E::angle), -2400);
  EXPECT_EQ(t.hit_boxes(70), 1);
  sword.set_x(1000);
  t.pass();
  EXPECT_EQ(t.value(sword, E::movedir), 0);  // thrown left, it comes back to the right
  EXPECT_EQ(t.value(sword, E::angle), 2400);
  const int boxes = t.hit_boxes(70);
  t.pass();
  EXPECT_EQ(t.hit_boxes(70), boxes);  // no hit box on the way back
}

TEST(MassAttackFighters, TogetherAttackRegroupsLandsTheMassAttackAndGoesOn) {
  Moves t;
  t.stand(3000, 100);  // in the air: no knock-down
  t.put("ctogether2", 1);
  for (int i : {0, 1}) {
    t.start(i, FighterState::together);
    t.of(i, C::together_side) = 1;
  }
  t.pass();
  EXPECT_EQ(t.of(0, C::arc_end_x), 1600 - 448);
  EXPECT_EQ(t.of(1, C::arc_end_x), 1600 - 416);
  EXPECT_GE(t.key("ctogether"), 3);
  EXPECT_LE(t.key("ctogether"), 11);
  bool key_seen = false;
  ASSERT_TRUE(t.until([&] {
    key_seen = key_seen || t.scene().has("cmassattack");
    return t.of(0, C::step_counter) >= 14 && t.of(1, C::step_counter) >= 14;
  }));
  EXPECT_FALSE(key_seen);  // the landing's key is spent in its own update
  // Side by side, both land in one update: one impact, three fireballs.
  EXPECT_EQ(t.effects_of_type(effect_kind::falling_fireball).size(), 3u);
  EXPECT_FALSE(t.scene().has("cmassattack"));
  ASSERT_TRUE(t.until([&] { return t.state(0) == 0 && t.state(1) == 0; }));
}

TEST(MassAttackFighters, ImpactMakesItsEffectsHitsWithinReachAndStunsOnTheGround) {
  struct Case {
    double x, y;
    bool stunned, hit;
  };
  const Case cases[] = {{1700, 592, true, true}, {1700, 300, false, true}, {2300, 592, true, false}};
  for (const Case& c : cases) {
    Moves t;
    t.stand(c.x, c.y);
    if (c.y < 592) t.value(*t.mother, alt::Mother::air) = air_state::rising;
    const size_t before = t.all(type_id::Effects).size();
    t.put("cmassattack", 1600);  // at the centre: the fireballs get no push
    t.pass();
    EXPECT_EQ(t.all(type_id::Effects).size() - before, 120u);
    for (FrameObject* fb : t.effects_of_type(effect_kind::falling_fireball)) EXPECT_EQ(t.value(*fb, E::movedir), 0);
    EXPECT_EQ(t.value(*t.mother, alt::Mother::move1) == special_state::balancing, c.stunned) << c.x << "," << c.y;
    EXPECT_EQ(t.hit_boxes(8), c.hit ? 1 : 0) << c.x << "," << c.y;
    EXPECT_FALSE(t.scene().has("cmassattack"));
  }
}

// The impact's hit box stands at the protagonist's centre with its fractions cut, the centre
// worked out in double precision: a centre a hair under 560 puts the box at 559.
TEST(MassAttackFighters, ImpactHitBoxTakesTheCentreInDoublePrecision) {
  Moves t;
  const double half = sprite_of(*t.mother).get_height() / 2;
  t.stand(1700, 560 - 1e-9 + half);
  t.put("cmassattack", 1600);
  t.pass();
  ASSERT_EQ(t.hit_boxes(8), 1);
  for (FrameObject* r : t.all(type_id::Randoms)) {
    if (static_cast<Sprite*>(r)->get_width() == 8) {
      EXPECT_EQ(r->exact_y, 559);
    }
  }
}

TEST(MassAttackFighters, ChargedSwingReleasesFighterOnesOrbEarlierThanFighterTwosBeam) {
  for (int i : {0, 1}) {
    Moves t;
    t.start(i, FighterState::charged_swing);
    int passes = 0;
    ASSERT_TRUE(t.until([&] {
      ++passes;
      return t.of(i, C::step_counter) >= 150;
    }));
    EXPECT_EQ(passes, i == 0 ? 80 : 100);
    auto waves = t.effects_of_type(mass_attack::effect_type::energy_wave);
    ASSERT_EQ(waves.size(), 1u);
    if (i == 0) {
      EXPECT_EQ(t.value(*waves[0], E::variable4), 1);
      EXPECT_EQ(t.value(*waves[0], E::variable7), 300);  // facing the centre, to the right
    } else {
      EXPECT_EQ(t.value(*waves[0], E::variable4), 0);
    }
    t.corner[i]->force_frame(8);
    ASSERT_TRUE(t.until([&] { return t.state(i) == 0; }, 120));
  }
}

TEST(MassAttackFighters, BeamEndsAtAWallOrAtTheRoomsEdge) {
  for (bool walled : {true, false}) {
    Moves t;
    if (walled) t.wall(2200, 0, 64, 720);
    t.stand(2800, 592);
    Sprite* wave = t.place(type_id::Effects, 1600, 500);
    t.value(*wave, E::type) = mass_attack::effect_type::energy_wave;
    t.pass();
    EXPECT_TRUE(wave->is_destroyed()) << (walled ? "wall" : "no wall");
    const auto trail = t.effects_of_type(mass_attack::effect_type::wave_trail);
    EXPECT_EQ(trail.size(), static_cast<size_t>(t.value(*wave, E::variable)));
    EXPECT_LT(wave->exact_x, walled ? 2300 : 3200 + 32);
  }
}

// A beam aimed level at the protagonist's middle marches past him: each step within 32 pixels of
// his middle hits him (two steps, 16 pixels either side). Parried on its way, it turns by 70 to
// 109 degrees and hurts nobody.
TEST(MassAttackFighters, BeamHitsAtEveryStepNearThePlayerUnlessParried) {
  for (bool parried : {false, true}) {
    SCOPED_TRACE(parried ? "parried" : "not parried");
    Moves t;
    t.stand(2000, 592);
    const double middle = 592 - static_cast<Sprite*>(t.mother)->get_height() / 2;
    if (parried) {
      Sprite* parry = t.place(type_id::Randoms, 1800, middle);
      parry->set_width(64);
      parry->set_height(64);
      t.value(*parry, R::HitBox::attack) = attack_kind::wrench_spin;  // a parry
    }
    Sprite* wave = t.place(type_id::Effects, 1600, middle);
    t.value(*wave, E::type) = mass_attack::effect_type::energy_wave;
    t.pass();
    EXPECT_EQ(t.hit_boxes(8), parried ? 0 : 2);
    EXPECT_EQ(t.value(*wave, E::variable5), parried ? 1 : 0);
    if (parried) {
      EXPECT_GE(t.value(*wave, E::variable7), 70);
      EXPECT_LE(t.value(*wave, E::variable7), 109);
    } else {
      EXPECT_EQ(t.value(*wave, E::variable7), 0);
    }
  }
}

// A sword launched 544 pixels or more from the centre is set on the wall in its first update:
// the straight one stays there harmless, the returning one turns back.
TEST(MassAttackFighters, ASwordLaunchedBeyondTheWallIsOnItInItsFirstUpdate) {
  for (double returning : {0.0, 1.0}) {
    SCOPED_TRACE(returning);
    Moves t;
    Sprite* sword = t.place(type_id::Effects, 2200, 538);
    t.value(*sword, E::type) = mass_attack::effect_type::thrown_sword;
    t.value(*sword, E::variable) = 1;
    t.value(*sword, E::variable2) = 2;
    t.value(*sword, E::variable4) = returning;
    t.pass();
    EXPECT_EQ(sword->exact_x, 1600 + 544);
    EXPECT_EQ(t.value(*sword, E::variable3), 2);
    EXPECT_EQ(t.value(*sword, E::movespeed), returning == 1 ? 1200 : 0);
    EXPECT_EQ(t.value(*sword, E::damager), 0);
    EXPECT_EQ(t.value(*sword, E::movedir), returning == 1 ? 180 : 0);
  }
}

// A fighter whose clock is 20 or more leaves a frozen copy of itself, red for fighter 1 and light
// blue for fighter 2, mirrored as it is, which fades away in 100 / 450 of a second. An afterimage
// given a clock copies itself in red.
TEST(MassAttackFighters, AfterimagesAreFrozenTintedCopiesThatFadeInAQuarterSecond) {
  Moves t;
  auto afterimages = [&] {
    std::vector<FrameObject*> found;
    for (FrameObject* c : t.all(type_id::N_Corner)) {
      if (!c->is_destroyed() && t.value(*c, C::actor_id) == -1) found.push_back(c);
    }
    return found;
  };
  Sprite& second = *t.corner[1];
  second.set_animation("Throw B");
  second.force_frame(3);
  const double width = -second.get_width();
  second.set_width(static_cast<float>(width));
  t.of(0, C::afterimage_clock) = 18.9;  // 19.9 when the copies are made: none
  t.of(1, C::afterimage_clock) = 20;
  t.pass();
  std::vector<FrameObject*> made = afterimages();
  ASSERT_EQ(made.size(), 1u);
  Sprite& copy = *static_cast<Sprite*>(made[0]);
  EXPECT_EQ(t.of(1, C::afterimage_clock), 20 + 1 - 2);
  EXPECT_TRUE(copy.animation_is("Throw B"));
  EXPECT_EQ(copy.get_frame(), 3);
  EXPECT_NEAR(copy.get_width(), width, 1e-3);
  EXPECT_EQ(copy.layer, second.layer);
  EXPECT_EQ(copy.color.r, 14);
  EXPECT_EQ(copy.color.g, 198);
  EXPECT_EQ(copy.color.b, 254);
  second.force_frame(5);
  t.of(0, C::afterimage_clock) = 19;  // 20: fighter 1's copy
  t.of(1, C::afterimage_clock) = 0;
  t.value(copy, C::afterimage_clock) = 20;
  t.pass();
  EXPECT_EQ(copy.get_frame(), 3) << "frozen";
  made = afterimages();
  ASSERT_EQ(made.size(), 3u);
  for (FrameObject* c : made) {
    if (c == &copy) continue;
    EXPECT_EQ(c->color.r, 255);
    EXPECT_EQ(c->color.g, 0);
    EXPECT_EQ(c->color.b, 0);
  }
  // An afterimage at full opacity: each update sets its alpha from the opacity, then takes 450
  // a second (7.5) off it; the fourteenth update takes it below 0 and it goes.
  Sprite* fading = t.place(type_id::N_Corner, 1500, 592);
  t.value(*fading, C::actor_id) = -1;
  t.value(*fading, C::opacity) = 100;
  t.pass();
  EXPECT_EQ(fading->color.a, 255);
  EXPECT_EQ(t.value(*fading, C::opacity), 92.5);
  t.pass(12);
  EXPECT_EQ(fading->color.a, 25);  // from 10
  EXPECT_EQ(t.value(*fading, C::opacity), 2.5);
  EXPECT_FALSE(fading->is_destroyed());
  t.pass();
  EXPECT_TRUE(fading->is_destroyed());
}

// A running fighter steps once per visit of frames 1 and 4; a sword flip whooshes on each new
// frame on channel 47 + the fighter's id.
TEST(MassAttackFighters, FootstepsOnFramesOneAndFourAndWhooshesOnTheFightersChannel) {
  Moves t({.record_sounds = true});
  t.put("basefx_vol", 5);  // the game's sounds on
  auto played = [&](int sound) {
    std::vector<level_test::PlayedSound> found;
    for (const level_test::PlayedSound& p : t.sounds()) {
      if (p.sound == sound) found.push_back(p);
    }
    return found;
  };
  t.value(t.box(1), N::moving) = 1;
  t.pass();
  ASSERT_TRUE(t.shows(0, "Run"));
  for (int shown : {1, 1, 2, 4, 4, 3, 1}) {
    t.corner[0]->force_frame(shown);
    t.pass();
  }
  EXPECT_EQ(played(sound_id::dress_step).size(), 3u);
  t.corner[1]->set_animation("Sword Flip B");
  for (int shown : {1, 1, 2}) {
    t.corner[1]->force_frame(shown);
    t.pass();
  }
  const auto whooshes = played(sound_id::gong);
  ASSERT_EQ(whooshes.size(), 2u);
  for (const level_test::PlayedSound& w : whooshes) EXPECT_EQ(w.channel + 1, 49);
}

TEST(MassAttackFighters, HomingOrbBurstsWhenOld) {
  Moves t;
  Sprite* orb = t.place(type_id::Effects, 1600, 500);
  t.value(*orb, E::type) = mass_attack::effect_type::energy_wave;
  t.value(*orb, E::variable4) = 1;
  t.value(*orb, E::variable7) = 300;
  t.pass();
  EXPECT_GT(orb->exact_x, 1600);
  EXPECT_FALSE(orb->is_destroyed());
  t.value(*orb, E::variable6) = 349.5;
  t.pass();
  EXPECT_TRUE(orb->is_destroyed());
}

TEST(MassAttackFighters, TaggedOutFighterWaitsAtItsSideAndReturnsInPlace) {
  Moves t;
  t.global(global_value::screen_height) = 720;
  t.start(0, FighterState::tag_out);
  t.pass();
  EXPECT_EQ(t.of(0, C::arc_end_x), 1600 - 320);
  EXPECT_EQ(t.value(*t.body[0], alt::Demo::direction), 1);
  EXPECT_EQ(t.text(t.box(1), N::weaknesses), "");
  ASSERT_TRUE(t.until([&] { return t.of(0, C::step_counter) == 2; }));
  EXPECT_LT(t.corner[0]->color.g, 255);  // darkened in the background
  t.corner[0]->force_frame(9);
  t.pass();
  EXPECT_EQ(t.of(0, C::hidden_waiting), 1);
  EXPECT_GT(t.box(1).exact_y, 700);  // its box out of reach below the view
  mass_attack::fighter_reset(t.f, 1);
  t.start(0, FighterState::tag_in);
  t.pass();
  EXPECT_EQ(t.of(0, C::arc_end_x), t.of(0, C::arc_start_x));  // up and down in place
  EXPECT_EQ(t.of(0, C::hidden_waiting), 0);
  ASSERT_TRUE(t.until([&] { return t.state(0) == 0; }));
  EXPECT_EQ(t.text(t.box(1), N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
}

TEST(MassAttackFighters, SwingHitsOnItsFirstTwoFramesOnly) {
  Moves t;
  t.stand(1260, 592);
  t.start(0, FighterState::sword_swing);
  t.of(0, C::step_counter) = 12;  // as the close-range choice leaves it
  t.pass();
  EXPECT_TRUE(t.shows(0, "Sword Swing"));
  EXPECT_EQ(t.hit_boxes(180), 1);
  t.corner[0]->force_frame(3);
  t.pass();
  EXPECT_EQ(t.hit_boxes(180), 1);
}

}  // namespace
