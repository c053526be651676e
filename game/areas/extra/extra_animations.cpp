// The animations the extra section's summoner boss shows by name or at a frame (see
// game/objects/sprite_animation_facts.h): compiled with the object types, so the content file is
// checked for them and the placeholder content has them.

#include "game/objects/object_types.h"
#include "game/objects/sprite_animation_facts.h"

namespace {

constexpr IndexedAnimation kExtraAnimations[] = {
    // The summoner: steps on frames 2 to 7 of its walk; its strike held at 2, resumed at 3 and
    // ended past 12; its calling's bubbles past frame 6; its wake ended past 5; its falls splash
    // on frame 3.
    {type_id::N_Obrenn, "Default", 1},
    {type_id::N_Obrenn, "Walk", 10},
    {type_id::N_Obrenn, "Swing", 14},
    {type_id::N_Obrenn, "Stand", 8},
    {type_id::N_Obrenn, "Stand Fall", 3},
    {type_id::N_Obrenn, "Sit Fall", 3},
    {type_id::N_Obrenn, "Wake", 7},
    // The creature's 12 parts, each a frame of its sheet, and the wounded core (13) and its rider (14).
    {type_id::BossPart, "Obrenn", 14},
    // Sannivet sends the summoner's actors away from frame 3 of her sitting down.
    {type_id::N_Sannivet, "Sit", 3},
    // The fight's effects: the strike's column (frame 43 of "Default3"), its debris and the
    // cross's sparks (44), the creature's ring (45), the beams (46), the arena's ground shadows
    // (47); the bone cross. (The steps' bubbles start at frame 7 of "White Bubble", clamped to what
    // the content has.) "Default3" is a bank of pictures, each effect kept on its frame: played,
    // the ring walked through the others' pictures once a hit stop's end let the pausables play
    // again, and its reach, its shown width, grew with each larger one.
    {type_id::Effects, "Default3", 47, false, true},
    {type_id::Effects, "Bone Cross", 1},
    // The mass-attack fighters, fighter 2's names with " B": the landing pose ends past frame 7
    // and the slam past 12 (held at 3, 4 and 5 on the way, the waiting pose at 9); the shockwave
    // slam recovers at 13; the throw's catch and both swings end at 7 or 8; the footsteps fall
    // on frames 1 and 4 of the runs; the outro's thud holds frame 4. The sword swing plays once:
    // its end waits for its time and its last frame together, and a swing that looped would pass
    // that frame early and cut again.
    {type_id::N_Corner, "Action Idle", 1}, {type_id::N_Corner, "Action Idle B", 1},
    {type_id::N_Corner, "Land", 8},        {type_id::N_Corner, "Land B", 8},
    {type_id::N_Corner, "Slam", 13},       {type_id::N_Corner, "Slam B", 13},
    {type_id::N_Corner, "Flip", 8},        {type_id::N_Corner, "Flip B", 8},
    {type_id::N_Corner, "Sideflip", 8},    {type_id::N_Corner, "Sideflip B", 8},
    {type_id::N_Corner, "Buttflip", 8},    {type_id::N_Corner, "Buttflip B", 8},
    {type_id::N_Corner, "Sword Flip", 4},  {type_id::N_Corner, "Sword Flip B", 4},
    {type_id::N_Corner, "Sword Swing", 8, true}, {type_id::N_Corner, "Sword Swing B", 8, true},
    {type_id::N_Corner, "Throw", 4},       {type_id::N_Corner, "Throw B", 4},
    {type_id::N_Corner, "Catch", 7},       {type_id::N_Corner, "Catch B", 7},
    {type_id::N_Corner, "Run", 6},         {type_id::N_Corner, "Run B", 6},
    {type_id::N_Corner, "Run Unarmed", 6}, {type_id::N_Corner, "Run Unarmed B", 6},
    {type_id::N_Corner, "Shaking", 2},     {type_id::N_Corner, "Shaking B", 2},
    {type_id::N_Corner, "Moon1", 4},       {type_id::N_Corner, "Moon1 B", 4},
    {type_id::N_Corner, "Moon2", 4},       {type_id::N_Corner, "Moon2 B", 4},
    {type_id::N_Corner, "Moon3", 4},       {type_id::N_Corner, "Moon3 B", 4},
    {type_id::N_Corner, "Thud", 4},        {type_id::N_Corner, "Thud B", 4},
    // Their thrown sword (frame 49 of "Default3") and energy wave, and the beam's trail (68, 69
    // of "Default2").
    {type_id::Effects, "Default3", 49},
    {type_id::Effects, "His Saturn", 1},
    {type_id::Effects, "Default2", 69},
};

const IndexedAnimationRows kRegistered("extra", kExtraAnimations);

}  // namespace
