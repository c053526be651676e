#include <gtest/gtest.h>

#include <cmath>

#include "game/cutscenes/cutscene_test_support.h"
#include "game/dialogue/dialogue_test_support.h"
#include "game/hud/hud.h"
#include "game/hud/hud_test_support.h"
#include "game/player/player.h"
#include "runtime/platform/control_bindings.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace cutscene_bars_and_skip_test {

using hud_test::pieces;
using level_test::LevelFixture;

namespace skip = alt::HudPiece::SkipPrompt;

struct Cutscene {
  LevelFixture level{level_test::LevelStart::game};
  Cutscene() {
    hud_test::start(level);
    cutscene() = 1;
  }
  double& cutscene() { return level.value(level.first(type_id::Mother), alt::Mother::cutscene); }
  double& pause_hold() { return level.value(level.first(type_id::ControlState), alt::ControlState::Play::hold_pause); }
  int sounds_of(int sound) { return hud_test::sounds_played(level, sound); }
};

// The bars slide 48 pixels in over 0.3 s while a cutscene holds the protagonist, and out again
// after; at a Level start they are in at once.
TEST(CutsceneBars, SlideInAndOut) {
  Cutscene t;
  std::vector<Sprite*> bars = pieces(t.level, hud_piece_kind::letterbox_bar);
  ASSERT_EQ(bars.size(), 2u);
  t.level.run(9);
  EXPECT_EQ(t.level.value(*bars[0], alt::HudPiece::LetterboxBar::travel), 24);
  t.level.run(10);
  EXPECT_EQ(t.level.value(*bars[0], alt::HudPiece::LetterboxBar::travel), 48);
  const double ay = t.level.first(type_id::ViewAnchor).exact_y;
  t.level.step();
  EXPECT_EQ(bars[0]->exact_y, ay - 64 + 48);
  EXPECT_EQ(bars[1]->exact_y, ay + 784 - 48);
  EXPECT_EQ(bars[1]->get_height(), -64);

  t.level.value(*bars[1], alt::HudPiece::LetterboxBar::held_out) = 1;  // holds both out
  t.level.step();
  EXPECT_EQ(t.level.value(*bars[0], alt::HudPiece::LetterboxBar::travel), 48);
  t.cutscene() = -1;
  t.level.run(20);
  EXPECT_EQ(t.level.value(*bars[0], alt::HudPiece::LetterboxBar::travel), 0);

  t.level.value(*bars[1], alt::HudPiece::LetterboxBar::held_out) = 0;
  t.cutscene() = 1;
  t.level.global(global_value::level_started) = 0;
  t.level.step();
  EXPECT_EQ(t.level.value(*bars[0], alt::HudPiece::LetterboxBar::travel), 48);
}

// The first fresh press shows the prompt (sound 125); a second while it shows asks for the skip
// through the transition page (sound 126); once back from the page the cutscene clock jumps past
// every line and the text boxes close.
TEST(SkipPrompt, TwoPressesSkipTheCutscene) {
  Cutscene t;
  SceneFileWriter script;
  script.at(100000, "end");  // a long scene, running through the Level's passes
  cutscene_test::start(t.level, script);
  Sprite* prompt = hud_test::place_piece(t.level, hud_piece_kind::skip_prompt);
  t.pause_hold() = 25;  // held since before the prompt: no press
  t.level.step();
  EXPECT_EQ(t.level.value(*prompt, skip::shown), 0);

  t.pause_hold() = 1;
  t.level.call([&] { run_hud_group(t.level.f); });
  EXPECT_EQ(t.level.value(*prompt, skip::shown), 1);
  EXPECT_EQ(t.pause_hold(), 10);
  EXPECT_FALSE(t.level.scene().has("skippo"));
  t.level.step();
  EXPECT_EQ(t.sounds_of(125), 1);
  t.level.run(5);
  EXPECT_GT(t.level.value(*prompt, skip::slide_distance), 0);

  t.pause_hold() = 1;
  t.level.call([&] { run_hud_group(t.level.f); });
  EXPECT_EQ(t.pause_hold(), 520);
  EXPECT_EQ(t.level.scene().get_number("newpause"), pause_page::room_change);
  EXPECT_EQ(t.level.scene().get_number("transitype"), 0);
  EXPECT_TRUE(t.level.scene().has("skippo2"));

  // The transition page is done: play is back with the skip confirmed.
  t.level.scene().remove("newpause");
  Sprite* box = t.level.place(type_id::MenuElement, 0, 0, level_layer::hud);
  t.level.value(*box, alt::MenuElement::element_id) = 3;
  t.level.call([&] { run_hud_group(t.level.f); });
  EXPECT_EQ(t.level.scene().get_number("cutscene"), 99999);
  EXPECT_EQ(t.level.scene().get_number("cutscene_skip"), 99998);
  EXPECT_FALSE(t.level.scene().has("skippo"));
  EXPECT_EQ(t.level.value(*prompt, skip::skip_state), 1);
  EXPECT_TRUE(box->is_destroyed());  // the text stop of the same update
  t.level.step();
  t.level.step();
  EXPECT_TRUE(pieces(t.level, hud_piece_kind::skip_prompt).empty());
}

