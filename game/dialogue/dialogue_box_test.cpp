#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/cutscenes/cutscene_test_support.h"
#include "game/dialogue/dialogue.h"
#include "game/dialogue/dialogue_test_support.h"
#include "game/hud/hud.h"
#include "runtime/platform/control_bindings.h"
#include "game/objects/start_layers.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/nine_slice.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace dialogue_box_test {

using level_test::LevelFixture;
using level_test::LevelStart;
using namespace dialogue_test;
using namespace alt::MenuElement;

constexpr int kGlyphWidth = 14;  // the placeholder font 0

// A box's first update composes the speaker header and the line, lays it out as glyph pieces and
// makes its panel and advance prompt; the header is hidden, the text is in font 0.
TEST(DialogueBox, FirstUpdateComposesAndLaysOutTheLine) {
  LevelFixture level(LevelStart::game);
  start(level);
  Sprite* box = open_box(level, plain);
  const double ids_before = level.global(global_value::next_object_id);
  level.step();

  const char* header = "{font02}|{dye07}|{name,3,}|2|2|35|80|{new}|{dye00}|{font00}|";
  EXPECT_EQ(level.text(*box, alt::MenuElement::text), std::string(header) + "41|74|2|90|80|86");
  EXPECT_EQ(level.value(*box, header_length), std::strlen(header));
  EXPECT_EQ(level.value(*box, token_count), 16);
  EXPECT_EQ(level.value(*box, phase), dialogue_box::panel_made);
  EXPECT_EQ(level.value(*box, element_id), ids_before + 1);
  EXPECT_EQ(level.value(*box, box_marker), dialogue_box::kStepped);
  EXPECT_EQ(level.value(*box, tokens_left), dialogue_box::kTokensDone);
  EXPECT_EQ(level.value(*box, width), 6 * kGlyphWidth);
  EXPECT_EQ(level.value(*box, cursor_y), 20 + 6);  // the last line of font 0
  EXPECT_EQ(level.value(*box, glyph_count), 6);
  EXPECT_EQ(box->layer->index, level_layer::text);
  // Placed at the view's reading point: centred, its text ending at the middle.
  EXPECT_EQ(level.value(*box, offset_x), 640 - 3 * kGlyphWidth);
  EXPECT_EQ(level.value(*box, offset_y), 360 - 26);

  const std::vector<Sprite*> pieces = glyphs(level, *box);
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(level.value(*box, glyph_counter), 6);
  const int frames[] = {41, 74, 2, 90, 80, 86};
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_TRUE(pieces[i]->animation_is("0"));
    EXPECT_EQ(pieces[i]->get_frame(), frames[i]);
    EXPECT_EQ(level.value(*pieces[i], alt::TextBoxPiece::offset_x), static_cast<double>(i) * kGlyphWidth);
    EXPECT_EQ(level.value(*pieces[i], alt::TextBoxPiece::offset_y), 0);
    EXPECT_EQ(level.value(*pieces[i], alt::TextBoxPiece::reveal_delay), static_cast<double>(i + 1));  // 1/50 s apart
    EXPECT_EQ(level.value(*pieces[i], alt::TextBoxPiece::pace), 1);
    EXPECT_EQ(level.value(*pieces[i], alt::TextBoxPiece::line_index), 1);
    EXPECT_FALSE(pieces[i]->is_visible());
  }
  // The next update: the space is done with at once and counts as revealed.
  level.step();
  EXPECT_EQ(glyphs(level, *box).size(), 5u);
  EXPECT_EQ(level.value(*box, glyph_counter), 5);
  ASSERT_EQ(live(level, type_id::MenuPanel).size(), 1u);
  EXPECT_EQ(level.value(*live(level, type_id::MenuPanel)[0], alt::MenuPanel::owner_id), level.value(*box, element_id));
  ASSERT_EQ(pieces_of_kind(level, hud_piece_kind::panel_arrow).size(), 1u);
  EXPECT_FALSE(pieces_of_kind(level, hud_piece_kind::panel_arrow)[0]->is_visible());
}

