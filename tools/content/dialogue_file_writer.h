#pragma once
// Dialogue files: the texts the game shows, by text id, in the language's file ("data\\dia",
// "data\\diager", "data\\diafra", "data\\diaspa", "data\\diajap"). A dialogue file is an
// "ARR1.0" array file with the text id along x and the fields along y: 1 the speaker's name, 2
// the line, 3 the line's commands (comma-separated, fields split at "\"). Names and lines are
// stored as token lists: glyph numbers and markup codes joined by "|". This writer takes them in
// the source form, Windows-1252 text with the codes written inline, and encodes them:
//
//   DialogueFileWriter dia;
//   dia.line(12, "Elite", "{pace0.50}Hello!\nIt is {dye04}you{dye00}.", "whotalk\\3");
//   dia.write(content_folder, "dia");
//
// Every code of the token-list form passes through whole, up to its closing brace (also those
// that a run-time text cannot use: "{kill", "{name,", "{below", "{right", "{left", "{top",
// "{button"); a line feed becomes "{new}"; a carriage return is dropped; every other byte becomes
// its glyph number, or an empty token when the fonts have no glyph for it.

#include <map>
#include <string>
#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/content/array_writer.h"
#include "tools/content/game_text_ids.h"

// The token list of a source text.
std::string encode_dialogue_text(std::string_view source);

class DialogueFileWriter {
 public:
  // The text id's speaker, line and commands; names and lines in the source form. An id given a
  // second line is a content fault (one of the two places would show the other's words): write()
  // refuses the table and names it.
  DialogueFileWriter& line(int text_id, std::string_view speaker, std::string_view text, std::string_view commands = {});
  // "text N" for every id from 1 to last_text_id that has no line yet.
  DialogueFileWriter& placeholder_lines(int last_text_id);
  // Whether the id has a line of its own (given by line(), not a placeholder).
  bool has_line(int text_id) const { return rows_.count(text_id) != 0 && !rows_.at(text_id).placeholder; }
  // How many letters (glyph tokens, the codes left out) the id's line shows; 0 for an id with none.
  size_t shown_letters(int text_id) const;
  // The id's line as the file holds it: its tokens between '|' ("{new}" for a line break); empty
  // for an id with none.
  std::string encoded_line(int text_id) const {
    const auto row = rows_.find(text_id);
    return row == rows_.end() ? std::string() : row->second.text;
  }
  // The lines that the lines of their own open in turn: each "{next" follow-up and "{ask" question.
  std::vector<NamedTextId> follow_ups() const;
  std::string bytes() const;
  // Writes `content_dir`/data/`file_name` through a temporary file; false with a message on
  // standard error when that fails.
  bool write(const std::string& content_dir, const std::string& file_name) const;

 private:
  ArrayFileWriter to_array() const;

  struct Row {
    std::string speaker;
    std::string text;
    std::string commands;
    bool placeholder = false;
  };
  std::map<int, Row> rows_;
  std::vector<int> written_twice_;
};

// The line of a title page's row. The title's pages run while no pause holds the game, so the
// confirm press of the jump key, which advances a waiting dialogue box, would close a row's label
// that the player can advance: the rows' lines are locked, as the binding labels the game writes
// itself are ("{lock}" shows nothing).
std::string title_row_line(std::string_view text);

// The language files the game may read, by the file name after "data\\".
inline constexpr const char* kDialogueFileNames[] = {"dia", "diager", "diafra", "diaspa", "diajap"};
// The placeholder files hold a line for every id up to this (the highest id the game shows is
// below it).
inline constexpr int kPlaceholderTextIdCount = 4300;

// The demo's texts: the lines of the demo scene and the notices, then a placeholder for every
// other id.
inline constexpr int kDemoGreetingText = 1;
// The sign of the demo's fifth room.
inline constexpr int kDemoSignText = 3578;
DialogueFileWriter demo_dialogue();
// The save and load pages' footer opens 316 pixels wide round the view's centre, its end caps
// 63 wide standing 128 out from it: the words between them, centred at 14 pixels a letter, are no
// longer than this (190 pixels).
inline constexpr size_t kFooterLetters = 13;
// The text ids the demo's content and the game's tables name, each with where it is named: the
// demo's scene files' text boxes and the lines its placeholder scenes show, its rooms' signs, item
// captions, villager and schematic, the key items' names and the area table's names (the game's
// object types), the start-point rows, and the follow-ups its own lines open. What the game's code
// names is read from its sources (game_text_ids.h). Each must have a line of its own in
// demo_dialogue(), so that no "text N" placeholder reaches the screen.
std::vector<NamedTextId> demo_named_texts();
// Their ids, with the lines the demo gives the story scenes, the pause and save pages and the
// title's pages.
std::vector<int> demo_text_ids();
// The demo dialogue under every language's file name.
bool write_demo_dialogue(const std::string& content_dir);