// The confirming press comes while the prompt still slides in: the prompt ends its slide at the
// view's right edge, since its slide stops while the transition page stands.
TEST(SkipPrompt, TheConfirmingPressEndsItsSlideAtTheViewsEdge) {
  Cutscene t;
  SceneFileWriter script;
  script.at(100000, "end");
  cutscene_test::start(t.level, script);
  Sprite* prompt = hud_test::place_piece(t.level, hud_piece_kind::skip_prompt);
  t.pause_hold() = 25;
  t.level.step();
  t.pause_hold() = 1;
  t.level.call([&] { run_hud_group(t.level.f); });
  t.level.run(3);
  const double slid = t.level.value(*prompt, skip::slide_distance);
  ASSERT_GT(slid, 0);
  ASSERT_LT(slid, 140) << "still sliding";
  t.pause_hold() = 1;
  t.level.call([&] { run_hud_group(t.level.f); });
  ASSERT_EQ(t.level.scene().get_number("newpause"), pause_page::room_change);
  EXPECT_EQ(t.level.value(*prompt, skip::slide_distance), 150);
  const FrameObject& anchor = t.level.first(type_id::ViewAnchor);
  EXPECT_EQ(prompt->x, anchor.x + t.level.global(global_value::view_width));
}

// A skip confirmed while the view shakes: the transition page opens and the view drops its shake,
// and the prompt and a scene line's panel stand where the still view puts them on every pass the
// page stands: the prompt 24 pixels above the view's bottom edge, the panel 26 pixels left of its
// line and its top offset above it. The confirm comes on each pass of the shake's swing, the view
// shaken down or up.
TEST(SkipPrompt, ConfirmedWhileTheViewShakesThePageKeepsThePromptAndTheLinesPanelInTheView) {
  for (int swing = 0; swing < 4; ++swing) {
    LevelFixture level{level_test::LevelStart::game};
    dialogue_test::start(level);
    level.value(level.first(type_id::Mother), alt::Mother::cutscene) = 1;
    SceneFileWriter script;
    script.at(100000, "end");
    cutscene_test::start(level, script);
    level.call([&] { show_skip_prompt(level.f); });
    Sprite* line = dialogue_test::open_box(level, dialogue_test::plain);
    level.step();
    level.step(control_bit::button_80);
    level.run(40);  // the prompt slid in, the line typed out on its full panel
    FrameObject& view = level.first(type_id::Scroll);
    level.value(view, alt::Scroll::shake) = 120;
    level.value(view, alt::Scroll::shakevel) = 20;
    level.run(2 + swing);
    level.step(control_bit::button_80);
    ASSERT_TRUE(level.scene().has("skippo")) << swing;
    std::vector<Sprite*> prompts = pieces(level, hud_piece_kind::skip_prompt);
    ASSERT_EQ(prompts.size(), 1u);
    std::vector<FrameObject*> panels = dialogue_test::live(level, type_id::MenuPanel);
    ASSERT_EQ(panels.size(), 1u);
    for (int pass = 0; pass < 12; ++pass) {
      level.step();
      ASSERT_EQ(level.global(global_value::pause_menu_code), pause_page::room_change) << swing << " pass " << pass;
      const FrameObject& anchor = level.first(type_id::ViewAnchor);
      EXPECT_EQ(prompts[0]->exact_y, anchor.exact_y + level.global(global_value::view_height) - 24)
          << swing << " pass " << pass;
      EXPECT_EQ(panels[0]->exact_x, std::round(line->exact_x - 26)) << swing << " pass " << pass;
      EXPECT_EQ(panels[0]->exact_y, std::round(line->exact_y - level.value(*panels[0], alt::MenuPanel::top_offset)))
          << swing << " pass " << pass;
    }
  }
}

