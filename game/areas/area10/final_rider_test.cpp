// The last phase's rider and the end of the battle: the body's set-up and the display glue, the
// death that clears the arena in one update and places everyone two seconds later (once), the end
// scene chosen by the ally's score, the boss-rush key, and the rider's touch at any frame rate.

#include <gtest/gtest.h>

#include <optional>

#include <SDL_keycode.h>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/area10_test_support.h"
#include "game/areas/area10/final_rider.h"
#include "game/areas/area10/final_rider_test_support.h"
#include "game/areas/contact_rate_test_support.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/move_states.h"
#include "game/objects/npc_setup.h"
#include "game/player/player_test_support.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace final_rider_test {

using area10_test::FinaleStage;
using area10_test::RiderStage;

TEST(FinalRider, TheBodyIsSetUpOnceAndEveryDisplayFollowsIt) {
  RiderStage s;
  EXPECT_EQ(s.value(*s.body, alt::NPC::set), as_number(NpcSetup::set_up));
  EXPECT_EQ(s.value(*s.body, alt::NPC::maxhealth), 2650);
  EXPECT_EQ(s.value(*s.body, alt::NPC::direction), -1);
  EXPECT_TRUE(s.scene().has("cocktavik"));
  EXPECT_EQ(s.standing(type_id::ObstacleBox) >= 1, true);
  // A second display pairs with the one body (the pairing wraps); each is mirrored by the facing.
  Sprite* second = s.place(type_id::R_Oduzereze, 0, 0, level_layer::sprites);
  s.value(*s.body, alt::NPC::x) = 1500.5;
  s.value(*s.body, alt::NPC::y) = 1300.25;
  s.rider();
  for (Sprite* d : {s.display, second}) {
    EXPECT_EQ(d->exact_x, 1501);
    EXPECT_EQ(d->exact_y, 1300);
    EXPECT_LE(d->get_width(), 0);
  }
  // The health drained: the death key appears once.
  s.value(*s.body, alt::NPC::health) = -5;
  s.rider();
  EXPECT_TRUE(s.scene().has("cockdeath"));
}

struct DeathCase {
  std::optional<double> yeska_score;
  bool boss_rush;
  double end_scene;  // scratch_toggle: 1 the other end scene
};

TEST(FinalRiderDeath, TheEndSceneFollowsTheAllysScoreAndTheRushLeavesItsKey) {
  const DeathCase cases[] = {{std::nullopt, false, 0}, {6, false, 0}, {7, false, 1}, {8, true, 0}, {7, true, 1}};
  for (const DeathCase& c : cases) {
    SCOPED_TRACE(c.yeska_score.value_or(-1) + 100 * c.boss_rush);
    RiderStage s;
    if (c.yeska_score) s.story().set_double_if_absent("yeska_score", *c.yeska_score);
    if (c.boss_rush) s.story().set_int_if_absent("bossrush", 1);
    s.value(*s.body, alt::NPC::health) = 0;
    s.rider(2);
    EXPECT_EQ(s.scene().has("bossrushend"), c.boss_rush);
    EXPECT_TRUE(s.scene().has("birdrush"));
    s.rider(130);
    EXPECT_EQ(s.key("cockdeath"), 1000);
    EXPECT_EQ(s.global(global_value::scratch_toggle), c.end_scene);
  }
}