// The glyphs appear one by one; once all are out and the minimum time has passed the box waits,
// shows its prompt, and a confirm press closes it with its pieces and asks for the close sound.
TEST(DialogueBox, RevealsWaitsAndClosesOnConfirm) {
  LevelFixture level(LevelStart::game);
  start(level);
  Sprite* box = open_box(level, plain);
  level.run(3);
  EXPECT_TRUE(glyphs(level, *box)[0]->is_visible());
  EXPECT_FALSE(glyphs(level, *box)[1]->is_visible());
  ASSERT_TRUE(run_until_waiting(level, *box));
  for (Sprite* g : glyphs(level, *box)) EXPECT_TRUE(g->is_visible());
  level.step();
  FrameObject* prompt = pieces_of_kind(level, hud_piece_kind::panel_arrow)[0];
  EXPECT_TRUE(prompt->is_visible());

  level.step(control_bit::confirm);
  EXPECT_TRUE(box->is_destroyed());
  EXPECT_TRUE(glyphs(level, *box).empty());
  EXPECT_TRUE(prompt->is_destroyed());
  EXPECT_EQ(level.value(*live(level, type_id::MenuPanel)[0], alt::MenuPanel::closing), 1);
  EXPECT_EQ(level.value(level.first(type_id::ControlState), alt::ControlState::hold_button_20), 20);
}

// A confirm press while the glyphs still appear hurries them out, in batches that stop at a pause
// the text asks for; it does not close the box.
TEST(DialogueBox, ConfirmWhileRevealingHurries) {
  LevelFixture level(LevelStart::game);
  DialogueFileWriter dia = fixture_dialogue();
  dia.line(30, "", "abc{pace9.00}de");
  start(level, dia);
  Sprite* box = open_box(level, 30);
  level.step();
  level.step(control_bit::confirm);
  const std::vector<Sprite*> pieces = glyphs(level, *box);
  ASSERT_EQ(pieces.size(), 5u);
  // a, b and c come at once; d waits 18 units more (a pace of 9 is doubled), which ends the batch.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pieces[static_cast<size_t>(i)]->is_visible()) << i;
  EXPECT_FALSE(pieces[3]->is_visible());
  EXPECT_NEAR(level.value(*pieces[3], alt::TextBoxPiece::reveal_delay), 21 - 3 - 50.0 / 60, 1e-9);
  EXPECT_EQ(level.value(*box, hurry), 0);
  EXPECT_FALSE(box->is_destroyed());
}

// A kill code closes its box half a second after the layout whatever the player does; a life code
// one second after the reveal.
TEST(DialogueBox, TimedBoxesCloseByThemselves) {
  LevelFixture level(LevelStart::game);
  start(level);
  Sprite* killed_box = open_box(level, killed);
  const double killed_id = killed_box->get_identity_value();
  level.step();
  EXPECT_EQ(level.value(*killed_box, lock), dialogue_box::kLocked);
  EXPECT_EQ(level.value(*killed_box, kill_timer), 40 - 1);
  // A box opened beside another waits one update for its menu slot to count down.
  Sprite* timed_box = open_box(level, timed, 300, 400);
  const double timed_id = timed_box->get_identity_value();
  level.run(2);
  EXPECT_EQ(level.value(*timed_box, life), 15);
  level.run(26);
  EXPECT_TRUE(alive(level, type_id::MenuElement, killed_id));
  const size_t sounds = level.sounds().size();
  level.step();
  EXPECT_TRUE(killed_box->is_destroyed());
  ASSERT_GT(level.sounds().size(), sounds);
  EXPECT_EQ(level.sounds().back().sound, sound_id::text_box);  // the close sound, which the interface plays at once
  EXPECT_TRUE(alive(level, type_id::MenuElement, timed_id));
  level.run(70);
  EXPECT_FALSE(alive(level, type_id::MenuElement, timed_id));
}

// A box that closes in the update that lays it out (a kill code of 0) closes its panel too,
// though the panel made in that update has not joined its list yet; nothing of the box stays.
TEST(DialogueBox, ABoxClosedInItsFirstUpdateLeavesNothingBehind) {
  LevelFixture level(LevelStart::game);
  start(level);
  Sprite* box = open_box(level, killed_at_once);
  level.step();
  EXPECT_TRUE(box->is_destroyed());
  level.run(30);  // the panel closes itself as it would in any later update
  EXPECT_TRUE(live(level, type_id::MenuPanel).empty());
  EXPECT_TRUE(live(level, type_id::TextBoxPiece).empty());
  EXPECT_TRUE(pieces_of_kind(level, hud_piece_kind::panel_arrow).empty());
}