// A scene file that may be skipped, skipped by its prompt's two presses, ends as it does when
// played: the run over, the protagonist let go and the HUD back (the cutscene mark off 1), and what
// the scene leaves for good left (the boat crash's placeholder: the party's, the quads' and the
// eye's keys for the room, and the wreck's story flag). The skip lands long before the played end.
TEST(SkipPrompt, ASkippedSceneFileEndsAsAPlayedOneDoes) {
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "played");
    Cutscene t;
    const PlaceholderScene crash = cutscene_test::placeholder_named("mountain_boatfly");
    cutscene_test::start(t.level, placeholder_scene_file(crash), cutscene_test::scene_name(skipped ? "_skipped" : "_played"));
    t.level.run(60);
    ASSERT_EQ(pieces(t.level, hud_piece_kind::skip_prompt).size(), 1u) << "the scene shows its prompt";
    if (skipped) {
      t.level.step(control_bit::button_80);
      t.level.run(30);
      t.level.step(control_bit::button_80);
    }
    t.level.run(skipped ? 120 : 1300);
    EXPECT_FALSE(cutscene_test::running(t.level));
    EXPECT_EQ(t.cutscene(), -1);
    EXPECT_TRUE(pieces(t.level, hud_piece_kind::skip_prompt).empty());
    EXPECT_EQ(t.level.story().get_number("omegaboat"), 1);
    for (const char* key : {"quad", "partytime", "deletion"}) EXPECT_TRUE(t.level.scene().has(key)) << key;
  }
}

// Unconfirmed for 300/60 s the prompt hides again, so a later press shows it again instead of
// skipping; a press in the very update it would hide still skips.
TEST(SkipPrompt, HidesAgainWhenNotConfirmed) {
  for (int wait : {300, 299}) {
    Cutscene t;
    Sprite* prompt = hud_test::place_piece(t.level, hud_piece_kind::skip_prompt);
    t.level.step();
    t.level.step(control_bit::button_80);
    ASSERT_EQ(t.level.value(*prompt, skip::shown), 1);
    t.level.run(wait - 1);
    EXPECT_EQ(t.level.value(*prompt, skip::shown), wait == 299 ? 1 : 0) << wait;
    t.level.step(control_bit::button_80);
    EXPECT_EQ(t.level.scene().has("skippo"), wait == 299) << wait;
    EXPECT_EQ(t.level.value(*prompt, skip::shown), 1) << wait;
  }
}

// The prompt goes when the cutscene ends, and never runs during the boss rush.
TEST(SkipPrompt, GoesWithTheCutscene) {
  Cutscene t;
  Sprite* prompt = hud_test::place_piece(t.level, hud_piece_kind::skip_prompt);
  t.level.story().set_double_if_absent("bossrush", 1);
  t.cutscene() = -1;
  t.level.step();
  EXPECT_FALSE(prompt->is_destroyed());
  t.level.story().remove("bossrush");
  t.level.step();
  EXPECT_TRUE(prompt->is_destroyed());
}

