#include "fuzz/area_rooms.h"

#include "fuzz/game_fuzz_support.h"
#include "game/areas/demo_hot_spots.h"
#include "game/objects/alterable_names.h"
#include "game/objects/object_types.h"

namespace {

// Boss rooms first, then the gadget rooms of the first area.
constexpr AreaRoom kRooms[] = {
    {"veldraneb", "26+", 17, 1500},  // the gas boss: left of x 1830 on its floor plays the arrival
    {"veldraneb", "31+", 15, 0},     // the sword boss: the arrival's scene starts the fight
    {"veldraneb", "17+", 16, 700},   // the fire fighter: walking right past x 672
    {"veldraneb", "5+", 11, 0},      // the beast, asked for by the flag trigger short of its arena
    {"veldraneb", "19+", 12, 600},   // the launch room: walking right past x 570
    {"wood", "37+", 11, 1800},       // the clearing machine: walking left past x 1870
    {"wood", "24+", 10, 0},          // the pull arena: the arrival walks in
    {"blocky", "5+", 5, 0},          // the bridge's timeline fight
    {"blocky", "12+", 13, 0},        // the village square's arena boss
    {"vesh", "29+", 19, 0},          // the island's boss room
    {"vesh", "14+", 17, 0},          // the glasses fight
    {"descent", "10+", 10, 0},       // the final battle
    {"desert", "23+", 15, 700},      // the burrowing boss: walking right past x 672
    {"tower", "2+", 7, 0},           // the watchman's first fight
    {"tower", "19+", 10, 0},         // the prison key's fight
    {"mountain", "19+", 9, 0},       // the cave boss
    {"mountain", "42+", 11, 0},      // the mountain's machine
    {"city", "15+", 10, 3700},       // the creature: walking right past x 3648
    {"strait", "6+", 13, 0},         // the summoner: its intro plays at once
    {"veldrane", "33+", 10, 0},      // the blocker's arena
    {"house", "27+", 27, 0},         // the mass-attack fighters
    {"house", "6+", 5, 0},           // the sniper duel
    {"house", "56+", 1, 0},          // boxes, wheels, red blocks, a hatch and a blow-block door
    {"house", "36+", 1, 0},          // pulleys, a polarity bar, a tesla coil, lifts and an elevator
    {"house", "33+", 1, 0},          // a chest, a cog and its gate, hard rocks, ambient gadgets
};

// Passes in the doorway before the protagonist is moved.
constexpr int kSettle = 4;

}  // namespace

std::span<const AreaRoom> area_rooms() { return kRooms; }

const AreaRoom* find_area_room(std::string_view area, std::string_view room) {
  for (const AreaRoom& r : kRooms) {
    if (area == r.area && room == r.room) return &r;
  }
  return nullptr;
}

std::string arrival_request(const AreaRoom& room) {
  return std::to_string(room.door) + "," + room.area + "," + room.room + ",1,1";
}

const AreaRoom& gas_boss_room() { return kRooms[0]; }

void enter_area_room(level_test::LevelFixture& level, const AreaRoom& room, bool to_fight_line) {
  change_room(level, arrival_request(room));
  level.run(kSettle);  // the door's own triggers touched, as on a real arrival
  const FrameObject& protagonist = level.first(type_id::Mother);
  if (to_fight_line && room.seed_x != 0) place_protagonist(level, room.seed_x, protagonist.exact_y);
}

void use_game_hot_spots() { static const area_test::GameHotSpots hot_spots; }

void place_protagonist(level_test::LevelFixture& level, double x, double y) {
  // The movement code goes on from the exact position it keeps in its own values.
  FrameObject& protagonist = level.first(type_id::Mother);
  level.value(protagonist, alt::Mother::x) = x;
  level.value(protagonist, alt::Mother::y) = y;
  protagonist.set_position(x, y);
}
