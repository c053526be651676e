/*
 * Drives a level fixture pass by pass to check when the death sequence starts, what it shows and
 * how it hands over to the title, and then checks the play clock. The tests prepare state by
 * writing object values, globals and scene keys directly, step the level, and read the same places
 * back. Most go through whole level passes; one check calls the clock group alone.
 */
#include "game/frames/death_sequence.h"

#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/objects/object_types.h"
#include "game/title/title.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace death_sequence_test {

using level_test::LevelFixture;
using level_test::LevelStart;

namespace M = alt::Mother;


TEST(DeathSequence, WaitsWhileTheProtagonistIsInMove9) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.value(level.first(type_id::Mother), M::move1) = special_state::hurt;
  level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 0;
  level.step();
  EXPECT_EQ(level.value(level.first(type_id::Mother), M::move1), special_state::hurt);
  // Health is still zero from before, so leaving the hurt state is the only thing that lets the
  // death begin.
  level.value(level.first(type_id::Mother), M::move1) = special_state::normal;
  level.step();
  EXPECT_EQ(level.value(level.first(type_id::Mother), M::move1), special_state::dying);
}

TEST(DeathSequence, TimelineFromHealthZeroToTheTitle) {
  LevelFixture level(LevelStart::game);
  level.step();
  // An easily recognised slot number, expected back in restart_slot at the end.
  level.global(global_value::save_slot) = 3;
  level.scene().set_int_if_absent("marker", 1);
  FrameObject& tavik = level.first(type_id::Tavik);
  level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 0;
  level.step();

  FrameObject& mother = level.first(type_id::Mother);
  EXPECT_EQ(level.value(mother, M::move1), special_state::dying);
  EXPECT_FALSE(level.scene().has("marker"));  // the scene keys were cleared
  EXPECT_EQ(tavik.layer, &level.f.layer(8));
  EXPECT_EQ(level.global(global_value::hit_stop_timer), 5);
  EXPECT_EQ(level.global(global_value::death_count), 1);
  FrameObject* found = nullptr;
  // Other effects may share this object type, so the overlay is picked out by its kind.
  for (FrameObject* e : level.all(type_id::Effects)) {
    if (level.value(*e, alt::Effects::type) == effect_kind::death_overlay) found = e;
  }
  ASSERT_NE(found, nullptr);
  FrameObject& overlay = *found;
  EXPECT_EQ(static_cast<Sprite&>(tavik).get_animation_name(), "Hurt");

  // Black at 5 frame units, white with the two sounds at 15, black again at 25.
  struct Mark {
    double move2;
    uint8_t red;
  };
  std::vector<Mark> marks;
  const int changes_before = static_cast<int>(level.frame_changes().size());
  // The limit of 200 passes turns a frame change that never comes into a failed check instead of
  // an endless loop.
  for (int pass = 0; pass < 200 && static_cast<int>(level.frame_changes().size()) == changes_before; ++pass) {
    const double move2 = level.value(mother, M::move2);
    level.step();
    // Leaves before the mother and overlay references are read again, since they belong to the
    // frame being left.
    if (static_cast<int>(level.frame_changes().size()) != changes_before) break;
    // The flash jumps the timer to 10, 20 or 30 as it tints, so crossing one of these values
    // within a pass marks the moment when the new colour can be read.
    if (move2 < 10 && level.value(mother, M::move2) >= 10) marks.push_back({10, overlay.color.r});
    if (move2 < 20 && level.value(mother, M::move2) >= 20) marks.push_back({20, overlay.color.r});
    if (move2 < 30 && level.value(mother, M::move2) >= 30) marks.push_back({30, overlay.color.r});
  }
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].red, 0);
  EXPECT_EQ(marks[1].red, 255);
  EXPECT_EQ(marks[2].red, 0);
  bool low_hum = false, high_note = false;
  // The hurt sound plays at 0.2 both at the start and at the white flash, but the explosion uses
  // 0.7 at the start and 0.5 at the flash, so the second test is what proves the flash sounds
  // played.
  for (const level_test::PlayedSound& s : level.sounds()) {
    low_hum |= s.sound == sound_id::hurt && s.frequency == 0.2f;
    high_note |= s.sound == sound_id::explosion && s.frequency == 0.5f;
  }
  EXPECT_TRUE(low_hum && high_note);

  // After 120 frame units of fade the title frame takes over with a restart request.
  EXPECT_EQ(level.f.current_frame_index, kStartFrameIndex);
  EXPECT_EQ(level.global(global_value::restart_request), 1);
  EXPECT_EQ(level.global(global_value::restart_param), 1);
  EXPECT_EQ(level.global(global_value::restart_slot), 3);
  EXPECT_EQ(level.global(global_value::death_character), 0);
  // The title stays, plays its death screen instead of its scene and waits for the menu.
  level.run(2);
  // The last entry is the return to the title; the two extra passes must add no further change.
  EXPECT_EQ(level.frame_changes(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(level.f.state<StartGroupFlags>().death_group_on, 1);
  EXPECT_TRUE(level.scene().has("udead"));
}

TEST(DeathSequence, ACompanionFormFadesInsteadOfTheProtagonist) {
  LevelFixture level(LevelStart::game);
  level.step();
  Sprite* yeska = level.place(type_id::N_Yeska, 300, 300);
  // Without this mark the companion is not matched and the protagonist stays visible.
  level.value(*yeska, alt::N_Yeska::active_form) = 1;
  level.value(level.first(type_id::Mother), M::character) = player_character::shotgun_companion;
  level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 0;
  level.step();
  level.step();
  // The protagonist is made visible on each dying pass, so this also checks that the companion
  // code hides the sprite afterwards.
  EXPECT_FALSE(level.first(type_id::Tavik).is_visible());
  EXPECT_TRUE(yeska->is_visible());
  EXPECT_EQ(yeska->layer, &level.f.layer(8));
  EXPECT_LT(yeska->color.a, 255);
}

TEST(PlayClock, CountsRealSecondsInSlowMotionAndCarriesOneSecondAPass) {
  LevelFixture level(LevelStart::game);
  level.step();
  level.global(global_value::play_clock_fraction) = 0;
  level.global(global_value::play_clock_seconds) = 0;
  game_manager().time_scale = 0.25f;
  // With passes of a sixtieth of a second, 59 of them stay just under one second and 61 go just
  // over, which avoids depending on rounding at exactly 60. Counting scaled time instead would
  // give only about a quarter of a second.
  level.run(59);
  EXPECT_EQ(level.global(global_value::play_clock_seconds), 0);
  level.run(2);
  EXPECT_EQ(level.global(global_value::play_clock_seconds), 1);

  game_manager().time_scale = 1.0f;
  level.global(global_value::play_clock_fraction) = 2.5;
  level.global(global_value::play_clock_seconds) = 59;
  level.global(global_value::play_clock_minutes) = 59;
  // The carry takes 2.5 down to 1.5 and the pass adds its own time, while 59 seconds and 59
  // minutes both roll over.
  level.step();
  EXPECT_EQ(level.global(global_value::play_clock_seconds), 0);
  EXPECT_EQ(level.global(global_value::play_clock_minutes), 0);
  EXPECT_EQ(level.global(global_value::play_clock_hours), 1);
  EXPECT_GT(level.global(global_value::play_clock_fraction), 1.5);  // one carry only
}

TEST(PlayClock, StopsInTheCreditsAndInMenus22To26) {
  LevelFixture level(LevelStart::game);
  level.step();
  const double before = level.global(global_value::play_clock_fraction);
  level.scene().set_int_if_absent("credit_roll", 1);
  level.step();
  EXPECT_EQ(level.global(global_value::play_clock_fraction), before);
  // Removing the key leaves the menu code as the only reason for the clock to stand still in the
  // next check.
  level.scene().remove("credit_roll");
  level.global(global_value::pause_menu_code) = pause_page::opened(pause_page::key_items);
  // Calling the group directly keeps the rest of a level pass from touching the toggle before it
  // is read.
  level.call(clock_group);
  EXPECT_EQ(level.global(global_value::play_clock_fraction), before);
  EXPECT_EQ(level.global(global_value::scratch_toggle), 1);
}

}  // namespace