// The text stop closes every text box with its pieces on each update until its age reaches 6.
TEST(TextStop, ClosesTextBoxesForFiveUpdates) {
  Cutscene t;
  Sprite* box = t.level.place(type_id::MenuElement, 0, 0, level_layer::hud);
  t.level.value(*box, alt::MenuElement::element_id) = 4;
  t.level.value(*box, alt::MenuElement::next_text_id) = 77;
  Sprite* glyph = t.level.place(type_id::TextBoxPiece, 0, 0, level_layer::hud);
  t.level.value(*glyph, alt::TextBoxPiece::owner_id) = 4;
  Sprite* other = t.level.place(type_id::TextBoxPiece, 0, 0, level_layer::hud);
  t.level.value(*other, alt::TextBoxPiece::owner_id) = 5;
  Sprite* label = t.level.place(type_id::MenuElement, 0, 0, level_layer::hud);
  t.level.value(*label, alt::MenuElement::element_id) = -34;
  Sprite* cursor = hud_test::place_piece(t.level, hud_piece_kind::choice_cursor);
  t.level.scene().set_double_if_absent("stoptext", 1);
  t.level.step();
  EXPECT_TRUE(box->is_destroyed());
  EXPECT_EQ(t.level.value(*box, alt::MenuElement::next_text_id), 0);
  EXPECT_EQ(t.level.value(*box, alt::MenuElement::advance), -10);
  EXPECT_TRUE(glyph->is_destroyed());
  EXPECT_FALSE(other->is_destroyed());
  EXPECT_FALSE(label->is_destroyed());
  EXPECT_TRUE(cursor->is_destroyed());
  t.level.run(3);
  EXPECT_TRUE(t.level.scene().has("stoptext"));
  t.level.step();
  EXPECT_FALSE(t.level.scene().has("stoptext"));
}

// The play interface hides in every update of a cutscene and shows once when it ends.
TEST(PlayInterface, HiddenDuringCutscenesShownAfter) {
  Cutscene t;
  Sprite* panel = hud_test::place_piece(t.level, 16);
  Sprite* blinker = t.level.place(type_id::Effects, 0, 0);
  t.level.value(*blinker, alt::Effects::type) = effect_kind::blinker_spin;
  t.level.step();
  EXPECT_FALSE(panel->is_visible());
  panel->set_visible(true);  // made during the cutscene
  t.level.step();
  EXPECT_FALSE(panel->is_visible());
  EXPECT_FALSE(blinker->is_visible());
  t.cutscene() = 0;
  t.level.step();
  EXPECT_TRUE(panel->is_visible());
  EXPECT_TRUE(blinker->is_visible());
  EXPECT_EQ(t.cutscene(), -1);
  FrameObject& scroll = t.level.first(type_id::Scroll);
  EXPECT_EQ(t.level.value(scroll, alt::Scroll::gox), scroll.exact_x);
}

// The keys of a finished transition go once no page is open.
TEST(PlayInterface, TransitionKeysClearedWithoutAPage) {
  Cutscene t;
  Sprite* blade = t.level.place(type_id::Effects, 0, 0);
  t.level.value(*blade, alt::Effects::cutscene) = effect_mark::transition_blade_1;
  t.level.value(*blade, alt::Effects::dontdestroy) = 1;
  Hashtable& scene = t.level.scene();
  scene.set_double_if_absent("transition1", 20);
  scene.set_double_if_absent("transitype", 1);
  scene.set_double_if_absent("newpause", pause_page::room_change);
  t.level.call([&] { run_interface_group(t.level.f); });
  EXPECT_TRUE(scene.has("transition1"));
  scene.remove("newpause");
  t.level.call([&] { run_interface_group(t.level.f); });
  EXPECT_FALSE(scene.has("transition1"));
  EXPECT_FALSE(scene.has("transitype"));
  EXPECT_EQ(t.level.value(*blade, alt::Effects::dontdestroy), 0);
  EXPECT_EQ(t.level.value(*blade, alt::Effects::variable4), 1);
}

}  // namespace
