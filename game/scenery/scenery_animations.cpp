// The animations the end of a room load and the area backdrops select by name or show at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kSceneryAnimations[] = {
    // The end of a room load: marker props become decorations by animation and frame; the area
    // backdrops show sky-band frames up to 11, sun frames up to 6, the tint's frame 2 and effect
    // frames up to 110 of the second effect animation, 15 of the third.
    {type_id::RoomProp, "3", 3},
    {type_id::RoomProp, "4", 43},
    {type_id::RoomProp, "5", 96},
    {type_id::RoomProp, "8", 86},
    {type_id::RoomProp, "9", 102},
    {type_id::RoomProp, "10", 51},
    {type_id::AnimatedDecor, "EyesL", 1},
    {type_id::AnimatedDecor, "EyesC1", 1},
    {type_id::AnimatedDecor, "EyesC2", 1},
    {type_id::AnimatedDecor, "EyesR", 1},
    {type_id::AnimatedDecor, "Seltrine Color", 1},
    {type_id::SkyBand, "Default", 11},
    {type_id::SkyBand, "Sun", 1},
    {type_id::StraitSprite, "Default", 6},
    {type_id::TintOverlay, "Default", 2},
    {type_id::Effects, "Default2", 110},
    {type_id::Effects, "Default3", 15},
};

const IndexedAnimationRows kRegistered("scenery", kSceneryAnimations);

}  // namespace