// Closing a box with a "{next" code opens the follow-up at the box's place moved by the code's
// offsets, with the same speaker; the closing box's panel goes at once and no close sound plays.
TEST(DialogueBox, AdvancingAChainOpensTheFollowUp) {
  LevelFixture level(LevelStart::game);
  start(level);
  Sprite* box = open_box(level, chained);
  level.step();
  EXPECT_EQ(level.value(*box, next_text_id), follow_up);
  ASSERT_TRUE(run_until_waiting(level, *box));
  const double x = level.value(*box, offset_x), y = level.value(*box, offset_y);
  level.step(control_bit::confirm);
  EXPECT_TRUE(box->is_destroyed());
  std::vector<FrameObject*> boxes = live(level, type_id::MenuElement);
  ASSERT_EQ(boxes.size(), 1u);
  FrameObject& next = *boxes[0];
  EXPECT_EQ(level.value(next, text_id), follow_up);
  const FrameObject& anchor = level.first(type_id::ViewAnchor);
  EXPECT_EQ(next.exact_x, std::trunc(x + 10 + anchor.exact_x));
  EXPECT_EQ(next.exact_y, std::trunc(y + 20 + anchor.exact_y));
  EXPECT_TRUE(live(level, type_id::MenuPanel).empty());
  EXPECT_EQ(level.value(level.first(type_id::ControlState), alt::ControlState::sound_request), 0);
  EXPECT_EQ(level.value(level.first(type_id::ViewAnchor), alt::ViewAnchor::hold_latch), 1);
  level.step();
  EXPECT_EQ(level.text(next, alt::MenuElement::text).substr(level.text(next, alt::MenuElement::text).size() - 8), "53|88|80");
}

// A line's commands name its speaker, set an actor's alterable by name and silence the box; the
// box then stands above its speaker, inside the view's margins.
TEST(DialogueBox, LineCommandsRunAtTheFirstUpdate) {
  LevelFixture level(LevelStart::game);
  start(level);
  Sprite* actor = level.place(type_id::Demo, 900, 500);
  level.value(*actor, alt::Demo::id) = 4;
  Sprite* box = open_box(level, commands);
  level.step();
  EXPECT_EQ(level.value(*box, speaker), 4);
  EXPECT_EQ(level.value(*box, nosound), 1);
  EXPECT_EQ(level.value(*actor, alt::Demo::movex), 300);
  int markers = 0;
  for (FrameObject* e : live(level, type_id::Effects)) {
    if (level.value(*e, alt::Effects::type) == effect_kind::speech_bubble_pointer) {
      ++markers;
      EXPECT_EQ(level.value(*e, alt::Effects::SpeakerMarker::box_id), level.value(*box, element_id));
      EXPECT_EQ(level.value(*e, alt::Effects::SpeakerMarker::speaker), 4);
    }
  }
  EXPECT_EQ(markers, 1);
  const FrameObject& anchor = level.first(type_id::ViewAnchor);
  EXPECT_EQ(level.value(*box, offset_x), actor->exact_x - level.value(*box, width) / 2 - anchor.exact_x);
  EXPECT_EQ(level.value(*box, offset_y), std::max(96.0, actor->exact_y - 180 - 26 - anchor.exact_y));
}

