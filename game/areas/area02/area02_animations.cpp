// The animations the desert's creatures show by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kArea02Animations[] = {
    // The spit hopper rests, hops, runs and swallows; its spit is held on frame 4, the goop
    // leaves on frame 5 and it rests again on frame 1.
    {type_id::SpitHopperBody, "Default", 1},
    {type_id::SpitHopperBody, "Hop", 1},
    {type_id::SpitHopperBody, "Run", 1},
    {type_id::SpitHopperBody, "Swallow", 1},
    {type_id::SpitHopperBody, "Spit", 5},
    // The spawner aims on frame 7 of its spawn and throws on frame 9.
    {type_id::DesertSpawnerBody, "Default", 1},
    {type_id::DesertSpawnerBody, "Spawn", 9},
    // The launcher winds up to frame 6 (the launch) and sticks on frame 7; the red ones alike.
    {type_id::DesertEnemyBody, "Default", 7},
    {type_id::DesertEnemyBody, "Red", 7},
    // The soldier camp: the soldiers stand on frame 3; the carrier walks, rides the lift, carries
    // and drops the boxes; the soldiers start (frames 5 to 6) and the commentator points (frame 4).
    {type_id::N_Soldier, "Default", 3},
    {type_id::N_Soldier, "Walk", 1},
    {type_id::N_Soldier, "Lift", 1},
    {type_id::N_Soldier, "Carry Box", 1},
    {type_id::N_Soldier, "Drop", 1},
    {type_id::N_Soldier, "Surprise", 6},
    {type_id::N_Soldier, "Point", 4},
    // The camp's lift (frame 3) and its boxes (4 + the mark, 0 to 9), held on their frames.
    {type_id::Effects, "Elevators", 13, false, true},
    // The burrowing boss: the body pieces show one of six frames of "Tazoruk" (the mouths flash
    // by four and rest on 3 and 4); its head and its hole have one picture each.
    {type_id::BossPart, "Tazoruk", 8},
    {type_id::BossPart, "Tazoruk Head", 1},
    {type_id::BossPart, "Tazoruk Hole", 1},
    // Its skull bomb once it has landed on the sand.
    {type_id::ExplosiveBody, "Skullbomb2", 1},
    // The fight's ally summons, dives and tires (resting on frame 12, its tired loop 7 to 11).
    {type_id::N_Pimbrel, "Summon", 1},
    {type_id::N_Pimbrel, "Dive", 1},
    {type_id::N_Pimbrel, "Tired", 12},
    // The helicopter: the body, its points, arms (a forearm grabs on frame 6, stands on 6 and 7) and the rotor.
    {type_id::BossPart, "Helicopter", 7},
    {type_id::BossPart, "Rotor", 1},
    // Grask in its fight: he throws (the bomb leaves on frame 6, the throw ends on 11), crouches
    // (held on 4, up from 7), worries (frame 4), flips back and lies stunned under his stars.
    {type_id::N_Grask, "Default", 1},
    {type_id::N_Grask, "Run", 1},
    {type_id::N_Grask, "Fall", 1},
    {type_id::N_Grask, "Throw", 11},
    {type_id::N_Grask, "Crouch", 8},
    {type_id::N_Grask, "Worry", 5},
    {type_id::N_Grask, "Flip", 1},
    {type_id::N_Grask, "Lie", 1},
    {type_id::Effects, "Stars", 1},
};

const IndexedAnimationRows kRegistered("area02", kArea02Animations);

}  // namespace
