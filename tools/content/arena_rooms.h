#pragma once
// What three of the demo's fight rooms hold for their fights to be won: the blocker's arena floor
// with its pit and trap, the brawler's shaft with the three generators that power its elevator,
// and the sniper duel's steps from the low floor up to the sniper's ledge and its gate.

#include "tools/content/level_file_writer.h"

namespace arena_rooms {

// A plank the protagonist jumps up through and stands on, from its left and top.
void add_plank(LevelFileWriter& room, double left, double top, double width);

// The blocker's arena ("veldrane" "33+"): its floor, from the room's left edge to its right one,
// at `floor_top`, the floor the blocker walks (y 448). The trap can only hurt the blocker while it
// stands lower than y 490, so the floor has a pit in the stretch it walks, narrow enough for a
// running jump to clear, and the trap lines both its ends, where the blocker drops in walking at
// the protagonist. One contact hurts it once: the usurper's swap lifts it out onto the floor the
// protagonist stood on, and it walks at him and drops in again against the other end.
void add_blocker_arena_floor(LevelFileWriter& arena, double floor_top);

// The pit's stretch and depth, and the trap's place in it (pieces are centred on their records).
inline constexpr double kBlockerPitLeft = 1520, kBlockerPitRight = 1760, kBlockerPitFloor = 560;

// The brawler's shaft ("house" "18+"), three storeys 720 apart from `top_floor`: three generators
// on the bottom storey, each with its bolt beside it (the wrench turns the bolt; one turn fills
// it). Its elevator is powered, and the fight ends, once all three are on.
void add_shaft_generators(LevelFileWriter& shaft, double top_floor);

// The sniper duel's room ("house" "6+"): two planks from the low floor (`floor_top`) up to each
// end of the ledge whose ends are at `ledge_left` and `ledge_right` and top at `ledge_top`, each a
// jump above the one below, inside the view the duel holds (x 1280 to 2560).
void add_duel_steps(LevelFileWriter& duel, double floor_top, double ledge_left, double ledge_right, double ledge_top);

// The duel's gate at the left edge of the view the duel holds (x 1280): a wall that hangs over the
// walk in from the door and, beside it, a column of roadblocks of one id that drops to the floor
// (`floor_top`) when the meeting's scene asks for that roadblock and stays down until the scene
// after the duel opens it. While the view stands still, walking, jumping or being knocked past its
// left edge would count as leaving the room and load it again without the duel.
void add_duel_gate(LevelFileWriter& duel, double floor_top);
inline constexpr int kDuelGateId = 888;
inline constexpr double kDuelGateRight = 1280;

// A gate at `x` over the floor (`floor_top`): a wall hung from the room's top over a column of
// roadblocks of id `id` whose foot hangs 252 px over the floor, high enough to walk under, and which
// drops to the floor when that roadblock is asked for and stays down until a scene lifts it.
void add_hanging_gate(LevelFileWriter& room, double x, double floor_top, int id);

// White's room ("vesh" "14+"): the glasses fight's two gates in the room's middle screen, each a
// wall over a column of roadblocks (id 121) that drops to the floor (`floor_top`) when the fight's
// scene asks for that roadblock. Once the island's story stands at the fight, the room sends the
// protagonist on to the boss room as soon as he is 584 px or more from x 1920 and no scene holds
// him, so the gates keep him within that reach while the fight lasts.
void add_white_gates(LevelFileWriter& room, double floor_top);
inline constexpr int kWhiteGateId = 121;
inline constexpr double kWhiteGateLeft = 1342, kWhiteGateRight = 2498;

}  // namespace arena_rooms
