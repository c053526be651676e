#pragma once
// The demo's rooms that the area-room target plays its input in: the boss rooms and the rooms
// full of gadgets, each entered by the door the demo enters it by, so the area's room handlers
// serve it and a fight starts as a player would start it. The target's input names one of these
// (never a path of its own); the seed maker writes a seed for each.

#include <span>
#include <string>
#include <string_view>

#include "game/kit/testing/level_fixture.h"

struct AreaRoom {
  const char* area;
  const char* room;
  int door;  // the door number the demo arrives by
  // Where the seeds put the protagonist: past the line that starts the room's fight, or 0 to
  // leave it where the door put it.
  double seed_x;
};

std::span<const AreaRoom> area_rooms();

// The listed room of that area and name, or none.
const AreaRoom* find_area_room(std::string_view area, std::string_view room);

// The room change request of an arrival by the room's door ("17,veldraneb,26+,1,1").
std::string arrival_request(const AreaRoom& room);

// The gas boss's room, where the scene and save targets play their input as its arrival scene and
// as a save written at its checkpoint.
const AreaRoom& gas_boss_room();
constexpr const char* kGasBossArrivalScene = "data/scene/eastcon_trastel";
// The passes the scene and save targets play there: fewer than an area room's input may ask for,
// since the gas boss's fight is the dearest of the listed rooms to play, and this many keep both
// targets above twenty inputs a second in the fuzz build. The arrival hands the fight over some
// sixty passes in.
constexpr int kGasBossFightPasses = 200;

// The room entered by its door as the Level's first room (the Level just started), a few passes
// played in the doorway, then with `to_fight_line` the protagonist moved to the room's seed_x at
// the height the door put it (where seed_x is not 0).
void enter_area_room(level_test::LevelFixture& level, const AreaRoom& room, bool to_fight_line);

// The placeholder pictures' hot spots put where the packed game has them (area_test::GameHotSpots)
// for the rest of the process (call it once the Level is built), so the rooms' pieces stand where
// they do in the game: building the placeholder content again for every input would cost a sixth
// of each one's time. Only the targets that call it see it (each runs in a process of its own).
void use_game_hot_spots();

// The protagonist put at (x, y), as a scene's place step puts it.
void place_protagonist(level_test::LevelFixture& level, double x, double y);

// The most passes an input may ask for: enough for a fight's scene to hand over and the fight and
// the gadgets to act, few enough that the fuzz build plays more than twenty inputs a second
// (measured with scripts/fuzz, three targets at once).
constexpr int kAreaRoomMaxPasses = 240;
