// The rider's attacks, run through its group with the displays' animations playing: the turn that
// flips the body once, the punch and its hit box (the charge spent on it), the spin's endings, the
// three dives that knock a standing protagonist down, the stomp's runners and the button's effects.

#include <gtest/gtest.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_rider.h"
#include "game/areas/area10/final_rider_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_rider_attacks_test {

using area10_test::RiderStage;

int waves(RiderStage& s) { return s.effects_of(effect_kind::final_rider_shot); }

int npcs_where(RiderStage& s, double kind, double maxspeed) {
  int n = 0;
  for (FrameObject* o : s.all(type_id::NPC)) {
    n += !o->is_destroyed() && s.value(*o, alt::NPC::type) == kind && s.value(*o, alt::NPC::maxspeed) == maxspeed ? 1 : 0;
  }
  return n;
}

TEST(FinalRiderAttacks, TheTurnFlipsTheBodyOnceAtItsFourthFrame) {
  RiderStage s;
  s.scene().set_int_if_absent("cockturn", 0);
  const int gongs = s.sounds_of(sound_id::gong);
  s.animate();
  EXPECT_TRUE(s.display->animation_is("Turn"));
  EXPECT_EQ(s.value(*s.body, alt::NPC::direction), -1);
  int passes = 0;
  while (s.scene().has("cockturn") && passes < 120) {
    s.animate();
    ++passes;
  }
  EXPECT_FALSE(s.scene().has("cockturn"));
  EXPECT_EQ(s.value(*s.body, alt::NPC::direction), 1);
  EXPECT_TRUE(s.display->animation_is("Default"));
  s.animate(30);
  EXPECT_EQ(s.value(*s.body, alt::NPC::direction), 1);
  EXPECT_EQ(s.sounds_of(sound_id::gong), gongs + 1);
}

TEST(FinalRiderAttacks, ThePunchWarnsSwingsAndStrikesAheadAndSpendsACharge) {
  for (bool charged : {false, true}) {
    SCOPED_TRACE(charged);
    RiderStage s;
    s.set_key("cockact2", 0);
    if (charged) s.scene().set_int_if_absent("cockblue", 0);
    s.set_key("cockb1", static_cast<int>(RiderAttack::punch));
    s.animate();
    EXPECT_EQ(s.effects_of(effect_kind::alert_mark), 1);
    EXPECT_EQ(s.key("cockact2"), charged ? -60 : -30);
    s.animate(38);
    EXPECT_TRUE(s.display->animation_is("Default"));
    EXPECT_EQ(s.display->get_frame(), 9);  // held until the swing
    s.animate();
    EXPECT_TRUE(s.display->animation_is("Attack"));
    Sprite* hit = nullptr;
    for (int i = 0; i < 120 && hit == nullptr; ++i) {
      s.animate();
      for (FrameObject* r : s.all(type_id::Randoms)) {
        if (static_cast<Sprite*>(r)->get_width() == 352) hit = static_cast<Sprite*>(r);
      }
    }
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(s.value(*hit, alt::Randoms::HitBox::target), hit_target::protagonist);
    EXPECT_EQ(s.value(*hit, alt::Randoms::HitBox::damage), 10);
    EXPECT_EQ(hit->get_height(), 288);
    EXPECT_EQ(hit->exact_x, s.body->exact_x - 256);  // ahead of the body, which faces left
    EXPECT_FALSE(s.scene().has("cockblue"));
    EXPECT_EQ(waves(s), charged ? 3 : 0);
    s.until_idle();
    EXPECT_EQ(s.key("cockb1"), 0);
    EXPECT_TRUE(s.display->animation_is("Default"));
  }
}

