/*
 * Checks the fire boss fight as a state machine whose state lives in scene keys: "me-behave1" and
 * "me-behave2" hold the phase, "me-move1" the running move and "me-ignited" the burning state.
 * Most tests call `begin`, which runs the start pass and opens the behaviour, then overwrite keys
 * to jump to a situation, run one pass and read the result. Order matters: the boss and his keys
 * exist only after that first pass, so values planted on them come later. Setting "me-behave1" to
 * 5 parks the behaviour, so that no new move is picked while another part is measured.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <vector>

#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/fire_boss_test_support.h"
#include "game/objects/alterable_names/bosses.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/scene/hashtable.h"

namespace fire_boss_test {

using fire_boss_test::Arena;
using fire_boss_test::body_of;
namespace N = alt::NPC;
namespace G = alt::Gadget;

// Health starts at 4000 and drops to 3100 on challenge level 2 or in boss rush, whichever applies;
// both together still give 3100, as the values replace each other and do not add up.
TEST(FireBoss, StartCreatesTheBossWithItsHitPointsAndMeasuresTheMarkers) {
  struct Case {
    double challenge;
    bool bossrush;
    double health;
  };
  for (const Case& c : {Case{0, false, 4000}, Case{1, false, 4000}, Case{2, false, 3100}, Case{0, true, 3100},
                        Case{2, true, 3100}}) {
    Arena level;
    level.global(global_value::challenge_level) = c.challenge;
    if (c.bossrush) level.story().set_double_if_absent("bossrush", 0);
    level.pass();
    Sprite* boss = level.boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(level.value(*boss, N::health), c.health) << c.challenge << c.bossrush;
    EXPECT_EQ(level.value(*boss, N::maxhealth), c.health);
    EXPECT_EQ(boss->exact_x, 1728);
    EXPECT_EQ(level.text(*boss, N::weaknesses), "1,1,1,1,1,1,0,1,1,1,1");
    EXPECT_EQ(level.key("me-center"), 1280);
    EXPECT_EQ(level.key("me-ignited2"), 1);
    // The side is the sign of the marker's x less the centre: 960 - 1280 gives -1, 1600 - 1280
    // gives 1, and the marker on the centre line gives 0. The third number is the marker's own y,
    // stored in `value8`.
    for (auto [m, side, y] : {std::tuple{level.left, -1.0, 448.0}, {level.right, 1.0, 464.0}, {level.middle, 0.0, 400.0}}) {
      EXPECT_EQ(level.value(*m, G::value7), side);
      EXPECT_EQ(level.value(*m, G::value10), side);
      EXPECT_EQ(level.value(*m, G::value8), y);
    }
    int bodies = 0;
    for (FrameObject* b : level.all(type_id::N_Bluvanek)) {
      // Only role 0 is the boss's body; other objects of the same type may carry other roles and
      // must not be counted.
      bodies += !b->is_destroyed() && level.value(*b, alt::N_Bluvanek::role) == 0;
    }
    EXPECT_EQ(bodies, 1);
    // Started once: the keys stay and no second boss appears.
    level.set_key("me-center", 900);
    level.pass();
    int bosses = 0;
    for (FrameObject* n : level.all(type_id::NPC)) bosses += !n->is_destroyed() && level.value(*n, N::type) == npc_kind::section_boss;
    EXPECT_EQ(bosses, 1);
    EXPECT_EQ(level.key("me-center"), 900);
  }
}

TEST(FireBoss, FirstBehaviourPassShowsTheBarRaisesTheHazardsAndTheBarFollowsTheHealth) {
  Arena level;
  level.begin();
  // Each selection guard opened in a pass must be closed again; a leftover entry would show here
  // as a changed stack top.
  const int top = level.f.selection_stack.top();
  level.pass();
  EXPECT_EQ(level.f.selection_stack.top(), top);
  EXPECT_EQ(level.key("me-movefloor"), 1200 - 1);
  EXPECT_EQ(level.key("me-move1"), 1) << "the fight opens with Ignite";
  for (FrameObject* g : level.all(type_id::Gadget)) {
    if (level.value(*g, G::kind) != gadget_kind::electric_trap) continue;
    EXPECT_EQ(g->exact_y, 700 - 176);
    // `value11` is the sum of `value10` and `value9`, which the arena sets to 3 and 2.
    EXPECT_EQ(level.value(*g, G::value11), 5);
  }
  EXPECT_EQ(level.effects[0]->exact_y, 720 - 176);
  EXPECT_EQ(level.effects[1]->exact_y, 720) << "linked to hazard 5 but paired with hazard 6";
  // Raised once only.
  level.pass();
  // A second lift would leave the effect at 720 - 352 = 368.
  EXPECT_EQ(level.effects[0]->exact_y, 720 - 176);

  // The bar is copied from the boss on each pass, so a direct write to his health shows up after
  // the next one, while the maximum stays at 4000.
  level.value(*level.boss(), N::health) = 1234;
  level.pass();
  int pieces = 0;
  for (FrameObject* p : level.all(type_id::HudPiece)) {
    const double kind = level.value(*p, alt::HudPiece::kind);
    if (kind < 7 || kind > 10) continue;
    ++pieces;
    EXPECT_EQ(level.bar_health(*p), 1234) << kind;
    EXPECT_EQ(level.bar_max(*p), 4000) << kind;
  }
  EXPECT_GT(pieces, 0);
}

// Clearing "me-move1" by hand stands for a move ending, which is what the behaviour waits for. The
// opening then pauses for nine passes, starts move 6 and enters the attack cycle when that ends;
// the limit of 60 turns a stuck pause into a failed count.
TEST(FireBoss, OpeningIgnitesPausesThenWallKicksAndEntersTheAttackCycle) {
  Arena level;
  level.begin();
  level.pass();
  ASSERT_EQ(level.key("me-move1"), 1);
  level.set_key("me-move1", 0);  // Ignite has ended
  int passes = 0;
  while (level.key("me-move1") == 0 && passes < 60) {
    level.pass();
    ++passes;
  }
  EXPECT_EQ(passes, 9);
  EXPECT_EQ(level.key("me-move1"), 6);
  EXPECT_EQ(level.key("me-behave1"), 2);
  level.set_key("me-move1", 0);  // the wall kick has ended
  level.pass();
  EXPECT_EQ(level.key("me-behave1"), 1);
  // The wait at full health: 110 less the first pass's count.
  EXPECT_EQ(level.key("me-wait"), 110 - 1);
  EXPECT_EQ(level.key("me-behave2"), 1);
}

// Burning decides what choice 2 becomes: move 6 while burning, move 3 while cooling. The floor
// move depends on the move and on its countdown: choice 4 picks move 5 either way, but "el-move"
// stays 0 while "me-movefloor" is 100 and starts when it is 0. Choices 0 and 2 while burning
// request none even at 0.
TEST(FireBoss, AttackCyclePicksTheMoveFromTheChoiceAndTheBurningState) {
  struct Case {
    double choice, ignited, movefloor;
    double move, between, el_move;
  };
  // A requested floor move ("el-move" 1) starts counting in the same pass: 2.
  for (const Case& c : {Case{0, 1, 0, 9, -1, 0}, Case{1, 1, 0, 3, 0, 2}, Case{2, 1, 0, 6, 0, 0}, Case{2, -1, 0, 3, 0, 2},
                        Case{3, 1, 0, 2, 1, 2}, Case{4, 1, 100, 5, 1, 0}, Case{4, 1, 0, 5, 1, 2}}) {
    Arena level;
    level.begin();
    level.pass();
    level.set_key("me-move1", 0);  // the last move has ended, its steps cleared
    level.set_key("me-move2", 0);
    level.set_key("me-behave1", 1);
    level.set_key("me-behave2", 2);
    level.set_key("me-behave3", c.choice);
    level.set_key("me-ignited", c.ignited);  // burning or cooling: no re-ignition draw
    level.set_key("me-movefloor", c.movefloor);
    level.pass();
    EXPECT_EQ(level.key("me-move1"), c.move) << c.choice << " " << c.ignited;
    EXPECT_EQ(level.key("me-betweenattack"), c.between) << c.choice;
    EXPECT_EQ(level.key("me-behave1"), 2);
    EXPECT_EQ(level.key("el-move"), c.el_move) << c.choice << " " << c.movefloor;
  }
}

TEST(FireBoss, GrabCheckCatchesAProtagonistInReachWhenTheCountdownCrossesZero) {
  for (auto [mx, my, grabbed] : {std::tuple{1728.0 - 512, 60.0, true}, {1728.0 - 513, 0.0, false}, {1728.0, 61.0, false}}) {
    Arena level;
    level.begin();
    level.pass();
    level.mother->set_position(mx, my);
    level.set_key("me-move1", 0);
    level.set_key("me-behave1", 1);
    level.set_key("me-behave2", 1);
    level.set_key("me-wait", 50);
    level.set_key("me-grabber", 0.5);
    level.pass();
    EXPECT_EQ(level.key("me-move1"), grabbed ? 4 : 0) << mx << " " << my;
    EXPECT_EQ(level.key("me-grabber"), grabbed ? -1 : -0.5);
  }
}

// A cutscene takes the camera mode away from the fight, but "me-scroll" is truncated in both
// cases.
TEST(FireBoss, CameraHoldsOnTheArenaUnlessACutsceneHoldsTheProtagonist) {
  for (double cutscene : {0, 1}) {
    Arena level;
    level.begin();
    level.value(*level.mother, alt::Mother::cutscene) = cutscene;
    level.set_key("me-scroll", 0.7);  // truncated to 0
    level.pass();
    FrameObject* anchor = level.f.instances(type_id::ViewAnchor).first();
    FrameObject* scroll = level.f.instances(type_id::Scroll).first();
    ASSERT_NE(anchor, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(level.key("me-scroll"), 0);
    EXPECT_EQ(level.value(*anchor, alt::ViewAnchor::camera_mode), cutscene == 0 ? 1 : 0);
    if (cutscene == 0) {
      EXPECT_EQ(level.value(*scroll, alt::Scroll::slidex), 1280);
      EXPECT_EQ(level.value(*scroll, alt::Scroll::slidey), 376);
    }
  }
}

// Debug mode must be on for these keys. The behaviour is parked at 5, so a changed "me-move1"
// comes from the key press; the case with 8 also shows that an existing "me-behave1" is not
// overwritten.
TEST(FireBoss, DeveloperKeysForceMovesAndFlipTheBurningState) {
  struct Case {
    std::vector<int> held;
    double ignited_before, move_after, ignited_after;
  };
  // Shift+n turns -1 into 2, clamped to 1; n alone negates; the last digit pressed wins; 8 only
  // inserts "me-behave1", which the fight already has.
  for (const Case& c : {Case{{SDLK_LSHIFT, SDLK_3, SDLK_5}, 0, 5, 0}, Case{{SDLK_LSHIFT, SDLK_8}, 0, 0, 0},
                        Case{{SDLK_n}, 1, 0, -1}, Case{{SDLK_n}, 0, 0, 0}, Case{{SDLK_LSHIFT, SDLK_n}, -1, 0, 1}}) {
    Arena level;
    level.begin();
    level.set_key("me-behave1", 2);  // a move "running": the behaviour leaves the keys alone
    level.pass();
    level.set_key("me-move1", 0);
    level.set_key("me-behave1", 5);
    level.set_key("me-ignited", c.ignited_before);
    level.set_key("me-ignitetime", 100);  // a state that lasts: the burning update keeps it
    level.global(global_value::debug_mode) = 1;
    for (int key : c.held) level.key_down(key);
    level.pass();
    for (int key : c.held) level.key_up(key);
    EXPECT_EQ(level.key("me-move1"), c.move_after) << c.held.size() << " " << c.ignited_before;
    EXPECT_EQ(level.key("me-ignited"), c.ignited_after) << c.held.size() << " " << c.ignited_before;
    EXPECT_EQ(level.key("me-behave1"), 5);
  }
}

// The offset of 720 must survive while move 4, the grab, is running and return to 0 when no move
// runs.
TEST(FireBoss, DispatcherShowsTheProtagonistAgainOnceNoGrabRuns) {
  for (double move : {0, 4}) {
    Arena level;
    level.begin();
    level.set_key("me-behave1", 5);
    level.pass();
    level.set_key("me-move1", move);
    level.set_key("me-ignited", 1);
    level.set_key("me-ignitetime", 100);
    FrameObject* tavik = level.f.instances(type_id::Tavik).first();
    level.value(*tavik, alt::Tavik::offy) = 720;
    level.pass();
    EXPECT_EQ(level.value(*tavik, alt::Tavik::offy), move == 4 ? 720 : 0) << move;
  }
}

// A hit of type 6 starts move 7 when he is not burning, has not fallen before and is not in move
// 1. Cooling (-1) counts as calm, and move 3 is interrupted. The hit is cleared in every case,
// even when it has no effect, so it cannot knock him down on a later pass.
TEST(FireBoss, HitOfTypeSixKnocksDownOnlyACalmBossThatHasNotFallen) {
  struct Case {
    double ignited, move, fellover, move_after;
  };
  for (const Case& c : {Case{0, 0, 0, 7}, Case{1, 0, 0, 0}, Case{0, 1, 0, 1}, Case{0, 0, 1, 0}, Case{-1, 3, 0, 7}}) {
    Arena level;
    level.begin();
    level.set_key("me-behave1", 5);
    level.pass();
    level.set_key("me-ignited", c.ignited);
    level.set_key("me-ignitetime", 100);
    level.set_key("me-move1", c.move);
    level.set_key("me-fellover", c.fellover);
    level.value(*level.boss(), N::hitby) = 6;
    level.pass();
    EXPECT_EQ(level.value(*level.boss(), N::hitby), 0);
    EXPECT_EQ(level.key("me-move1"), c.move_after) << c.ignited << " " << c.move << " " << c.fellover;
  }
}

TEST(FireBoss, BodyFollowsTheBoxWithTheHurtShakeOnlyInItsWindow) {
  for (auto [vulnerable, shaken] : {std::pair{-10.0, true}, {-24.5, true}, {-25.0, false}, {-9.0, false}}) {
    Arena level;
    level.begin();
    level.set_key("me-behave1", 5);
    level.pass();
    level.value(*level.boss(), N::x) = 1500.5;
    level.value(*level.boss(), N::y) = 400.4;
    level.value(*level.boss(), N::direction) = 0;
    level.value(*level.boss(), N::vulnerable) = vulnerable;
    level.pass();
    Sprite* body = body_of(level);
    EXPECT_EQ(level.boss()->exact_x, 1501);
    EXPECT_EQ(level.boss()->exact_y, 400);
    EXPECT_EQ(level.value(*level.boss(), N::direction), 1);
    // The green channel is the firm sign of the shake: the offset may be anything up to 8 px,
    // including none, so the distance checks alone could not prove it.
    EXPECT_EQ(body->color.g, shaken ? 0 : 255) << vulnerable;
    EXPECT_LE(std::abs(body->exact_x - 1501), shaken ? 8 : 0);
    EXPECT_LE(std::abs(body->exact_y - 400), shaken ? 8 : 0);
  }
}

// Death must cancel whatever was running, so a move, a burning state with 300 left and a floor
// slide are all planted first. The side markers are then moved for the final scene, the left one
// from x 960 to 832 and the right one from y 464 to 576, and the protagonist is put on the left
// one. Slow motion is set to 200 outside boss rush only.
TEST(FireBoss, DeathStartsOnceAndSetsTheFinalScene) {
  for (bool bossrush : {false, true}) {
    Arena level;
    if (bossrush) level.story().set_double_if_absent("bossrush", 0);
    level.begin();
    level.set_key("me-behave1", 5);
    level.pass();
    level.set_key("me-move1", 3);
    level.set_key("me-ignited", 1);
    level.set_key("me-ignitetime", 300);
    level.set_key("el-move", 250);  // a slide under way
    level.set_key("el-move2", 320);
    level.value(*level.boss(), N::health) = 0;
    level.value(*level.boss(), N::hitby) = 6;  // knocked down and killed at once: the death wins
    level.pass();
    EXPECT_TRUE(level.scene().has("me-death"));
    EXPECT_EQ(level.key("me-move1"), 0);
    EXPECT_EQ(level.key("me-trail"), 1);
    EXPECT_EQ(level.key("me-ignited"), 0) << "no burning through the death";
    EXPECT_EQ(level.key("el-move"), 0) << "no floor move through the death";
    EXPECT_EQ(level.key("me-gox"), 1280);
    EXPECT_EQ(level.key("me-peaky"), -100);
    EXPECT_EQ(level.value(*level.mother, alt::Mother::cutscene), 1);
    EXPECT_EQ(level.value(*level.mother, alt::Mother::y), 576);
    // The protagonist, left of the centre, faces right and stands on the left marker.
    EXPECT_EQ(level.value(*level.mother, alt::Mother::direction), 1);
    EXPECT_EQ(level.left->exact_x, 1280 - 448);
    EXPECT_EQ(level.right->exact_y, 576);
    EXPECT_EQ(level.value(*level.mother, alt::Mother::x), 1280 - 448);
    EXPECT_EQ(level.global(global_value::slow_motion_timer), bossrush ? 0 : 200);
  }
}

TEST(FireBoss, RoomKeepsTheFightOnUntilTheArrivalAndDebugCSwitchesItOn) {
  struct Case {
    bool arrived, debug_c, on;
  };
  for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
    Arena level;
    // The arena switches the byte on by itself, so it is cleared here to show that the room events
    // set it. Once the story key exists they leave it off, unless C is held in debug mode.
    level.f.state<Area09State>().fire_boss = false;
    if (c.arrived) level.story().set_double_if_absent("-bluvanek", 1);
    if (c.debug_c) {
      level.global(global_value::debug_mode) = 1;
      level.key_down(SDLK_c);
    }
    level.call(area9_fire_boss_room_events);
    if (c.debug_c) level.key_up(SDLK_c);
    EXPECT_EQ(level.f.state<Area09State>().fire_boss, c.on) << c.arrived << c.debug_c;
  }
}

}  // namespace
