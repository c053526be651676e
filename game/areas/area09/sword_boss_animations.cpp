// The animations the sword boss's fight and the second fortress's two enemy kinds show by name or
// at a frame (see game/objects/sprite_animation_facts.h): compiled with the object types, so the
// content file is checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kSwordBossAnimations[] = {
    // The boss: the throw (held at 6, released at 7, over at 13), the low throw (over at 11), the
    // shooting (the gun's frames 3 to 7, over at 9), the punch (held at 3, the blow at 4, over at
    // 10), his hurt look and his stances.
    {type_id::N_Gorwin, "Throw", 13},
    {type_id::N_Gorwin, "Throw Low", 11},
    {type_id::N_Gorwin, "Shoot", 9},
    {type_id::N_Gorwin, "Punch", 10},
    {type_id::N_Gorwin, "Hurt", 1},
    {type_id::N_Gorwin, "Idle", 1},
    {type_id::N_Gorwin, "Default", 1},
    {type_id::N_Gorwin, "Pose 1", 1},
    {type_id::N_Gorwin, "Pose 2", 1},
    // The ally crouches at frame 2 after the punch's glide.
    {type_id::N_Harrik3, "Sword Crouch", 2},
    // The swinger's box held at frame 2, and its fireball's muzzle puff, gone when it ends.
    {type_id::NPC, "Default", 2},
    {type_id::Effects, "Explosion 3", 1, true},
};

const IndexedAnimationRows kRegistered("area09 sword", kSwordBossAnimations);

}  // namespace
