#pragma once
// The demo's rooms that the area-room target plays its input in: the boss rooms and the rooms
// full of gadgets, each entered by the door the demo enters it by, so the area's room handlers
// serve it and a fight starts as a player would start it. The target's input names one of these
// (never a path of its own); the seed maker writes a seed for each, and the seeds are checked to
// end in their own room with the room's fight on (QV_AREA_ROOM_CHECK, see area_room_fuzz.cpp).

#include <span>
#include <string>
#include <string_view>

#include "game/kit/testing/level_fixture.h"

// The most passes an input may ask for: enough for most fights to get going (within some 100
// passes, their scenes skipped) and then to act for as long again, and for the gadgets to act. A
// room whose fight comes later (a longer walk-in, a scene that cannot be skipped) allows more
// (AreaRoom::most_passes). Each pass costs about a tenth of a millisecond in the fuzz build, on
// top of some fourteen for the Level's start and the room's entry (fuzz/README.md).
constexpr int kAreaRoomMaxPasses = 200;

struct AreaRoom {
  const char* area;
  const char* room;
  int door;  // the door number the demo arrives by
  // Where the seeds put the protagonist: past the line that starts the room's fight (at seed_y,
  // or at the height the door put it when that is 0), or 0 to leave it where the door put it.
  double seed_x;
  double seed_y;
  // The story a player has when he comes to the fight, written before the room is entered (the
  // progress that earlier rooms hand the fight: the night of the square, the cave's battery), as
  // "key=number" pairs apart by spaces; empty when the room asks for none. Not part of the input:
  // the fuzzer varies the room, not the story.
  const char* story;
  // What is fought there, and whether that fight is on (its own group switch, with the boss bar
  // where the switch stands before the fight begins); null for a room of gadgets or scenes.
  const char* fight;
  bool (*fight_on)(GameFrame& f);
  // The most passes an input of this room may ask for, and the seed's.
  int most_passes = kAreaRoomMaxPasses;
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
// since the gas boss's fight is the dearest of the listed rooms to play. The arrival hands the
// fight over some sixty passes in.
constexpr int kGasBossFightPasses = 200;

// The room's story written, then the room entered by its door as the Level's first room (the Level
// just started), a few passes played in the doorway, then with `to_fight_line` the protagonist
// moved to the room's seed place (where seed_x is not 0).
void enter_area_room(level_test::LevelFixture& level, const AreaRoom& room, bool to_fight_line);

// The placeholder pictures' hot spots put where the packed game has them (area_test::GameHotSpots)
// for the rest of the process (call it once the Level is built), so the rooms' pieces stand where
// they do in the game: building the placeholder content again for every input would cost a sixth
// of each one's time. Only the targets that call it see it (each runs in a process of its own).
void use_game_hot_spots();

// The protagonist put at (x, y), as a scene's place step puts it, with the view brought along.
void place_protagonist(level_test::LevelFixture& level, double x, double y);

// How a listed room's run ended: the room the Level is in, and whether the room's fight is on.
struct AreaRoomEnd {
  std::string area;
  std::string room;
  bool own_room = false;
  bool fight_on = false;
  std::string boss_bar;  // the health the boss bar shows, or "none"
};
AreaRoomEnd area_room_end(level_test::LevelFixture& level, const AreaRoom& room);
// In its own room, with its fight on (a room of gadgets needs only the room).
bool kept_its_fight(const AreaRoom& room, const AreaRoomEnd& end);
// "veldraneb 26+ ends in veldraneb 26+, the gas boss on, boss bar 1100: kept" (or "off", or "no
// fight" for a room of gadgets; "boss bar none" without a bar; "LOST" when it did not keep its
// fight).
std::string describe(const AreaRoom& room, const AreaRoomEnd& end);
