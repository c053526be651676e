// The house area's story rooms past the village: the homecoming rooms "23+" and "24+", the storm's
// rooms "17+", "19+" and "20+", and the endings (the credits room "25+", the boss rush's hub "50+" and the
// mass-attack fighters' arena "27+").

#include "tools/content/demo_rooms.h"

#include <string>

#include "game/areas/home/home.h"
#include "game/objects/object_type_table.h"
#include "tools/content/demo_room_kit.h"

namespace demo_rooms {
using namespace level_record;

namespace {
// 15b. The homecoming rooms, through door 3 at the far right of the village street "2+": the cave
//     ride "23+" (its gadgets travel, its placeholder scene ends the ride, cracks the view and moves
//     on) and the reforestation "24+" (trees, birds, the backdrop montage, the figure's pose). Both
//     play in the band one view height below the room's top, where the ride's gadgets travel and
//     the landscapes' backdrops stand: two screens high, the floor, the arrival point and door 3
//     back to the street on the lower one. The ride draws the protagonist lower than he stands
//     (kHomecomingFigureDrop), so the ground shows that much lower than the floor.
LevelFileWriter homecoming_room(int map_x) {
  LevelFileWriter room({.width = 1, .height = 2, .map_x = map_x, .map_y = 1, .cells = "1+,16+,", .area_row = kDemoAreaRow});
  constexpr double kRideFloorTop = kFloorTop + kRoomHeight, kRoomLeft = -kFloorOverhang, kFloorWidth = kRoomWidth + 2 * kFloorOverhang;
  room.add(piece(1, kRoomLeft + kFloorWidth / 2, kRideFloorTop + kFloorDepth / 2, kFloorWidth, kFloorDepth));
  add_look(room, demo_prop::ground, kRoomLeft, kRideFloorTop + kHomecomingFigureDrop, kFloorWidth, kFloorDepth);
  add_area_music(room);
  room.add(zone(400, kRideFloorTop, 32, 32, "1"));
  room.add(door(200, kRideFloorTop - kPlaceholderHalf, "FarmDoor", "3,house,2+,1,1"));
  return room;
}

// 20b. The endings: the credits room "25+", through door 25 of the jumps room (at x 1000), seven
//     screens wide and six high for the end results below the roll (its room event starts the
//     credits, which run to the final card and the end results, then the title); its three storeys
//     of floors carry the actors of the ending scenes, each standing where its scene frames it (the
//     scenes themselves place actors 1, 2, 14 and 1400; the Ash beside actor 12 is the one the
//     bubbles of scene 7 mirror); and the boss rush's hub "50+", where the
//     title's boss-rush page starts a run.
struct EndingActor {
  int id;
  double x;
  int storey;  // 0 the top floor, 1 and 2 the storeys below
  const char* look;
  int facing;
};
constexpr double kEndingStorey = 848;
constexpr EndingActor kEndingActors[] = {
    {1, 2240, 0, "Pimbrel", 1},      {2, 3568, 0, "Mevi", 1},         {3, 5600, 0, "Sarrick", 1},
    {4, 5900, 0, "Ibbet", -1},       {5, 7100, 0, "Tulvo", 1},        {6, 7200, 0, "Dremond", 1},
    {7, 7500, 0, "Gandel", -1},      {8, 7600, 0, "Orvette", -1},     {10, 8500, 0, "Trastel", -1},
    {11, 8300, 0, "Bruvo", -1},      {12, 8150, 0, "Wemmet", -1},        {13, 1800, 1, "Chrome", 1},
    {14, 3360, 1, "Elite", 1},       {1400, 3520, 1, "Soldier", -1},  {15, 4380, 1, "Nesrelle", 1},
    {18, 4600, 1, "Havrosk", -1},    {19, 4700, 1, "Tobba", -1},      {30, 6900, 1, "Soldier", 1},
    {31, 6980, 1, "Soldier", 1},     {32, 7060, 1, "Soldier", 1},     {33, 7140, 1, "Soldier", 1},
    {34, 7400, 1, "Mirrowen", 1},    {35, 3200, 2, "Pirrel", 1},      {2300, 4480, 2, "Kovash", 1},     {36, 8200, 0, "Ash", 1},
};

}  // namespace

// 15c. The homecoming's end, on from the reforestation's "goroom": the village's "3+1" (the room
//     the story holds for "3+" once the station's meeting has set "blocky_3+"), whose closing scene
//     leads to the street "2+1" ("blocky_2+"), whose scene leads home to the house "1+1"
//     ("house_1+"), whose scene leads on to the credits room "25+". Each is a floored screen with
//     its arrival point, where its room events play the closing's scenes.
LevelFileWriter homecoming_end_room(int map_x, int map_y) {
  LevelFileWriter room = floored_room(1, map_x, map_y);
  room.add(zone(400, kFloorTop, 32, 32, "1"));
  return room;
}

LevelFileWriter cave_ride_room() { return homecoming_room(13); }
LevelFileWriter reforestation_room() { return homecoming_room(14); }
LevelFileWriter village_closing_room() { return homecoming_end_room(10, 1); }
LevelFileWriter street_closing_room() { return homecoming_end_room(11, 1); }
LevelFileWriter home_closing_room() { return homecoming_end_room(1, 13); }

// The lift up from the brawler's shaft, "17+": one screen, entered by the shaft's door 19, with
// door 19 on to the storm. Its first entry after the shaft's fight is the lift's second visit,
// which clears the fight's scene keys and plays its scene (no elevator stands here, so the scene
// only holds the protagonist a moment): the storm's fight then sets itself up afresh, as after the
// lift's ride.
LevelFileWriter storm_lift_room() {
  LevelFileWriter lift = floored_room(1, 12, 4);
  lift.add(door(400, kFloorTop - kPlaceholderHalf, "FarmDoor", "19,house,19+,1,1"));
  return lift;
}

// The village's storm rooms: "19+" (four screens wide, one floor; door 19 at x 4000 back down the
// lift, "17+", so walking left past x 3840 saves and plays the storm's first scene, whose
// "secondfight" starts the brawler's second fight) and "20+" after the storm (its arrival plays the
// scene "launch"). The beast that wakes beyond the arena's west wall stands on the ground line its
// fight fixes (y 576), so the storm's floor is the demo's floor, as in the storm fortress's stand-in
// room; the brawler's second fight starts on the same floor. The beast's climb carries the floor
// down with it: the same unseen plank as the stand-in room's takes the protagonist there.
constexpr double kStormStatueX = 2420;
// West of the arena's west wall and east of the statue: walked through only once the brawler has
// fallen and the wall has opened.
constexpr double kStormFallenTriggerX = 2440, kStormFallenTriggerWidth = 80;
constexpr const char* kStormBrawlerFallen = "storm_black_fallen";

LevelFileWriter storm_room() {
  LevelFileWriter storm({.width = 4, .height = 1, .map_x = 15, .map_y = 1, .cells = "1+,2+,3+,4+,", .area_row = kDemoAreaRow});
  add_floor(storm, -kFloorOverhang, 4 * kRoomWidth + kFloorOverhang);
  add_beast_climb_plank(storm, 4 * kRoomWidth);
  // The beast's rise stops the view following the protagonist, and the camera's limits hold the
  // view's middle no further left than the beast's wall (x 1856): the arena's west side is the
  // view's left edge, x 1216, where a wall keeps him in it (walked on, he would leave the view and,
  // past the floor's end, the room).
  constexpr double kBeastArenaLeft = 1216;
  add_unseen_edge_wall(storm, kBeastArenaLeft - kEdgeWallWidth, 0, kFloorTop);
  // The storm's backdrops of the lift's shaft stand over the floor's look from the arena's west side
  // to x 1984 (the room's events lay them on the back layer, after the level's pieces): the floor
  // there is shown again in front of them, behind what stands on it.
  constexpr double kShaftBackdropsRight = 1984;
  add_look(storm, demo_prop::ground, kBeastArenaLeft - kEdgeWallWidth, kFloorTop, kShaftBackdropsRight - kBeastArenaLeft + kEdgeWallWidth,
           kFloorDepth, "Sprites");
  add_area_music(storm);
  // The way back leads to the lift, not into the shaft: the lift has cleared the shaft's fight, and
  // the shaft's left side would turn him back with no fight to let him go again.
  storm.add(door(4000, kFloorTop - kPlaceholderHalf, "FarmDoor", "19,house,17+,1,1"));
  // The second fight's grab zone (kind 18), which comes down onto the brawler while he is knocked
  // down: Down within its reach (its tenth field, 64 pixels either side of it) plants a seed.
  storm.add(zone(3200, kFloorTop, 32, 32, "18,0,0,0,0,0,0,0,0,64"));
  // The brawler (N_Black2, actor 2) stands over it on the floor (a pixel above its line, where no
  // other record stands), facing the way in from the lift's door: his second fight starts where
  // he stands (its box stood up on the floor, its middle at y 512).
  // Once he has fallen, the way west through the arena's west wall (x 2528, which stands until
  // then) records "-storm_black_fallen" before the statue: the storm entered again from then on
  // (a save at the statue, a death at the beast, the lift's door) has no brawler standing in it.
  LevelRecord brawler = zone(3200, kFloorTop - 1, 96, 96, "5,0,0,0,Black2,2,1");
  brawler.condition = std::string("-") + kStormBrawlerFallen;
  storm.add(brawler);
  LevelRecord fallen = piece(24, kStormFallenTriggerX, kFloorTop - 100, kStormFallenTriggerWidth, 200);
  fallen.text = std::string("-") + kStormBrawlerFallen + ",1";
  storm.add(fallen);
  // A save statue between the brawler's arena (its west wall, x 2528, opens once he has fallen) and
  // the beast's scene (past x 1980): the approach's checkpoint lies before the brawler's fight, so
  // without it a death at the beast would play the brawler's fight again first. Down at it saves
  // the checkpoint with the storm's story as it stands between the two, so the beast's scene plays
  // again when he walks on.
  storm.add(named(12, kStormStatueX, kFloorTop - object_type_row(type_id::Gadget).height / 2.0, "1"));
  return storm;
}

LevelFileWriter after_storm_room() {
  LevelFileWriter after({.width = 1, .height = 1, .map_x = 16, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  add_floor(after, -kFloorOverhang, kRoomWidth + kFloorOverhang);
  // The demo's way ends here (no room lies beyond either side): the view's edges are the room's.
  add_unseen_edge_wall(after, -kEdgeWallWidth, 0, kFloorTop);
  add_unseen_edge_wall(after, kRoomWidth, 0, kFloorTop);
  add_area_music(after);
  after.add(zone(400, kFloorTop, 32, 32, "1"));
  return after;
}

LevelFileWriter credits_room() {
  LevelFileWriter credits({.width = 7, .height = 6, .map_x = 17, .map_y = 1, .cells = "1+,", .area_row = kDemoAreaRow});
  // The credits draw the protagonist 128 px below his feet, out of the roll's way: the top storey's
  // ground, where he arrives, is drawn in front of him, so that he stands hidden in it.
  for (int storey = 0; storey < 3; ++storey) {
    const double top = kFloorTop + storey * kEndingStorey, width = 7 * kRoomWidth + 2 * kFloorOverhang;
    credits.add(piece(1, -kFloorOverhang + width / 2, top + kFloorDepth / 2, width, kFloorDepth));
    add_look(credits, demo_prop::ground, -kFloorOverhang, top, width, kFloorDepth, storey == 0 ? "Front" : "Back");
  }
  credits.add(door(200, kFloorTop - kPlaceholderHalf, "FarmDoor", "25,house,30+,1,1"));
  // Each walker stands where his zone's middle is: on his storey's ground.
  for (const EndingActor& a : kEndingActors) {
    credits.add(zone(a.x, kFloorTop + a.storey * kEndingStorey, 96, 96,
                     std::string("5,0,0,0,") + a.look + "," + std::to_string(a.id) + "," + std::to_string(a.facing)));
  }
  return credits;
}

LevelFileWriter boss_rush_hub_room() {
  LevelFileWriter hub = floored_room(1, 18, 1);
  hub.add(zone(400, kFloorTop, 32, 32, "1"));
  return hub;
}

// The mass-attack fighters' arena "27+", through door 27 of the jumps room (at x 1075): three
// screens over the fight's floor line (592, its centre at x 1600), the two fighters (actors 1
// and 2, facing each other) and the bystander (actor 3) its outro scares; door 27 leads back. The
// door stands inside the view the arrival turns to (centred on x 1600): left outside it, the
// protagonist would count as leaving the room by its left edge.
LevelFileWriter mass_attack_arena_room() {
  constexpr double kCornerFloor = 592;
  LevelFileWriter corner({.width = 3, .height = 1, .map_x = 1, .map_y = 11, .cells = "1+,2+,3+,", .area_row = kDemoAreaRow});
  // No room lies beside the arena: walls close both sides.
  add_shown_piece(corner, 1, 0, kCornerFloor, 3 * kRoomWidth, kFloorDepth, demo_prop::ground);
  for (const double left : {0.0, 3 * kRoomWidth - kEdgeWallWidth}) add_edge_wall(corner, left, 0, kCornerFloor);
  add_area_music(corner);
  corner.add(door(1400, kCornerFloor - kPlaceholderHalf, "FarmDoor", "27,house,30+,1,1"));
  // The fight's two walls, at the sides of the view the fight holds (x 960 to 2240), outside the
  // fighters' reach (1056 to 2144): while the view stands still, a knock-back or a jump past its
  // left edge would count as leaving the room and load it again without the fight. Each wall is a
  // column of gates (roadblocks, the gadgets' 36-pixel squares, 36 px apart: too little for the
  // protagonist to pass) from the fight's floor up past the room's top, each solid through its own
  // box; their text 0 names no roadblock a switch opens, and the fight's end takes every gate
  // with its box away, so that he walks out of the arena again. The gates stop only him; an
  // enemy-only wall in the same place stops the fighters' boxes, which walk and slide by
  // themselves while a fighter runs at him and swings, and carry the fighter with them (past the
  // view's side a fighter would swing at him unseen from behind his wall).
  constexpr int kEnemyWallPieceCode = 27;
  constexpr double kGateBlock = 36, kGatePitch = 72, kViewLeft = 960, kViewRight = 2240;
  for (const double gate_x : {kViewLeft + kGateBlock / 2, kViewRight - kGateBlock / 2}) {
    for (double y = kCornerFloor - kGateBlock / 2; y + kGateBlock / 2 > 0; y -= kGatePitch) corner.add(named(kGateCode, gate_x, y, "0"));
  }
  for (const double wall_left : {kViewLeft, kViewRight - kEdgeWallWidth}) {
    corner.add(piece(kEnemyWallPieceCode, wall_left + kEdgeWallWidth / 2, kCornerFloor / 2, kEdgeWallWidth, kCornerFloor));
  }
  corner.add(zone(1200, kCornerFloor - 48, 96, 96, "5,0,0,0,Corner,1,1"));
  corner.add(zone(2000, kCornerFloor - 48, 96, 96, "5,0,0,0,Corner,2,-1"));
  corner.add(zone(2400, kCornerFloor - 48, 96, 96, "5,0,0,0,Pimbrel,3,-1"));
  return corner;
}

}  // namespace demo_rooms
