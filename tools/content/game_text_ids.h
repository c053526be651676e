#pragma once
// The text ids the game's code names, read from its sources: every number that reaches the text id
// of a dialogue box (a MenuElement's value 14, `alt::MenuElement::text_id`), followed back from
// where the box is given it through the constants, enum members, id lists, arrays, loops, local
// copies and helper arguments that name it, and through the story and scene keys such a box reads
// its id from ("objective", "gotelse1", ...) to the numbers written under them. Numbers that come
// from outside the code (a room's record, a scene file's command, a table the game fills) are not
// the code's: those writes are listed apart, for the content that names them.
//
//   const GameTextScan scan = scan_game_text_ids(source_folder / "game");
//   for (const NamedTextId& t : scan.named) ... t.id, t.where ("areas/area01/sniper_duel.cpp:160")
//
// The reading knows the shape the game's code is written in (one definition per function header,
// parameters by name, constants as `name = number`), not C++ at large; a form it cannot follow is
// reported in `unfollowed`, never guessed.

#include <filesystem>
#include <string>
#include <vector>

struct SourceFile {
  std::string path;  // relative to the scanned folder ("areas/area01/sniper_duel.cpp")
  std::string code;
};

struct NamedTextId {
  int id = 0;
  std::string where;  // the file and line that names it, and what names it there
};

struct GameTextScan {
  std::vector<NamedTextId> named;
  // "file:line: expression" for each text id written from a value the reading does not follow.
  std::vector<std::string> unfollowed;
  // The story and scene keys a dialogue box reads its text id from.
  std::vector<std::string> text_keys;
};

GameTextScan scan_game_text_ids(const std::vector<SourceFile>& files);
// Every .cpp and .h file under the folder but the tests (and test support).
std::vector<SourceFile> game_source_files(const std::filesystem::path& folder);
