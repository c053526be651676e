// The transition page: the blades close in on the cover's centre point, or the black screen fades
// in, and once the view is covered play is handed back; a skip's cover also ends the pause.

#include <gtest/gtest.h>

#include <vector>

#include "game/menus/menu_test_support.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace transition_page_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using alt::Effects::TransitionBlade::direction;
using alt::Effects::TransitionBlade::distance;

struct Transition : LevelFixture {
  Transition() : LevelFixture(LevelStart::bare) {
    place(type_id::ViewAnchor, 40, 20);
    location = place(type_id::LocationObject, 0, 0);
    value(*location, alt::LocationObject::room_change_trigger) = 1;
    global(global_value::view_width) = 1280;
    global(global_value::view_height) = 720;
    global(global_value::pause_menu_code) = pause_page::room_change;
    set_flag(level_flag::world, false);
    scene().set_double_if_absent("newpause", pause_page::room_change);
    scene().set_double_if_absent("skippo2", 1);
  }
  // One update of the page at this clock value (the page then moves the clock on).
  void at(double clock) {
    scene().set_double("transition1", clock);
    call(run_transition_page);
    commit();
  }
  double key(const char* name) { return scene().get_number(name); }
  FrameObject* location;
};

// Without "transitype" the blades come: three, 120 degrees apart from 90, twice the view wide and
// square, black and out of sight until the next update moves them 1470 pixels in by 25 ticks.
TEST(TransitionPage, BladesCloseInAndHandPlayBackForARoomChange) {
  Transition t;
  t.call(run_transition_page);
  std::vector<Sprite*> blades = t.created(type_id::Effects);
  ASSERT_EQ(blades.size(), 3u);
  const double marks[] = {-96, -97, -98};
  const float angles[] = {90, 210, 330};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(t.value(*blades[i], alt::Effects::cutscene), marks[i]);
    EXPECT_EQ(t.value(*blades[i], alt::Effects::type), effect_kind::orbit_piece);
    EXPECT_EQ(blades[i]->get_angle(), angles[i]);
    EXPECT_EQ(t.value(*blades[i], direction), angles[i]);
    EXPECT_NEAR(blades[i]->get_width(), 2560, 0.01);
    EXPECT_NEAR(blades[i]->get_height(), 2560, 0.01);
    EXPECT_FALSE(blades[i]->is_visible());
    EXPECT_EQ(blades[i]->exact_x, 40);
    EXPECT_EQ(blades[i]->get_frame(), 38);
  }
  EXPECT_EQ(t.key("transition1"), 1);  // one tick of the page's clock
  t.commit();

  for (auto [clock, out] : {std::pair{12.5, 735.0}, std::pair{25.0, 0.0}, std::pair{27.0, -117.6}}) {
    t.at(clock);
    EXPECT_NEAR(t.value(*blades[1], distance), out, 1e-3) << clock;
    EXPECT_TRUE(blades[1]->is_visible());
    EXPECT_EQ(t.global(global_value::pause_menu_code), pause_page::room_change) << clock;
  }
  t.at(28);
  EXPECT_EQ(t.value(*blades[0], distance), 0);
  EXPECT_EQ(blades[0]->color.a, 255);
  EXPECT_EQ(t.global(global_value::pause_menu_code), pause_page::closed);
  EXPECT_EQ(t.key("transition2"), 1);
  EXPECT_EQ(t.key("transition1"), 1);  // restarted, then one tick
  EXPECT_TRUE(t.scene().has("transitioned"));
  EXPECT_TRUE(t.flag(level_flag::world));
  EXPECT_EQ(t.value(*t.location, alt::LocationObject::room_change_trigger), 0);
  EXPECT_FALSE(t.scene().has("skippo2"));
  EXPECT_EQ(t.key("newpause"), pause_page::room_change);  // the room loading ends this pause

  t.at(40);  // covered: only the clock moves
  EXPECT_EQ(t.created(type_id::Effects).size(), 0u);
  EXPECT_EQ(t.key("transition1"), 41);
}

// A skip's cover keeps "skippo2" for the skip and ends the pause itself.
TEST(TransitionPage, SkipCoverRemovesThePause) {
  Transition t;
  t.scene().set_double_if_absent("skippo", 1);
  t.call(run_transition_page);
  t.commit();
  t.at(28);
  EXPECT_FALSE(t.scene().has("newpause"));
  EXPECT_TRUE(t.scene().has("skippo2"));
  EXPECT_FALSE(t.flag(level_flag::world));
  EXPECT_EQ(t.global(global_value::pause_menu_code), pause_page::closed);
}

// The black screen: the view's size, fading in to opaque at 15 ticks; it ends a skip's wait.
TEST(TransitionPage, BlackScreenFadesIn) {
  Transition t;
  t.scene().set_double_if_absent("transitype", 1);
  t.call(run_transition_page);
  std::vector<Sprite*> screens = t.created(type_id::Effects);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(t.value(*screens[0], alt::Effects::cutscene), effect_mark::transition_black_screen);
  EXPECT_NEAR(screens[0]->get_width(), 1280, 0.01);
  EXPECT_NEAR(screens[0]->get_height(), 720, 0.01);
  EXPECT_FALSE(t.scene().has("skippo2"));
  t.commit();
  t.at(7.5);
  EXPECT_EQ(screens[0]->color.a, 127);
  EXPECT_TRUE(screens[0]->is_visible());
  EXPECT_EQ(t.global(global_value::pause_menu_code), pause_page::room_change);
  t.at(15);
  EXPECT_EQ(screens[0]->color.a, 255);
  EXPECT_EQ(t.global(global_value::pause_menu_code), pause_page::closed);
  EXPECT_TRUE(t.flag(level_flag::world));
  EXPECT_EQ(t.value(*t.location, alt::LocationObject::room_change_trigger), 0);
}

// On the title a cover's end, blades or black screen, leaves the Level's world flag alone.
TEST(TransitionPage, OnTheTitleTheCoversEndGivesNoPlayBack) {
  for (const bool black : {false, true}) {
    Transition t;
    t.f.current_frame_index = kStartFrameIndex;
    if (black) t.scene().set_double_if_absent("transitype", 1);
    t.call(run_transition_page);
    t.commit();
    t.at(black ? 15 : 28);
    EXPECT_EQ(t.global(global_value::pause_menu_code), pause_page::closed) << black;
    EXPECT_FALSE(t.flag(level_flag::world)) << black;
  }
}

// A new cover first destroys what is left of an earlier one.
TEST(TransitionPage, ANewCoverReplacesTheOldPieces) {
  Transition t;
  Sprite* old_blade = t.place(type_id::Effects, 0, 0, 9);
  t.value(*old_blade, alt::Effects::cutscene) = effect_mark::transition_blade_1;
  Sprite* other = t.place(type_id::Effects, 0, 0, 9);
  t.value(*other, alt::Effects::cutscene) = effect_mark::fade_cover;
  t.call(run_transition_page);
  EXPECT_TRUE(old_blade->is_destroyed());
  EXPECT_FALSE(other->is_destroyed());
  EXPECT_EQ(t.created(type_id::Effects).size(), 3u);
}

}  // namespace
