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
};

const IndexedAnimationRows kRegistered("area09 gas", kGasBossAnimations);

}  // namespace
