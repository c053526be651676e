#pragma once
// What every demo room's builder shares (tools/content/demo_rooms.h): the rooms' frame (the floor
// line, the screen's size, the areas and the music row), the codes of the gadgets they place, the
// doors of the two hub rooms every way leads through, and the small builders of floors, walls,
// looks and item zones.

#include <string>
#include <string_view>
#include <vector>

#include "tools/content/level_file_writer.h"
#include "tools/content/placeholder_looks.h"

namespace demo_rooms {

// The demo rooms' shared frame: a floor whose top is at kFloorTop reaching past both edges (so
// the side exits are walked through), shown as ground. The rooms lay every piece by its middle
// (the level file gives a wall by its top-left corner, where the game stands it);
// `add_shown_piece` takes the left and top.
inline constexpr double kFloorTop = 560, kFloorDepth = 160, kFloorOverhang = 200;
inline constexpr double kRoomWidth = 1280, kRoomHeight = 720;
inline constexpr const char* kDemoArea = "house";
// The forest's demo room stands in an area of its own, as the forest's rooms do.
inline constexpr const char* kForestArea = "descent";
// The forest's story rooms, whose room events run under the area key "wood".
inline constexpr const char* kWoodArea = "wood";
// The mountain's demo rooms stand in the mountain's own area.
inline constexpr const char* kMountainArea = "mountain";
// The tower's demo room, in the tower's own area, so that its section and room events run.
inline constexpr const char* kTowerArea = "tower";
inline constexpr const char* kCityArea = "city";
// The area of the demo train's other station.
inline constexpr const char* kTrainArea = "veldrane";
// The area row of the demo rooms' headers (their backdrops), and of the home rooms' music zone:
// its name and its song (song 21, the music folder's 21st file).
inline constexpr int kDemoAreaRow = 5;
// The area table's text by lines (without their line ends): row n's heading "--- n = NAME" is
// line 2n - 2 (from 0), its four numbers ("1,3525,23,1") line 2n - 1.
std::vector<std::string> area_table_lines();
// The area table's row that a room of `area` names in its music zone (kind 300): the arrival
// banner shows that row's name, and the room plays its song. Each area takes the row of its own
// name, found by the table's headings ("--- 1 = DUNMARROW"); an area the demo does not name keeps
// kDemoAreaRow.
int area_name_row(std::string_view area);
// The songs the rows of the demo's areas play.
std::vector<int> demo_area_songs();
// The room `name` of `area` with its music zone naming the row of its own area, or of the place a
// room of the house folder stands in (a room without one, whose music and name go on from the room
// before, keeps none; the warp room loses its own).
LevelFileWriter with_area_name(const LevelFileWriter& room, std::string_view area, std::string_view name);
// The rooms under the strait's sky (scenery row 18), whose third ring of rays is the sky layer the
// storm's lightning flashes in front of.
inline constexpr int kStormSkyRow = 18;
// Item zones: the zone is taken by pressing down at its foot; the caption is a dialogue text.
inline constexpr double kItemZoneWidth = 160, kItemZoneHeight = 100;
inline constexpr int kWrenchItem = 1, kBombItem = 10, kUsurperItem = 11;
inline constexpr int kWrenchCaption = 3571, kBombCaption = 3573, kUsurperCaption = 3574;
// The schematic's name (the first number of its record; the rest are the components it makes known).
inline constexpr int kSchematicName = 3705;
// Named-object codes: a bolt (a wrench point), a cog, a rail, the second boulder; the puzzle
// room's chest, roadblock gate and the ambient gadgets; gadgets are 36 pixels square, centred on
// their place.
inline constexpr double kBoltCode = 2, kCogCode = 15, kRailCode = 29, kBoulderBCode = 16;
inline constexpr double kChestCode = 13, kGateCode = 8;
// A wall that a scene can take down (the room's walls, box_class::room_wall). The game makes it a
// player-only box: it blocks the protagonist alone, and enemies walk through it.
inline constexpr int kObstacleCode = 12;
// A wall that blocks enemies alone (an enemy-only wall, staged while the enemies move).
inline constexpr int kEnemyWallCode = 27;
inline constexpr double kGasCloudCode = 64, kSpringTargetCode = 65, kBirdCode = 75, kGuideFlyCode = 103;
inline constexpr double kHelpBubbleCode = 95;
// The boxes and blocks room's codes: the box kinds, the locked chest, the wheel, a red block, a
// hatch and a blow-block that moves left and right (frame 22).
inline constexpr double kKeyBoxCode = 74, kBreakableBoxCode = 31, kHeavyBoxCode = 32, kLockedChestCode = 72;
inline constexpr double kWheelCode = 14, kRedBlockCode = 17, kHatchCode = 18, kSlidingBlockCode = 20;
inline constexpr double kGadgetHalf = 18;
// The placeholder sprites of doors and gadgets are 64 pixels square with the hot spot in the
// middle: they stand on the floor 32 pixels above it.
inline constexpr double kPlaceholderHalf = 32;
// A water piece is 128 pixels tall whatever its record says.
inline constexpr double kWaterHeight = 128;
// The wall at a side of a room with no room beyond it (add_edge_wall).
inline constexpr double kEdgeWallWidth = 32;

// The villager's room "40+", two screens wide: its doors 160 apart in the order they stand, each
// flag trigger or marker that belongs to a door beside it, and the villager between the island's
// door and the tower's.
namespace villager_room {
// The island's door stands left of the door the room is entered by (kBack), White's at the far
// right: each carries a flag trigger that sets the island's story only while it is unset, so the
// walk in to White's door must not cross the island's.
inline constexpr double kIsland = 40, kBack = 120, kFortress = 280, kTower = 760, kMountain = 920, kCity = 1080,
                        kForest = 1240, kDream = 1400, kDuel = 1560, kStormFortress = 1720, kWarp = 1880,
                        kWhiteRoom = 2040;
inline constexpr double kVillager = 600;
// A save statue between the forest's door and the dream's, the last save before either.
inline constexpr double kStatue = 1330;
// The flag that makes the sniper's meeting due is set short of the duel's door.
inline constexpr double kSumiraOut = kDuel - 80;
}  // namespace villager_room
// The jumps room "30+": the doors left of its tall wall (800 to 960) and right of it, with the
// night's flag trigger at the village square's door.
namespace jumps_room {
inline constexpr double kWallLeft = 800, kWallRight = 960, kWallHeight = 220;
inline constexpr double kWallStatue = 900;  // the save statue on the tall wall's top
inline constexpr double kVillage = 120, kDesert25 = 220, kLifts = 540, kSoldierCamp = 630, kBridge = 720;
inline constexpr double kCredits = 1000, kMassArena = 1075, kSquare = 1150;
// The night trigger at door 13 takes the protagonist's feet within the door's reach (it answers
// Down within its picture's width / 2.5 of its middle) and from this height down to the floor.
inline constexpr double kNightHalfWidth = 26, kNightFeetFrom = 545;
}  // namespace jumps_room
// The forest "descent" 3+: its doors on the right screen, right of the arena's line at x 1280.
namespace descent_forest {
// The door back to the villager's room (where he arrives), the door to Lorcanzo's find, and the
// save statue between them, a short walk from the forest's arena (x 1280).
inline constexpr double kBack = 2400, kWoods = 1800, kStatue = 2150;
}  // namespace descent_forest

void add_shown_piece(LevelFileWriter& room, int code, double left, double top, double width, double height,
                     int look = demo_prop::bricks);
// A save statue standing on the floor at x: Down at it saves the checkpoint and opens its page.
void add_save_statue(LevelFileWriter& room, double x, double floor_top = kFloorTop);
void add_look(LevelFileWriter& room, int look, double left, double top, double width, double height,
              const std::string& layer = "Back");
// An item zone standing on the floor around x, `width` wide, with its sign above it. Down takes the
// item within half the zone's width of its middle, while the arrow over the head that says so
// reaches a zone's width / 1.5 plus the record's field 10: the field narrows it to the same half
// width, so that the arrow shows only where Down takes the item.
void add_item_zone(LevelFileWriter& room, double x, int item, int caption, int sign, double floor_top = kFloorTop,
                   double width = kItemZoneWidth);
// A one-screen room at (map_x, 1) of the demo's map.
LevelFileWriter demo_room(int map_x);
// The floor from `left` to `right` (beyond the room's edges where they are the ends).
void add_floor(LevelFileWriter& room, double left, double right);
// The beast's climb carries every wall that stands between y 360 and 802 down with it: the floor,
// from its top at 560 until that top passes 802. An unseen plank 162 px below the floor's top
// (y 722), across a room `width` wide and its overhangs, takes the protagonist there: the floor
// rides on below it.
void add_beast_climb_plank(LevelFileWriter& room, double width);
// A side of a room with no room beyond it on the map, where a fight must not be lost to a room
// loaded again: the floor ends at the room's edge against a wall from the screen's top down to it,
// so that walking on does not carry the protagonist out of the room into nowhere (an edge exit that
// finds no room only leads back, and loads the room again).
void add_edge_wall(LevelFileWriter& room, double left, double screen_top, double floor_top);
// The same wall with no look of its own, where the view's edge is the room's side and a look would
// stand over what the room's scenes draw across the view.
void add_unseen_edge_wall(LevelFileWriter& room, double left, double screen_top, double floor_top);
// Every room names the area's row, so its music plays from the first room on.
void add_area_music(LevelFileWriter& room);
// The cells of a room's top row of screens ("1+,2+,3+," for three): the view goes wherever the
// protagonist walks along it.
std::string top_row_cells(int width);
// A room one screen high and `width` wide at (map_x, map_y) of the demo's map, every screen the
// camera's, floored from edge to edge, with the area's music. A room whose doors lie two screens
// or more apart gives each screen a camera zone of its own, or the view cannot follow from one
// to the other (content_checks_view_reach).
LevelFileWriter floored_room(int width, int map_x, int map_y, bool screens_are_camera_zones = false);

}  // namespace demo_rooms
