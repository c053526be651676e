#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/areas/area04/area04_test_support.h"
#include "game/areas/area04/noise_hunt.h"
#include "game/world/enemies.h"
#include "game/world/section_test_support.h"

namespace noise_hunt_test {

using namespace hunt;
using area04_test::Forest;
using section_test::Section;
using section_test::v;
namespace N = alt::NPC;
namespace M = alt::Mother;
namespace Grass = alt::Gadget::HuntGrass;

TEST(NoiseHunt, HuntResetNeedsANonNegativeBehaviourAndHunters) {
  for (double behave : {-1.0, 0.0}) {
    Section s("sh_yorrendal", level_flag::noise_hunt);
    for (const char* key : {"behave", "walkwait", "spawncount", "nohide"}) s.scene().set_double_if_absent(key, 0);
    s.scene().set_double("behave", behave);
    s.scene().set_double("walkwait", 5);
    FrameObject* hunter = s.place(type_id::NPC, 0, 0);
    v(hunter, alt::NPC::type) = npc_kind::forest_hunter;
    v(hunter, alt::NPC::enabled) = 1;
    uint32_t seed = random_seed();
    s.call(section4_reset_behaviour);
    if (behave < 0) {
      EXPECT_EQ(s.scene().get_number("walkwait"), 5);
      EXPECT_EQ(v(hunter, alt::NPC::enabled), 1);
    } else {
      EXPECT_EQ(s.scene().get_number("walkwait"), 0);
      EXPECT_EQ(s.scene().get_number("spawncount"), 150 + random_int(seed, 50));
      EXPECT_EQ(s.scene().get_number("nohide"), 600);
      EXPECT_FALSE(s.scene().has("behave2"));  // only existing keys are written
      EXPECT_EQ(v(hunter, alt::NPC::enabled), 0);
    }
  }
}

// The hunt's room as the clearing's timeline leaves it: the hunter's box and sprite, the marker,
// the cover marker, the companion, and the hunt's flag on.
struct Hunt : Forest {
  Hunt() {
    set_level_flag(f, level_flag::noise_hunt, true);
    hunter = npc(npc_kind::forest_hunter, 2000, 500);
    value(*hunter, N::maxhealth) = 330;
    value(*hunter, N::health) = 330;
    value(*hunter, N::width) = 32;
    hunter->set_width(32);
    ash = place(type_id::N_Ash, 2000, 500);
    yeska = place(type_id::N_Yeska, 600, 500);
    tavik = &first(type_id::Tavik);
    marker = place(type_id::HudPiece, 0, 0);
    value(*marker, alt::HudPiece::kind) = hud_piece_kind::sight_marker;
    cover = place(type_id::HudPiece, 0, 0);
    value(*cover, alt::HudPiece::kind) = hud_piece_kind::partner_pointer;
  }
  void hunt(int passes = 1) {
    for (int i = 0; i < passes; ++i) {
      f.frame_counter += 1;
      call(noise_hunt_events);
      commit();
    }
  }
  // The set-up done and the entry walk over: the hunter waits.
  void waiting() {
    hunt();
    scene().set_double("behave", 0);
  }
  void put(FrameObject* o, double x, double y) { o->set_position(x, y); }
  double key(const char* k) { return scene().get_number(k); }
  Sprite* hunter = nullptr;
  Sprite* ash = nullptr;
  FrameObject* yeska = nullptr;
  FrameObject* tavik = nullptr;
  Sprite* cover = nullptr;
  Sprite* marker = nullptr;
};

TEST(NoiseHunt, SetUpWaitsForTheHunterThenWalksItInSevenHundredPixels) {
  Hunt h;
  h.value(*h.hunter, N::type) = npc_kind::none;
  h.hunt();
  EXPECT_FALSE(h.scene().has("behave")) << "no hunter, no keys";
  Sprite* hunter = h.npc(npc_kind::forest_hunter, 2000, 500);
  h.hunt();
  EXPECT_EQ(h.key("behave"), -1);
  EXPECT_EQ(h.key("wasx"), 2000);
  EXPECT_EQ(h.key("nohide"), 600);
  EXPECT_EQ(h.key("spawncount"), 125);
  EXPECT_EQ(h.key("ashsays"), line::caught);
  EXPECT_EQ(h.key("lenient"), -1);
  EXPECT_EQ(h.value(*hunter, N::moving), 1);
  EXPECT_EQ(h.value(*hunter, N::direction), 1);
  h.value(*hunter, N::x) = 2699;
  h.hunt();
  EXPECT_EQ(h.key("behave"), -1);
  h.value(*hunter, N::x) = 2700;
  h.hunt();
  EXPECT_EQ(h.key("behave"), 0) << "exactly 700 pixels ends the walk";
  EXPECT_EQ(h.value(*hunter, N::moving), 0);
}

// Who hides: the played character crouching on the ground in hiding grass; the companion in deep
// grass hides fully. Where two grasses overlap, the later one in the list decides.
TEST(NoiseHunt, HideFlags) {
  struct Case {
    int character;
    bool crouch;
    int air;
    std::vector<int> grass;  // 0 ordinary, 1 hiding, 2 deep, in list order
    double tavik, yeska;
  } cases[] = {
      {0, true, 0, {1}, 1, 0},    {0, true, 0, {2}, 1, 0},     {0, false, 0, {1}, 0, 0},
      {0, true, 2, {1}, 0, 0},    {0, true, 0, {0}, 0, 0},     {1, true, 0, {1}, 0, 1},
      {1, true, 0, {2}, 0, 2},    {1, true, 0, {2, 1}, 0, 1},  {1, true, 0, {1, 2}, 0, 2},
      {1, true, 1, {2}, 0, 0},
  };
  for (const Case& c : cases) {
    Hunt h;
    h.waiting();
    h.value(*h.mother, M::character) = c.character;
    h.value(*h.mother, M::movestate) = c.crouch ? movestate::crouch : movestate::normal;
    h.value(*h.mother, M::air) = c.air;
    h.put(h.mother, 800, 500);
    h.mother->set_width(32);
    h.mother->set_height(48);
    h.mother->set_collision_type(collision_type::box);
    // The Mother stands on her feet at (800, 500); the grass's box starts at its top-left corner,
    // so it is placed to cover her feet rather than lie under them.
    for (int kind : c.grass) {
      Sprite* g = h.gadget(gadget_kind::waypoint, 790, 480);
      g->set_collision_type(collision_type::box);
      h.value(*g, Grass::hiding) = kind > 0 ? 1 : 0;
      h.value(*g, Grass::deep) = kind == 2 ? 1 : 0;
    }
    h.call(hunt_hide_flags);
    EXPECT_EQ(h.key("hidetavik"), c.tavik) << c.character << " " << c.crouch << " " << c.air;
    EXPECT_EQ(h.key("hideyeska"), c.yeska) << c.character << " " << c.crouch << " " << c.air;
  }
}

// What the hunter noticed sets its approach time.
TEST(NoiseHunt, DetectionAlertsWithAnApproachTime) {
  struct Case {
    const char* what;
    double behave2;
    int behave;
  } cases[] = {{"noise", 80, 0}, {"noise", 140, 1}, {"patience", 50, 0}, {"marker", 180, 0}, {"nothing", 0, 0}};
  for (const Case& c : cases) {
    Hunt h;
    h.waiting();
    h.scene().set_double("behave", c.behave);
    h.put(h.mother, 2200, 500);
    const std::string what = c.what;
    if (what == "noise") h.value(h.first(type_id::PlayerArm), alt::PlayerArm::fire_now) = 1;
    if (what == "patience") h.scene().set_double("nohide", 0);
    if (what == "marker") {
      h.value(*h.hunter, N::findplayer) = -590;
      h.value(*h.hunter, N::direction) = -1;
      h.put(h.yeska, 1800, 500);
      h.put(h.marker, 1800, 484);  // on the companion, as the root places it
    }
    h.call(hunter_main);
    if (what == "nothing") {
      EXPECT_EQ(h.key("behave"), c.behave);
      continue;
    }
    EXPECT_EQ(h.key("behave"), 2) << c.what;
    // The approach starts in the same update: 45 a second already off.
    EXPECT_NEAR(h.key("behave2"), c.behave2 - 0.75, 1e-9) << c.what;
    if (what == "marker") {
      EXPECT_EQ(h.key("whonoised"), 1);
      EXPECT_EQ(h.value(*h.cover, alt::HudPiece::PartnerPointer::ping), 80);
    }
    EXPECT_EQ(h.scene().has("ashmadeyou"), what != "patience");
  }
}

TEST(NoiseHunt, TheCompanionsShotIsNoiseOnlyWhilePlayed) {
  for (int move1 : {special_state::normal, special_state::shotgun_aim}) {
    Hunt h;
    h.waiting();
    sprite_of(*h.yeska).set_animation("Shotgun Fire");
    h.value(*h.mother, M::move1) = move1;
    h.call(hunter_main);
    EXPECT_EQ(h.key("behave"), move1 == special_state::shotgun_aim ? 2 : 0);
  }
}

// The arrival runs before the give-up: a protagonist who crouches into grass on the very pass the
// hunter arrives is caught, and the give-up then runs too ("nohide" 300).
TEST(NoiseHunt, ArrivalComesBeforeTheGiveUp) {
  Hunt h;
  h.waiting();
  h.scene().set_double("behave", 2);
  h.scene().set_double("behave2", 0.1);
  h.scene().set_double("whonoised", 0);
  h.scene().set_double("hidetavik", 1);  // hidden on this pass
  h.value(*h.mother, M::character) = player_character::protagonist;
  h.call(hunter_alerted);
  EXPECT_EQ(h.value(*h.mother, M::move1), special_state::hunter_grabbed);
  EXPECT_EQ(h.key("behave"), 0);
  EXPECT_EQ(h.key("nohide"), 300);
  // Hidden in time: the hunter only gives up.
  Hunt g;
  g.waiting();
  g.scene().set_double("behave", 2);
  g.scene().set_double("behave2", 50);
  g.scene().set_double("hidetavik", 1);
  g.call(hunter_alerted);
  EXPECT_EQ(g.value(*g.mother, M::move1), special_state::normal);
  EXPECT_EQ(g.key("behave"), 0);
}

// After the companion whose body was given back the hunter finds nobody: it gives up, and the
// protagonist, who is played, is neither switched away nor moved, on the approach as on the arrival.
TEST(NoiseHunt, AfterACompanionWithNoBodyTheHunterGivesUp) {
  for (double left : {30.0, 0.1}) {
    Hunt h;
    h.waiting();
    h.yeska->destroy();
    h.f.flush_destroyed();
    h.scene().set_double("behave", 2);
    h.scene().set_double("behave2", left);
    h.scene().set_double("whonoised", 1);
    h.value(*h.mother, M::character) = player_character::protagonist;
    h.put(h.mother, 1500, 500);
    h.call(hunter_alerted);
    h.commit();
    EXPECT_EQ(h.value(*h.mother, M::character), player_character::protagonist) << left;
    EXPECT_EQ(h.mother->exact_x, 1500) << left;
    EXPECT_EQ(h.value(*h.mother, M::move1), special_state::normal) << left;
    EXPECT_EQ(h.key("behave"), 0) << left;
    EXPECT_EQ(h.key("nohide"), 300) << left;
    EXPECT_TRUE(h.f.instances(type_id::N_Yeska).empty()) << "no body made for her: " << left;
  }
}

// Once the hunter has heard or seen either character, each walk goes to the walk point nearest the
// movement box, and the point just walked rests for the next choice: from the grass at x 2900 of
// the clearing (its walk points at x 1500, 2500 and 3400) the walks alternate between x 2500 and
// x 3400.
TEST(NoiseHunt, OnceItHasReactedItWalksTheNearestWalkPointThatIsNotResting) {
  Hunt h;
  h.waiting();
  h.scene().set_double_if_absent("ashmadeyou", 0);
  h.put(h.mother, 2900, 500);
  for (const auto& [x, number] : {std::pair{1500.0, 1.0}, std::pair{2500.0, 2.0}, std::pair{3400.0, 3.0}}) {
    Sprite* g = h.gadget(gadget_kind::waypoint, x, 476);
    h.value(*g, Grass::hiding) = 0;
    h.value(*g, Grass::number) = number;
  }
  h.commit();
  std::vector<double> walked;
  for (int walk = 0; walk < 4; ++walk) {
    // Both hidden, the hunter waiting, its next walk due.
    h.scene().set_double("behave", 0);
    h.scene().set_double("hidetavik", 1);
    h.scene().set_double("hideyeska", 2);
    h.scene().set_double("spawncount", 0.5);
    h.call(hunter_patrol);
    walked.push_back(h.key("walkpoint"));
  }
  EXPECT_EQ(walked, (std::vector<double>{2, 3, 2, 3}));
}

TEST(NoiseHunt, ChallengeShortensTheApproach) {
  for (double challenge : {0.0, 1.0}) {
    Hunt h;
    h.waiting();
    h.global(global_value::challenge_level) = challenge;
    h.scene().set_double("behave", 2);
    h.scene().set_double("behave2", 80);
    h.scene().set_double("whonoised", 1);  // after the companion, who stands in the open
    h.value(*h.mother, M::move1) = special_state::walk_to_place;  // the played one moves: no catch yet
    int passes = 0;
    while (h.key("behave2") > 0 && passes < 1000) {
      h.call(hunter_alerted);
      ++passes;
    }
    EXPECT_EQ(passes, challenge > 0 ? 88 : 107) << challenge;
  }
}

// A hit on the ground exposes the hunter; eight hits end the hits at once, and the phase runs
// out at 200 with the retort remembered.
TEST(NoiseHunt, ExposedPhaseTakesEightHits) {
  Hunt h;
  h.waiting();
  h.value(*h.hunter, N::hitby) = damage_type::standard;
  h.hunt();
  ASSERT_EQ(h.key("behave"), 4);
  EXPECT_EQ(h.key("nohide"), 300);
  // The hit that exposed it lands as the phase's first; eight more follow.
  for (int hit = 0; hit < 9; ++hit) {
    h.value(*h.hunter, N::hitby) = damage_type::standard;
    h.hunt();
  }
  EXPECT_EQ(h.key("walkwait"), 8);
  EXPECT_GE(h.key("behave2"), 100) << "the eighth hit ends the hits in its pass";
  EXPECT_EQ(h.text(*h.hunter, N::weaknesses), "");
  int poses = 0;
  for (FrameObject* e : h.all(type_id::Effects)) poses += h.value(*e, alt::Effects::type) == hunt_effect::arm_pose;
  EXPECT_EQ(poses, 1);
  h.hunt(120);
  EXPECT_EQ(h.key("behave"), 0);
  EXPECT_EQ(h.key("hurtretort"), 1);
  h.scene().set_double("behave", 1);
  h.hunt();
  EXPECT_EQ(h.key("hurtretort"), 0) << "the retort lasts only while the hunter waits";
}

// Below 35 % of its health the hunter turns away every hit while it walks, even one in its back;
// such a hit still lays its arm out, and while the arm is out it faces the character it is after,
// turns away hits from that side and is hurt, at twice the damage, from the other.
TEST(NoiseHunt, SecondModeHurtsOnlyTheBackWhileTheArmIsOut) {
  Hunt h;
  h.waiting();
  h.value(*h.hunter, N::health) = 90;
  h.hunter->set_height(112);
  h.hunt();
  ASSERT_EQ(h.key("ashmode"), 1);
  // It walks a walk point, facing left, with the protagonist (the one it is after) to its right.
  h.scene().set_double("behave", 1);
  h.scene().set_double("walkwait", 50);  // no random turn or stop in these passes
  h.scene().set_double("whonoised", 0);
  h.value(*h.hunter, N::direction) = -1;
  h.put(h.tavik, 2300, 500);
  h.put(h.mother, 2300, 500);
  // A blast of the companion's shotgun in flight: 80 of damage type 6, here 40 px square, its
  // corner level with the hunter's middle (y 444) and on one side of it (the hunter's box spans x
  // 1984 to 2016): at x 2010 from the right, at 1960 from the left.
  auto blast = [&](double x) {
    Sprite* box = h.place(type_id::Randoms, x, 444);
    box->set_width(40);
    box->set_height(40);
    h.value(*box, alt::Randoms::type) = random_type::hitbox;
    h.value(*box, alt::Randoms::HitBox::damage) = 80;
    h.value(*box, alt::Randoms::HitBox::target) = hit_target::enemies;
    h.value(*box, alt::Randoms::damagetype) = damage_type::rocket_bomb;
    h.call(run_npc_hit_group);
    box->destroy();
    h.f.flush_destroyed();
  };
  auto arms = [&] {
    int n = 0;
    for (FrameObject* e : h.all(type_id::Effects)) n += !e->is_destroyed() && h.value(*e, alt::Effects::type) == hunt_effect::arm;
    return n;
  };
  h.hunt(2);  // the walk gives it its weaknesses
  ASSERT_EQ(h.text(*h.hunter, N::weaknesses), kWeaknesses);
  blast(2010);  // in its back (it faces left)
  EXPECT_EQ(h.value(*h.hunter, N::health), 90) << "turned away while it walks";
  EXPECT_EQ(h.value(*h.hunter, N::hitby), -damage_type::rocket_bomb);
  h.hunt(2);
  ASSERT_EQ(h.key("behave"), 4);
  EXPECT_EQ(arms(), 1) << "a hit it turned away lays its arm out";
  EXPECT_EQ(h.value(*h.hunter, N::direction), 1) << "it turns to the protagonist";
  // The hit reactions count down the short invincibility of a turned-away hit.
  auto play = [&](int n) {
    for (int i = 0; i < n; ++i) {
      h.call(run_npc_hit_group);
      h.hunt();
    }
  };
  play(10);
  blast(2010);  // from its front now
  EXPECT_EQ(h.value(*h.hunter, N::health), 90) << "turned away from the front";
  EXPECT_EQ(h.value(*h.hunter, N::hitby), -damage_type::rocket_bomb);
  play(10);
  blast(1960);
  EXPECT_EQ(h.value(*h.hunter, N::health), 90 - 2 * 80);
  h.hunt();
  EXPECT_TRUE(h.scene().has("deadash"));
}

// Health 0: one overlay at 40, and at 100 every scene key goes (another group's too), the closing
// scene is asked for and the hunt switches itself off.
TEST(NoiseHunt, DefeatFadesClearsTheKeysAndEnds) {
  Hunt h;
  h.waiting();
  h.scene().set_double_if_absent("sh_other_group", 1);
  h.value(*h.hunter, N::health) = 0;
  h.hunt();
  ASSERT_TRUE(h.scene().has("deadash"));
  EXPECT_TRUE(h.cover->is_destroyed());
  int overlays = 0;
  for (int pass = 0; pass < 120 && h.flag(level_flag::noise_hunt); ++pass) {
    h.f.frame_counter += 1;
    h.call(noise_hunt_events);
    for (FrameObject* e : h.created(type_id::Effects)) overlays += std::abs(sprite_of(*e).get_width() - 1280) < 1;
    h.commit();
  }
  EXPECT_EQ(overlays, 1);
  EXPECT_FALSE(h.flag(level_flag::noise_hunt));
  EXPECT_FALSE(h.scene().has("sh_other_group"));
  EXPECT_FALSE(h.scene().has("behave"));
  EXPECT_TRUE(h.ash->is_visible());
}

// A box without a width draws the sprite at its own size.
TEST(NoiseHunt, SpriteScaleOfABoxWithoutWidth) {
  Hunt h;
  h.waiting();
  h.value(*h.hunter, N::width) = 0;
  h.hunt();
  EXPECT_EQ(h.ash->get_width(), h.ash->image_width() * 2 * h.value(*h.hunter, N::direction));
}

}  // namespace
