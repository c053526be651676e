#pragma once
// What the dialogue tests share: the fixture dialogue file (a few lines that show the box's
// features), a Level as the game starts it with that file as its language's dialogue, boxes
// opened as event code opens them, and the pieces of a box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dialogue/dialogue.h"
#include "game/kit/testing/level_fixture.h"
#include "tools/content/dialogue_file_writer.h"
#include "game/objects/alterable_names/interface.h"

namespace dialogue_test {

enum FixtureText : int {
  plain = 10,     // "Bo": "Hi you"
  killed = 11,    // a kill code of half a second
  asks = 12,      // "Bo": a line that asks question 13
  choices = 13,   // the question: a header line and two answers
  chained = 14,   // "Bo": a line whose close opens line 15, 10 right and 20 down
  follow_up = 15,
  timed = 16,     // a life code of one second
  commands = 17,  // a line with commands: the speaker and an actor's alterable
  killed_at_once = 18,  // a kill code of 0: the box closes in its first update
};

inline DialogueFileWriter fixture_dialogue() {
  DialogueFileWriter dia;
  dia.line(plain, "Bo", "Hi you");
  dia.line(killed, "", "{kill0030}Gone");
  dia.line(asks, "Bo", "Well?{ask\\13\\}");
  dia.line(choices, "", "Pick\nYes\nNo");
  dia.line(chained, "Bo", "One{next\\15\\10\\20\\}");
  dia.line(follow_up, "Bo", "Two");
  dia.line(timed, "", "{life005}Tick");
  dia.line(commands, "", "Go", "whotalk\\4,4\\MoveX\\300,NoSound");
  dia.line(killed_at_once, "", "{kill0000}Gone");
  return dia;
}

// The fixture dialogue as the language's file, then the Level's first two updates.
inline void start(level_test::LevelFixture& level, const DialogueFileWriter& dia = fixture_dialogue()) {
  ASSERT_TRUE(dia.write(".", "dia"));
  level.step();
  level.step();
}

// A new box for the text id, on the HUD layer as the text-box request makes them.
inline Sprite* open_box(level_test::LevelFixture& level, double text_id, double x = 300, double y = 200) {
  Sprite* box = level.place(type_id::MenuElement, x, y, level_layer::hud);
  level.value(*box, alt::MenuElement::text_id) = text_id;
  return box;
}

inline std::vector<FrameObject*> live(level_test::LevelFixture& level, int type) {
  std::vector<FrameObject*> out;
  for (FrameObject* o : level.all(type)) {
    if (!o->is_destroyed()) out.push_back(o);
  }
  return out;
}

// Whether an object with that identity is still alive (a removed object's memory is not read).
inline bool alive(level_test::LevelFixture& level, int type, double identity) {
  for (FrameObject* o : live(level, type)) {
    if (o->get_identity_value() == identity) return true;
  }
  return false;
}

// The glyph sprites of a box, in creation order.
inline std::vector<Sprite*> glyphs(level_test::LevelFixture& level, const FrameObject& box) {
  std::vector<Sprite*> out;
  for (FrameObject* o : live(level, type_id::TextBoxPiece)) {
    if (level.value(*o, alt::TextBoxPiece::owner_id) == ::value(box, alt::MenuElement::element_id)) {
      out.push_back(static_cast<Sprite*>(o));
    }
  }
  return out;
}

inline std::vector<FrameObject*> pieces_of_kind(level_test::LevelFixture& level, double kind) {
  std::vector<FrameObject*> out;
  for (FrameObject* o : live(level, type_id::HudPiece)) {
    if (level.value(*o, alt::HudPiece::kind) == kind) out.push_back(o);
  }
  return out;
}

// Passes until the box is waiting for the player (at most `limit`); false if it never is.
inline bool run_until_waiting(level_test::LevelFixture& level, FrameObject& box, int limit = 120) {
  for (int i = 0; i < limit; ++i) {
    if (dialogue_box::waiting(box)) return true;
    level.step();
  }
  return dialogue_box::waiting(box);
}

// Passes until a question box has been laid out (at most `limit`); null if none is.
inline FrameObject* run_until_question(level_test::LevelFixture& level, int limit = 120) {
  for (int i = 0; i < limit; ++i) {
    for (FrameObject* b : live(level, type_id::MenuElement)) {
      if (level.value(*b, alt::MenuElement::question) == dialogue_box::kIsQuestionBox &&
          level.value(*b, alt::MenuElement::phase) == static_cast<double>(dialogue_box::panel_made)) {
        return b;
      }
    }
    level.step();
  }
  return nullptr;
}

}  // namespace dialogue_test
