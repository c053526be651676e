/*
 * Keeps the story points as a fixed table and answers from it: the whole table as a span, whether
 * a row leads into a given room, a row's words, and the rows written out as dialogue texts. The
 * table lasts as long as the program, so the span and the string pointers in it stay valid. A null
 * `what` marks a row without a demo room, and both the room check and the label turn on it. Points
 * rise by one without gaps, so index i holds point i - 1.
 */
#include "tools/content/start_points.h"

#include "tools/content/dialogue_file_writer.h"

namespace {

// The rooms the story presets resume in, and the demo's room there. A point whose room the demo
// lacks would start in a room without a level file.
constexpr StartPoint kStartPoints[] = {
    {-1, "house", "29+", "the demo's start"},
    {0, "blocky", "11+", nullptr},
    {1, "blocky", "12+", "the square's boss"},
    {2, "desert", "2+", "waking after the ride"},
    {3, "desert", "17+", nullptr},
    {4, "desert", "23+", "the burrowing boss"},
    {5, "desert", "25+", "the helicopter scene"},
    {6, "house", "5+", "the flight to the town"},
    {7, "vesh", "7+", nullptr},
    {8, "vesh", "13+", nullptr},
    {9, "vesh", "29+", "the shock machine"},
    {10, "vesh", "30+", nullptr},
    {11, "vesh", "14+", "the hall after White"},
    {12, "vesh", "5+", "the town's soldiers"},
    {13, "vesh", "2+", nullptr},
    {14, "blocky", "13+", "the craft ride"},
    {15, "house", "6+", "the sniper duel"},
    {16, "blocky", "12+", "the square by day"},
    {17, "wood", "2+", nullptr},
    {18, "wood", "16+", nullptr},
    {19, "wood", "24+", "the pull arena"},
    {20, "wood", "37+", "the blade machine"},
    {21, "wood", "38+", nullptr},
    {22, "tower", "5+", nullptr},
    {23, "tower", "2+", "the watchman"},
    {24, "tower", "16+", nullptr},
    {25, "tower", "19+", "the prison key"},
    {26, "tower", "16+", nullptr},
    {27, "tower", "21+", nullptr},
    {28, "mountain", "1+", nullptr},
    {29, "mountain", "19+", "the cave boss"},
    {30, "mountain", "22+", nullptr},
    {31, "mountain", "33+", nullptr},
    {32, "mountain", "42+", "the boat chase"},
    {33, "mountain", "43+", "the pit"},
    {34, "mountain", "44+", "the boat crash"},
    {35, "mountain", "46+", nullptr},
    {36, "wood", "42+", "the hunter"},
    {37, "mountain", "45+", nullptr},
    {38, "veldrane", "8+", nullptr},
    {39, "veldrane", "14+", nullptr},
    {40, "veldrane", "24+", nullptr},
    {41, "veldrane", "32+", "the gate room"},
    {42, "veldrane", "42+", nullptr},
    {43, "veldrane", "50+", "the sand pit"},
    {44, "veldrane", "51+", nullptr},
    {45, "veldraneb", "1+", nullptr},
    {46, "city", "3+", nullptr},
    {47, "city", "15+", "the city creature"},
    {48, "city", "27+", nullptr},
    {49, "city", "26+", "the spring trap"},
    {50, "city", "27+", nullptr},
    {51, "veldraneb", "1+1", nullptr},
    {52, "veldraneb", "14+", nullptr},
    {53, "veldraneb", "17+", "the fire fighter"},
    {54, "veldraneb", "20+", "the control room"},
    {55, "veldraneb", "26+", "the gas boss"},
    {56, "veldraneb", "27+", "the lunch room"},
    {57, "veldraneb", "31+", "the sword boss"},
    {58, "house", "10+", "to the warp room"},
    {59, "house", "17+", "the storm's lift"},
    {60, "house", "19+", "the storm"},
    {61, "house", "20+", "the launch"},
    {62, "midway", "3+", nullptr},
    {63, "midway", "7+", "the worm"},
    {64, "house", "21+", nullptr},
    {65, "blocky", "3+", nullptr},
    {66, "descent", "1+", nullptr},
    {67, "descent", "10+", "the final battle"},
    {68, "house", "22+", "the nightmare"},
    {69, "descent", "10+", "the final battle"},
    {70, "descent", "10+", "its last phase"},
    {71, "house", "23+", "the cave ride"},
    {72, "blocky", "3+1", "the way home"},
    {73, "house", "25+", "the credits"},
    {74, "strait", "6+", "the summoner"},
    {75, "house", "26+", nullptr},
};

}  // namespace

std::span<const StartPoint> start_points() { return kStartPoints; }

// Area and room are compared as whole texts and must match on the same row. "blocky" with "3+1"
// gives true through point 72, while "blocky" with "3+" gives false, because point 65 names that
// room with a null `what`. A room may stand on several rows, as "10+" of "descent" does; the first
// match settles it.
bool starts_a_point(std::string_view area, std::string_view room) {
  for (const StartPoint& p : start_points()) {
    if (p.what != nullptr && area == p.area && room == p.room) return true;
  }
  return false;
}

std::string start_point_label(const StartPoint& p) {
  std::string label = std::to_string(p.point) + " " + p.area + " " + p.room;
  // Point 0 becomes "0 blocky 11+ (no room)". Nothing is cut here, so a new `what` has to keep its
  // row within kStartListRowLetters; "53 veldraneb 17+: the fire fighter" already takes the full
  // 34.
  return p.what != nullptr ? label + ": " + p.what : label + " (no room)";
}

void add_start_point_lines(DialogueFileWriter& dia) {
  // The text number comes from the point, not from the place in the table: point -1 writes 3843
  // and point 75 writes 3919. Two rows with the same point would share one number.
  for (const StartPoint& p : start_points()) dia.line(start_point_text(p.point), "", title_row_line(start_point_label(p)));
}
