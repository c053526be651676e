#include <gtest/gtest.h>

#include "game/hud/hud.h"
#include "game/hud/hud_test_support.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/platform/game_manager.h"
#include "runtime/scene/nine_slice.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace interface_group_test {

using level_test::LevelFixture;

struct Interface {
  LevelFixture level{level_test::LevelStart::game};
  Interface() { hud_test::start(level); }
  double& sound_request() { return level.value(level.first(type_id::ControlState), alt::ControlState::sound_request); }
  int sounds_on(int sound, int channel) { return hud_test::sounds_played(level, sound, channel); }
};

// The interface plays the sounds other groups ask for: 118 for a panel, 47 for a text box, on
// channel 51. A request made while effects are silent waits for them; a pause drops it.
TEST(InterfaceGroup, PlaysRequestedSounds) {
  Interface t;
  Hashtable& settings = t.level.settings();  // the effects volume step, copied into "basefx_vol"
  settings.set_double("setting3", 5);
  t.sound_request() = 1;
  t.level.step();
  EXPECT_EQ(t.sounds_on(118, 51), 1);
  EXPECT_EQ(t.sound_request(), 0);

  settings.set_double("setting3", 0);
  t.level.scene().set_double("basefx_vol", 0);
  t.sound_request() = 2;
  t.level.run(3);
  EXPECT_EQ(t.sounds_on(47, 51), 0);
  EXPECT_EQ(t.sound_request(), 2);
  settings.set_double("setting3", 5);
  t.level.scene().set_double("basefx_vol", 5);
  t.level.step();
  EXPECT_EQ(t.sounds_on(47, 51), 1);

  t.sound_request() = 1;
  t.level.global(global_value::pause_menu_code) = pause_page::result_notice;
  t.level.call([&] { run_interface_group(t.level.f); });
  EXPECT_EQ(t.sound_request(), 0);
}

// A text box request longer than one character makes a text element at fields 3 + 5, 4 + 6 with
// the text id of field 2, even with fields that are not numbers; one character is left alone.
TEST(InterfaceGroup, TextBoxRequestMakesAnElement) {
  Interface t;
  std::string& request = t.level.global_text(global_text::textbox_request);
  request = "x\\3001\\100\\200\\5\\6";
  t.level.call([&] { run_interface_group(t.level.f); });
  EXPECT_TRUE(request.empty());
  t.level.commit();  // before the dialogue box places it in the view
  std::vector<FrameObject*> elements = t.level.all(type_id::MenuElement);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]->exact_x, 105);
  EXPECT_EQ(elements[0]->exact_y, 206);
  EXPECT_EQ(t.level.value(*elements[0], alt::MenuElement::text_id), 3001);

  request = "0";
  t.level.step();
  EXPECT_EQ(request, "0");
  request = "a\\b";
  t.level.step();
  EXPECT_TRUE(request.empty());
}

// Per-pass housekeeping: the view anchor's hold latch counts down by one per update at any frame
// rate; the Level's message stays about 8.3 s; closing panels shrink and go below a pixel.
TEST(InterfaceGroup, HousekeepingPerPass) {
  Interface t;
  FrameObject& anchor = t.level.first(type_id::ViewAnchor);
  t.level.value(anchor, alt::ViewAnchor::hold_latch) = 3;
  t.level.step();
  EXPECT_EQ(t.level.value(anchor, alt::ViewAnchor::hold_latch), 2);

  TextHolder& message = *t.level.f.first_data<TextHolder>(type_id::LevelText);
  message.text = "Back to the village";
  t.level.run(499);
  EXPECT_FALSE(message.text.empty());
  t.level.step();
  EXPECT_TRUE(message.text.empty());
  EXPECT_EQ(message.exact_y, anchor.exact_y + 16);

  NineSlice* panel = t.level.place<NineSlice>(type_id::MenuPanel, 0, 0, level_layer::hud);
  panel->set_width(200);
  panel->set_height(100);
  t.level.value(*panel, alt::MenuPanel::closing) = 1;
  t.level.step();
  EXPECT_EQ(panel->width, trunc_i32(200 - (10 * 200.0 / 60 + 150.0 / 60)));
  t.level.run(30);
  EXPECT_TRUE(t.level.all(type_id::MenuPanel).empty());
}

// A closing menu (pause code -1) gives play back in the same update.
TEST(InterfaceGroup, ClosingMenuGivesPlayBack) {
  Interface t;
  t.level.global(global_value::pause_menu_code) = pause_page::closed;
  t.level.set_flag(level_flag::world, false);
  t.level.call([&] { run_interface_group(t.level.f); });
  EXPECT_EQ(t.level.global(global_value::pause_menu_code), pause_page::none);
  EXPECT_TRUE(t.level.flag(level_flag::world));
}

// The pause control opens the pause menu, and a later fresh press closes it again.
TEST(InterfaceGroup, PauseControlOpensAndClosesTheMenu) {
  Interface t;
  t.level.value(t.level.first(type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
  t.level.run(25);  // past the pause lock of a Level start
  t.level.step(control_bit::button_80);
  t.level.step();
  EXPECT_EQ(t.level.global(global_value::pause_menu_code), pause_page::opened(pause_page::main));  // the main page built
  t.level.run(40);  // "waitingpause" runs out
  t.level.step(control_bit::button_80);
  t.level.run(25);  // the page ends and the backdrop fades
  EXPECT_EQ(t.level.global(global_value::pause_menu_code), pause_page::none);
  EXPECT_TRUE(t.level.flag(level_flag::world));
}

}  // namespace
