// The fortress's four enemy kinds through their states, the three ways their bodies sit on their
// owners, and the section root's section-boss start without its character in the room.

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "game/areas/area07/fortress_test_support.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace fortress_kinds_test {

using fortress_test::Fortress;
namespace N = alt::NPC;

int npcs_of(Fortress& s, double type) {
  int n = 0;
  for (FrameObject* o : s.all(type_id::NPC)) n += !o->is_destroyed() && s.value(*o, N::type) == type;
  return n;
}

// The rusher: seen straight above it stays lurking; its charge gives up 150 ticks after it lost
// sight of the protagonist, once on the ground; a charge touching him hurts him unless he is
// pounding the ground.
TEST(FortressKinds, TheRushersStates) {
  Fortress s;
  Sprite* n = s.npc(npc_kind::rusher, 400, 300);
  s.pass();
  Sprite* b = s.body(type_id::RusherBody);
  s.mother->set_position(400, 100);  // straight above, 200 px up
  s.value(*n, N::findplayer) = -2;
  s.pass();
  EXPECT_EQ(s.value(*b, alt::RusherBody::state), 0) << "straight above: it stays";
  // Charging beside him, their middles level.
  s.mother->set_position(420, 300 - 40 + s.mother->get_height() / 2);
  s.value(*b, alt::RusherBody::state) = 2;
  s.pass();
  EXPECT_EQ(s.value(*n, N::moving), 1);
  EXPECT_TRUE(b->animation_is("Rush"));
  s.pass();
  EXPECT_EQ(s.contact_boxes(), 1);
  s.value(*s.mother, alt::Mother::move1) = special_state::ground_pound;
  s.pass();
  EXPECT_EQ(s.contact_boxes(), 1) << "no hit on a ground pound";
  s.value(*n, N::findplayer) = -1;
  s.value(*n, N::air) = air_state::rising;
  s.pass(150);
  EXPECT_EQ(s.value(*b, alt::RusherBody::state), 2) << "the give-up waits for the ground";
  s.value(*n, N::air) = air_state::grounded;
  s.pass();
  EXPECT_EQ(s.value(*b, alt::RusherBody::state), 0);
  EXPECT_EQ(s.value(*n, N::moving), 0);
}

// The faction shooter: placed facing left on a floor it crawls left at 100 px/s; a fixed one never
// moves. Both warn at 200 ticks and fire at 250 (while on screen), then start again.
TEST(FortressKinds, TheFactionShooterCrawlsAndFiresOnItsCycle) {
  for (const char* data : {"0,0", "0,1"}) {
    Fortress s;
    s.wall(0, 300, 1280, 64);  // the floor under its feet
    Sprite* n = s.npc(npc_kind::faction_shooter, 640, 300, 7, -1);
    s.text(*n, N::data) = data;
    s.value(*n, N::onscreen) = 1;
    s.pass();
    Sprite* b = s.body(type_id::FactionEnemyBody);
    EXPECT_EQ(s.value(*b, alt::FactionEnemyBody::crawl_angle), 180) << data;
    const int before = static_cast<int>(s.all(type_id::Effects).size());
    s.pass(199);
    EXPECT_EQ(static_cast<int>(s.all(type_id::Effects).size()), before) << "quiet before 200";
    s.pass();
    EXPECT_EQ(static_cast<int>(s.all(type_id::Effects).size()), before + 1) << "the warning flash at 200";
    s.pass(40);
    EXPECT_EQ(static_cast<int>(s.all(type_id::Effects).size()), before + 3) << "the shot and its flash at 250";
    EXPECT_EQ(s.value(*b, alt::FactionEnemyBody::shot_timer), 0);
    if (std::string(data) == "0,1") {
      EXPECT_EQ(s.value(*n, N::x), 640) << "fixed: it never moves";
    } else {
      EXPECT_NEAR(s.value(*n, N::x), 640 - 240 * 100.0 / 60, 1e-6) << "crawling left";
    }
  }
}

