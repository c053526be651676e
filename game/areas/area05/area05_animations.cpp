// The animations the tower's groups show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea05Animations[] = {
    // The watchman: the dash strike opens its window at frame 3, strikes at 6 and ends at 11; the
    // overhead dash loops 3 and 4, strikes at 5 and ends at 9; the stab lands at 6, is held at 8
    // and ends past 9; the stumble reels until 8; the guard loops 1 and 2 and lowers past 4.
    {type_id::N_Silver, "Default", 1},
    {type_id::N_Silver, "Walk", 2},
    {type_id::N_Silver, "Underswing", 11},
    {type_id::N_Silver, "Overswing", 9},
    {type_id::N_Silver, "Stab", 10},
    {type_id::N_Silver, "Stumble", 8},
    {type_id::N_Silver, "Block", 5},
    {type_id::N_Silver, "Anger", 1},
    // The laser turret: its body blinks on "Default" and its box shows frame 4.
    {type_id::TowerEnemyBodyA, "Default", 1},
    {type_id::NPC, "Default", 4},
    // The shocker crawls on "Walk", stands on "Default", discharges on "Shock" and makes a field
    // that shows "Pink Electric".
    {type_id::TowerShockerBody, "Default", 1},
    {type_id::TowerShockerBody, "Walk", 1},
    {type_id::TowerShockerBody, "Shock", 1},
    {type_id::Effects, "Pink Electric", 1},
    // The elite soldier's body: its calm and moving animations.
    {type_id::N_Elite, "Default", 1},
    {type_id::N_Elite, "Walk", 1},
    {type_id::N_Elite, "Jump", 1},
    {type_id::N_Elite, "Fall", 1},
    // The guard loops frames 1 and 2 and is lowered past frame 11; the slide loops frames 3 and 4
    // and ends past frame 8.
    {type_id::N_Elite, "Block", 12},
    {type_id::N_Elite, "Slide", 8},
    // Knocked down it loops frames 1 to 4 of "Hurt" in the air and holds frame 5 once landed.
    {type_id::N_Elite, "Hurt", 5},
    // The arena's blocks show frame 66 of the room props' "4".
    {type_id::RoomProp, "4", 66},
    {type_id::RoomProp, "6", 1},
};

const IndexedAnimationRows kRegistered("area05", kArea05Animations);

}  // namespace