TEST(FinalRiderAttacks, EverySpinChargesAndEndsByItsVariant) {
  struct Case {
    int variant;
    bool charged;
    int next_attack;  // what "cockb1" becomes once the spin is over
    bool charged_after;
    double pause;  // "cockact2" set by the ending
    int waves;
  };
  const Case cases[] = {
      {0, false, 0, false, -50, 3},  // spin, charge, charged punch
      {1, false, 0, true, -30, 0},   // spin and charge, the rider staying charged
      {2, false, 3, true, -60, 0},   // spin, charge, then the dive
      {1, true, 1, true, -60, 0},    // already charged: played as a punch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant + 10 * c.charged);
    RiderStage s;
    s.set_key("cockact2", 0);
    if (c.charged) s.scene().set_int_if_absent("cockblue", 0);
    s.set_key("cockb1", static_cast<int>(RiderAttack::spin));
    s.set_key("cockb2", c.variant);
    s.animate();
    if (c.next_attack == static_cast<int>(RiderAttack::punch)) {
      EXPECT_EQ(s.key("cockb1"), 1);
      s.animate();  // the punch starts on the next pass, charged
      EXPECT_EQ(s.key("cockact2"), c.pause);
      continue;
    }
    for (int i = 0; i < 600 && s.key("cocka") < 1000; ++i) s.animate();
    EXPECT_EQ(s.key("cockact2"), c.pause);
    for (int i = 0; i < 600 && s.key("cockb1") == static_cast<int>(RiderAttack::spin); ++i) s.animate();
    EXPECT_EQ(s.key("cockb1"), c.next_attack);
    EXPECT_EQ(s.scene().has("cockblue"), c.charged_after);
    EXPECT_EQ(waves(s), c.waves);
    if (c.next_attack == static_cast<int>(RiderAttack::dive)) {
      EXPECT_EQ(s.key("cockanim"), 5);  // its next swing strikes nothing
    }
  }
}

TEST(FinalRiderAttacks, ThreeDivesLandOnTheFloorAndKnockAStandingProtagonistDown) {
  for (double air : {0.0, 1.0}) {
    SCOPED_TRACE(air);
    RiderStage s;
    FrameObject& mother = s.first(type_id::Mother);
    mother.set_position(1000, s.key("wfloor"));
    s.value(mother, alt::Mother::air) = air;
    s.set_key("cockact2", 0);
    s.set_key("cockb1", static_cast<int>(RiderAttack::dive));
    const int booms = s.sounds_of(sound_id::boom);
    s.until_idle();
    EXPECT_EQ(s.key("cockb1"), 0);
    EXPECT_EQ(s.sounds_of(sound_id::boom), booms + 3);
    EXPECT_EQ(s.value(*s.body, alt::NPC::y), s.key("wfloor"));
    EXPECT_EQ(s.value(*s.body, alt::NPC::x), 1000);  // each dive falls onto the protagonist
    EXPECT_EQ(s.key("cockact2"), -30);
    EXPECT_EQ(s.value(mother, alt::Mother::move1), air == 0 ? special_state::balancing : special_state::normal);
    if (air == 0) {
      EXPECT_EQ(s.value(mother, alt::Mother::move3), 350);
    }
  }
}

TEST(FinalRiderAttacks, ADiveLandingThrowsThreeChunksAndSixSparksOverTheirOwnSpans) {
  constexpr int kChunkFrame = 107, kSparkFrame = 112;
  RiderStage s;
  const double floor = s.key("wfloor"), impact = s.display->exact_x;
  s.set_key("cockb1", static_cast<int>(RiderAttack::dive));
  s.set_key("cockb3", 0);
  // Many landings, so the draws reach the ends of their spans: chunks from 40 left of the impact to
  // 39 right, sparks from 50 left to 49 right.
  for (int landing = 0; landing < 100; ++landing) {
    s.set_key("cocka", 250);  // falling, the floor reached in this pass
    s.display->set_animation("Default");
    s.value(*s.body, alt::NPC::y) = floor;
    s.rider();
    int chunks = 0, sparks = 0;
    for (FrameObject* e : s.all(type_id::Effects)) {
      if (e->is_destroyed()) continue;
      const int frame = static_cast<Sprite*>(e)->get_frame();
      if (frame == kChunkFrame) {
        ++chunks;
        EXPECT_GE(e->exact_x, impact - 40);
        EXPECT_LE(e->exact_x, impact + 39);
      }
      if (frame == kSparkFrame) {
        ++sparks;
        EXPECT_GE(e->exact_x, impact - 50);
        EXPECT_LE(e->exact_x, impact + 49);
      }
      e->destroy();
    }
    s.commit();
    EXPECT_EQ(chunks, 3);
    EXPECT_EQ(sparks, 6);
  }
}