TEST(FinalRiderDeath, TheArenaIsClearedAtOnceAndTheEndPlacesComeOnceAfterTwoSeconds) {
  RiderStage s;
  s.story().set_int_if_absent("yeska_extrapoint", 1);
  Sprite* rock = s.gadget(gadget_kind::bashable_rock, 900, 1300);
  s.value(*rock, alt::Gadget::id) = 55;
  Sprite* box = s.place(type_id::ObstacleBox, 900, 1300, level_layer::collisions);
  s.value(*box, alt::ObstacleBox::wall_id) = 1;
  s.value(*box, alt::ObstacleBox::link_id) = 55;
  Sprite* other_box = s.place(type_id::ObstacleBox, 900, 1300, level_layer::collisions);
  s.value(*other_box, alt::ObstacleBox::wall_id) = 1;
  s.value(*other_box, alt::ObstacleBox::link_id) = 56;
  Sprite* ally = s.npc(npc_kind::final_ally, 800, 1328);
  Sprite* walker = s.npc(npc_kind::forest_critter, 700, 1328);
  Sprite* shot = s.place(type_id::Effects, 600, 1000);
  s.value(*shot, alt::Effects::type) = effect_kind::final_rider_shot;
  Sprite* actor = s.place(type_id::Demo, 0, 0, level_layer::collisions);
  s.value(*actor, alt::Demo::id) = kAllyActorId;
  s.set_flag(level_flag::final_ally, true);
  s.scene().set_int_if_absent("cockscroll", 0);
  s.value(*s.body, alt::NPC::health) = 0;
  s.rider(2);  // the death key, then the death's first update
  EXPECT_TRUE(rock->is_destroyed());
  EXPECT_TRUE(box->is_destroyed());
  EXPECT_FALSE(other_box->is_destroyed());
  EXPECT_TRUE(ally->is_destroyed());
  EXPECT_TRUE(shot->is_destroyed());
  EXPECT_FALSE(s.flag(level_flag::final_ally));
  EXPECT_EQ(s.value(*walker, alt::NPC::health), 0);
  EXPECT_EQ(actor->exact_x, 1700);
  EXPECT_EQ(s.text(*actor, alt::Demo::animation), "Equip");
  EXPECT_EQ(s.display->exact_y, s.key("wfloor"));
  EXPECT_EQ(s.key("wanim"), 0);
  EXPECT_TRUE(s.scene().has("cockscroll"));
  FrameObject& mother = s.first(type_id::Mother);
  // Two seconds at 60 a second: the end places come in the update that passes 120, and only then.
  int passes = 0;
  while (s.key("cockdeath") < 1000 && passes < 300) {
    s.rider();
    ++passes;
  }
  EXPECT_NEAR(passes, 119, 1);
  EXPECT_FALSE(s.scene().has("cockscroll"));
  EXPECT_EQ(s.value(mother, alt::Mother::move1), special_state::walk_to_place);
  EXPECT_EQ(s.value(mother, alt::Mother::move3), s.key("wcenter") + 320);
  EXPECT_EQ(s.key("me-gox"), s.key("wcenter") - 320);
  s.value(mother, alt::Mother::move1) = special_state::normal;
  s.rider(30);
  EXPECT_EQ(s.key("cockdeath"), 1000);
  EXPECT_EQ(s.value(mother, alt::Mother::move1), special_state::normal);  // not placed again
}

// The scheduler at the end of a pause: the keys of the act step written directly (the attack or
// turn the first pass began is over).
struct ActStage : RiderStage {
  ActStage() {
    set_key("cockact1", 1);
    rider();
    for (const char* k : {"cockb1", "cockb2", "cockb3", "cocka"}) set_key(k, 0);
    scene().remove("cockturn");
    set_key("cockact3", 1);
    set_key("cockact2", 0);
  }
};

TEST(FinalRiderActs, AHopWithoutAChoiceTurnsTheBodyOnlyAndDoesNotJump) {
  ActStage s;
  Sprite* other = s.npc(npc_kind::forest_critter, 2000, 1328, 7, -1);
  s.value(*other, alt::NPC::direction) = -1;
  s.set_key("cockact4", 1);
  s.value(*s.body, alt::NPC::direction) = 1;
  s.first(type_id::Mother).set_position(300, 1328);
  const int hops = s.sounds_of(sound_id::gong);
  s.rider();
  EXPECT_EQ(s.sounds_of(sound_id::gong), hops + 1);
  EXPECT_EQ(s.key("cockact2"), -20);  // the hop's pause
  EXPECT_EQ(s.key("me-bezier"), 0);
  EXPECT_EQ(s.value(*s.body, alt::NPC::direction), -1);
  EXPECT_EQ(s.value(*other, alt::NPC::direction), -1);  // another NPC is left alone
}

TEST(FinalRiderActs, AHopWithAChoiceJumpsAtTheProtagonistAndLandsAfterTheCurve) {
  ActStage s;
  s.story().set_int_if_absent("dunmo_choice", -1);
  s.set_key("cockact4", 1);
  s.first(type_id::Mother).set_position(1000, 1328);
  s.rider();
  ASSERT_EQ(s.key("me-bezier"), 1);
  EXPECT_EQ(s.key("me-gox"), 1000);
  s.rider(29);  // the jump's first step came in the hop's own update
  EXPECT_NEAR(s.key("me-lerp"), 0.5, 1e-9);
  EXPECT_NEAR(s.value(*s.body, alt::NPC::y), 1328 - 350, 1e-6);  // mode 1: the top 350 above equal ends
  s.rider(30);
  EXPECT_EQ(s.key("me-lerp"), 1);
  EXPECT_TRUE(s.display->animation_is("Jump"));
  s.rider();  // the landing comes in the update after the end
  EXPECT_EQ(s.key("me-bezier"), 0);
  EXPECT_TRUE(s.display->animation_is("Land"));
  EXPECT_EQ(s.value(*s.body, alt::NPC::x), 1000);
}

