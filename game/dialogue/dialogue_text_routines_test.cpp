/*
 * Checks the dialogue text routines on hand-placed objects in a bare level: each test sets the
 * alterable values a routine reads, runs it and compares what it wrote. Where a routine picks its
 * targets by selection or owner id, a second object that must stay untouched stands beside the
 * first. Routines that search the level's objects run through level.call, while the line advances
 * and string_upper need only their argument and are called directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/dialogue/dialogue.h"
#include "game/dialogue/dialogue_box.h"
#include "game/kit/testing/level_fixture.h"
#include "game/menus/menus.h"
#include "runtime/scene/nine_slice.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace dialogue_text_routines_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// An actor command on the selected actors: the text forms set the named string or number of
// the actors the caller selected, and no other; "FrameTrigger" marks them even without a frame.
TEST(DialogueTextRoutines, ActorCommandsActOnTheSelectedActors) {
  // Holds an expected value for every alterable the commands can write, so a command that also
  // touches a wrong one fails.
  struct Case {
    const char* command;
    const char* animation;
    const char* animwas;
    double movex, movey, trigger_id, trigger_done;
  };
  // Fields are split at backslashes and count from 1: the name is field 2 and the argument field
  // 3. FrameTrigger takes its frame from field 4, so the x in field 3 has no effect.
  const Case cases[] = {
      {"4\\Animation\\Wave", "Wave", "Default", 50, 60, 70, 80},
      {"4\\AnimWas\\Old", "Default", "Old", 50, 60, 70, 80},
      {"4\\MoveX\\abc", "Default", "Default", 0, 60, 70, 80},   // not a number: 0
      {"4\\MoveY\\120", "Default", "Default", 50, 120, 70, 80},
      {"4\\FrameTrigger\\x", "Default", "Default", 50, 60, 0, -1},  // no frame field: frame 0, still marked
      {"4\\FrameTrigger\\x\\7", "Default", "Default", 50, 60, 7, -1},
      {"4\\Direction\\1", "Default", "Default", 50, 60, 70, 80},  // any other name does nothing
  };
  for (const Case& c : cases) {
    // A new level for each case keeps one command's writes out of the next case.
    LevelFixture level(LevelStart::bare);
    Sprite* actors[2] = {level.place(type_id::Demo, 0, 0), level.place(type_id::Demo, 0, 0)};
    for (Sprite* a : actors) {
      // The four starting numbers differ and none is 0 or -1, so a value in the wrong slot, a
      // parsed 0 or the -1 mark cannot pass for an untouched one.
      level.value(*a, alt::Demo::movex) = 50;
      level.value(*a, alt::Demo::movey) = 60;
      level.value(*a, alt::Demo::frametriggerid) = 70;
      level.value(*a, alt::Demo::frametriggerdone) = 80;
    }
    // The routine takes no command argument; it reads this scratch cell, which must be filled
    // before the call.
    global_cell_value(level.f, global_cell::scratch_list2).set_string(c.command);
    {
      // The block ends the guard's life right after the call, so the narrowed selection serves the
      // command alone.
      SelectionGuard caller(level.f, type_id::Demo, SelectionStart::keep);
      // Narrows the selection to the first actor; the second exists only to show that unselected
      // actors are skipped.
      keep_selected(level.f.instances(type_id::Demo), [&](FrameObject& o) { return &o == actors[0]; });
      level.call(apply_text_actor_command);
    }
    EXPECT_EQ(level.text(*actors[0], alt::Demo::animation), c.animation) << c.command;
    EXPECT_EQ(level.text(*actors[0], alt::Demo::animwas), c.animwas) << c.command;
    EXPECT_EQ(level.value(*actors[0], alt::Demo::movex), c.movex) << c.command;
    EXPECT_EQ(level.value(*actors[0], alt::Demo::movey), c.movey) << c.command;
    EXPECT_EQ(level.value(*actors[0], alt::Demo::frametriggerid), c.trigger_id) << c.command;
    EXPECT_EQ(level.value(*actors[0], alt::Demo::frametriggerdone), c.trigger_done) << c.command;
    // The actor the caller did not select keeps everything (actors start on "Default").
    EXPECT_EQ(level.text(*actors[1], alt::Demo::animation), "Default") << c.command;
    EXPECT_EQ(level.value(*actors[1], alt::Demo::movex), 50) << c.command;
    EXPECT_EQ(level.value(*actors[1], alt::Demo::frametriggerdone), 80) << c.command;
  }
}

// The two line heights by font, at size 1.5: a break inside the text and the last line at the
// end of the layout; fonts that have none do not move the cursor.
TEST(DialogueTextRoutines, LineHeightsByFont) {
  // Both distances are what gets added to cursor_y: inside by advance_text_line, last by
  // advance_glyph_x.
  struct Case {
    double font;
    double inside, last;
  };
  // Each distance is size * height + kLineLeading. For font 0 the two differ by 12, which at size
  // 1.5 means line heights 8 apart. Font 2.5 expects 0 rather than font 2's 36, so a fractional
  // font must not be truncated to a whole one.
  const Case cases[] = {{0, 48, 36}, {1, 33, 33}, {2, 36, 36}, {3, 15, 0}, {4, 84, 84},
                        {5, 36, 36}, {6, 36, 36}, {7, 0, 0},   {8, 0, 0},   {2.5, 0, 0}};
  LevelFixture level(LevelStart::bare);
  Sprite* box = level.place(type_id::MenuElement, 0, 0);
  // One box serves all cases, because every value the two functions read is set again in each
  // round.
  for (const Case& c : cases) {
    level.value(*box, alt::MenuElement::font) = c.font;
    level.value(*box, alt::MenuElement::size) = 1.5;
    level.value(*box, alt::MenuElement::cursor_y) = 10;
    advance_text_line(*box);
    EXPECT_EQ(level.value(*box, alt::MenuElement::cursor_y), 10 + c.inside) << c.font;
    // Back to 10, so the second distance is measured alone and not on top of the first.
    level.value(*box, alt::MenuElement::cursor_y) = 10;
    advance_glyph_x(*box);
    EXPECT_EQ(level.value(*box, alt::MenuElement::cursor_y), 10 + c.last) << c.font;
  }
}

// Closing a box takes its glyphs, its speaker marker and its own question cursor, starts its
// panels closing (at once gone when the box has a follow-up) and leaves another box's parts.
TEST(DialogueTextRoutines, ClosingABoxTakesOnlyItsOwnParts) {
  constexpr double kMine = 5, kOther = 6;
  // Both runs expect the same except for the box's own panel: without a follow-up it is only
  // marked as closing, with one it is destroyed too.
  for (const bool follow_up : {false, true}) {
    LevelFixture level(LevelStart::bare);
    Sprite* box = level.place(type_id::MenuElement, 0, 0, level_layer::text);
    level.value(*box, alt::MenuElement::element_id) = kMine;
    if (follow_up) level.value(*box, alt::MenuElement::next_text_id) = 15;
    // Each type keeps its owner's id in a slot of its own, so the caller names the slot along with
    // the type.
    auto owned = [&](int type, alt::ValueSlot owner_slot, double owner) {
      FrameObject* o = level.place(type, 0, 0, level_layer::text);
      level.value(*o, owner_slot) = owner;
      return o;
    };
    FrameObject* glyph = owned(type_id::TextBoxPiece, alt::TextBoxPiece::owner_id, kMine);
    FrameObject* other_glyph = owned(type_id::TextBoxPiece, alt::TextBoxPiece::owner_id, kOther);
    FrameObject* panel = owned(type_id::MenuPanel, alt::MenuPanel::owner_id, kMine);
    FrameObject* other_panel = owned(type_id::MenuPanel, alt::MenuPanel::owner_id, kOther);
    FrameObject* marker = owned(type_id::Effects, alt::Effects::SpeakerMarker::box_id, kMine);
    // Carries the same box id as the marker and differs only in its type, which shows that the id
    // alone is not enough for removal.
    FrameObject* plain_effect = owned(type_id::Effects, alt::Effects::SpeakerMarker::box_id, kMine);
    level.value(*marker, alt::Effects::type) = effect_kind::speech_bubble_pointer;
    level.value(*plain_effect, alt::Effects::type) = effect_kind::speech_bubble_pointer + 1;
    FrameObject* cursor = owned(type_id::HudPiece, alt::HudPiece::ChoiceCursor::owner, kMine);
    FrameObject* other_cursor = owned(type_id::HudPiece, alt::HudPiece::ChoiceCursor::owner, kOther);
    // The cursors need this kind as well as an owner, since closing a box matches on both.
    for (FrameObject* c : {cursor, other_cursor}) level.value(*c, alt::HudPiece::kind) = hud_piece_kind::choice_cursor;

    level.call([&] { destroy_textbox_frame(level.f, *box); });
    EXPECT_TRUE(box->is_destroyed());
    EXPECT_TRUE(glyph->is_destroyed());
    EXPECT_TRUE(marker->is_destroyed());
    EXPECT_TRUE(cursor->is_destroyed());
    // Expected in both runs: the flag is written before the follow-up is looked at.
    EXPECT_EQ(level.value(*panel, alt::MenuPanel::closing), 1);
    EXPECT_EQ(panel->is_destroyed(), follow_up);
    EXPECT_FALSE(other_glyph->is_destroyed());
    EXPECT_FALSE(other_panel->is_destroyed());
    EXPECT_EQ(level.value(*other_panel, alt::MenuPanel::closing), 0);
    EXPECT_FALSE(plain_effect->is_destroyed());  // not a speaker marker
    EXPECT_FALSE(other_cursor->is_destroyed());
  }
}

// A revealed box with no lock, life or kill timer shows its own advance prompt; the answers of a
// question are revealed all at once.
TEST(DialogueTextRoutines, PromptShowsForItsFreeRevealedBoxAndAnswersRevealAtOnce) {
  struct Case {
    double counter, lock, life, kill;
    bool shown;
  };
  // The first four rows pin the ends of the revealed range: 2 and -100 count as revealed, 3 and
  // -101 do not. The last three keep the counter at 0, inside that range, and set one blocker
  // each, so every blocker is shown to be enough by itself.
  const Case cases[] = {{2, 0, 0, 0, true},   {-100, 0, 0, 0, true}, {3, 0, 0, 0, false}, {-101, 0, 0, 0, false},
                        {0, 1, 0, 0, false},  {0, 0, 12, 0, false},  {0, 0, 0, 12, false}};
  for (const Case& c : cases) {
    LevelFixture level(LevelStart::bare);
    Sprite* box = level.place(type_id::MenuElement, 0, 0);
    level.value(*box, alt::MenuElement::element_id) = 4;
    level.value(*box, alt::MenuElement::glyph_counter) = c.counter;
    level.value(*box, alt::MenuElement::lock) = c.lock;
    level.value(*box, alt::MenuElement::life) = c.life;
    level.value(*box, alt::MenuElement::kill_timer) = c.kill;
    Sprite* prompt = level.place(type_id::HudPiece, 0, 0);
    Sprite* foreign = level.place(type_id::HudPiece, 0, 0);
    level.value(*prompt, alt::HudPiece::PanelArrow::owner) = 4;
    // No box has id 9, so this prompt must stay hidden in every case.
    level.value(*foreign, alt::HudPiece::PanelArrow::owner) = 9;
    for (Sprite* p : {prompt, foreign}) {
      // Hidden first, because the routine only ever turns a prompt on and never off.
      p->set_visible(false);
      level.call([&] { show_dialogue_choice_marker(level.f, *p); });
    }
    EXPECT_EQ(prompt->is_visible(), c.shown) << c.counter << " " << c.lock << " " << c.life << " " << c.kill;
    EXPECT_FALSE(foreign->is_visible());
  }

  LevelFixture level(LevelStart::bare);
  Sprite* question = level.place(type_id::MenuElement, 0, 0);
  level.value(*question, alt::MenuElement::element_id) = 4;
  FrameObject* answer = level.place(type_id::TextBoxPiece, 0, 0);
  FrameObject* other = level.place(type_id::TextBoxPiece, 0, 0);
  level.value(*answer, alt::TextBoxPiece::owner_id) = 4;
  level.value(*other, alt::TextBoxPiece::owner_id) = 8;
  // Both pieces start with the same delay, so only the owner id can explain a different result.
  level.value(*answer, alt::TextBoxPiece::reveal_delay) = 30;
  level.value(*other, alt::TextBoxPiece::reveal_delay) = 30;
  level.call([&] { update_textbox_pieces(level.f, *question); });
  EXPECT_EQ(level.value(*answer, alt::TextBoxPiece::reveal_delay), 0);
  EXPECT_EQ(level.value(*other, alt::TextBoxPiece::reveal_delay), 30);
}

// The brace in the second string directly follows z in ASCII, so it tests the upper end of the
// letter range.
TEST(DialogueTextRoutines, UpperCaseTouchesOnlyTheLettersAToZ) {
  EXPECT_EQ(string_upper("z"), "Z");
  EXPECT_EQ(string_upper("Left Shift 9_{x}"), "LEFT SHIFT 9_{X}");
  // The hex escape stops at t, which is not a hex digit, so the string is three bytes with one
  // plain letter between the others.
  EXPECT_EQ(string_upper("\xE9t\xE9"), "\xE9T\xE9");  // Windows-1252 bytes stay as they are
  EXPECT_EQ(string_upper(""), "");
}

}  // namespace
