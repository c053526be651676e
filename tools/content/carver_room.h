#pragma once
// What the clearing machine's arena ("wood" "37+") holds for its fight: the machine runs round a
// circular track and throws the protagonist onto a circle inside it, so he must be able to stand
// all round that inner circle, and the boss scene lifts the arena's floor up to its bottom.

#include "tools/content/level_file_writer.h"

namespace carver_room {

// The circle the protagonist's feet are thrown onto inside the track: 732 px round the track's
// centre (1920, 1088), his feet 48 px below that point.
inline constexpr double kCentreX = 1920, kCentreY = 1088 + 48, kFeetRadius = 732;
// The boss scene lifts every room prop of animation "4" at frame 66 by 192 px: laid with its top
// on the room's floor (y 2064), the raised floor's top comes to the inner circle's bottom (1872).
inline constexpr const char* kRaisedAnimation = "4";
inline constexpr int kRaisedFrame = 66;
inline constexpr double kRaiseBy = 192;
// The raised floor's stretch: the inner circle's width.
inline constexpr double kRaisedLeft = 1152, kRaisedRight = 2688;
// Ledges round the inner circle, a plank every `kLedgeStep` degrees: 732 x sin 10 (about 127 px)
// apart in height at the sides, under the 170 px a jump lifts the protagonist.
inline constexpr double kLedgeStep = 10, kLedgeWidth = 128;

// The floor piece that gives way under the crash site: the machine's breakdown takes away the wall
// whose box starts at (1728, 2064), the arena's floor, and the protagonist, whom the crash puts at
// x 1990, drops through the gap to the floor below, where the second phase is fought.
inline constexpr double kGivingLeft = 1728, kGivingTop = 2064, kGivingWidth = 384, kCrashX = 1990;

// The second phase's rail over the forest floor: wrench points from `kRailLeft` to `kRailRight`,
// `kRailStep` apart, each the start of a rail to the next; 214 px above the floor, where the
// wrench swung at the top of a jump hooks them.
inline constexpr double kRailLeft = 1600, kRailRight = 3400, kRailStep = 300, kRailAboveFloor = 214;

// The raised floor (its props, and the plank that stands where they come to rest, so the
// protagonist stands on it once it is up), a step up to it on each side, and the ledges.
void add_carver_arena(LevelFileWriter& arena, double floor_top);

}  // namespace carver_room
