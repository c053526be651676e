// The animations the first area's enemy kinds and its arena boss show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea01Animations[] = {
    // The leaping charger: standing, walking, in the air, on its back.
    {type_id::FirstAreaChargerBody, "Default", 1},
    {type_id::FirstAreaChargerBody, "Walk", 1},
    {type_id::FirstAreaChargerBody, "Fall", 1},
    {type_id::FirstAreaChargerBody, "Upside", 1},
    // The surface crawler resting and creeping.
    {type_id::FirstAreaWalkerBody, "Default", 1},
    {type_id::FirstAreaWalkerBody, "Walking", 1},
    // The hopper: at rest from frame 2, leaving the ceiling at frame 7, landed at frame 4.
    {type_id::FirstAreaHopperBody, "Default", 2},
    {type_id::FirstAreaHopperBody, "Jump", 7},
    {type_id::FirstAreaHopperBody, "Land", 4},
    {type_id::FirstAreaHopperBody, "Death", 1},
    // The spin charger: running frames 3 to 6, the bow from 4 to 7, the charge's sounds at 6.
    {type_id::SpinChargerBody, "Default", 1},
    {type_id::SpinChargerBody, "Running", 6},
    {type_id::SpinChargerBody, "Bow", 7},
    {type_id::SpinChargerBody, "Chargeup", 6},
    {type_id::SpinChargerBody, "Charge", 6},
    {type_id::SpinChargerBody, "Spin", 1},
    {type_id::SpinChargerBody, "Dizzy", 1},
    // The turner: it turns on frame 7 and crouches at frame 4 of its leap.
    {type_id::TurnerBody, "Default", 1},
    {type_id::TurnerBody, "Walk", 1},
    {type_id::TurnerBody, "Turn", 7},
    {type_id::TurnerBody, "Jump", 4},
    // The drifter's body spins; its box shows frame 2.
    {type_id::FirstAreaEnemyBody, "Default", 1},
    {type_id::NPC, "Default", 2},
    // The duel's sniper: it stands out at frame 5 of "Outreach" and up again at 6, steps at 5 and
    // 10 of "Walk", has turned at frame 4, jumps at frame 9 of "Crouch" and rises at 10, lands
    // crouching at 6, falls from frame 3 and fires at frame 4 of "Shoot", lowered at 7.
    {type_id::N_HazardArmor, "Default", 1},
    {type_id::N_HazardArmor, "Outreach", 6},
    {type_id::N_HazardArmor, "Walk", 10},
    {type_id::N_HazardArmor, "Turn", 4},
    {type_id::N_HazardArmor, "Crouch", 10},
    {type_id::N_HazardArmor, "Jump", 1},
    {type_id::N_HazardArmor, "Fall", 3},
    {type_id::N_HazardArmor, "Shoot", 7},
    // The arena boss's pieces show frames 1 to 15 of the parts' first animation, "Kerthunk" (the
    // body 1, the arms and cannons 8 and raised 10, the plate 12); the village square's swaying
    // home props "Random" 1 and 2.
    {type_id::BossPart, "Kerthunk", 15},
    {type_id::BossPart, "Random", 2},
    // The props that ride the arena's lift floor show frames 98 to 100 (the demo's deck, 98 of "1").
    {type_id::RoomProp, "1", 100},
};

const IndexedAnimationRows kRegistered("area01", kArea01Animations);

}  // namespace