// A box that asks a question opens the question box once its text is out; the cursor moves on the
// first update of each vertical press and wraps; confirming (after the lockout) records the answer
// and removes both boxes with the cursor.
TEST(DialogueBox, QuestionsRecordTheAnswer) {
  LevelFixture level(LevelStart::game);
  start(level);
  Sprite* box = open_box(level, asks);
  level.step();
  EXPECT_EQ(level.value(*box, question), choices);
  EXPECT_EQ(level.value(*box, lock), dialogue_box::kAskedQuestion);
  FrameObject* question_box = run_until_question(level);
  ASSERT_NE(question_box, nullptr);
  EXPECT_EQ(level.value(*box, question), dialogue_box::kQuestionOpened);
  EXPECT_EQ(level.value(*question_box, line_index), 3);
  EXPECT_EQ(level.global(global_value::dialogue_choice_max), 1);
  // Held at -108 every update, then climbing by one like every counter below -100.
  EXPECT_EQ(level.value(*question_box, glyph_counter), dialogue_box::kQuestionHold + 1);
  ASSERT_EQ(pieces_of_kind(level, hud_piece_kind::choice_cursor).size(), 1u);
  FrameObject& cursor = *pieces_of_kind(level, hud_piece_kind::choice_cursor)[0];
  EXPECT_EQ(level.value(cursor, alt::HudPiece::ChoiceCursor::owner), level.value(*question_box, element_id));

  level.step(control_bit::down);
  EXPECT_EQ(level.global(global_value::dialogue_choice_cursor), 1);
  level.step(control_bit::down);  // held: no second move
  level.step();
  level.step(control_bit::down);
  EXPECT_EQ(level.global(global_value::dialogue_choice_cursor), 0);  // wrapped
  level.step(control_bit::up);
  EXPECT_EQ(level.global(global_value::dialogue_choice_cursor), 1);
  // The answer lines are tinted, the one under the cursor in blue.
  level.step();
  for (Sprite* g : glyphs(level, *question_box)) {
    const double line = level.value(*g, alt::TextBoxPiece::line_index);
    if (line == 3) { EXPECT_EQ(g->color.b, 254); }
    if (line == 2) { EXPECT_EQ(g->color.b, 160); }
  }

  level.run(30);
  level.step(control_bit::confirm);
  EXPECT_EQ(level.global(global_value::dialogue_choice_result), 1);
  EXPECT_TRUE(box->is_destroyed());
  EXPECT_TRUE(question_box->is_destroyed());
  EXPECT_TRUE(cursor.is_destroyed());
  level.step();
  EXPECT_EQ(level.global(global_value::dialogue_choice_result), -1);  // taken by the interface
}

// One confirm press advances the waiting box and hurries the reveal of another in the same
// update; while a pause menu is open it neither advances a box nor answers a question.
TEST(DialogueBox, APressAdvancesAndHurriesButNotDuringAPause) {
  LevelFixture level(LevelStart::game);
  DialogueFileWriter dia = fixture_dialogue();
  dia.line(30, "", "A line long enough to take a while");
  start(level, dia);
  Sprite* waiting_box = open_box(level, plain);
  ASSERT_TRUE(run_until_waiting(level, *waiting_box));
  Sprite* revealing = open_box(level, 30, 300, 500);
  level.run(3);
  ASSERT_GT(level.value(*revealing, glyph_counter), 2) << "still revealing";
  level.step(control_bit::confirm);
  EXPECT_TRUE(waiting_box->is_destroyed());
  EXPECT_EQ(level.value(*revealing, hurry), 1);

  ASSERT_TRUE(run_until_waiting(level, *revealing));
  level.global(global_value::pause_menu_code) = pause_page::result_notice;
  level.step(control_bit::confirm);
  EXPECT_FALSE(revealing->is_destroyed());
  EXPECT_EQ(level.value(*revealing, advance), 0);
  level.global(global_value::pause_menu_code) = pause_page::none;
  level.step();
  level.step(control_bit::confirm);
  EXPECT_TRUE(revealing->is_destroyed());

  Sprite* asks_box = open_box(level, asks);
  FrameObject* question_box = run_until_question(level);
  ASSERT_NE(question_box, nullptr);
  level.run(30);
  level.global(global_value::pause_menu_code) = pause_page::result_notice;
  level.step(control_bit::confirm);
  EXPECT_FALSE(question_box->is_destroyed()) << "a press meant for the page answers nothing behind it";
  EXPECT_FALSE(asks_box->is_destroyed());
}

