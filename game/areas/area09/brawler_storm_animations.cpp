// The animations of the brawler's second fight in the storm that the code shows by name or at a
// frame (see game/objects/sprite_animation_facts.h): compiled with the object types, so the
// content file is checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kBrawlerStormAnimations[] = {
    // The glass he punches into the floor.
    {type_id::Gadget, "Seltrine Breach", 1},
    // His rocket punch, heard at frames 4 and 10.
    {type_id::N_Black2, "Fury Rocket Punch", 10},
};

const IndexedAnimationRows kRegistered("area09 storm", kBrawlerStormAnimations);

}  // namespace