// The thrower: on screen its cycle throws an egg explosive the way it faces; seized, it leaps,
// crashes down and dies 15 ticks after the landing.
TEST(FortressKinds, TheThrowerThrowsAndDiesByItsLeap) {
  Fortress s;
  Sprite* n = s.npc(npc_kind::thrower, 400, 300);
  s.value(*n, N::onscreen) = 1;
  s.mother->set_position(100, 300);
  s.pass(2);
  EXPECT_EQ(s.value(*n, N::direction), -1) << "turned to the protagonist";
  int eggs = 0;
  for (int i = 0; i < 140 && eggs == 0; ++i) {
    s.pass();
    eggs = npcs_of(s, npc_kind::thrown_explosive);
  }
  ASSERT_EQ(eggs, 1);
  for (FrameObject* o : s.all(type_id::NPC)) {
    if (s.value(*o, N::type) == npc_kind::thrown_explosive) {
      EXPECT_LT(o->exact_x, 400) << "thrown the way it faces";
    }
  }
  Sprite* b = s.body(type_id::ThrowerBody);
  s.value(*n, N::usurper) = 2;
  s.pass();
  EXPECT_EQ(s.value(*b, alt::ThrowerBody::death_state), 1);
  EXPECT_EQ(s.value(*n, N::speed2), -600);
  s.value(*n, N::air) = air_state::grounded;
  s.pass();
  EXPECT_EQ(s.value(s.first(type_id::Scroll), alt::Scroll::shake), 5) << "the crash landing";
  s.pass(13);
  EXPECT_GT(s.value(*n, N::health), 0);
  s.pass();
  EXPECT_LE(s.value(*n, N::health), 0) << "15 ticks after the landing";
}

// The hazard walker: in patrol it turns at 40 ticks on screen, then every 120, and never off screen; it is
// alerted only by the protagonist seen in front of it, within 128 px up or down.
TEST(FortressKinds, TheHazardWalkersPatrolAndAlert) {
  Fortress s;
  Sprite* n = s.npc(npc_kind::hazard_walker, 400, 300);
  s.pass();
  Sprite* b = s.body(type_id::N_HazardArmor);
  s.pass(80);
  EXPECT_EQ(s.value(*n, N::direction), 1) << "off screen: no turn";
  s.value(*n, N::onscreen) = 1;
  s.pass(40);
  EXPECT_EQ(s.value(*n, N::direction), -1) << "the first turn at 40 ticks";
  s.pass(119);
  EXPECT_EQ(s.value(*n, N::direction), -1);
  s.pass();
  EXPECT_EQ(s.value(*n, N::direction), 1) << "then every 120 (the timer goes back by 120 from 40)";
  b->set_animation("Default");
  s.value(*n, N::findplayer) = -2;
  s.mother->set_position(200, 300);  // behind it
  s.pass();
  EXPECT_EQ(s.value(*b, alt::N_HazardArmor::state), 0) << "seen behind: no alert";
  s.mother->set_position(600, 100);  // in front, 200 px up
  s.pass();
  EXPECT_EQ(s.value(*b, alt::N_HazardArmor::state), 0) << "too far above: no alert";
  s.mother->set_position(600, 300);
  s.pass();
  EXPECT_EQ(s.value(*b, alt::N_HazardArmor::state), 1);
}

