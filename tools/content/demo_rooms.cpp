// The list of the demo's rooms (demo_rooms.h).

#include "tools/content/demo_rooms.h"

#include "tools/content/demo_room_kit.h"

namespace demo_rooms {

namespace {

// Pairs each room's area and name with the function that builds it, and hands the table out
// through room_pieces(). The rows hold function pointers, so reading the table builds nothing; a
// room is made when a caller invokes build(), which returns a LevelFileWriter by value. A name is
// unique only within its area: "5+" stands for the train ride, the island square and the bridge,
// among others. Doors name their target by the same two texts: "13,desert,4+,1,1" leads to the row
// "desert", "4+", so renaming a room means changing its doors too. Area and name are both plain
// strings, so swapping them still compiles.
constexpr RoomPiece kRoomPieces[] = {
    {kDemoArea, "29+", tutorial_start_room},
    {kDemoArea, "30+", tutorial_jumps_room},
    {kDemoArea, "31+", tutorial_climbs_room},
    {kDemoArea, "32+", tutorial_fights_room},
    {kDemoArea, "33+", tutorial_puzzles_room},
    {kDemoArea, "34+", tutorial_rests_room},
    {kDemoArea, "40+", villager_room_40},
    {kDemoArea, "10+", warp_way_room},
    {kDemoArea, "9+", warp_room},
    {kDemoArea, "56+", tutorial_boxes_room},
    {kDemoArea, "36+", tutorial_lifts_room},
    {kDemoArea, "6+", sniper_duel_room},
    {kDemoArea, "2+", village_street_room},
    {kDemoArea, "5+", train_ride_room},
    {kDemoArea, "18+", brawler_shaft_room},
    {kDemoArea, "22+", nightmare_room},
    {"vesh", "1+", island_town_room},
    // The island town once its soldiers are beaten: the story holds "1+1" for "1+" from then on
    // ("vesh_1+", start point 12 onwards, the station's meeting among them); the same town.
    {"vesh", "1+1", island_town_room},
    {"vesh", "3+", island_ally_room},
    {"vesh", "5+", island_square_room},
    {"vesh", "14+", white_fight_room},
    {"vesh", "29+", shock_machine_room},
    {kTrainArea, "43+", train_station_room},
    {kTrainArea, "31+", first_fortress_room},
    {kTrainArea, "33+", blocker_arena_room},
    {kTrainArea, "50+", sand_pit_room},
    {kForestArea, "3+", descent_forest_room},
    {kForestArea, "10+", final_battle_room},
    {"midway", "7+", station_meeting_room},
    {kWoodArea, "33+", lorcanzo_find_room},
    {kWoodArea, "42+", hunter_clearing_room},
    {kWoodArea, "20+", wood_cave_room},
    {kWoodArea, "22+", wood_cave_rumble_room},
    {kWoodArea, "24+", pull_arena_room},
    {kWoodArea, "37+", blade_machine_room},
    {kMountainArea, "5+", mountain_room},
    {kMountainArea, "19+", cave_boss_room},
    {kMountainArea, "43+", rising_pit_room},
    {kMountainArea, "41+", goo_shaft_room},
    {kMountainArea, "44+", boat_crash_room},
    {kMountainArea, "42+", chase_machine_room},
    {kTowerArea, "2+", watchman_tower_room},
    {kTowerArea, "6+", tower_turret_room},
    {kTowerArea, "18+", tower_elevator_room},
    {kTowerArea, "19+", tower_prison_room},
    {kCityArea, "15+", city_creature_room},
    {kCityArea, "26+", city_street_room},
    {"veldraneb", "5+", second_fortress_room},
    {"veldraneb", "19+", storm_launch_room},
    {"veldraneb", "20+", storm_control_room},
    {"veldraneb", "17+", fire_fight_room},
    {"strait", "6+", strait_arena_room},
    {"strait", "7+", strait_aftermath_room},
    {"strait", "1+", strait_way_room_1},
    {"strait", "2+", strait_way_room_2},
    {"strait", "3+", strait_way_room_3},
    {"blocky", "5+", bridge_room},
    {"blocky", "12+", village_square_room},
    {"blocky", "13+", craft_ride_room},
    {kDemoArea, "3+", jetty_room},
    {"desert", "2+", desert_wake_room},
    {kDemoArea, "23+", cave_ride_room},
    {kDemoArea, "24+", reforestation_room},
    {"blocky", "3+1", village_closing_room},
    {"blocky", "2+1", street_closing_room},
    {kDemoArea, "1+1", home_closing_room},
    {kDemoArea, "17+", storm_lift_room},
    {kDemoArea, "19+", storm_room},
    {kDemoArea, "20+", after_storm_room},
    {"veldraneb", "27+", lunch_room},
    {"veldraneb", "28+", harrik_path_room},
    {"veldraneb", "31+", sword_boss_room},
    {"veldraneb", "26+", gas_challenge_room},
    {"desert", "25+", helicopter_party_room},
    {"desert", "4+", desert_enemies_room},
    {"desert", "18+", soldier_camp_room},
    {"desert", "23+", burrowing_boss_room},
    {kDemoArea, "25+", credits_room},
    {kDemoArea, "50+", boss_rush_hub_room},
    {kDemoArea, "27+", mass_attack_arena_room},
    {"blocky", "14+1", demo_village_room},
    {kWoodArea, "2+1", demo_woods_room},
    {"desert", "23+1", demo_desert_room},
    {kDemoArea, "28+", developer_test_room},
};

}  // namespace

// The span takes its length from the array, so a row added above is handed out with no count to
// update. It copies nothing: it views a constexpr array that lasts for the whole program, so a
// caller may keep it, has nothing to free and cannot change the rows. The array is filled in at
// compile time, which also makes this usable while other files' globals are still being
// initialised. As the array sits in an unnamed namespace, other files reach it through this
// function. Compare area and name as text, for example through std::string_view, since == on two
// const char* compares addresses.
std::span<const RoomPiece> room_pieces() { return kRoomPieces; }

}  // namespace demo_rooms
