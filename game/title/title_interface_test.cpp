/*
 * Checks the title's view bars, fading widgets, text box and sound requests, and button prompts.
 * The tests let a new title run one step so that its objects and globals exist, set the inputs by
 * hand, and call a single group directly. Results are read from the globals and from the objects
 * themselves. Only the last test also goes through a full step, to let a key press take effect.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "game/kit/testing/level_fixture.h"
#include "game/title/title.h"
#include "game/title/title_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"

namespace title_interface_test {

using level_test::LevelFixture;
using level_test::LevelStart;

struct Bars {
  double scale, side, top;
};

// Builds a new title for each call, so a scale left by one case cannot pass for the result of the
// next.
Bars view_bars(double boost, double fit, double width, double height) {
  LevelFixture title(LevelStart::title);
  title.step();
  title.global(global_value::boost_level) = boost;
  // Takes effect only while the settings hold no "option7"; an existing value would win over the
  // argument.
  title.settings().set_double_if_absent("option7", fit);
  title.global(global_value::view_width) = width;
  title.global(global_value::view_height) = height;
  title.call(start_view_bars);
  return {title.global(global_value::view_scale), title.global(global_value::view_side_border),
          title.global(global_value::view_top_border)};
}

TEST(TitleViewBars, ScaleAndBarsByTheViewMode) {
  const Bars full = view_bars(0, 0, 1280, 720);
  EXPECT_EQ(full.scale, 1);
  EXPECT_EQ(full.side, 0);
  EXPECT_EQ(full.top, 0);
  EXPECT_EQ(view_bars(1, 0, 1000, 720).scale, 1);  // whole half steps: truncate(2.56) / 2
  // The expected value is divided in single precision, as the code does it; a double 1.28 would
  // not compare equal.
  EXPECT_EQ(view_bars(1, 1, 1000, 720).scale, static_cast<double>(1280.0f / 1000.0f));
}

// A zero view size has no scale: the bars keep the last one instead of becoming NaN.
TEST(TitleViewBars, AZeroViewKeepsTheLastScale) {
  LevelFixture title(LevelStart::title);
  title.step();
  title.global(global_value::boost_level) = 0;
  title.global(global_value::view_height) = 0;
  title.call(start_view_bars);
  // The 1 comes from the first step. With height 0 the division is refused and the stored scale is
  // not touched.
  EXPECT_EQ(title.global(global_value::view_scale), 1);
}

TEST(TitleWidgets, AFadingWidgetGoesAtZeroWithoutWrappingItsAlpha) {
  LevelFixture title(LevelStart::title);
  title.step();
  Sprite* w = title.place(type_id::TitleWidget, 0, 0, 4);
  title.value(*w, alt::TitleWidget::role) = 1110;
  // At 60 steps a second one pass takes off about 6.7, so 3 falls below zero. The alpha must then
  // stop at 0 and not wrap to a high value.
  title.value(*w, alt::TitleWidget::opacity_or_row) = 3;
  title.call(title_widget_fade_out_events);
  EXPECT_TRUE(w->is_destroyed());
  // The widget is still read after its destroy, so the destroy has to leave the object in place
  // for now.
  EXPECT_EQ(w->color.a, 0);
}

TEST(TitleInterface, ATextBoxRequestNeedsMoreThanOneCharacter) {
  LevelFixture title(LevelStart::title);
  title.step();
  // A reference to the global itself, so it shows whether the group kept or cleared the request.
  std::string& request = title.global_text(global_text::textbox_request);
  request = "x";
  title.call(start_interface_events);
  EXPECT_EQ(request, "x");
  EXPECT_TRUE(title.created(type_id::MenuElement).empty());
  // Backslashes separate the fields: text id 4000, position 10 and 20, then offsets 1 and 2, which
  // are added to give 11 and 22.
  request = "r\\4000\\10\\20\\1\\2";
  title.call(start_interface_events);
  std::vector<Sprite*> made = title.created(type_id::MenuElement);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->x, 11);
  EXPECT_EQ(made[0]->y, 22);
  EXPECT_EQ(made[0]->layer, &title.f.layer(start_layer::hud));
  EXPECT_EQ(title.value(*made[0], alt::MenuElement::text_id), 4000);
  // Clearing the request keeps the next pass from making the same element again.
  EXPECT_TRUE(request.empty());
}

// The menu sounds wait while sound effects are off, and play with the effects volume otherwise.
TEST(TitleInterface, MenuSoundRequestsWaitForSoundEffects) {
  LevelFixture title(LevelStart::title);
  title.step();
  double& request = title.value(title.first(type_id::ControlState), alt::ControlState::sound_request);
  title.scene().set_double("basefx_vol", 0);
  request = 1;
  title.call(start_interface_events);
  // The request stays pending at volume 0 and is not dropped, so the second call can still play
  // it.
  EXPECT_EQ(request, 1);
  title.scene().set_double("basefx_vol", 9);
  title.call(start_interface_events);
  EXPECT_EQ(request, 0);
  // Stops the test here if nothing was played, since back() on an empty list is undefined.
  ASSERT_FALSE(title.sounds().empty());
  EXPECT_EQ(title.sounds().back().sound, sound_id::panel);
}

TEST(TitleButtonPrompts, SidePromptsStandAtTheRightEdgeAndFollowTheDevice) {
  LevelFixture title(LevelStart::title);
  title.step();
  Sprite* extra = title.place(type_id::ButtonPrompt, 0, 0, 4);
  Sprite* confirm = title.place(type_id::ButtonPrompt, 0, 0, 4);
  // Both prompts share a role, so only the "Extra" animation tells them apart.
  for (Sprite* p : {extra, confirm}) title.value(*p, alt::ButtonPrompt::role) = 2;
  extra->set_animation("Extra");
  title.value(*confirm, alt::ButtonPrompt::row) = 0;
  title.value(*confirm, alt::ButtonPrompt::index) = 2;
  title.global(global_value::pad_is_xbox) = 0;
  title.call(side_button_prompts);
  const FrameObject& anchor = title.first(type_id::ViewAnchor);
  // At the right edge, the device prompts a step right of the "Extra" ones.
  EXPECT_EQ(extra->exact_x, anchor.exact_x + 1200);
  EXPECT_EQ(confirm->exact_x, anchor.exact_x + 1200 + 34);
  EXPECT_EQ(confirm->exact_y, anchor.exact_y + 600);
  EXPECT_TRUE(confirm->animation_is("kb"));  // no pad: the keyboard whatever the device
  EXPECT_EQ(confirm->get_frame(), 5);
  EXPECT_TRUE(extra->animation_is("Extra"));
  // These three values together select the "ps" set; the "Extra" prompt must ignore them.
  title.global(global_value::pad_is_xbox) = 1;
  title.global(global_value::input_device_kind) = 1;
  title.global(global_value::controls_mode) = -1;
  title.call(side_button_prompts);
  EXPECT_TRUE(confirm->animation_is("ps"));
  EXPECT_EQ(confirm->get_frame(), 6);  // confirm and cancel swapped
  EXPECT_TRUE(extra->animation_is("Extra"));
}

TEST(TitleButtonPrompts, TheDemoFollowsThePromptKindAndJFlipsIt) {
  LevelFixture title(LevelStart::title);
  title.step();
  Sprite* p = title.place(type_id::ButtonPrompt, 0, 0, 4);
  // Starts from a set that neither case expects, so both checks need a real change.
  p->set_animation("kb");
  title.global(global_value::pad_prompt_kind) = 1;
  title.global(global_value::pad_is_switch) = 1;
  title.call(start_pad_glyphs);
  EXPECT_TRUE(p->animation_is("switch"));
  // pad_is_switch is still 1, which shows that it counts only while the prompt kind is 1.
  title.global(global_value::pad_prompt_kind) = 0;
  title.call(start_pad_glyphs);
  EXPECT_TRUE(p->animation_is("xb"));
  title.tap_key('j');
  // The key is handled in the full step, not in start_pad_glyphs, and turns the 0 set above into
  // 1.
  title.step();
  EXPECT_EQ(title.global(global_value::pad_prompt_kind), 1);
}

}  // namespace
