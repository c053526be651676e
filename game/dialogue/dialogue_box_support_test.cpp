#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dialogue/dialogue_test_support.h"
#include "game/kit/testing/level_fixture.h"
#include "game/menus/menus.h"
#include "runtime/platform/control_bindings.h"
#include "runtime/scene/nine_slice.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace dialogue_box_support_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace alt::MenuElement;

// A line whose commands begin with "buttons" shows the bound keys' names (upper-cased) and the
// direction glyphs, each between the dyes 1 and 0.
TEST(DialogueBoxSupport, ButtonCodesShowTheBoundKeys) {
  LevelFixture level(LevelStart::game);
  DialogueFileWriter dia = dialogue_test::fixture_dialogue();
  dia.line(31, "", "Press {button01}{button06}", "buttons");
  dialogue_test::start(level, dia);
  Sprite* box = dialogue_test::open_box(level, 31);
  level.step();
  const std::string& line = level.text(*box, alt::MenuElement::text);
  // "Press ", the key's name between dyes 1 and 0, then the glyph of "$".
  const std::string expected = "49|83|70|84|84|2|{dye01}|" + encode_dialogue_text(string_upper(key_binding_name(5))) +
                               "|{dye00}|{dye01}|5|{dye00}";
  ASSERT_GE(line.size(), expected.size());
  EXPECT_EQ(line.substr(line.size() - expected.size()), expected);
}

// With a pad, a button code becomes the button's symbol in font 7 with the plain dye (a token
// without its closing brace) and then the font that was in use.
TEST(DialogueBoxSupport, PadButtonsBecomeFontSevenGlyphs) {
  LevelFixture level(LevelStart::bare);
  Sprite* box = level.place(type_id::MenuElement, 0, 0);
  level.text(*box, alt::MenuElement::text) = "{font02}|{button02}";
  Value& out = global_cell_value(level.f, global_cell::scratch_list);
  out.set_string("");
  for (int i = 1; i <= 2; ++i) {
    level.global(global_value::scratch_amount) = i;
    level.global(global_value::scratch_x) = 0;
    level.call([&] { parse_text_markup_codes(level.f, *box); });
  }
  EXPECT_EQ(out.as_string(), "{font07}|{dye00|4|{font02}");
  EXPECT_EQ(level.global(global_value::scratch_x), 2);
  // An unknown button code is marked but leaves the text to tokenize as it was.
  FrameObject* anchor = level.place(type_id::ViewAnchor, 0, 0);
  level.text(*anchor, alt::ViewAnchor::dialogue_text) = "before";
  level.text(*box, alt::MenuElement::text) = "{button10}";
  level.global(global_value::scratch_amount) = 1;
  level.global(global_value::scratch_x) = 0;
  level.call([&] { replace_button_glyphs(level.f, *box); });
  EXPECT_EQ(level.global(global_value::scratch_x), 1);
  EXPECT_EQ(level.text(*anchor, alt::ViewAnchor::dialogue_text), "before");
}

// On a pad the button's symbol stands in the line as a glyph of font 7 between plain dyes: the dye
// token without its brace still reads as a code, and takes no glyph of its own.
TEST(DialogueBoxSupport, APadButtonShowsItsSymbolInTheLine) {
  LevelFixture level(LevelStart::game);
  DialogueFileWriter dia = dialogue_test::fixture_dialogue();
  dia.line(31, "", "A{button02}", "buttons");
  dialogue_test::start(level, dia);
  level.global(global_value::pad_is_xbox) = 1;
  Sprite* box = dialogue_test::open_box(level, 31);
  ASSERT_TRUE(dialogue_test::run_until_waiting(level, *box));
  const std::vector<Sprite*> pieces = dialogue_test::glyphs(level, *box);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(pieces[1]->animation_is("7"));
  EXPECT_EQ(pieces[1]->get_frame(), 2 + 2);
}

// The panel behind a box by its style: its own look, a frame of the panel template, hidden, or
// none; the opening sound is asked for unless the box is silent or a question box.
TEST(DialogueBoxSupport, PanelsByStyle) {
  struct Case {
    double style;
    bool panel;
    bool visible;
    double sound;
  };
  const Case cases[] = {{0, true, true, 1}, {0.5, true, true, 1}, {1, true, true, 0}, {2, false, false, 1},
                        {3, false, false, 1}, {7, true, true, 1}, {8, true, false, 1}};
  for (const Case& c : cases) {
    LevelFixture level(LevelStart::bare);
    level.place(type_id::PanelTemplate, 0, 0);
    Sprite* box = level.place(type_id::MenuElement, 0, 0, level_layer::text);
    level.value(*box, element_id) = 3;
    level.value(*box, style) = c.style;
    level.call([&] { create_dialogue_panel(level.f, *box); });
    std::vector<FrameObject*> panels;
    for (FrameObject* o : level.f.new_objects()) {
      if (o->type_id == type_id::MenuPanel) panels.push_back(o);
    }
    ASSERT_EQ(panels.size(), c.panel ? 1u : 0u) << c.style;
    if (c.panel) {
      EXPECT_EQ(level.value(*panels[0], alt::MenuPanel::owner_id), 3);
      EXPECT_EQ(panels[0]->is_visible(), c.visible) << c.style;
      EXPECT_EQ(panels[0]->layer->index, level_layer::text);
    }
    EXPECT_EQ(level.value(level.first(type_id::ControlState), alt::ControlState::sound_request), c.sound) << c.style;
  }
}

