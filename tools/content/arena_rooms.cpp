#include "tools/content/arena_rooms.h"

#include <string>

#include "tools/content/placeholder_looks.h"

namespace {

using namespace level_record;

constexpr double kRoomWidth = 1280, kFloorDepth = 160, kOverhang = 200;

// A wall piece from its left and top, shown as `look` (pieces are laid by their middle).
void shown_wall(LevelFileWriter& room, double left, double top, double width, double height, int look) {
  const double x = left + width / 2, y = top + height / 2;
  room.add(piece(1, x, y, width, height));
  room.add(prop(demo_prop::kAnimation, look, x, y, width, height));
}

}  // namespace

namespace arena_rooms {

void add_plank(LevelFileWriter& room, double left, double top, double width) {
  constexpr double kThickness = 8;
  room.add(piece(6, left + width / 2, top + kThickness / 2, width, kThickness));
  room.add(prop(demo_prop::kAnimation, demo_prop::plank, left + width / 2, top + kThickness / 2, width, kThickness, "Sprites"));
}

void add_blocker_arena_floor(LevelFileWriter& arena, double floor_top) {
  const double right_end = 3 * kRoomWidth + kOverhang;
  shown_wall(arena, -kOverhang, floor_top, kBlockerPitLeft + kOverhang, 720 - floor_top, demo_prop::ground);
  shown_wall(arena, kBlockerPitRight, floor_top, right_end - kBlockerPitRight, 720 - floor_top, demo_prop::ground);
  shown_wall(arena, kBlockerPitLeft, kBlockerPitFloor, kBlockerPitRight - kBlockerPitLeft, 720 - kBlockerPitFloor,
             demo_prop::ground);
  // The trap: piece 8 (the "a" prop at frame 7, hidden), a short strip at each end of the pit's
  // floor. The blocker walks over an edge and drops in against that end's wall, onto its strip;
  // the middle of the pit, where the protagonist arrives when he swaps places with it there, is
  // clear of the trap, which hurts him too.
  constexpr double kTrapWidth = 24, kTrapHeight = 32, kTrapRise = 28;
  const double trap_y = kBlockerPitFloor - kTrapRise + kTrapHeight / 2;
  for (const double trap_x : {kBlockerPitLeft + kTrapWidth / 2, kBlockerPitRight - kTrapWidth / 2}) {
    arena.add(piece(8, trap_x, trap_y, kTrapWidth, kTrapHeight));
    arena.add(prop(demo_prop::kAnimation, demo_prop::spikes, trap_x, trap_y, kTrapWidth, kTrapHeight));
  }
}

void add_shaft_generators(LevelFileWriter& shaft, double top_floor) {
  // Named code 56: a generator, its bolt 18 px to the side its width faces and 32 px above it, so
  // the generator sits in the floor with its bolt at the wrench's height. Its text: the bolt's
  // link, no story key (it is not remembered), a full charge a turn, no drain.
  constexpr double kGeneratorCode = 56, kGeneratorWidth = 64;
  constexpr double kStoreyDrop = 720;
  // The fight comes down the storeys with the protagonist, to the bottom one, where the ally
  // fights beside him and the shaft's way out is: the generators stand there, clear of the door
  // (x 120) and the ally's place (x 700), and inside the view the room holds (x 1920 at most),
  // each with room to stand left of it.
  const double places[] = {250, 1500, 1800};
  int link = 0;
  for (const double x : places) {
    LevelRecord g = named(kGeneratorCode, x, top_floor + 2 * kStoreyDrop, std::to_string(++link) + ",0,100,0,0,0", "Back");
    g.width = kGeneratorWidth;
    shaft.add(g);
  }
}

void add_duel_steps(LevelFileWriter& duel, double floor_top, double ledge_left, double ledge_right, double ledge_top) {
  // A jump lifts the protagonist some 170 px: each step rises a third of the way to the ledge. The
  // steps on the right mirror those on the left: the sniper's shot knocks the protagonist back, off
  // the ledge's right end too, and the floor there is walled off from the rest by the ledge.
  constexpr double kPlankWidth = 190, kOverlap = 110;
  const double rise = (floor_top - ledge_top) / 3;
  const double upper_left = ledge_left - kPlankWidth;
  add_plank(duel, upper_left - kPlankWidth + kOverlap, floor_top - rise, kPlankWidth);
  add_plank(duel, upper_left, floor_top - 2 * rise, kPlankWidth);
  add_plank(duel, ledge_right + kPlankWidth - kOverlap, floor_top - rise, kPlankWidth);
  add_plank(duel, ledge_right, floor_top - 2 * rise, kPlankWidth);
}

void add_duel_gate(LevelFileWriter& duel, double floor_top) {
  // Roadblocks are the gadgets' 36-pixel squares. Above the walk in from the door a wall hangs from
  // the room's top down to 180 px over the floor, too low for a jump to pass over it and high
  // enough to walk under; beside it, on the side away from the duel, three roadblocks hang in a
  // column (36 px apart, too little for the protagonist to pass) and fall the last 180 px to the
  // floor, where they stay until the roadblock is told to close again. The room's target box links
  // to gadget 5 (the room's own code), and a roadblock takes along every box that links to its
  // gadget number: the room has fewer roadblocks than that, and they are its first gadgets.
  constexpr double kGateCode = 8;
  constexpr int kBlock = 36, kPitch = 72, kBlocks = 3, kFallSpeed = 600;
  constexpr int kTravel = (kBlocks - 1) * kPitch + kBlock;
  constexpr double kLane = 4, kWallWidth = 36;
  shown_wall(duel, kDuelGateRight, 0, kWallWidth, floor_top - kTravel, demo_prop::bricks);
  const std::string params =
      std::to_string(kDuelGateId) + "," + std::to_string(kFallSpeed) + ",90,0," + std::to_string(kTravel) + ",1,0,0";
  const double x = kDuelGateRight - kLane - kBlock / 2.0;
  for (int k = 0; k < kBlocks; ++k) {
    const double down_y = floor_top - kBlock / 2.0 - k * kPitch;
    duel.add(named(kGateCode, x, down_y - kTravel, params));
  }
}

void add_hanging_gate(LevelFileWriter& room, double x, double floor_top, int id) {
  // A column of four roadblocks (36 px squares, 72 px apart, too close for the protagonist to pass
  // between) that drops its own height to the floor when its roadblock is told to act and slides
  // back up when a scene releases it. Up, the column hangs with its foot 252 px over the floor,
  // which a walk passes under; down, its top stands higher than a jump's feet reach. A wall hangs
  // from the room's top to just over the column's top at rest, clear of it, so a rising block
  // meets nothing.
  constexpr double kGateCode = 8;
  constexpr int kBlock = 36, kPitch = 72, kBlocks = 4, kFallSpeed = 600, kClearance = 8;
  constexpr int kTravel = (kBlocks - 1) * kPitch + kBlock;
  const std::string params = std::to_string(id) + "," + std::to_string(kFallSpeed) + ",90,0," + std::to_string(kTravel) + ",1,0,0";
  shown_wall(room, x - kBlock / 2.0, 0, kBlock, floor_top - 2 * kTravel - kClearance, demo_prop::bricks);
  for (int k = 0; k < kBlocks; ++k) {
    const double down_y = floor_top - kBlock / 2.0 - k * kPitch;
    room.add(named(kGateCode, x, down_y - kTravel, params));
  }
}

void add_white_gates(LevelFileWriter& room, double floor_top) {
  for (const double x : {kWhiteGateLeft, kWhiteGateRight}) add_hanging_gate(room, x, floor_top, kWhiteGateId);
}

}  // namespace arena_rooms
