// The animations the story scenes select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kSceneAnimations[] = {
    // Waking: out of bed on frame 19, on the floor at the landing's frame 4.
    {type_id::Tavik, "Land", 4},
    // The bridge arrival: the drop's flip, looking down (creaks on frames 7 and 12), the fright
    // (held on frame 7 after a skip), the balance, and the Controller's bounce and glance.
    {type_id::Tavik, "Flip", 11},
    {type_id::Tavik, "Look Down", 12},
    {type_id::Tavik, "Scared", 7},
    {type_id::Tavik, "Balance", 1},
    {type_id::N_Controller, "Bulge", 1},
    {type_id::N_Controller, "Shifty", 1},
    // The visitors: the first sits and shakes, the second points on its frame 3.
    {type_id::N_Black, "Sitting", 1},
    {type_id::N_Black, "Sit Shake", 1},
    {type_id::N_White, "Point", 3},
    // The night in blocky 11+: the first soldier looks away on frame 5.
    {type_id::N_Soldier, "Look Away", 5},
    // House 2+: the poses, the run and the villager's pieces.
    {type_id::Tavik, "Hands on Hips", 1},
    {type_id::Tavik, "Arms Crossed", 1},
    {type_id::Tavik, "Running", 1},
    {type_id::Tavik, "Idle", 1},
    {type_id::N_Klemmet, "Stills", 1},
    // Blocky 12+: the soldier's throw lets go on frame 6; the grenade.
    {type_id::N_Soldier, "Throw", 6},
    {type_id::Effects, "Grenade", 1},
    // The gull pan's birds.
    {type_id::Effects, "Gull", 1},
    // The helicopter ride to the island town: the helicopter, the worried newcomer, the charge.
    {type_id::BossPart, "Helicopter", 1},
    {type_id::N_Grask, "Worry", 5},
    {type_id::N_Chrome, "Default", 8},
    // The island town: the summon, the shirt thrown on frame 3 (from its action point 0), the
    // rope soldier's climb (frames 1 to 3) and walk (footsteps on frames 1 and 5), the hatch.
    {type_id::N_Pimbrel, "Shirt Sit Summon", 1},
    {type_id::N_Pimbrel, "Throw Shirt", 3},
    {type_id::N_Soldier, "Rope", 3},
    {type_id::N_Soldier, "Walk", 5},
    {type_id::Gadget, "Hatch2", 1},
    // The desert: the protagonist's thump (resumed to frame 13 in room 2+, turning into the bed on
    // frame 8), the bed, the stills, crouching and leaning; the kick on frame 5; the book thrown on
    // N_Black's frame 2; the moving scenery and the ride's props by their frames.
    {type_id::Tavik, "Thump", 13},
    {type_id::Tavik, "Bed", 14},
    {type_id::Tavik, "Stills", 4},
    {type_id::Tavik, "Crouch Down", 4},
    {type_id::Tavik, "Lean", 5},
    {type_id::N_Chrome, "Kick", 5},
    {type_id::N_Black, "Default", 2},
    {type_id::RoomProp, "3", 69},
};

const IndexedAnimationRows kRegistered("scenes", kSceneAnimations);

}  // namespace
