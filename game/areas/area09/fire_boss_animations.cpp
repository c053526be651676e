// The animations the fire boss's code shows by name or at a frame (see
// game/objects/sprite_animation_facts.h), so the content file is checked for them and the
// placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kFireBossAnimations[] = {
    // Ignite: the charge loop 7-8, the ignition at 9, the roar loop 11-13, the close 14-16.
    {type_id::N_Bluvanek, "Ignite", 16},
    // The leaps show frames 2 to 14 by their progress; the dive falls on frame 13.
    {type_id::N_Bluvanek, "Backflip", 14},
    // The hops cycle frames 1 to 10.
    {type_id::N_Bluvanek, "Hops", 10},
    // The landing poses return to "Default" at their last frame.
    {type_id::N_Bluvanek, "Land 1", 4, true},
    {type_id::N_Bluvanek, "Land 2", 4, true},
    {type_id::N_Bluvanek, "Land 3", 4, true},
    {type_id::N_Bluvanek, "Default", 1},
    // The dive's rise, the wall kick's flips and its kick (held at 4, the kick at 5).
    {type_id::N_Bluvanek, "Up", 1},
    {type_id::N_Bluvanek, "Flips", 1},
    {type_id::N_Bluvanek, "Wallkick", 5},
    // Struck: held on frames 1 to 6 in flight, lying from frame 7.
    {type_id::N_Bluvanek, "Shot", 7},
    // The grab's dash (frame 1) and catch (frame 2); the burning walk.
    {type_id::N_Bluvanek, "Grab", 2},
    {type_id::N_Bluvanek, "Walk", 1},
    // The shock on a hazard and at his death; burnt at the end.
    {type_id::N_Bluvanek, "Shock", 1},
    {type_id::N_Bluvanek, "Burnt", 1},
};

const IndexedAnimationRows kRegistered("fire_boss", kFireBossAnimations);

}  // namespace
