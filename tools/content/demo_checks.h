#pragma once
// Checks of the demo rooms as a player would meet them, one function per rule, run over every
// room `content demo` writes (a room that fails one is not written) and by the tools' tests. Each
// problem is one line naming the area, the room and the records at fault.

#include <string>
#include <vector>

#include "tools/content/level_file_writer.h"

struct DemoLevel {
  std::string area, room;
  const LevelFileWriter* level = nullptr;
};

// Every rule over every room.
std::vector<std::string> check_demo_levels(const std::vector<DemoLevel>& levels);

// Doors: each shows the picture that names the room it leads to, none stands inside a wall or a
// tile (the protagonist could not stand at it), and two doors on one floor stand at least a door's
// width apart (closer, their pictures overlap and so do the stretches from which each answers Down).
void content_checks_doors(const DemoLevel& level, std::vector<std::string>& out);

// Save statues stand on a floor: the statue answers Down only while the protagonist's feet are on
// the line of its bottom edge.
void content_checks_statues(const DemoLevel& level, std::vector<std::string>& out);
