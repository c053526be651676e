/*
 * Checks the opening group of the gameplay pass and its helpers, mostly through whole passes of a
 * game level, so that the order set by the event tree is tested along with them. step() runs one
 * pass and call() runs a single group, for results that a later step of the same pass could
 * change. The first step() of a level is the visit's first update, so tests of ordinary play take
 * one step before they set anything up.
 */
#include "game/frames/level_core_groups.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "game/common/small_function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "tools/content/content_file_writer.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/rooms/rooms.h"

namespace level_core_groups_test {

using level_test::LevelFixture;
using level_test::LevelStart;

TEST(LevelCoreGroup, FirstUpdateSnapsPropsAndPlacesTheCameraWithTwoDraws) {
  LevelFixture level(LevelStart::game);
  // Odd, even and negative coordinates together cover the rounding; the 100 must come through
  // unchanged.
  Sprite* odd = level.place(type_id::RoomProp, 101, 99, 1);
  Sprite* even = level.place(type_id::RoomProp, 100, -3, 1);
  FrameObject& mother = level.first(type_id::Mother);
  // No cutscene has just ended (0 would have the interface keep the camera where it stands).
  level.value(mother, alt::Mother::cutscene) = -1;
  // Kept to show that the pass drew random numbers, which the camera placement does whether or not
  // there is a shake.
  const uint32_t seed = game_manager().random_seed;
  level.step();
  EXPECT_EQ(odd->x, 102);
  EXPECT_EQ(odd->y, 100);
  EXPECT_EQ(even->x, 100);
  EXPECT_EQ(even->exact_y, -2);
  FrameObject& scroll = level.first(type_id::Scroll);
  EXPECT_EQ(level.value(scroll, alt::Scroll::gox), scroll.x);
  // The camera starts 48 pixels above the movement box.
  EXPECT_EQ(level.value(scroll, alt::Scroll::y), mother.y - 48);
  EXPECT_NE(game_manager().random_seed, seed);
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::visit_started), 1);
}

TEST(LevelCoreGroup, SongCueJoinsFiveTokensAndRemovesTheZones) {
  struct Case {
    const char* record;
    const char* request;
  };
  // The first record has a token too many, which must be left out; the second has too few, and the
  // gaps must stay as empty places.
  for (const Case& c : {Case{"10,3,1,0,2,5,9", "3,1,0,2,5"}, Case{"10,4", "4,,,,"}}) {
    LevelFixture level(LevelStart::game);
    level.step();
    Sprite* cue = level.place(type_id::TriggerZone, 0, 0);
    Sprite* other = level.place(type_id::TriggerZone, 0, 0);
    level.text(*cue, alt::TriggerZone::record) = c.record;
    level.text(*other, alt::TriggerZone::record) = "11,1";
    // Called alone because update_song_request comes later in a full pass and works on the same
    // request.
    level.call(level_core_group);
    EXPECT_EQ(level.text(level.first(type_id::ViewAnchor), alt::ViewAnchor::song_request), c.request) << c.record;
    EXPECT_TRUE(cue->is_destroyed());
    EXPECT_FALSE(other->is_destroyed());
  }
}

TEST(LevelCoreGroup, SceneKeyCountdownsExpireAndCutscenesHoldPresses) {
  LevelFixture level(LevelStart::game);
  level.step();
  // The fraction makes the countdown step over 0 on the second pass instead of landing on it.
  level.scene().set_double_if_absent("hoproll", 1.5);
  level.step();
  EXPECT_TRUE(level.scene().has("hoproll"));
  level.step();
  EXPECT_FALSE(level.scene().has("hoproll"));

  level.value(level.first(type_id::Mother), alt::Mother::cutscene) = 1;
  level.step();
  // The full 5 is still there after the pass because the lock is set after the countdowns have
  // run.
  EXPECT_EQ(level.scene().get_number("lock_press"), 5);
  level.value(level.first(type_id::Mother), alt::Mother::cutscene) = 0;
  // Five passes bring 5 down to 0, where the key goes; the sixth is a spare.
  level.run(6);
  EXPECT_FALSE(level.scene().has("lock_press"));
}

TEST(LevelCoreGroup, WaterSpriteOncePerVisitOnTheLayerOfTheWaterProp) {
  LevelFixture level(LevelStart::game);
  Sprite* dry = level.place(type_id::RoomProp, 0, 0, 1);
  Sprite* prop = level.place(type_id::RoomProp, 0, 0, 3);
  // The sprites are given pointers to these tables, and static storage keeps the tables alive for
  // as long as a sprite can use them.
  static const AnimationFrame frame{static_cast<uint16_t>(placeholder_images().front().handle), 1.0f};
  static const AnimationDirection direction{1.0f, 0.0f, 0, 0, 1, &frame};
  // Both animations share one picture, so only the name "2" can mark the water prop.
  static const Animation water[] = {{"1", 1, &direction}, {"2", 1, &direction}};
  dry->set_animation_table(water, 2);
  dry->set_animation("1");
  prop->set_animation_table(water, 2);
  prop->set_animation("2");
  level.step();
  ASSERT_EQ(level.all(type_id::WaterSprite).size(), 1u);
  // The dry prop comes first in the list and sits on another layer, so a search that ignored the
  // animation would fail here.
  EXPECT_EQ(level.all(type_id::WaterSprite)[0]->layer, prop->layer);
  EXPECT_FALSE(level.flag(level_flag::water_sprite));
  // With the flag off, a further pass must not add a second sprite although the water prop is
  // still there.
  level.set_flag(level_flag::water_sprite, false);
  level.step();
  EXPECT_EQ(level.all(type_id::WaterSprite).size(), 1u);
}

TEST(DebugKeys, F6SavesACheckpointNeverASlot) {
  level_test::FixtureOptions options;
  options.debug_mode = true;
  LevelFixture level(LevelStart::game, options);
  level.step();
  level.tap_key(SDLK_F6);
  level.step();
  // The checkpoint must be the only file written, and the slot for trying again must be -1, the
  // value that F6 saves under.
  EXPECT_EQ(level.files(), (std::vector<std::string>{"data/point"}));
  EXPECT_EQ(try_again_slot(level.f), -1);
}

TEST(DebugKeys, Keypad2TurnsValue2IntoTheStepMinusItself) {
  level_test::FixtureOptions options;
  options.debug_mode = true;
  LevelFixture level(LevelStart::game, options);
  level.step();
  level.value(level.first(type_id::Mother), alt::Mother::stop) = 1;  // no jump uses the press up
  level.tap_key(SDLK_KP_2);
  level.step();
  // Starting from 0, the step minus the value is the step itself, 60 times the frame time.
  EXPECT_DOUBLE_EQ(level.value(level.first(type_id::ControlState), alt::ControlState::hold_button_20), 60 * level.frame_time());
}

TEST(FormatInt, WritesTheDecimalText) {
  std::string out = "old";
  // The result is the caller's own string, with its old text replaced and not added to.
  EXPECT_EQ(&format_int(out, -1600), &out);
  EXPECT_EQ(out, "-1600");
}

}  // namespace
