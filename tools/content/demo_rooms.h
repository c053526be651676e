#pragma once
// The demo content's rooms, one builder each, in files by the part of the game they belong to
// (demo_rooms_<part>.cpp), and the list that write_demo_levels walks: each room's area, its name
// and its builder, in the order the demo writes them (an area's map lists its rooms in that order).
// A room's doors and triggers are all in its own builder; what the builders share is in
// demo_room_kit.h.

#include <span>

#include "tools/content/level_file_writer.h"

namespace demo_rooms {

struct RoomPiece {
  const char* area;
  const char* name;
  LevelFileWriter (*build)();
};

// Every room of the demo, in the order it is written.
std::span<const RoomPiece> room_pieces();

// The tutorial rooms (demo_rooms_tutorial.cpp).
LevelFileWriter tutorial_start_room();
LevelFileWriter tutorial_jumps_room();
LevelFileWriter tutorial_climbs_room();
LevelFileWriter tutorial_fights_room();
LevelFileWriter tutorial_puzzles_room();
LevelFileWriter tutorial_boxes_room();
LevelFileWriter tutorial_rests_room();
LevelFileWriter tutorial_lifts_room();
// The village (demo_rooms_village.cpp).
LevelFileWriter villager_room_40();
LevelFileWriter warp_way_room();
LevelFileWriter warp_room();
LevelFileWriter sniper_duel_room();
LevelFileWriter village_street_room();
LevelFileWriter brawler_shaft_room();
LevelFileWriter nightmare_room();
LevelFileWriter train_ride_room();
// The house area's story rooms (demo_rooms_house_story.cpp).
LevelFileWriter cave_ride_room();
LevelFileWriter reforestation_room();
LevelFileWriter village_closing_room();
LevelFileWriter street_closing_room();
LevelFileWriter home_closing_room();
LevelFileWriter storm_lift_room();
LevelFileWriter storm_room();
LevelFileWriter after_storm_room();
LevelFileWriter credits_room();
LevelFileWriter boss_rush_hub_room();
LevelFileWriter mass_attack_arena_room();
// The island (demo_rooms_island.cpp).
LevelFileWriter island_town_room();
LevelFileWriter island_ally_room();
LevelFileWriter island_square_room();
LevelFileWriter island_lab_room();
LevelFileWriter white_fight_room();
LevelFileWriter shock_machine_room();
LevelFileWriter station_meeting_room();
// The forest (demo_rooms_forest.cpp).
LevelFileWriter descent_forest_room();
LevelFileWriter final_battle_room();
LevelFileWriter lorcanzo_find_room();
LevelFileWriter hunter_clearing_room();
LevelFileWriter wood_cave_room();
LevelFileWriter wood_cave_rumble_room();
LevelFileWriter pull_arena_room();
LevelFileWriter blade_machine_room();
// The mountain (demo_rooms_mountain.cpp).
LevelFileWriter mountain_room();
LevelFileWriter cave_boss_room();
LevelFileWriter rising_pit_room();
LevelFileWriter goo_shaft_room();
LevelFileWriter boat_crash_room();
LevelFileWriter chase_machine_room();
// The tower and the city (demo_rooms_tower_city.cpp).
LevelFileWriter watchman_tower_room();
LevelFileWriter tower_turret_room();
LevelFileWriter tower_prison_room();
LevelFileWriter tower_elevator_room();
LevelFileWriter city_creature_room();
LevelFileWriter city_street_room();
// The fortresses and the strait (demo_rooms_fortresses.cpp).
LevelFileWriter train_station_room();
LevelFileWriter first_fortress_room();
LevelFileWriter blocker_gate_room();
LevelFileWriter blocker_arena_room();
LevelFileWriter sand_pit_room();
LevelFileWriter second_fortress_room();
LevelFileWriter storm_launch_room();
LevelFileWriter storm_control_room();
LevelFileWriter fire_fight_room();
LevelFileWriter strait_arena_room();
LevelFileWriter strait_aftermath_room();
LevelFileWriter strait_way_room_1();
LevelFileWriter strait_way_room_2();
LevelFileWriter strait_way_room_3();
LevelFileWriter gas_challenge_room();
LevelFileWriter lunch_room();
LevelFileWriter harrik_path_room();
LevelFileWriter sword_boss_room();
// The first area's night (demo_rooms_night.cpp).
LevelFileWriter bridge_room();
LevelFileWriter village_square_room();
LevelFileWriter craft_ride_room();
LevelFileWriter jetty_room();
LevelFileWriter desert_wake_room();
// The desert (demo_rooms_desert.cpp).
LevelFileWriter helicopter_party_room();
LevelFileWriter desert_enemies_room();
LevelFileWriter soldier_camp_room();
LevelFileWriter burrowing_boss_room();
// The rooms of the title's demos and of the developer start (demo_rooms_demos.cpp).
LevelFileWriter demo_village_room();
LevelFileWriter demo_woods_room();
LevelFileWriter demo_desert_room();
LevelFileWriter developer_test_room();

}  // namespace demo_rooms