TEST(FinalRiderAttacks, TheLegStompSendsTwoRunnersOutOnce) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    RiderStage s;
    random_seed() = seed;  // the feint is drawn
    s.set_key("cockact2", 0);
    s.set_key("cockb1", static_cast<int>(RiderAttack::leg_stomp));
    const int stomps = s.sounds_of(sound_id::big_explosion);
    int most = 0, right = 0;
    for (int i = 0; i < 1200 && s.key("cockb1") != 0; ++i) {
      s.animate();
      most = std::max(most, npcs_where(s, npc_kind::marker_41, -686));
      for (FrameObject* n : s.all(type_id::NPC)) {
        if (s.value(*n, alt::NPC::maxspeed) == -686 && s.value(*n, alt::NPC::direction) == 1) right = 1;
      }
    }
    EXPECT_EQ(s.key("cockb1"), 0);
    EXPECT_EQ(s.sounds_of(sound_id::big_explosion), stomps + 1);
    EXPECT_EQ(most, 2);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(s.key("cockact2"), -60);
  }
}

TEST(FinalRiderAttacks, TheButtonLaysRocksDropsSummonsOrRaisesTheWorm) {
  struct Case {
    int effect, choice;
    double wanim;
    int rocks, drops, summoned;
    double wanim_add;
  };
  const Case cases[] = {
      {0, 0, 0, 8, 0, 0, 0},     // the rock ring
      {1, 2, 0, 0, 1, 0, 0},     // a falling object
      {1, 4, 0, 0, 0, 1, 0},     // a summoned enemy
      {2, 0, 11, 0, 0, 0, 4001}, // the worm's last rise goes on
      {2, 0, 3, 0, 0, 0, 0},     // no rise under way: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect * 10 + c.choice);
    RiderStage s;
    s.first(type_id::Mother).set_position(1000, s.key("wfloor"));
    s.set_key("wanim", c.wanim);
    s.set_key("wanim_add", 0);
    s.set_key("cockb1", static_cast<int>(RiderAttack::button));
    s.set_key("cockb2", c.effect);
    s.set_key("cockb3", c.choice);
    s.until_idle();
    EXPECT_EQ(s.key("cockb1"), 0);
    EXPECT_EQ(s.key("jumpjumps"), 1);  // a hop follows
    int rocks = 0, drops = 0;
    for (FrameObject* g : s.all(type_id::Gadget)) {
      if (g->is_destroyed()) continue;
      rocks += s.value(*g, alt::Gadget::kind) == gadget_kind::bashable_rock ? 1 : 0;
      if (s.value(*g, alt::Gadget::kind) != gadget_kind::alien_controller) continue;
      ++drops;
      EXPECT_EQ(g->exact_x, 1200);  // between the rider and the protagonist
      EXPECT_EQ(g->exact_y, s.key("wfloor") - 8 - 128);
      EXPECT_EQ(s.value(*g, alt::Gadget::value13), 7);
    }
    EXPECT_EQ(rocks, c.rocks);
    EXPECT_EQ(s.scene().has("cockrocks"), c.rocks > 0);
    EXPECT_EQ(drops, c.drops);
    EXPECT_EQ(npcs_where(s, npc_kind::enemy_controller, 500), c.summoned);
    EXPECT_EQ(s.key("wanim_add"), c.wanim_add);
  }
}

}  // namespace