// A cutscene's question: the clock holds while the boxes wait, and the answer moves it to that
// answer's block (200 ticks per answer after the question's time), skipping the other blocks.
TEST(DialogueBox, ACutsceneBranchesOnTheAnswer) {
  LevelFixture level(LevelStart::game);
  start(level);
  SceneFileWriter s;
  s.at(0, "set_time", {1});
  s.at(10, "question");
  s.at(10, "make_text", {"HUD", 300, 200, asks, 0});
  s.at(210, "temp", {"answer", "=", 0});
  s.at(410, "temp", {"answer", "=", 1});
  s.at(420, "end");
  cutscene_test::start(level, s);
  FrameObject* question_box = run_until_question(level);
  ASSERT_NE(question_box, nullptr);
  const double held = level.scene().get_number("cutscene");
  level.run(40);
  EXPECT_EQ(level.scene().get_number("cutscene"), held);
  level.step(control_bit::down);
  level.step(control_bit::confirm);
  level.run(30);
  EXPECT_EQ(level.scene().get_number("answer"), 1);
  EXPECT_FALSE(level.scene().has("cutscene"));
}

// The title frame's copy: a box with an id leaves the title's "HUD" layer for "Stars", and the
// layout runs only behind the title's own dialogue byte, which also gets the glyph byte set.
TEST(DialogueBox, TheTitleCopyUsesItsOwnLayersAndBytes) {
  LevelFixture level(LevelStart::bare);
  Array* table = level.place(type_id::DialogueTable, 0, 0, level_layer::non_layout);
  table->resize(10, 3, 1);
  table->set_string2(10, 2, "41|74");
  level.place(type_id::ViewAnchor, 0, 0);
  StartDialogueFlags& flags = level.f.state<StartDialogueFlags>();
  Sprite* held = open_box(level, 10);
  held->set_layer(start_layer::hud);
  level.call(dialogue_box_group_start);
  EXPECT_EQ(held->layer->index, start_layer::stars);
  EXPECT_EQ(level.value(*held, phase), dialogue_box::laying_out);  // the title's byte is clear
  EXPECT_EQ(flags.glyph_group_on, 1);
  flags.dialogue_box_group_on = 1;
  level.value(*held, box_marker) = dialogue_box::kStepNow;
  level.call(dialogue_box_group_start);
  EXPECT_EQ(level.value(*held, phase), dialogue_box::panel_made);
  EXPECT_EQ(level.value(*held, glyph_count), 2);
}

// A character says one line at a time: a line of a speaker whose earlier line is still on screen
// waits, unbuilt and untouched by presses, and comes once that line has closed; a line of another
// speaker, and one without a speaker, come at once.
TEST(DialogueBox, ASpeakersNextLineWaitsForTheLineOnScreen) {
  LevelFixture level(LevelStart::game);
  DialogueFileWriter dia = fixture_dialogue();
  dia.line(30, "", "First", "whotalk\\4");
  dia.line(31, "", "Second", "whotalk\\4");
  dia.line(32, "", "Other", "whotalk\\5");
  start(level, dia);
  Sprite* first = open_box(level, 30, 300, 200);
  Sprite* second = open_box(level, 31, 300, 400);
  Sprite* other = open_box(level, 32, 600, 200);
  Sprite* plain_box = open_box(level, plain, 600, 400);
  ASSERT_TRUE(run_until_waiting(level, *first));
  EXPECT_EQ(level.value(*second, phase), static_cast<double>(dialogue_box::fresh));
  EXPECT_TRUE(glyphs(level, *second).empty());
  EXPECT_EQ(level.value(*second, speaker), 4) << "it counts as its speaker's line while it waits";
  EXPECT_FALSE(dialogue_box::revealed(*second));
  for (Sprite* box : {other, plain_box}) EXPECT_EQ(level.value(*box, phase), static_cast<double>(dialogue_box::panel_made));
  // The press closes the line on screen, not the one that waits (nor does it hurry that one).
  level.step();
  level.step(control_bit::confirm);
  EXPECT_TRUE(first->is_destroyed());
  EXPECT_FALSE(second->is_destroyed());
  level.run(2);
  EXPECT_EQ(level.value(*second, phase), static_cast<double>(dialogue_box::panel_made));
  EXPECT_EQ(level.value(*second, offset_y), 400 - level.first(type_id::ViewAnchor).exact_y) << "where it was made";
  ASSERT_TRUE(run_until_waiting(level, *second));
  for (Sprite* g : glyphs(level, *second)) EXPECT_TRUE(g->is_visible());
}

