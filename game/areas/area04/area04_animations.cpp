// The animations the forest's enemy kinds show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea04Animations[] = {
    // The critter: upset from frame 5 of its turn, calm again at frame 6 of its recovery.
    {type_id::ForestCritterBody, "Default", 1},
    {type_id::ForestCritterBody, "IdleToUpset", 5, true},
    {type_id::ForestCritterBody, "Upset", 1},
    {type_id::ForestCritterBody, "Small", 1},
    {type_id::ForestCritterBody, "SmallToIdle", 6, true},
    // The track spinner's box shows frame 3.
    {type_id::ForestEnemyBodyC, "Default", 1},
    {type_id::NPC, "Default", 3},
    // The shock crawler resting, walking and shocking.
    {type_id::ForestShockerBody, "Default", 1},
    {type_id::ForestShockerBody, "Walk", 1},
    {type_id::ForestShockerBody, "Shock", 1},
    // The pounder: held on frame 2 while stunned, a block ends at frame 6, the pound winds up on
    // frame 4, sounds at 6, strikes at 7 and ends at 14.
    {type_id::EyePounderBody, "Default", 3},
    {type_id::EyePounderBody, "Block", 6, true},
    {type_id::EyePounderBody, "Fall", 1},
    {type_id::EyePounderBody, "Pound", 14, true},
    // The orbiter spins one picture.
    {type_id::ForestEnemyBodyA, "Default", 1},
    // The shooter rests on frame 1 and fires on frames 2 to 5.
    {type_id::ForestEnemyBodyB, "Default", 5},
    // A prop crushes a pounder on frame 7 of its "a".
    {type_id::RoomProp, "a", 7},
};

const IndexedAnimationRows kRegistered("area04", kArea04Animations);

}  // namespace