// The three follows: the rusher's body is scaled by its owner's drawn size against its box and
// mirrored; the thrower's is mirrored only; the shooter's is placed only. Each sits on its owner's
// exact place rounded halves up; a body without an owner stays where it is.
TEST(FortressBodies, TheThreeFollowsScaleMirrorAndPlace) {
  struct Case {
    int kind, body;
    double expected_width;  // in image widths
  };
  for (const Case& c : {Case{npc_kind::rusher, type_id::RusherBody, -4}, Case{npc_kind::thrower, type_id::ThrowerBody, -2},
                        Case{npc_kind::faction_shooter, type_id::FactionEnemyBody, 0}}) {
    Fortress s;
    Sprite* n = s.npc(c.kind, 400, 300, 7, -1);
    s.text(*n, N::data) = "0,1";  // fixed where the kind reads it
    s.pass();
    Sprite* b = s.body(c.body);
    ASSERT_NE(b, nullptr) << c.kind;
    b->set_width(123);
    n->set_width(static_cast<float>(2 * s.value(*n, N::width)));
    s.value(*n, N::x) = 410.5;
    s.value(*n, N::y) = 300.5;
    s.value(*n, N::direction) = -1;
    s.pass();
    EXPECT_EQ(b->exact_x, 411) << c.kind;
    EXPECT_EQ(b->exact_y, 301) << c.kind;
    if (c.expected_width == 0) {
      EXPECT_EQ(b->get_width(), 123) << "placed only";
    } else {
      EXPECT_EQ(b->get_width(), c.expected_width * b->image_width()) << c.kind;
    }
    n->destroy();
    s.commit();
    s.pass();
    EXPECT_EQ(b->exact_x, 411) << "without its owner it stays";
  }
}

// The section boss's first pass without its character in the room: its keys and bar come, its
// box does not; the debug move to the side writes nothing. With the character, the side is the
// far one from the hall's middle.
TEST(FortressSection, TheSectionBossStartSkipsAMissingCharacter) {
  Fortress s;
  set_section7_boss_on(s.f, true);
  s.pass();
  EXPECT_TRUE(s.scene().has("black_start"));
  EXPECT_TRUE(s.scene().has("black_grabs"));
  EXPECT_EQ(npcs_of(s, fortress_box::section_boss), 0);
  s.scene().set_double_if_absent("black_gox", 0);
  debug_black_move_to_side(s.f);
  EXPECT_EQ(s.scene().get_number("black_gox"), 0);
  EXPECT_EQ(s.scene().get_number("black_go"), 0);
  Sprite* boss = s.place(type_id::N_Black2, 1000, 638);
  s.npc(npc_kind::rusher, 900, 600);
  debug_black_move_to_side(s.f);
  EXPECT_EQ(s.scene().get_number("black_gox"), 1712);
  EXPECT_EQ(s.scene().get_number("black_go"), 1);
  boss->set_x(1264);
  debug_black_move_to_side(s.f);
  EXPECT_EQ(s.scene().get_number("black_gox"), 1264);
}

// The section boss's letter keys work only in debug mode: G sets its mode 6 and its count 0 (the
// grab's set-up then runs at once, count 1), T takes its box's health; the writes replace only
// keys that exist.
TEST(FortressSection, TheDebugKeysActOnlyInDebugMode) {
  for (double debug : {0.0, 1.0}) {
    Fortress s;
    s.place(type_id::N_Black2, 1000, 638);
    set_section7_boss_on(s.f, true);
    s.global(global_value::debug_mode) = debug;
    s.pass();
    ASSERT_EQ(npcs_of(s, fortress_box::section_boss), 1);
    s.scene().set_double("black_count", 5);
    auto press = [&](int key) {
      s.key_down(key);
      s.pass();
      s.key_up(key);
      game_manager().keys.update();
      game_manager().keys.update();
    };
    press(SDLK_g);
    press(SDLK_t);
    EXPECT_EQ(s.scene().get_number("black_mode"), debug == 1 ? 6 : 0) << debug;
    EXPECT_EQ(s.scene().get_number("black_count"), debug == 1 ? 1 : 5) << debug;
    EXPECT_FALSE(s.scene().has("black_behave"));
    for (FrameObject* n : s.all(type_id::NPC)) {
      if (s.value(*n, N::type) == fortress_box::section_boss) {
        EXPECT_EQ(s.value(*n, N::health) == 0, debug == 1) << debug;
      }
    }
  }
}

}  // namespace
