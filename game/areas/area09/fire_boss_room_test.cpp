/*
 * Drives the boss room's events against a small arena, from the protagonist's arrival through the
 * boss's entrance to the start of the fight. The steps talk through keys in the scene and story
 * tables, so a test plants a cue key, calls the room events and reads back what changed.
 * `level.call` runs the room events by themselves, whereas `level.pass` creates the boss and
 * advances his moves, so a pass must come before the cue that drops him in.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/fire_boss_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"

namespace fire_boss_room_test {

using fire_boss_test::Arena;
using fire_boss_test::body_of;
namespace N = alt::NPC;
namespace G = alt::Gadget;

// Adding the bool counts a piece when it is not destroyed and its kind lies in 7 to 10, ends
// included. Zero therefore means no boss bar, not an empty HUD.
int bar_pieces(Arena& level) {
  int n = 0;
  for (FrameObject* p : level.all(type_id::HudPiece)) {
    const double kind = level.value(*p, alt::HudPiece::kind);
    n += !p->is_destroyed() && kind >= 7 && kind <= 10;
  }
  return n;
}

// The arrival line is inclusive at x 672; one pixel short leaves the story key, the walk and the
// health alone. The heal also needs challenge level 0: health 40 becomes 100 at x 672, but stays
// 40 at x 700 on challenge 1.
TEST(FireBossRoom, ArrivalStartsTheSceneOnceWithTheWalkAndTheHeal) {
  for (auto [x, challenge, arrived, health] :
       {std::tuple{672.0, 0.0, true, 100.0}, {671.0, 0.0, false, 40.0}, {700.0, 1.0, true, 40.0}}) {
    Arena level;
    level.global(global_value::challenge_level) = challenge;
    level.mother->set_x(x);
    FrameObject& anchor = level.first(type_id::ViewAnchor);
    level.value(anchor, alt::ViewAnchor::health) = 40;
    level.call(area9_fire_boss_room_events);
    EXPECT_EQ(level.story().has("-bluvanek"), arrived) << x;
    EXPECT_TRUE(level.f.state<Area09State>().fire_boss);
    EXPECT_EQ(level.value(*level.mother, alt::Mother::move1), arrived ? special_state::walk_to_place : 0) << x;
    if (arrived) {
      EXPECT_EQ(level.value(*level.mother, alt::Mother::move3), 832);
    }
    EXPECT_EQ(level.value(anchor, alt::ViewAnchor::health), health) << x << " " << challenge;
  }
}

TEST(FireBossRoom, BossRushPlacesTheProtagonistAndSkipsPartOfTheScene) {
  for (bool rush : {false, true}) {
    Arena level;
    // The stored value is 0 because the key's presence, not its value, selects boss rush.
    if (rush) level.story().set_double_if_absent("bossrush", 0);
    level.global(global_value::level_started) = 0;
    level.set_key("leftover", 1);
    level.call(area9_fire_boss_room_events);
    EXPECT_EQ(level.scene().has("leftover"), rush) << "the room's first pass clears the scene keys";
    EXPECT_EQ(level.mother->exact_x, rush ? 832 : 1000);
    if (rush) {
      FrameObject& scroll = level.first(type_id::Scroll);
      EXPECT_EQ(scroll.exact_x, 1280);
      EXPECT_EQ(level.value(scroll, alt::Scroll::forcex), 1280);
    }
    // With the level marked as started, the clock planted below survives the call in both modes;
    // boss rush moves it on from 200 to 230.
    level.global(global_value::level_started) = 1;
    level.value(*level.mother, alt::Mother::cutscene) = 1;
    level.set_key("cutscene", 200);
    level.call(area9_fire_boss_room_events);
    EXPECT_EQ(level.key("cutscene"), rush ? 230 : 200);
  }
}

// The scene's cues in order: the boss drops in with his dive onto the marker on his side, the
// actors are made, and the fight begins once the gates are down, with the bar shown once.
TEST(FireBossRoom, SceneCuesDropTheBossInMakeTheActorsAndCloseTheGates) {
  Arena level;
  Sprite* gate = level.place(type_id::Gadget, 1280, 300);
  level.value(*gate, G::kind) = gadget_kind::roadblock;
  level.story().set_double_if_absent("-bluvanek", 1);
  level.pass();  // the fight's start: the boss at (1728, 0)
  level.set_key("bluv_appear", 1);
  level.call(area9_fire_boss_room_events);
  EXPECT_FALSE(level.scene().has("bluv_appear"));
  EXPECT_EQ(level.key("me-move1"), 5);
  int passes = 0;
  while (level.key("me-move1") != 0 && passes++ < 300) level.pass();
  EXPECT_EQ(level.boss()->exact_x, 1600) << "the right marker, on his side";
  EXPECT_EQ(level.boss()->exact_y, 576);

  level.set_key("bluv_appear2", 1);
  level.call(area9_fire_boss_room_events);
  level.commit();
  std::vector<double> ids;
  for (FrameObject* d : level.all(type_id::Demo)) {
    ids.push_back(level.value(*d, alt::Demo::id));
    if (level.value(*d, alt::Demo::id) == 1) {
      EXPECT_EQ(level.value(*d, alt::Demo::uid), body_of(level)->get_identity_value());
    }
  }
  EXPECT_EQ(ids, (std::vector<double>{1, 2}));

  level.set_key("bluv_end", 1);
  passes = 0;
  // At 1600/60, about 26.67 px a call, the gate goes 300, 326.67, 353.33, 380 and then stops at
  // 384 instead of 406.67. Once the key is gone, `&&` skips the increment, so `passes` equals the
  // number of calls made.
  while (level.scene().has("bluv_end") && passes++ < 60) {
    EXPECT_EQ(bar_pieces(level), 0) << "no bar before the gates are down";
    level.call(area9_fire_boss_room_events);
    level.commit();
  }
  EXPECT_EQ(passes, 4) << "84 px at 1600 px/s, the last step clamped";
  EXPECT_EQ(gate->exact_y, 384);
  EXPECT_EQ(level.value(*gate, G::value9), 384);
  EXPECT_GT(bar_pieces(level), 0);
  EXPECT_TRUE(level.scene().has("me-behave1"));
  for (FrameObject* d : level.all(type_id::Demo)) EXPECT_EQ(level.value(*d, alt::Demo::uid), 0);
}

}  // namespace
