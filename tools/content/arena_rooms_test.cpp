#include "tools/content/arena_rooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/platform/tokens.h"
#include "tools/content/demo_rooms.h"
#include "tools/content/placeholder_looks.h"

namespace arena_rooms_test {

// A plank's top and its two ends (pieces are centred on their records).
struct Plank {
  double left, right, top;
};
std::vector<Plank> planks(const LevelFileWriter& room) {
  std::vector<Plank> out;
  for (const LevelRecord& r : room.records()) {
    if (r.kind != 1 || !r.subtype.is_text() || r.subtype.text() != "a" || r.code.number() != 6) continue;
    out.push_back({r.x - r.width / 2, r.x + r.width / 2, r.y - r.height / 2});
  }
  return out;
}

// Whether a wall (a solid piece from the room's top down to `floor_top`) stands at each side of a
// room `width` wide, covering at least half his body (16 px) inside the edge.
struct SideWalls {
  bool left = false, right = false;
};
SideWalls side_walls(const LevelFileWriter& room, double floor_top, double width) {
  constexpr double kHalfBody = 16;
  SideWalls out;
  for (const LevelRecord& r : room.records()) {
    if (r.kind != 1 || !r.subtype.is_text() || r.subtype.text() != "a" || r.code.number() != 1) continue;
    const double top = r.y - r.height / 2, bottom = r.y + r.height / 2, left = r.x - r.width / 2, right = r.x + r.width / 2;
    if (top > 0 || bottom < floor_top) continue;
    out.left = out.left || (left <= 0 && right >= kHalfBody);
    out.right = out.right || (right >= width && left <= width - kHalfBody);
  }
  return out;
}

// The duel's ledge (x 1560 to 2280, top 1424) over the floor (top 1820). The sniper's shot knocks
// the protagonist back off either end of it, and the floor below each end is walled off from the
// other by the ledge itself: from the floor at each end a chain of planks, each one a jump (some
// 170 px) above the one below and overlapping it, leads to a plank level with that end whose next
// jump reaches the ledge top; all of them inside the view the duel holds (x 1280 to 2560).
TEST(DuelArena, EachEndOfTheLedgeHasStepsUpFromTheFloorInsideTheHeldView) {
  constexpr double kFloorTop = 1820, kLedgeLeft = 1560, kLedgeRight = 2280, kLedgeTop = 1424, kJump = 170;
  LevelFileWriter room({.width = 3, .height = 3, .map_x = 1, .map_y = 5, .cells = "1+,"});
  arena_rooms::add_duel_steps(room, kFloorTop, kLedgeLeft, kLedgeRight, kLedgeTop);
  const std::vector<Plank> all = planks(room);
  for (const Plank& p : all) {
    EXPECT_GE(p.left, 1280) << p.top;
    EXPECT_LE(p.right, 2560) << p.top;
  }
  for (const bool right_end : {false, true}) {
    SCOPED_TRACE(right_end ? "right end" : "left end");
    // The plank touching that end of the ledge, then down the chain to the floor.
    const Plank* step = nullptr;
    for (const Plank& p : all) {
      if ((right_end ? p.left : p.right) == (right_end ? kLedgeRight : kLedgeLeft)) step = &p;
    }
    ASSERT_NE(step, nullptr);
    EXPECT_GT(step->top, kLedgeTop);
    EXPECT_LE(step->top - kLedgeTop, kJump);
    int climbed = 0;
    while (kFloorTop - step->top > kJump && climbed < 4) {
      const Plank* below = nullptr;
      for (const Plank& p : all) {
        const bool overlaps = p.left < step->right && step->left < p.right;
        if (overlaps && p.top > step->top && p.top - step->top <= kJump) below = &p;
      }
      ASSERT_NE(below, nullptr) << "nothing a jump below the plank at y " << step->top;
      step = below;
      ++climbed;
    }
    EXPECT_LE(kFloorTop - step->top, kJump) << "the lowest plank is a jump above the floor";
  }
}

// The strait's arena: the summoner walks along his facing and only a walk right stops (at x 1660
// before he calls the creature, 2560 after), so he must face right, into the arena; facing left he
// walks on off the room's left edge, the protagonist held beside him follows, and the room loads
// again without the fight.
TEST(StraitArena, TheSummonerFacesRightSoHisWalkStopsInsideTheRoom) {
  const LevelFileWriter room = demo_rooms::strait_arena_room();
  int summoners = 0;
  for (const LevelRecord& r : room.records()) {
    if (!r.text.is_text() || r.text.text().find(",Obrenn,") == std::string::npos) continue;
    ++summoners;
    const std::string& zone = r.text.text();
    EXPECT_EQ(zone.substr(zone.rfind(',') + 1), "1") << zone;
    EXPECT_LT(r.x, 1660) << "he starts short of his first stop";
  }
  EXPECT_EQ(summoners, 1);
  EXPECT_GE(room.header().width * 1280, 2560 + 1280) << "his last stop leaves a screen right of him";
}

// The burrowing boss's arena (desert 23+, its floor at y 640): while the fight is on the view's
// left edge goes no further left than x 224 and its right edge no further right than 1824, and
// the fight lowers the room's roadblocks to y 448; while it is off they rise to y 256. At each
// side an arena gate (code 9, whose box hangs 192 px from its place) then reaches the floor
// inside the view; raised, it leaves the way in from door 15 (x 120) open to walk under.
TEST(BurrowingArena, AGateAtEachSideOfTheHeldViewReachesTheFloorOnlyWhileTheFightIsOn) {
  constexpr double kFloorTop = 640, kGateDown = 448, kGateUp = 256, kViewLeft = 224, kViewRight = 1824;
  constexpr double kGateWidth = kArenaGateWidth, kGateDrop = kArenaGateDrop, kWalkUnder = 180, kDoor = 120;
  const LevelFileWriter room = demo_rooms::burrowing_boss_room();
  std::vector<double> gates;
  for (const LevelRecord& r : room.records()) {
    if (r.kind != 3 || !r.subtype.is_text() || r.subtype.text() != "1" || r.code.number() != 9) continue;
    gates.push_back(r.x);
    EXPECT_EQ(r.y, kGateUp) << "raised while the fight is off";
  }
  ASSERT_EQ(gates.size(), 2u);
  std::sort(gates.begin(), gates.end());
  EXPECT_GT(gates[0], kDoor) << "the door stands outside the arena";
  EXPECT_GE(gates[0] + kGateWidth, kViewLeft) << "the left gate's inner face inside the view";
  EXPECT_LE(gates[0] + kGateWidth, kViewLeft + 16) << "the left gate at the view's furthest side";
  EXPECT_LE(gates[1], kViewRight) << "the right gate's inner face inside the view";
  EXPECT_GE(gates[1], kViewRight - 16) << "the right gate at the view's furthest side";
  EXPECT_GE(kGateDown + kGateDrop, kFloorTop) << "down, a gate reaches the floor";
  EXPECT_LE(kGateUp + kGateDrop, kFloorTop - kWalkUnder) << "up, it leaves room to walk under";
}

// The sand pit (veldrane 50+, its floor at y 638): its door at x 200 would take Down, the crouch,
// out of the fight. Gate 8888 (roadblocks, named code 8, 36 px squares, whose first token names the
// gate) hangs between the door and x 488, where the introduction starts and whose "close5" asks for
// that roadblock: each block drops straight down (angle 90) its travel, and down the column reaches
// the floor with its top higher than a jump's feet (some 180 px). At rest, even once the room has
// lowered it by 128 after the boss's defeat, its foot clears his standing height (94 px).
TEST(SandPit, ItsGateHangsBetweenTheDoorAndTheScenesStartAndClearsHisHeadOnceLowered) {
  constexpr double kFloorTop = 638, kDoor = 200, kSceneFrom = 488, kHalfBlock = 18, kJumpFeet = 180;
  constexpr double kLoweredOnceBeaten = 128, kStanding = 94;
  const LevelFileWriter room = demo_rooms::sand_pit_room();
  double foot = 0, top = kFloorTop, travel = -1;
  int blocks = 0;
  for (const LevelRecord& r : room.records()) {
    if (r.kind != 3 || !r.subtype.is_text() || r.subtype.text() != "1" || r.code.number() != 8) continue;
    const std::string params = r.text.is_text() ? r.text.text() : std::string();
    ASSERT_EQ(get_token_default(params, 1), "8888") << params;
    EXPECT_EQ(get_token_default(params, 3), "90") << "it drops straight down: " << params;
    travel = std::atof(get_token_default(params, 5).c_str());
    EXPECT_GT(r.x - kHalfBlock, kDoor) << "right of the door";
    EXPECT_LT(r.x + kHalfBlock, kSceneFrom) << "left of where the scene starts";
    foot = std::max(foot, r.y + kHalfBlock);
    top = std::min(top, r.y - kHalfBlock);
    ++blocks;
  }
  ASSERT_GT(blocks, 0) << "the pit has a gate";
  EXPECT_GE(foot + travel, kFloorTop) << "down, it reaches the floor";
  EXPECT_LT(top + travel, kFloorTop - kJumpFeet) << "down, a jump does not clear it";
  EXPECT_LE(foot + kLoweredOnceBeaten, kFloorTop - kStanding) << "lowered at rest, he walks under it";
}

// The rising pit (mountain 43+) is one screen wide and the view its whole width; its rising floor
// spans x 0 to 1280 and the eye under it throws him to the sides. A wall at each side, inside the
// view, from the room's top to its floor (y 1338) keeps the whole of him in view (his body 32 px
// wide).
TEST(RisingPit, AWallAtEachSideKeepsHimInsideTheView) {
  constexpr double kPitFloorTop = 1338, kViewRight = 1280;
  const SideWalls walls = side_walls(demo_rooms::rising_pit_room(), kPitFloorTop, kViewRight);
  EXPECT_TRUE(walls.left) << "a wall at the left side";
  EXPECT_TRUE(walls.right) << "a wall at the right side";
}

// The desert demo's room ("desert" "23+1") runs the desert's room 23 events, whose waiting companion
// stands at x 1024 on the desert's floor line, y 640: the room's floor is at that line.
TEST(DesertDemoRoom, ItsFloorLiesOnTheDesertsFloorLine) {
  constexpr double kCompanionX = 1024, kCompanionFeet = 640;
  const LevelFileWriter room = demo_rooms::demo_desert_room();
  double floor_top = -1;
  for (const LevelRecord& r : room.records()) {
    if (r.kind != 1 || !r.subtype.is_text() || r.subtype.text() != "a" || r.code.number() != 1) continue;
    if (r.x - r.width / 2 <= kCompanionX && r.x + r.width / 2 >= kCompanionX && r.height > 100) floor_top = r.y - r.height / 2;
  }
  EXPECT_EQ(floor_top, kCompanionFeet);
}

// The island town (vesh 5+) is two screens wide. No room lies beyond its far end, where its
// floor runs on past the edge, and its near end opens onto the island's right bank: walking off
// either end in the fight started the room again on the way back, its knocked-out soldiers
// standing once more with their health back. A wall from the room's top to its floor (y 560) at
// each end keeps him in.
TEST(IslandTown, WallsEndItAtBothEnds) {
  constexpr double kTownFloorTop = 560, kTownRight = 2560;
  const SideWalls walls = side_walls(demo_rooms::island_square_room(), kTownFloorTop, kTownRight);
  EXPECT_TRUE(walls.left) << "at the island's side";
  EXPECT_TRUE(walls.right) << "at the far end";
}

}  // namespace
