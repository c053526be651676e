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
    // The shot aims on frame 1, recovers from frame 6 and ends on frame 9; the swing charges on
    // frame 2, swings on frame 5, is held at frame 7 and ends on frame 18.
    {type_id::N_Elite, "Shoot", 9},
    {type_id::N_Elite, "Baton", 18},
    {type_id::Effects, "Elite Ball", 1},
    // Knocked down it loops frames 1 to 4 of "Hurt" in the air and holds frame 5 once landed.
    {type_id::N_Elite, "Hurt", 5},
    // The arena's blocks show frame 66 of the room props' "4".
    {type_id::RoomProp, "4", 66},
    {type_id::RoomProp, "6", 1},
    // The story rooms' props: the prison's cells (frame 114) and cell doors (74) of "4"; room 10's
    // wrench stands (33) and the black tower's tiles (55, 56) of "6"; the bullets room's props (94)
    // of "8"; the theater's backdrop (51) of "3"; the bullets shown at frame 5 of "Get Bullets".
    {type_id::RoomProp, "4", 114},
    {type_id::RoomProp, "6", 56},
    {type_id::RoomProp, "8", 94},
    {type_id::RoomProp, "3", 51},
    {type_id::Effects, "Get Bullets", 5},
};

const IndexedAnimationRows kRegistered("area05", kArea05Animations);

}  // namespace
