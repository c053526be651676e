#pragma once
// The rows of the title's start-point list (the developer page): one text per start point, -1 to
// 75, each naming the room the point's story presets resume in and what the demo holds there, or
// saying that the demo has no such room.

#include <span>
#include <string>
#include <string_view>

class DialogueFileWriter;

struct StartPoint {
  int point;         // the story point the row starts a game at
  const char* area;  // where the point's presets resume play (-1 applies none: the demo's start)
  const char* room;
  const char* what;  // what the demo's room holds; null when the demo has no such room
};

// The list's rows in order: row r of the list (after its heading rows) starts story point
// r - 4, so the first entry is point -1.
std::span<const StartPoint> start_points();
// Whether a row of the list leads into the demo's room `room` of `area`.
bool starts_a_point(std::string_view area, std::string_view room);
// The dialogue text of the row that starts `point`.
inline constexpr int kFirstStartPointText = 3843;
inline constexpr int start_point_text(int point) { return kFirstStartPointText + point + 1; }
// The row's words: "12 vesh 5+: the town's soldiers", or "7 vesh 7+ (no room)". A row scrolled to
// the list's bottom edge stands beside the corner's key prompts (from x 1187), and its words start
// at x 698 at 14 pixels a letter: no longer than this, they end left of the prompts.
inline constexpr size_t kStartListRowLetters = 34;
std::string start_point_label(const StartPoint& p);
// The list's rows, into the demo's dialogue.
void add_start_point_lines(DialogueFileWriter& dia);
