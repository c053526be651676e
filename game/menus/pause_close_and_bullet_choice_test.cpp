// The interface's own menu groups: the got-stuff page, the bullet choice, closing the pause and
// the map cursor keys.

#include <gtest/gtest.h>

#include <string>

#include "game/menus/menu_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace pause_close_and_bullet_choice_test {

using level_test::LevelFixture;
using namespace menu_test;

double& bullet(LevelFixture& level) { return level.value(level.first(type_id::PlayerArm), alt::PlayerArm::bullet_type); }

// The bullet-switch control moves to the next owned bullet type, wrapping to the basic one; it
// always plays sound 3; without the basic bullet it does nothing.
TEST(BulletChoice, NextOwnedTypeTable) {
  struct Case {
    const char* bullets;
    double from, to;
    bool sound;
  } cases[] = {
      {"1,0,1,0,", 3, 1, true}, {"1,0,1,0,", 1, 3, true}, {"1,0,0,0,", 1, 1, true},
      {"1,1,1,1,", 4, 1, true}, {"0,1,0,0,", 2, 2, false},
  };
  for (const Case& c : cases) {
    LevelFixture level{level_test::LevelStart::game};
    hud_test::start(level);
    level.story().set_string("bullets", c.bullets);
    bullet(level) = c.from;
    level.step(control_bit::button_100);
    EXPECT_EQ(bullet(level), c.to) << c.bullets << " from " << c.from;
    EXPECT_EQ(hud_test::sounds_played(level, 3) > 0, c.sound) << c.bullets;
    EXPECT_EQ(has(level, "bulletchoice_made"), c.sound);
    level.run(3, control_bit::button_100);  // held: no further change
    EXPECT_EQ(bullet(level), c.to);
    EXPECT_FALSE(has(level, "bulletchoice_made"));  // one pass only
  }
}

// With the game stopped (time scale 0) the switch's hold time stays 0, which is no press.
TEST(BulletChoice, TimeScaleZeroIsNoPress) {
  LevelFixture level{level_test::LevelStart::game};
  hud_test::start(level);
  level.story().set_string("bullets", "1,0,1,0,");
  bullet(level) = 1;
  game_manager().time_scale = 0.0f;
  level.run(3);
  EXPECT_EQ(bullet(level), 1);
}

// "gotstuffs" opens page 13 with the item and its notice text as soon as no menu is open and the
// protagonist is free; while a menu is open it waits.
TEST(PauseClose, GotStuffPageWaitsForTheMenuToClose) {
  LevelFixture level{level_test::LevelStart::game};
  open_pause_menu(level);
  level.scene().set_double_if_absent("gotstuffs", 42);
  level.run(5);
  EXPECT_TRUE(has(level, "gotstuffs"));
  EXPECT_EQ(key(level, "newpause"), pause_page::main);
  level.run(kUntilChoices);
  level.step(control_bit::cancel);
  level.run(26);  // the pause closes, then the got-stuff page opens
  EXPECT_FALSE(has(level, "gotstuffs"));
  EXPECT_EQ(key(level, "newpause"), pause_page::result_notice);
  EXPECT_EQ(key(level, "gotelse1"), 42);
  EXPECT_EQ(key(level, "gotelse2"), 3597);
  EXPECT_EQ(key(level, "gotelse3"), 1);
  EXPECT_EQ(pause_code(level), 14);  // the page opened and built
}

// Closing the pause gives play back and clears the pause's pieces and keys; a transition page
// waiting ("newpause" 99) keeps them.
TEST(PauseClose, ClosingClearsThePauseUnlessATransitionWaits) {
  for (bool transition : {false, true}) {
    LevelFixture level{level_test::LevelStart::game};
    hud_test::start(level);
    Hashtable& scene = level.scene();
    if (transition) scene.set_double_if_absent("newpause", pause_page::room_change);
    for (const char* k : {"mapx1", "mapy2", "bulletchoice", "controlmapeee"}) scene.set_double_if_absent(k, 1);
    Sprite* map_piece = hud_test::place_piece(level, hud_piece_kind::pause_piece_a);
    Sprite* kept_piece = hud_test::place_piece(level, 5);
    Sprite* room_marker = level.place(type_id::Effects, 0, 0, level_layer::hud);
    level.value(*room_marker, alt::Effects::type) = effect_kind::room_marker;
    Sprite* label = level.place(type_id::MenuElement, 0, 0, level_layer::hud);
    level.value(*label, alt::MenuElement::element_id) = -150;
    pause_code(level) = -1;
    level.set_flag(level_flag::world, false);
    level.call([&] { close_pause_menu(level.f); });
    EXPECT_EQ(pause_code(level), 0);
    EXPECT_TRUE(level.flag(level_flag::world));
    EXPECT_EQ(has(level, "mapx1"), transition);
    EXPECT_EQ(has(level, "controlmapeee"), transition);
    EXPECT_EQ(map_piece->is_destroyed(), !transition);
    EXPECT_EQ(room_marker->is_destroyed(), !transition);
    EXPECT_FALSE(kept_piece->is_destroyed());
    EXPECT_EQ(level.value(*label, alt::MenuElement::advance), transition ? 0 : 1);
  }
}

// Centred panels close at once while the Level starts or a menu is open.
TEST(PauseClose, CentredPanelsCloseDuringAPause) {
  struct Case {
    double started, pause, kill_timer;
  } cases[] = {{1, 0, 0}, {1, 26, 10}, {0, 0, 10}};
  for (const Case& c : cases) {
    LevelFixture level{level_test::LevelStart::game};
    hud_test::start(level);
    Sprite* panel = level.place(type_id::MenuElement, 0, 0, level_layer::hud);
    level.global(global_value::level_started) = c.started;
    pause_code(level) = c.pause;
    level.call([&] {
      SelectionGuard guard(level.f, type_id::MenuElement, SelectionStart::select_all);
      mark_centred_panels(level.f);
    });
    EXPECT_EQ(level.value(*panel, alt::MenuElement::kill_timer), c.kill_timer);
  }
}

}  // namespace