// A box with a speaker stands centred 180 pixels above it, or beside it by its placement; without
// one at the reading point; a placed box keeps its margins inside the view (the right and bottom
// bounds win); a speaker who is missing leaves the box where it was.
TEST(DialogueBoxSupport, BoxesStandBesideTheirSpeaker) {
  LevelFixture level(LevelStart::bare);
  FrameObject* anchor = level.place(type_id::ViewAnchor, 1000, 2000);
  Sprite* actor = level.place(type_id::Demo, 1600, 2500);
  level.value(*actor, alt::Demo::id) = 9;
  Sprite* box = level.place(type_id::MenuElement, 0, 0);
  level.value(*box, width) = 100;
  level.value(*box, cursor_y) = 40;
  level.value(*box, speaker) = 9;
  auto track = [&] {
    level.global(global_value::scratch_index) = 0;
    level.call([&] { track_speaker_actor(level.f, *box); });
  };
  track();
  EXPECT_EQ(level.value(*box, offset_x), 600 - 50);
  EXPECT_EQ(level.value(*box, offset_y), 500 - 180 - 40);
  level.value(*box, placement) = 2;
  track();
  EXPECT_EQ(level.value(*box, offset_x), 704);
  EXPECT_EQ(level.value(*box, offset_y), 500 - 50 - 20);
  level.value(*box, placement) = 1;
  track();
  EXPECT_EQ(level.value(*box, offset_y), 572);  // 72 below the speaker
  actor->set_position(1600, 2600);
  track();
  EXPECT_EQ(level.value(*box, offset_y), 720 - 40 - 64);  // held inside the view
  actor->set_position(anchor->exact_x - 200, anchor->exact_y);
  level.value(*box, placement) = 0;
  track();
  EXPECT_EQ(level.value(*box, offset_x), 64);
  EXPECT_EQ(level.value(*box, offset_y), 96);
  level.value(*box, width) = 1200;
  track();
  EXPECT_EQ(level.value(*box, offset_x), 1280 - 1200 - 48);  // too wide: the right bound wins
  level.value(*box, width) = 100;

  level.value(*box, speaker) = 0;
  level.value(*box, placement) = 4;
  level.scene().set_double_if_absent("readingy", 300);
  track();
  EXPECT_EQ(level.value(*box, offset_x), 640 - 50);
  EXPECT_EQ(level.value(*box, offset_y), 360 - 40 - 216);  // centred; "readingy" needs "readingx"
  level.scene().set_double_if_absent("readingx", 400);
  level.value(*box, placement) = 0;
  track();
  EXPECT_EQ(level.value(*box, offset_x), 350);
  EXPECT_EQ(level.value(*box, offset_y), 260);

  level.value(*box, speaker) = 77;
  level.value(*box, offset_x) = -5000;
  track();
  EXPECT_EQ(level.value(*box, offset_x), -5000);
}

// A confirmed answer moves a running cutscene's clock to its block; without a cutscene only the
// answer values are reset.
TEST(DialogueBoxSupport, AnswersMoveTheCutsceneClock) {
  LevelFixture level(LevelStart::bare);
  level.global(global_value::dialogue_choice_result) = 2;
  level.global(global_value::dialogue_choice_cursor) = 2;
  level.global(global_value::last_textbox_id) = 12;
  level.call(handle_cutscene_skip_query);
  EXPECT_EQ(level.global(global_value::dialogue_choice_result), -1);
  EXPECT_EQ(level.global(global_value::dialogue_choice_cursor), 0);
  EXPECT_EQ(level.global(global_value::last_textbox_id), 0);
  level.scene().set_double_if_absent("cutscene", 5);
  level.scene().set_double_if_absent("cutscene_skip", 0);
  level.scene().set_double_if_absent("cutscene_query", 1000);
  level.global(global_value::dialogue_choice_result) = 2;
  level.call(handle_cutscene_skip_query);
  EXPECT_EQ(level.scene().get_number("cutscene"), 1600);
  EXPECT_EQ(level.scene().get_number("cutscene_skip"), 1590);
}

}  // namespace