// A question of the speaker who asks it opens below his line like any other: the line that asks
// waits for the answer, so the choices are his one line on screen, and the answer is the one the
// player picks once they are shown.
TEST(DialogueBox, AQuestionOfTheSpeakerWhoAsksOpens) {
  LevelFixture level(LevelStart::game);
  DialogueFileWriter dia = fixture_dialogue();
  dia.line(40, "", "Well?{ask\\41\\}", "whotalk\\4");
  dia.line(41, "", "Pick\nYes\nNo", "whotalk\\4");
  start(level, dia);
  Sprite* box = open_box(level, 40);
  FrameObject* question_box = run_until_question(level, 30);
  ASSERT_NE(question_box, nullptr);
  EXPECT_EQ(level.value(*question_box, speaker), 4);
  EXPECT_EQ(level.global(global_value::dialogue_choice_max), 1);
  level.run(30);
  level.step(control_bit::down);
  level.step(control_bit::confirm);
  EXPECT_EQ(level.global(global_value::dialogue_choice_result), 1);
  EXPECT_TRUE(box->is_destroyed());
  EXPECT_TRUE(question_box->is_destroyed());
}

// Two speakers who stand close have their lines on screen at once, each readable: the line
// opened first keeps its place beside its speaker (held at the view's left margin), the other
// stands above it, or below it where the view's top leaves no room, their panels apart and each
// line's letters inside its own panel.
TEST(DialogueBox, LinesOfSpeakersWhoStandCloseStandApart) {
  struct Case {
    double feet;   // the speakers' height in the view
    bool above;    // where the later line stands
  };
  for (const Case c : {Case{600, true}, Case{330, false}}) {
    LevelFixture level(LevelStart::game);
    DialogueFileWriter dia = fixture_dialogue();
    dia.line(40, "", "Mine first", "whotalk\\4");
    dia.line(41, "", "Yours", "whotalk\\5");
    start(level, dia);
    const FrameObject& anchor = level.first(type_id::ViewAnchor);
    for (const double id : {4, 5}) {
      Sprite* actor = level.place(type_id::Demo, anchor.exact_x + 40 * id - 60, anchor.exact_y + c.feet);
      level.value(*actor, alt::Demo::id) = id;
    }
    Sprite* first = open_box(level, 40);
    level.step();
    Sprite* later = open_box(level, 41);
    ASSERT_TRUE(run_until_waiting(level, *first));
    ASSERT_TRUE(run_until_waiting(level, *later));
    level.run(2);
    EXPECT_EQ(level.value(*first, offset_x), 64) << c.feet;
    EXPECT_EQ(level.value(*first, offset_y), c.feet - 180 - level.value(*first, cursor_y)) << c.feet;
    auto panel_of = [&](FrameObject& box) -> FrameObject* {
      for (FrameObject* p : live(level, type_id::MenuPanel)) {
        if (level.value(*p, alt::MenuPanel::owner_id) == level.value(box, element_id)) return p;
      }
      return nullptr;
    };
    FrameObject* first_panel = panel_of(*first);
    FrameObject* later_panel = panel_of(*later);
    ASSERT_NE(first_panel, nullptr);
    ASSERT_NE(later_panel, nullptr);
    auto edge = [](const FrameObject& o, BoxEdge e) { return o.get_box_edge(e); };
    if (c.above) {
      EXPECT_LT(edge(*later_panel, BoxEdge::bottom), edge(*first_panel, BoxEdge::top)) << c.feet;
    } else {
      EXPECT_GT(edge(*later_panel, BoxEdge::top), edge(*first_panel, BoxEdge::bottom)) << c.feet;
    }
    for (const auto& [box, panel] : {std::pair{first, first_panel}, std::pair{later, later_panel}}) {
      for (Sprite* g : glyphs(level, *box)) {
        EXPECT_GE(edge(*g, BoxEdge::left), edge(*panel, BoxEdge::left)) << c.feet;
        EXPECT_LE(edge(*g, BoxEdge::right), edge(*panel, BoxEdge::right)) << c.feet;
        EXPECT_GE(edge(*g, BoxEdge::top), edge(*panel, BoxEdge::top)) << c.feet;
        EXPECT_LE(edge(*g, BoxEdge::bottom), edge(*panel, BoxEdge::bottom)) << c.feet;
      }
    }
  }
}

}  // namespace
