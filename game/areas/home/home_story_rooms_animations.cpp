// The animations the village's story rooms (the street's crawl, the shaking house, the cave ride
// and the reforestation) select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kStoryRoomAnimations[] = {
    // The crawl past the villagers: the crawl is heard on its frames 1 and 5, the dive from its
    // frame 7 (and jumps to 11).
    {type_id::Tavik, "Crawl", 5},
    {type_id::Tavik, "Dive", 11},
    // The shaking house: looking down holds on frame 3; the crossed arms.
    {type_id::Tavik, "Look Down", 3},
    {type_id::Tavik, "Arms Crossed", 1},
    // The cave ride: the travelling gadgets' frame 71, the debris (28) and flakes (29) of
    // "Default3", the smoke (44) and the dark overlay (23) of the Effects' first sheet, the
    // explosions, and the cracks' two crack frames and their falling debris (3).
    {type_id::Gadget, "Default", 71},
    {type_id::Effects, "Default3", 29},
    {type_id::Effects, "Default", 44},
    {type_id::Effects, "Explosion 2", 1},
    {type_id::Effects, "End Cracks", 3},
    // The reforestation: the figure runs in and strikes its pose (its burst on frame 5), the
    // birds fly, the sky bands show frames 2, 3, 5 and 8.
    {type_id::SpinChargerBody, "Running", 1},
    {type_id::SpinChargerBody, "Pride", 5},
    {type_id::Gadget, "Bird Fly", 1},
    {type_id::SkyBand, "Default", 8},
};

const IndexedAnimationRows kRegistered("home story rooms", kStoryRoomAnimations);

}  // namespace
