#pragma once
// Checks of the demo rooms taken together, before any is written: faults that no single record
// shows, and that the game would meet only as a character that never appears or a room that
// reloads itself. Each rule is a function of its own; check_demo_levels runs them all. Each
// finding is one line naming the area, the room and what is wrong.

#include <string>
#include <vector>

#include "tools/content/level_file_writer.h"

// A side edge of one of a room's listed screens with neither a listed screen of the room nor a
// room of the area beyond it on the map (a room at map x 0 has none beyond any edge): the room's
// x of the edge, the screen's band of y, which side (-1 left, 1 right), the screen and the map
// cell beyond.
struct OpenEdge {
  double x, top, bottom;
  int side;
  int screen_x, screen_y, map_x, map_y;
};
std::vector<OpenEdge> open_side_edges(const std::vector<DemoRoom>& levels, const DemoRoom& level);
// Whether the record is a floor (a wall piece) whose top lies in the edge's band and which reaches
// across the edge.
bool floor_reaches_past(const LevelRecord& r, const OpenEdge& edge);

// Every rule over every room; empty when the rooms are sound.
std::vector<std::string> check_demo_levels(const std::vector<DemoRoom>& levels);

// A story character's zone ("5,0,0,0,<name>,<actor>,<facing>") names the character without the
// "N_" its object type's name begins with: the game adds the prefix, and a name that has it
// already names no character.
std::vector<std::string> check_character_records(const std::vector<DemoRoom>& levels);

// Where an edge exit falls back to must lie in the room. A door or start point in a screen the
// room does not list is never shown (the view keeps to the listed screens): the protagonist
// arriving there has already left the view, and the exit finds the room again. A floor that
// reaches past a side edge of a listed screen, with neither a listed screen of the room nor a room
// of the area beyond it, carries the protagonist out of the room into nowhere.
std::vector<std::string> check_exit_fall_backs(const std::vector<DemoRoom>& levels);
