// The animations the island's creatures show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea03Animations[] = {
    // The biter lurks, snaps on frame 5 of its bite, is stunned and shakes it off.
    {type_id::IsleBiterBody, "Default", 1},
    {type_id::IsleBiterBody, "Bite", 5},
    {type_id::IsleBiterBody, "Hurt", 1},
    {type_id::IsleBiterBody, "Shake", 1},
    // The walker turns back to "Default" on frame 6 of its turn.
    {type_id::IsleWalkerBody, "Default", 1},
    {type_id::IsleWalkerBody, "Walk", 1},
    {type_id::IsleWalkerBody, "Turn", 6},
    {type_id::IsleWalkerBody, "Shake", 1},
    {type_id::IsleWalkerBody, "Recover", 1},
    {type_id::IsleWalkerBody, "Hurt", 1},
};

const IndexedAnimationRows kRegistered("area03", kArea03Animations);

}  // namespace