TEST(FinalRiderActs, TheCameraStaysNearTheCentreUnlessTheProtagonistNearsTheViewsEdge) {
  struct Case {
    double body, protagonist;  // from the arena's centre, where the camera stands
    double target;             // the camera's target, from the centre
  };
  for (const Case& c : {Case{100, 60, 80}, Case{600, 400, 128}, Case{-600, -400, -128}, Case{0, 700, 700 - 544},
                        Case{0, -700, -700 + 544}}) {
    SCOPED_TRACE(c.protagonist);
    RiderStage s;
    s.set_key("cockscroll", 0);
    const double centre = s.key("wcenter");
    FrameObject* scroll = s.all(type_id::Scroll).empty() ? s.place(type_id::Scroll, 0, 0) : s.all(type_id::Scroll).front();
    scroll->set_position(centre, scroll->exact_y);
    s.value(*s.body, alt::NPC::x) = centre + c.body;
    s.body->set_position(centre + c.body, s.body->exact_y);
    s.first(type_id::Mother).set_position(centre + c.protagonist, 1328);
    s.rider();
    EXPECT_EQ(s.value(*scroll, alt::Scroll::slidex), centre + c.target);
  }
}

TEST(FinalRiderActs, TheAttackFollowsPhaseAndHealthAndRocksStopTheHops) {
  {
    SCOPED_TRACE("a drop from full to a fifth passes every phase: the phase-3 button");
    ActStage s;
    s.value(*s.body, alt::NPC::health) = 500;
    s.value(*s.body, alt::NPC::direction) = 1;
    s.first(type_id::Mother).set_position(1900, 1328);
    s.set_key("cockact4", 0);
    s.call(run_final_rider_acts);
    EXPECT_EQ(s.key("cockphase"), 3);
    EXPECT_EQ(s.key("cockb1"), static_cast<int>(RiderAttack::button));
    EXPECT_EQ(s.key("cockb2"), 2);
  }
  {
    SCOPED_TRACE("rocks in the arena: the hop roll is cleared, the rider attacks");
    ActStage s;
    s.gadget(gadget_kind::bashable_rock, 900, 1300);
    s.set_key("cockrocks", 0);
    s.set_key("cockact4", 1);
    s.value(*s.body, alt::NPC::direction) = 1;
    s.first(type_id::Mother).set_position(1900, 1328);
    s.call(run_final_rider_acts);
    EXPECT_EQ(s.key("jumpjumps"), 0);
    EXPECT_EQ(s.key("cockact4"), 0);
    EXPECT_NE(s.key("cockb1"), 0);
  }
}

// The developer keys under right ctrl: a table of digits and the attack each restarts; nothing
// without right ctrl, with left shift, or outside debug mode.
TEST(FinalRiderDebugKeys, DigitsRestartAttacksOnlyUnderRightCtrlInDebugMode) {
  struct Case {
    int digit;
    double b1, b2, b3;
  };
  const Case cases[] = {{2, 1, 0, 0}, {3, 2, 0, 0}, {4, 2, 1, 0}, {5, 2, 2, 0}, {6, 4, 0, 0}, {7, 5, 0, 1}, {9, 5, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digit);
    RiderStage s;
    s.global(global_value::debug_mode) = 1;
    s.set_key("cockb1", 3);
    s.set_key("cocka", 250);
    s.key_down(SDLK_RCTRL);
    s.key_down(SDLK_0 + c.digit);
    s.call(run_final_rider_debug_keys);
    s.key_up(SDLK_0 + c.digit);
    s.key_up(SDLK_RCTRL);
    EXPECT_EQ(s.key("cockb1"), c.b1);
    EXPECT_EQ(s.key("cockb2"), c.b2);
    EXPECT_EQ(s.key("cockb3"), c.b3);
    EXPECT_EQ(s.key("cocka"), 0);
  }
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    RiderStage s;
    s.global(global_value::debug_mode) = 1;
    s.set_key("cockact1", 0);
    if (shift) s.key_down(SDLK_LSHIFT);
    s.key_down(SDLK_2);
    if (shift) s.key_down(SDLK_RCTRL);
    s.rider();
    s.key_up(SDLK_2);
    s.key_up(SDLK_RCTRL);
    s.key_up(SDLK_LSHIFT);
    EXPECT_EQ(s.key("cockb1"), 0);
  }
}

TEST(FinalRiderDebugKeys, OneJumpsOntoTheProtagonistAndFacesHim) {
  RiderStage s;
  s.first(type_id::Mother).set_position(900, 1200);
  s.key_down(SDLK_1);
  s.call(run_final_rider_debug_keys);
  s.key_up(SDLK_1);
  EXPECT_EQ(s.key("me-bezier"), 1.5);
  EXPECT_EQ(s.key("me-gox"), 900);
  EXPECT_EQ(s.key("me-goy"), 1200);
  EXPECT_EQ(s.value(*s.body, alt::NPC::direction), -1);
}

// Standing inside the rider's body: a box on every pass of contact, absorbed by the protagonist's
// invincibility, so the loss is the same at any rate.
double health_lost_inside_the_rider(int fps) {
  area_test::RateStage level(fps, 1280, 640);
  area10_test::put_rider_on_rate_stage(level, 640);
  return area_test::health_lost_over(level, fps, 2.5);
}

TEST(FinalRiderContact, StandingInTheRiderCostsTheSameAtAnyFrameRate) {
  area_test::expect_same_loss_at_any_rate(health_lost_inside_the_rider);
}

}  // namespace
