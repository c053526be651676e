// The animations the gas boss's fight shows by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kGasBossAnimations[] = {
    // The boss's jump, his stance and his run; the room's wall prop at frame 66.
    {type_id::N_Trastel, "Jump", 1},
    {type_id::N_Trastel, "Default", 1},
    {type_id::N_Trastel, "Run", 1},
    {type_id::RoomProp, "4", 66},
    // The grab's pose held from frame 6, the knock-down's fall held at frame 2, the defeat.
    {type_id::N_Trastel, "Throw", 6},
    {type_id::N_Trastel, "Knocked", 2},
    {type_id::N_Trastel, "Defeat", 1},
    // The bystanders coughing, walking in the gas, held, knocked flying, lying at frame 4 and
    // sitting from frame 3.
    {type_id::N_Usselt, "Gas", 1},
    {type_id::N_Usselt, "Gas Walk", 1},
    {type_id::N_Usselt, "Grabbed", 1},
    {type_id::N_Usselt, "Knock Flip", 1},
    {type_id::N_Usselt, "Stills", 4},
    {type_id::N_Usselt, "Sit", 3},
    // The gas vents at frame 107 and the hand-bomb, which beeps on its frame 2.
    {type_id::Effects, "Default2", 107},
    {type_id::Effects, "Handlebomb 2", 2},
    {type_id::Effects, "Stars", 1},
};

const IndexedAnimationRows kRegistered("area09 gas", kGasBossAnimations);

}  // namespace
